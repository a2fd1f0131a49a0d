/*
 * Packs a DataWindow control into a record and opens the print tool window with it.
 */
#include "printing/print_tool/print_tool_data.h"

#include "platform/dw_control.h"
#include "platform/window_for_caller.h"
#include "printing/print_tool/names.h"

void gf_print(dw::DataWindow *shown)
{
    // Text still in the edit goes into the rows first, because the tool shows those same rows.
    shown->acceptText();
    str_printtool record;
    record.str_dw = shown;
    record.str_title_2 = QString();
    record.str_title_3 = QStringLiteral("today");
    record.str_underline_1 = 1;
    record.str_underline_2 = 0;
    record.str_underline_3 = 0;
    record.str_align_3 = 3;
    windows::openByNameFor(shown, QString::fromLatin1(names::w_printtool), QVariant::fromValue(record));
}
