#pragma once

#include "platform/windows.h"

class QLineEdit;
class QRadioButton;
class nvo_color_editmask;
class uo_xpbutton;

// Base of the small dialogs that open where the last one of their kind closed, then centre
// themselves on the screen.
class w_ancestor : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ancestor(const QString &windowName, QWidget *parent = nullptr);
    void onOpen() override;
    void onClose() override;
    // Centres the window on the screen: 1 when moved, -1 when not.
    int of_center();

    static int si_xx;
    static int si_yy;

protected:
    QWidget *iw_requestor = nullptr;
};

// "打印机设置": which pages to print and how many copies. Returns "mode&range&copies"
// ("1&0&2", "2&1,3,5-12&1", "3&&3") or the number -1 for cancel.
class w_print_setup : public w_ancestor {
    Q_OBJECT
public:
    explicit w_print_setup(QWidget *parent = nullptr);
    void onOpen() override;

    int ii_print_mode = 1;
    QString is_print_range;
    int ii_print_copies = 1;

private:
    void checkCopies();
    void checkRange();
    void confirm();

    QRadioButton *rb_all;
    QRadioButton *rb_curr;
    QRadioButton *rb_range;
    QLineEdit *sle_page_range;
    nvo_color_editmask *em_copy;
    uo_xpbutton *cb_1;
    uo_xpbutton *cb_2;
};
