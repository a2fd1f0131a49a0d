#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_dwsort;

// "黑名单管理": lists the blacklisted guests or the others, narrowed by part of a name and of an
// ID number; a click on a guest makes it current, "加入黑名单" puts it on the list with a reason
// and "退出黑名单" takes it off (blacklist_data.h). Every search, and every change whatever its
// outcome, reads the list again and leaves no guest current.
class w_blacklist : public SheetWindow {
    Q_OBJECT
public:
    explicit w_blacklist(QWidget *parent = nullptr);
    void onOpen() override;

    // The action of 查找: reads the list as the radio buttons and search texts ask.
    void search();

private:
    void showList(bool blacklisted);
    void fillReasons();
    void pick(int row, const QString &column);
    void forgetGuest();
    void putOn();
    void takeOff();
    // The current guest as listed, or none (false).
    bool hasGuest() const;

    QGroupBox *gb_1;                   // around rb_1 and rb_2: "类型" unless skinned
    QRadioButton *rb_1;                // "黑名单客人"
    QRadioButton *rb_2;                // "非黑名客人"
    QGroupBox *gb_2;                   // around the search texts
    QLabel *st_1;                      // caption of sle_1
    nvo_color_singlelineedit *sle_1;   // part of a name
    QLabel *st_2;                      // caption of sle_2
    nvo_color_singlelineedit *sle_2;   // part of an ID number
    uo_commandbutton *cb_1;            // "查找"
    uo_dwsort *dw_1;                   // the guests, over dw_black_list
    QLabel *st_5;                      // caption of sle_3
    nvo_color_singlelineedit *sle_3;   // the current guest's name, trimmed
    nvo_color_singlelineedit *sle_4;   // the current guest's number (hidden)
    QLabel *st_4;                      // caption of ddlb_1
    nvo_color_dropdownlist *ddlb_1;    // the reason, picked or typed
    uo_commandbutton *cb_2;            // "加入黑名单"
    uo_commandbutton *cb_3;            // "退出黑名单"
    uo_commandbutton *cb_4;            // "关　闭" (Esc)
    ole_skin *ole_1;                   // the skin loader

    // The current guest's 姓名 as stored (sle_3 shows it trimmed).
    QString m_guestName;
};
