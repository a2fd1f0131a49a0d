/*
 * Configures the arrivals reminder and leaves the behaviour to ReminderWindow: the base receives
 * the fixed layout, a new list control, the d_kfydtx definition and a pointer to
 * reminders::buildArrivals, the function that supplies the rows, so a change to the rows belongs
 * there.
 */
#include "reports/lists/w_search_reserve.h"

#include "platform/dw_control.h"
#include "reports/lists/names.h"
#include "reports/lists/reminders_data.h"

namespace {

const ReminderWindow::Layout kLayout{.title = QStringLiteral("预到客人提醒"),
                                     .caption = QStringLiteral("预到客人列表"),
                                     .size = {3502, 1908},
                                     .frame = {0, 0, 3433, 1804},
                                     .captionAt = {27, 32},
                                     .list = {18, 100, 3383, 1532},
                                     .buttonsX = 1472,
                                     .buttonsY = 1676};

} // namespace

w_search_reserve::w_search_reserve(QWidget *parent)
    : ReminderWindow(QString::fromLatin1(names::w_search_reserve), kLayout, new dw::DataWindow, reminders::d_kfydtx(),
                     &reminders::buildArrivals, parent)
{
}
