/*
 * Holds the wait cursor for the lifetime of an object, and turns a check-out setting that could
 * not be read into a message box.
 */
#include "reports/occupancy/occupancy_feedback.h"

#include "hotel/room_charge.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QCursor>

namespace occupancy_feedback {

BusyPointer::BusyPointer()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer()
{
    QApplication::restoreOverrideCursor();
}

occupancy_days::CheckOutSettings checkOutSettings()
{
    return occupancy_days::pcSettings([](const QString &text) { msg::messageBox(room_charge::kErrorTitle, text); });
}

} // namespace occupancy_feedback
