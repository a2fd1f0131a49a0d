#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ole_skin;
class uo_comctl_datetime;

// "收支帐录入": one line of the income and expense book per confirmation. The fields keep
// what was typed after every attempt, so the next line starts from the last one.
class w_szlr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_szlr(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void save();  // cb_1

    QGroupBox *gb_1 = nullptr;
    QRadioButton *rb_1 = nullptr;  // 收入
    QRadioButton *rb_2 = nullptr;  // 支出
    QLineEdit *sle_xm = nullptr;
    QLineEdit *sle_je = nullptr;
    QLineEdit *sle_jsr = nullptr;
    QLineEdit *sle_spr = nullptr;
    QLineEdit *sle_bz = nullptr;
    uo_comctl_datetime *uo_1 = nullptr;
    QPushButton *cb_1 = nullptr;
    QPushButton *cb_2 = nullptr;
    ole_skin *ole_1 = nullptr;
};
