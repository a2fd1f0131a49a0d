#pragma once

#include "platform/windows.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class uo_picbutton_exit;
class uo_picbutton_ok;

// "新增会员": stores one member after another, each in its own transaction; after each the open
// members list reads its rows again.
class w_xzhy : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xzhy(QWidget *parent = nullptr);

private:
    void store();

    QGroupBox *gb_1;       // frame of the fields, no caption
    QLabel *st_1;          // "卡号："
    QLabel *st_2;          // "姓名："
    QLabel *st_3;          // "性别："
    QLabel *st_4;          // "电话："
    QLabel *st_5;          // "累计消费："
    QLabel *st_6;          // "地址："
    QLabel *st_7;          // "会员级别："
    QLineEdit *sle_kh;     // card number
    QLineEdit *sle_xm;     // name
    QComboBox *ddlb_1;     // sex: 男, 女
    QLineEdit *sle_dh;     // phone
    QLineEdit *sle_dz;     // address
    QLineEdit *sle_xf;     // cumulative spend
    QComboBox *ddlb_2;     // star level: 一星 .. 五星
    uo_picbutton_ok *uo_1;    // stores the member
    uo_picbutton_exit *uo_2;  // closes the form
};
