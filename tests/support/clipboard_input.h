#pragma once

#include "window_driver.h"

#include <QClipboard>
#include <QGuiApplication>

namespace driver {

// Text pasted at the cursor through the clipboard with Ctrl+V (over the selection, if any), as
// the user does: the control's validator sees the whole text at once.
inline bool paste(QWidget *control, const QString &text, Where where = Where::current())
{
    if (!detail::reachable(control, "paste into", where))
        return false;
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
    detail::deliverPosted();
    return true;
}

} // namespace driver
