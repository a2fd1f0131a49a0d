#pragma once

#include "platform/windows.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class uo_commandbutton;

// "添加管理员": adds operator accounts one after another, with a right level and, on demand,
// personal details. The window resets itself after each account it adds.
class w_manager_add : public ResponseWindow {
    Q_OBJECT
public:
    // Window heights (layout units) with the details hidden and shown.
    static constexpr int kShortHeight = 696;
    static constexpr int kTallHeight = 1188;

    explicit w_manager_add(QWidget *parent = nullptr);
    void onOpen() override;

    bool detailsShown() const;

private:
    // The opening, also run after each account added: empty fields, details hidden, levels read.
    void reset();
    void switchDetails();
    void showDetails(bool shown);
    void addAccount();

    QLabel *st_1;  // "密码："
    QLabel *st_2;  // "用户名："
    QLabel *st_3;  // "密码确认："
    QLabel *st_4;  // "等级："
    QLabel *st_5;  // "身份证："
    QLabel *st_6;  // "电话："
    QLabel *st_7;  // "住址："
    QLabel *st_8;  // "说明："
    QLabel *st_9;  // the note that photos are set elsewhere
    nvo_color_singlelineedit *sle_1;  // the name, at most 20 GBK bytes
    nvo_color_singlelineedit *sle_2;  // the password
    nvo_color_singlelineedit *sle_3;  // the password again
    nvo_color_dropdownlist *ddlb_1;  // the right level
    QCheckBox *cbx_1;  // "详细资料": shows the detail fields
    uo_commandbutton *cb_1;  // "确定": adds the account
    uo_commandbutton *cb_2;  // "取消": closes
    QGroupBox *gb_1;  // the line above the details
    nvo_color_editmask *em_1;  // identity card, digits
    nvo_color_editmask *em_2;  // phone, digits
    nvo_color_singlelineedit *sle_4;  // address
    nvo_color_singlelineedit *sle_5;  // note
};
