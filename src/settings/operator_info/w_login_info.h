#pragma once

#include "platform/windows.h"

#include <QHash>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;

// "终端信息": a read-only snapshot, taken when the window opens, of this PC's terminal (hotel,
// operator on duty, shift start), the terminal's shift money with the sums on hand, and the
// logged-in operator with the account flags and the rights of the operator's level. Nothing is
// written. The money is exact (cents) throughout.
class w_login_info : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_login_info(QWidget *parent = nullptr);

    void onOpen() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void shiftStep();
    void rightsStep();

    QTabWidget *tab_1;  // an empty tab control: the background panel
    // Captions of the fields, each beside its field.
    QLabel *st_1, *st_2, *st_3, *st_4, *st_5, *st_6, *st_7, *st_8, *st_9, *st_10;
    QLabel *st_11, *st_12, *st_13, *st_14, *st_15, *st_16;
    nvo_color_singlelineedit *sle_1;   // hotel name
    QLineEdit *sle_zd;                 // this PC's terminal
    nvo_color_singlelineedit *sle_2;   // operator on duty at the terminal
    nvo_color_singlelineedit *sle_3;   // shift start
    nvo_color_singlelineedit *sle_4;   // carried deposits (jyf)
    nvo_color_singlelineedit *sle_5;   // carried takings (jyy)
    nvo_color_singlelineedit *sle_6;   // deposits of the period (qyf)
    nvo_color_singlelineedit *sle_7;   // takings of the period (qyy)
    nvo_color_singlelineedit *sle_8;   // deposits on hand
    nvo_color_singlelineedit *sle_9;   // takings on hand
    nvo_color_singlelineedit *sle_10;  // handed up
    nvo_color_singlelineedit *sle_14;  // handed down
    QLineEdit *sle_15;                 // corrections in the shift
    nvo_color_singlelineedit *sle_11;  // total on hand
    nvo_color_singlelineedit *sle_12;  // logged-in operator
    nvo_color_singlelineedit *sle_13;  // login time
    QGroupBox *gb_3;                   // the line between the terminal's fields and the operator's
    QGroupBox *gb_2;                   // the boxes of the account flags and rights
    // cbx_1 .. cbx_18 by number: 1 barred, 11 locked, the others the level's rights.
    QHash<int, QCheckBox *> m_boxes;
    uo_commandbutton *cb_1;  // 关闭
    QPushButton *cb_2;       // hidden: fills the terminal's fields on opening
    QPushButton *cb_3;       // hidden: fills the operator's fields and boxes on opening
    ole_skin *ole_1;         // the skin loader
};
