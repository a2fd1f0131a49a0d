/*
 * Produces the list of guests due to leave tomorrow. The database returns the stays of all guests
 * in house; the departure date is then worked out per row and the rows that do not match are
 * dropped from the store. The heading is set last, whether or not the read succeeded.
 */
#include "reports/lists/departures_data.h"

#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/stay_due.h"
#include "uikit/report_layout_parts.h"

namespace departures {

namespace {

using namespace layout_parts;

dw::Definition layout()
{
    using dw::Type;
    // The condition covers only guests in house. The due date is left to build(), which needs the
    // check-in time and the planned days from these columns.
    return dw::Definition(QStringLiteral("d_ylcx"))
        .select(QStringLiteral(
            "SELECT s.房间名称 AS 客房客人入住表_房间名称, s.客人编号 AS 客房客人入住表_客人编号,"
            " s.姓名 AS 客房客人入住表_姓名, g.客人类别 AS 客人信息表_客人类别,"
            " s.入住时间 AS 客房客人入住表_入住时间, s.预住天数 AS 客房客人入住表_预住天数"
            " FROM 客房客人入住表 s JOIN 客人信息表 g ON g.客人编号 = s.客人编号"
            " WHERE g.离开 = 0"))
        // The six columns side by side within the list's width, each heading whole.
        .column(shown("客房客人入住表_房间名称", "房间名称", Type::String, 64))
        .column(shown("客房客人入住表_客人编号", "客人编号", Type::String, 96))
        .column(shown("客房客人入住表_姓名", "姓名", Type::String, 72))
        .column(shown("客人信息表_客人类别", "客人类别", Type::String, 64))
        .column(shown("客房客人入住表_入住时间", "入住时间", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("客房客人入住表_预住天数", "预住天数", Type::Long, 64))
        .text(headerText("t_1", QString::fromUtf8(kTitle), arial(12, true)))
        .text(headerText("t_2", QStringLiteral("报表时间：")));
}

} // namespace

const dw::Definition &d_ylcx()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    const bool read = store.retrieve(t) >= 0;
    if (read) {
        // Tomorrow counts from the heading's print date, so list and heading agree. Printed on 30
        // April, the list keeps a stay that began on 28 April for 3 days, as both dates come to 1
        // May.
        const QDate tomorrow = heading.printedAt.date().addDays(1);
        dw::keep(store, dw::Predicate([tomorrow](const dw::DataStore &s, int row) {
                     return stay_due::dueDate(s.item(row, QStringLiteral("客房客人入住表_入住时间")),
                                              s.item(row, QStringLiteral("客房客人入住表_预住天数")))
                            == tomorrow;
                 }));
    } else {
        // Clears anything a broken read may have left, so a partial list is not taken for a full
        // one.
        store.reset();
    }
    front_desk_lists::setHeading(store, heading, QString::fromUtf8(kTitle));
    return read;
}

} // namespace departures
