/*
 * Opens the consumption summary as a sheet on the d_kfhzb2 layout, with Esc closing it.
 */
#include "reports/revenue/w_search_krxfhzbb.h"

#include "reports/revenue/names.h"
#include "reports/revenue/room_takings_data.h"

w_search_krxfhzbb::w_search_krxfhzbb(QWidget *parent)
    : RoomTakingsWindow(QString::fromLatin1(names::w_search_krxfhzbb), QStringLiteral("客房消费汇总报表"),
                        reports::Placement::Sheet, room_takings::d_kfhzb2(), true, parent)
{
}
