#pragma once

#include <QMetaType>
#include <QPointer>
#include <QString>

namespace dw {
class DataWindow;
}

// What a window hands the print tool: its DataWindow control, and title texts that travel with
// the record (the tool prints none of them).
struct str_printtool {
    QPointer<dw::DataWindow> str_dw;
    QString str_title_1;
    QString str_title_2;
    QString str_title_3;
    int str_underline_1 = 0;
    int str_underline_2 = 0;
    int str_underline_3 = 0;
    int str_align_3 = 0;
};
Q_DECLARE_METATYPE(str_printtool)

// Opens the print tool on a window's DataWindow control and returns once it is open. The tool
// works on a copy of the report that shares the control's rows, and closes with the control.
void gf_print(dw::DataWindow *shown);
