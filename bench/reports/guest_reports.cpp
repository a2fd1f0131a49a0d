// The guest reports against their floors: the guest query, in house and over a month of
// registrations settled.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/guests/guest_query_data.h"

#include <QHash>
#include <cmath>
#include <optional>

namespace report_floor {

namespace {

using bench::out;

// The guest query, bare: the two counts, the guests of the condition, and the current and past
// stays of those guests in one ordered pass.
Reads bareGuestQuery(Transaction &t, const QString &where, const QVariantList &binds)
{
    const QString listed = QStringLiteral(" IN (SELECT g.客人编号 FROM 客人信息表 g WHERE ") + where + QStringLiteral(")");
    return bareAll(t, {{QStringLiteral("SELECT COUNT(CASE WHEN 离开 = 0 THEN 1 END), COUNT(CASE WHEN 离开 IN (0, 1) THEN 1 END)"
                                       " FROM 客人信息表"),
                        {}},
                       {QStringLiteral("SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间,"
                                       " g.离开时间, g.付费方式, g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门,"
                                       " g.客人类别 AS 客人信息表_客人类别, g.到何处 AS 客人信息表_到何处, g.从何处 AS 客人信息表_从何处, g.gb"
                                       " FROM 客人信息表 g WHERE ")
                            + where + QStringLiteral(" ORDER BY g.客人编号"),
                        binds},
                       {QStringLiteral("SELECT s.客人编号, 0 AS past, s.序号 AS seq, s.房间名称, s.预定价格, s.预住天数"
                                       " FROM 客房客人入住表 s WHERE s.客人编号")
                            + listed
                            + QStringLiteral(" UNION ALL SELECT h.客人编号, 1, h.历史编号, h.房间名称, h.应付价格, h.实住天数"
                                             " FROM 客房客人入住历史表 h WHERE h.客人编号")
                            + listed + QStringLiteral(" ORDER BY 1, 2, 3"),
                        binds + binds}});
}

// The guest query's lines as the floor's reads give them: a line a guest (of the state `state`
// when given, 离开 as read), his rooms (current stays by 序号, then past ones by 历史编号 marked
// "*") and their prices a day (the amount over the days, to a whole number, halves away from
// zero; "0" for no days; all empty when an amount is), joined by ";".
Checked guestQueryLines(const Reads &reads, std::optional<qint64> state)
{
    struct Texts {
        QStringList rooms, prices;
        bool priceless = false;
    };
    QHash<QString, Texts> stays;
    for (const QVariantList &row : reads.reads.value(2).rows) {
        Texts &texts = stays[row.at(0).toString()];
        const bool past = row.at(1).toLongLong() == 1;
        texts.rooms << row.at(3).toString() + (past ? QStringLiteral("*") : QString());
        const qint64 tenths = row.at(5).isNull() ? 0 : std::llround(row.at(5).toDouble() * 10.0);
        if (tenths == 0) {
            texts.prices << QStringLiteral("0");
        } else if (row.at(4).isNull()) {
            texts.priceless = true;
        } else {
            const qint64 numerator = Money::fromVariant(row.at(4)).cents() * 10, denominator = tenths * 100;
            const qint64 n = std::abs(numerator), d = std::abs(denominator);
            const qint64 q = (2 * n + d) / (2 * d);
            texts.prices << QString::number((numerator < 0) != (denominator < 0) ? -q : q);
        }
    }
    Read mapped = reads.reads.value(1);
    if (state) {
        const qsizetype left = mapped.names.indexOf(QStringLiteral("离开"));
        mapped.rows.removeIf([&](const QVariantList &row) { return row.at(left).isNull() || row.at(left).toLongLong() != *state; });
    }
    mapped.names << QStringLiteral("fjmc") << QStringLiteral("fj");
    for (QVariantList &row : mapped.rows) {
        const Texts texts = stays.value(row.at(0).toString());
        row << texts.rooms.join(QLatin1Char(';')) << (texts.priceless ? QString() : texts.prices.join(QLatin1Char(';')));
    }
    return mapped;
}

void measureGuestQuery(const QString &name, int rounds, const QDateTime &end)
{
    const reports::Span month = monthBefore(end);
    dw::DataStore store(guest_query::dw_search_user());
    const auto run = [&](const guest_query::Conditions &c) {
        return guest_query::counts(db::sqlca()).has_value() && guest_query::query(db::sqlca(), c, store) >= 0;
    };
    guest_query::Conditions inHouse;
    inHouse.state = 0;
    measureReport(name, rounds, QStringLiteral("guest query, in house"), store, [&] { return run(inHouse); },
                  [&] { return bareGuestQuery(db::sqlca(), QStringLiteral("g.离开 = 0"), {}); }, bench::Covers::Other,
                  [](const dw::DataStore &, const Reads &reads) { return guestQueryLines(reads, std::nullopt); });
    guest_query::Conditions settled;
    settled.state = 1;
    settled.registeredFrom = month.start.date();
    settled.registeredTo = month.end.date();
    // The month's registrations of every state read, the settled ones (离开 1) kept by the check.
    measureReport(name, rounds, QStringLiteral("guest query, 1 month of registrations 已结算"), store,
                  [&] { return run(settled); },
                  [&] {
                      return bareGuestQuery(db::sqlca(), QStringLiteral("g.登记时间 >= ? AND g.登记时间 < ?"),
                                            {Dialect::canonical(QDateTime(month.start.date(), QTime(0, 0))),
                                             Dialect::canonical(QDateTime(month.end.date().addDays(1), QTime(0, 0)))});
                  }, bench::Covers::OneMonth,
                  [](const dw::DataStore &, const Reads &reads) { return guestQueryLines(reads, 1); });
}

} // namespace

void measureGuestReports(const ReportRun &run)
{
    measureGuestQuery(run.backend.name, run.rounds, run.end);
}

} // namespace report_floor
