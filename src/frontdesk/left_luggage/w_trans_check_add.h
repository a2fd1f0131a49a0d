#pragma once

#include "platform/windows.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "增加寄存": records one deposit of a guest's articles and, when 打印寄存单 stays ticked, prints
// its voucher (w_trans_check_print) once the deposit is committed. A refused or failed save
// keeps the dialog open with what was typed; a save that went through, or 取消, closes it.
class w_trans_check_add : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_trans_check_add(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void save();  // cb_1

    QLabel *st_1 = nullptr;                    // 寄存者姓名
    nvo_color_singlelineedit *sle_1 = nullptr; // the depositor's name
    QLabel *st_3 = nullptr;                    // 房间号
    QLineEdit *sle_2 = nullptr;                // the room, free text
    QLabel *st_2 = nullptr;                    // 寄存物品
    QPlainTextEdit *mle_1 = nullptr;           // the articles, several lines
    QCheckBox *cbx_1 = nullptr;                // 打印寄存单
    uo_commandbutton *cb_1 = nullptr;          // 确认
    uo_commandbutton *cb_2 = nullptr;          // 取消 (Esc)
    ole_skin *ole_1 = nullptr;                 // the skin control
};
