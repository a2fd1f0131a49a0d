#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class nvo_color_dropdownlist;
class nvo_color_editmask;
class ole_skin;
class uo_comctl_datetime;
class uo_commandbutton;
class uo_picbutton_exit;
class uo_picbutton_print;

namespace dw {
class DataWindow;
}

// "打印交班明细": the shift detail of this PC's terminal since the shift began (the operator on
// duty's rows and those another operator wrote at the terminal), built when the window opens;
// the query bar rebuilds it for a chosen operator and period (both ends included), the print
// button previews what the report holds. Only reads.
class w_printmx : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_printmx(QWidget *parent = nullptr);
    ~w_printmx() override;
    void onOpen() override;

private:
    void query();    // cb_4
    void preview();  // uo_1

    QGroupBox *gb_1 = nullptr;
    QLabel *st_1 = nullptr;                  // 从
    uo_comctl_datetime *uo_3 = nullptr;      // start date
    nvo_color_editmask *em_1 = nullptr;      // start time
    QLabel *st_2 = nullptr;                  // 到
    uo_comctl_datetime *uo_4 = nullptr;      // end date
    nvo_color_editmask *em_2 = nullptr;      // end time
    QLabel *st_4 = nullptr;                  // 操作员：
    nvo_color_dropdownlist *ddlb_1 = nullptr;
    uo_commandbutton *cb_4 = nullptr;        // 确定(&Y)
    ole_skin *ole_1 = nullptr;
    dw::DataWindow *dw_1 = nullptr;          // d_jbmx
    uo_picbutton_print *uo_1 = nullptr;
    uo_picbutton_exit *uo_2 = nullptr;
};
