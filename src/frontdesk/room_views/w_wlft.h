#pragma once

#include "platform/windows.h"

class QLabel;
class uo_comctl_datetime;
class uo_picbutton_exit;
class uo_picbutton_ok;
class uo_picbutton_print;
class uo_picbutton_save;

namespace dw {
class DataWindow;
}

// "未来房态图": for every lettable room, 30 days from the chosen date as coloured cells (K free,
// Z occupied, Y reserved). Built when OK is pressed; read only; printed or saved as shown.
class w_wlft : public SheetWindow {
    Q_OBJECT
public:
    explicit w_wlft(QWidget *parent = nullptr);

    // Builds the grid from the picker's text ("yyyy-mm-dd"); without a date it refuses.
    void build(const QString &pickerText);

private:
    void build();    // uo_2
    void preview();  // uo_4
    void save();     // uo_6

    QLabel *st_1 = nullptr;               // 起始日期：
    uo_comctl_datetime *uo_1 = nullptr;   // the start date
    uo_picbutton_ok *uo_2 = nullptr;      // builds the grid
    uo_picbutton_print *uo_4 = nullptr;   // print preview
    uo_picbutton_save *uo_6 = nullptr;    // save as text
    uo_picbutton_exit *uo_5 = nullptr;    // closes
    QLabel *st_2 = nullptr;               // the legend
    dw::DataWindow *dw_1 = nullptr;       // the grid (d_wlft)
};
