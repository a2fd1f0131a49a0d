#pragma once

#include "window_driver.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>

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

// Text dragged from another program and dropped at the centre of a control, as the window
// system offers it: to the widget under the pointer, or the nearest one around it that takes
// drops. True when one took the drop (what it then keeps is its own affair).
inline bool drop(QWidget *control, const QString &text, Where where = Where::current())
{
    if (!detail::reachable(control, "drop on", where))
        return false;
    QMimeData data;
    data.setText(text);
    const QPoint centre = control->rect().center();
    QWidget *under = control->childAt(centre) ? control->childAt(centre) : control;
    const QPoint at = under->mapFrom(control, centre);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(under, &enter);
    bool taken = false;
    if (enter.isAccepted()) {
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &move);
        QDropEvent dropped(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(under, &dropped);
        taken = dropped.isAccepted();
    }
    detail::deliverPosted();
    return taken;
}

} // namespace driver
