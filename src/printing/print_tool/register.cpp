/*
 * Ties the print tool's two window names to functions that build a new window on each call.
 */
#include "printing/print_tool/names.h"
#include "printing/print_tool/w_printdialog.h"
#include "printing/print_tool/w_printtool.h"

namespace printing_print_tool {

void registerWindows()
{
    windows::registerWindow(names::w_printtool, [] { return new w_printtool; });
    windows::registerResponseWindow(names::w_printdialog, [] { return new w_printdialog; });
}

} // namespace printing_print_tool
