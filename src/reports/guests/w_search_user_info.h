#pragma once

#include "platform/windows.h"

class QLabel;
class QLineEdit;
class uo_xpbutton;

// "客人详细资料": the whole record of the guest whose number is the open parameter, read once at
// open. cb_1 "保存" writes name, sex, ethnic group, document type, native place, document
// number and address of a guest who has not left (the registration right checked at the save);
// phone and remark can be typed but are not saved. The sign-bill, departure and blacklist
// fields show only where they apply; a guest who has left cannot be saved. uo_1 closes.
class w_search_user_info : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_search_user_info(QWidget *parent = nullptr);

    void onOpen() override;

    QLineEdit *sle_1, *sle_2, *sle_3, *sle_4, *sle_5, *sle_6, *sle_7, *sle_8, *sle_9, *sle_10, *sle_11, *sle_12,
        *sle_13, *sle_14, *sle_15, *sle_16, *sle_17, *sle_18, *sle_19, *sle_21, *sle_dh, *sle_bz;
    QLineEdit *sle_20;  // the sunken frame behind the form
    QLabel *st_14, *st_15, *st_16, *st_17, *st_18, *st_19;
    QLabel *p_1;
    uo_xpbutton *cb_1;  // 保存
    uo_xpbutton *uo_1;  // 关闭

private:
    void save();

    QString m_number;  // userid
};
