#pragma once

#include "platform/windows.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class nvo_color_editmask;

// "计费规则": the room-fee posting mode and, for the night audit's posting, its time of day.
// 确定 saves it for the whole hotel and puts it in force on this PC at once.
class w_jfgz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_jfgz(QWidget *parent = nullptr);

    void onOpen() override;

private:
    int chosenMode() const;
    void save();

    QGroupBox *gb_1;           // frame of the three modes
    QRadioButton *rb_1;        // mode 1: computed at check-out
    QRadioButton *rb_2;        // mode 2: posted by hand after the night audit
    QRadioButton *rb_3;        // mode 3: posted by the night audit at em_1
    nvo_color_editmask *em_1;  // night-audit time, "hh:mm"
    QPushButton *cb_1;         // 确定(&Q)
    QPushButton *cb_2;         // 退出(&E)
};
