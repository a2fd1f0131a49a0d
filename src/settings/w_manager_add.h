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
    void addAccount();

    QLabel *st_1;
    QLabel *st_2;
    QLabel *st_3;
    QLabel *st_4;
    QLabel *st_5;
    QLabel *st_6;
    QLabel *st_7;
    QLabel *st_8;
    QLabel *st_9;
    nvo_color_singlelineedit *sle_1;
    nvo_color_singlelineedit *sle_2;
    nvo_color_singlelineedit *sle_3;
    nvo_color_dropdownlist *ddlb_1;
    QCheckBox *cbx_1;
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
    QGroupBox *gb_1;
    nvo_color_editmask *em_1;
    nvo_color_editmask *em_2;
    nvo_color_singlelineedit *sle_4;
    nvo_color_singlelineedit *sle_5;
};
