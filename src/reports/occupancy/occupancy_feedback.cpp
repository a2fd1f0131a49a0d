#include "reports/occupancy/occupancy_feedback.h"

#include "hotel/room_charge.h"
#include "platform/messagebox.h"
#include "reports/occupancy/occupancy_days.h"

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

void showWarnings(const occupancy_days::Occupancy &days)
{
    for (const QString &text : days.warnings)
        msg::messageBox(room_charge::kErrorTitle, text);
}

} // namespace occupancy_feedback
