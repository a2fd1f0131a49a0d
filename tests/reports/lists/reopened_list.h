#pragma once

#include "../revenue/report_desk.h"

// A list window reads its rows when it opens: after a test's facts the operator closes it with
// its exit button and opens it again from the menu.
template <class Window>
bool reopen(ReportDesk<Window> &desk, const QString &menuItem, const char *windowName,
            const QString &exitButton = QStringLiteral("uo_5"))
{
    if (!desk.window || !driver::click(*desk.window, exitButton))
        return false;
    driver::settle();
    if (desk.window)
        return false;
    desk.window = frame_drive::fromMenu<Window>(menuItem, windowName);
    driver::settle();
    return bool(desk.window);
}
