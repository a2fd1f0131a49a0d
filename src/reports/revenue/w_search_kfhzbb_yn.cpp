/*
 * Opens the business summary as a top-level window on the d_kfhzb layout, without closing on Esc.
 */
#include "reports/revenue/w_search_kfhzbb_yn.h"

#include "reports/revenue/names.h"
#include "reports/revenue/room_takings_data.h"

w_search_kfhzbb_yn::w_search_kfhzbb_yn(QWidget *parent)
    : RoomTakingsWindow(QString::fromLatin1(names::w_search_kfhzbb_yn), QStringLiteral("客房营业汇总报表"),
                        reports::Placement::TopLevel, room_takings::d_kfhzb(), false, parent)
{
}
