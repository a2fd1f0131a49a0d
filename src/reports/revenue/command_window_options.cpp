/*
 * Fills one set of window options, so the windows using it differ only in title, size and button
 * names, unless they change the result.
 */
#include "reports/revenue/command_window_options.h"

namespace reports {

Options commandWindowOptions(const QString &title, QSize sizeUnits, ButtonNames buttons)
{
    Options o;
    o.title = title;
    o.sizeUnits = sizeUnits;
    o.resizable = true;
    o.buttons = Buttons::Command;
    o.commandButtons = std::move(buttons);
    o.resultName = QStringLiteral("dw_1");
    o.rowHighlight = false;
    o.skin = true;
    o.runAtOpen = true;
    return o;
}

} // namespace reports
