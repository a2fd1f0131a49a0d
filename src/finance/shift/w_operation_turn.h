#pragma once

#include "platform/windows.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
namespace dw {
class DataWindow;
}

// "交接班": the operator on duty at this terminal hands the shift over to the next operator. The
// figures are read once, when the window opens; 交接(&Y) checks both passwords, asks for the
// amounts to be confirmed, commits the hand-over and ends the program (operation_turn::commit).
class w_operation_turn : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_operation_turn(QWidget *parent = nullptr);

    void onOpen() override;

private:
    void build();
    void layOut();
    void handOver();

    QTabWidget *tab_1;  // an empty tab control: the frame behind everything
    QLabel *st_1, *st_2, *st_3, *st_6, *st_7, *st_8, *st_9, *st_10, *st_11;
    QLabel *st_13, *st_4, *st_5;         // the information lines
    nvo_color_singlelineedit *sle_1;     // handing operator
    nvo_color_singlelineedit *sle_2;     // his password
    nvo_color_dropdownlist *ddlb_1;      // receiving operator
    nvo_color_singlelineedit *sle_3;     // his password
    nvo_color_singlelineedit *sle_4;     // deposits to hand over
    nvo_color_singlelineedit *sle_5;     // takings to hand over
    QLineEdit *sle_7;                    // corrections of the shift
    nvo_color_singlelineedit *sle_6;     // total
    QPlainTextEdit *mle_1;               // remarks
    dw::DataWindow *dw_1;                // the money values (hidden)
    uo_commandbutton *cb_1;              // 交接(&Y)
    uo_commandbutton *cb_2;              // 取消(&N)
    QPushButton *cb_3;                   // 期内发生额明细(&P)
    QPushButton *cb_4;                   // 打印交班明细
    ole_skin *ole_1;
};
