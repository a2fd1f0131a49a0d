/*
 * Defines the two reminder lists and fills them in two steps: a plain read, then a pass over the
 * rows that works out day counts the queries do not supply. The arrivals keep every row read,
 * while the overdue stays are filtered afterwards by the computed number. Both builders take the
 * day as a parameter, so only the footer looks at the clock itself.
 */
#include "reports/lists/reminders_data.h"

#include "platform/clock.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/lists/stay_due.h"
#include "uikit/report_layout_parts.h"

#include <QDateTime>

namespace reminders {

namespace {

using namespace layout_parts;

// compute_1 is declared as a column but is not in the SELECT; buildArrivals writes it row by row
// after the read.
dw::Definition arrivals()
{
    using dw::Type;
    return dw::Definition(QStringLiteral("d_kfydtx"))
        .select(QStringLiteral("SELECT u_id, fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk FROM u_kfydb"))
        .column(shown("fjh", "房间号", Type::String, 70))
        .column(shown("krbh", "客人编号", Type::String, 100))
        .column(shown("xm", "姓名"))
        .column(shown("ksrq", "预到日期", Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
        .column(shown("jcrq", "预离日期", Type::DateTime).display(QStringLiteral("yyyy-mm-dd")))
        .column(shown("ts", "天数", Type::Long, 50))
        .column(shown("ydr", "预定人", Type::String, 70))
        .column(shown("lxdh", "联系电话", Type::String, 100))
        .column(shown("ydczy", "预定服务员", Type::String, 80))
        .column(shown("fj", "房价", Type::Decimal, 70))
        .column(shown("compute_1", "离到天数", Type::String, 90))
        .column(hidden("u_id", Type::Long))
        .column(hidden("zk", Type::Decimal))
        .sortedBy({QStringLiteral("ksrq")});
}

// compute_2: the line under the rows, from the list's left edge across the columns after it
// (not cut at the first column's edge).
dw::Computed footer()
{
    // The text is worked out from the clock and the store's row count at the moment the footer is
    // evaluated, so it counts the rows left after filtering. Without a store the count is 0.
    dw::Computed c = summaryUnder(
        "compute_2",
        [](const dw::Scope &scope) { return QVariant(overdueFooter(pcNow(), scope.store ? scope.store->rowCount() : 0)); },
        QStringLiteral("客房客人入住表_房间名称"), {},
        Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment(QFlag(Qt::TextDontClip)));
    return c;
}

dw::Definition overdue()
{
    using dw::Type;
    // The column names below must match the aliases in the SELECT. Both joins are inner, so a stay
    // without a matching guest or room gives no row. compute_1 and overdue are not selected;
    // buildOverdue fills them.
    return dw::Definition(QStringLiteral("dw_search_awake2"))
        .select(QStringLiteral(
            "SELECT s.房间名称 AS 客房客人入住表_房间名称, TRIM(r.规格名称) AS 客房信息表_规格名称,"
            " TRIM(g.姓名) AS 客人信息表_姓名, s.入住时间 AS 客房客人入住表_入住时间,"
            " s.预住天数 AS 客房客人入住表_预住天数, g.客人编号 AS 客人信息表_客人编号"
            " FROM 客房客人入住表 s JOIN 客人信息表 g ON g.客人编号 = s.客人编号"
            " JOIN 客房信息表 r ON r.房间名称 = s.房间名称"
            " WHERE r.当前状态 IN (1, 5) AND g.离开 = 0"))
        .column(shown("客房客人入住表_房间名称", "房间编号", Type::String, 70))
        .column(shown("客房信息表_规格名称", "房间规格"))
        .column(shown("客人信息表_姓名", "客人姓名"))
        .column(shown("客房客人入住表_入住时间", "入住时间", Type::DateTime, 140).display(QStringLiteral("[shortdate] [time]")))
        .column(shown("客房客人入住表_预住天数", "预住天数", Type::Long, 70))
        .column(shown("compute_1", "过期天数", Type::String, 80))
        .column(hidden("客人信息表_客人编号"))
        .column(hidden("overdue", Type::Long))
        .computed(footer());
}

} // namespace

const dw::Definition &d_kfydtx()
{
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid for the windows that hold it.
    static const dw::Definition d = arrivals();
    return d;
}

const dw::Definition &dw_search_awake2()
{
    static const dw::Definition d = overdue();
    return d;
}

QString overdueFooter(const QDateTime &now, int rows)
{
    return QStringLiteral("当前时间： %1 ，共有记录数： %2 条")
        .arg(now.toString(QStringLiteral("yyyy年MM月dd日 HH:mm:ss")))
        .arg(rows);
}

bool buildArrivals(Transaction &t, const QDate &today, dw::DataStore &store)
{
    store.reset();
    if (store.retrieve(t) < 0) {
        // Clears the store a second time, so that false comes with an empty list whatever the
        // failed read left behind.
        store.reset();
        return false;
    }
    // Rows are numbered from 1, so the last one is rowCount() itself.
    for (int row = 1; row <= store.rowCount(); ++row) {
        const QDateTime arrival = store.itemDateTime(row, QStringLiteral("ksrq"));
        // A reservation without a usable arrival date stays in the list, only without a text in
        // compute_1.
        if (!arrival.isValid())
            continue;
        // Whole calendar days, ignoring the time of day: with today 10 May, an arrival on 12 May
        // gives 2 and "2天后到达", one on 8 May gives -2 and "-2天后到达".
        const qint64 days = today.daysTo(arrival.date());
        store.setItem(row, QStringLiteral("compute_1"),
                      days == 0 ? QStringLiteral("今天到达") : QString::number(days) + QStringLiteral("天后到达"));
    }
    return true;
}

// The query returns all current stays, due or not. The due day is worked out here per row, and
// only then are the rows that do not belong in the list removed.
bool buildOverdue(Transaction &t, const QDate &today, dw::DataStore &store)
{
    store.reset();
    if (store.retrieve(t) < 0) {
        store.reset();
        return false;
    }
    for (int row = 1; row <= store.rowCount(); ++row) {
        const QDate due = stay_due::dueDate(store.item(row, QStringLiteral("客房客人入住表_入住时间")),
                                            store.item(row, QStringLiteral("客房客人入住表_预住天数")));
        if (!due.isValid())
            continue;
        // Counted from the due day to today, the opposite direction to the arrivals. A check-in on
        // 1 May with 3 planned days is due on 4 May: on 6 May this gives 2 and "2天", on 4 May 0,
        // and on 3 May -1, which the filter below removes.
        const qint64 days = due.daysTo(today);
        // Kept as a number beside the text because the filter below needs it, as do the colours
        // and the sorting in w_search_awake.
        store.setItem(row, QStringLiteral("overdue"), days);
        store.setItem(row, QStringLiteral("compute_1"),
                      days == 0 ? QStringLiteral("今天到期") : QString::number(days) + QStringLiteral("天"));
    }
    // A stay without a due day, or due after today, is held back.
    dw::keep(store, dw::where(QStringLiteral("overdue"), dw::Op::Ge, qint64(0)));
    return true;
}

} // namespace reminders
