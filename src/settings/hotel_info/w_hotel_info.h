#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class nvo_color_editmask;
class nvo_color_singlelineedit;
class uo_imflatbutton;

// "修改酒店详细资料": the hotel's name and area, as this PC holds them, and the row of
// 酒店信息表, shown when the window opens; "保存" writes them all (hotel_info_data.h) and closes,
// "关闭" closes without saving.
class w_hotel_info : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_hotel_info(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void load();
    void save();
    int checkedStars() const;

    QLabel *st_1;                     // caption of sle_1
    nvo_color_singlelineedit *sle_1;  // hotel name
    QLabel *st_3;                     // caption of sle_2
    nvo_color_singlelineedit *sle_2;  // hotel area
    QLabel *st_10;                    // caption of sle_3
    nvo_color_singlelineedit *sle_3;  // 法人代表
    QLabel *st_2;                     // caption of sle_4
    nvo_color_singlelineedit *sle_4;  // 详细地址
    QLabel *st_8;                     // caption of em_1
    nvo_color_editmask *em_1;         // 邮政编码, six digits
    QLabel *st_4;                     // caption of em_2
    nvo_color_editmask *em_2;         // 电话号码
    QLabel *st_5;                     // caption of em_3
    nvo_color_editmask *em_3;         // 传真号码
    QLabel *st_7;                     // caption of sle_5
    nvo_color_singlelineedit *sle_5;  // 电子信箱
    QLabel *st_6;                     // caption of sle_6
    nvo_color_singlelineedit *sle_6;  // 公司主页
    QGroupBox *gb_1;                  // "酒店星级" around rb_1 to rb_6
    QRadioButton *rb_1;               // one star ... rb_5 five stars
    QRadioButton *rb_2;
    QRadioButton *rb_3;
    QRadioButton *rb_4;
    QRadioButton *rb_5;
    QRadioButton *rb_6;               // "其它": grade 0
    uo_imflatbutton *cb_1;            // "保存" (Enter)
    uo_imflatbutton *cb_2;            // "关闭" (Esc)
    QPushButton *cb_3;                // "load": runs the load, hidden by it
};
