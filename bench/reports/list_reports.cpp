// The front-desk lists against their floors over the house as it stands at the end of the
// history: the in-house list with balances and the deposit-short reminder.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/lists/deposit_short_data.h"
#include "reports/lists/inhouse_list_data.h"

#include <QMap>

namespace report_floor {

namespace {

using bench::out;

// The in-house list, bare: the open stays of the guests in house with their guest's columns,
// each with what is unpaid of the charges of its guest and room, joined and summed in SQL (the
// charge columns are never empty), grouped by the stay's and the guest's keys.
Reads bareInHouseList(Transaction &t)
{
    const QString stay = QStringLiteral("s.预住天数, s.预定价格, s.入住时间 AS 客房客人入住表_入住时间, s.记价方式, s.序号, s.房间名称, "
                                        "s.预付款 AS 客房客人入住表_预付款");
    const QString guest = QStringLiteral("g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, "
                                         "g.离开时间, g.付费方式, g.签单编号, g.实付款, g.离开, g.黑名单, g.签单部门, "
                                         "g.客人类别 AS 客人信息表_客人类别, g.gb AS 客人信息表_gb");
    const QString sql = QStringLiteral("SELECT %2, %1, SUM(x.电话费 - x.yjdhf) AS f_dhf, SUM(x.餐饮费 - x.yjcyf) AS f_cyf, "
                                       "SUM(x.杂费 - x.yjzf) AS f_zf "
                                       "FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 "
                                       "LEFT JOIN 附加费用表 x ON x.客人编号 = s.客人编号 AND x.房间名称 = s.房间名称 "
                                       "WHERE g.离开 = ? GROUP BY s.序号, g.客人编号 ORDER BY s.序号")
                            .arg(guest, stay);
    return bare(t, sql, {0});
}

// The in-house list's lines as the floor's read gives them, the fees so far at `now`
// (roomFeeSoFar): a line a stay with its guest's and its own columns, its rate
// a day (the booked price over the planned days, to a tenth of a yuan; 0 without days), its fee so
// far, what is unpaid of its charges and its balance (its deposit less the fee and the unpaid;
// empty with the fee).
Read inHouseLines(const Reads &reads, const QDateTime &now)
{
    Read mapped = reads.reads.value(0);
    const qsizetype deposit = mapped.names.indexOf(QStringLiteral("客房客人入住表_预付款"));
    const qsizetype phone = mapped.names.indexOf(QStringLiteral("f_dhf"));
    mapped.names << QStringLiteral("fj") << QStringLiteral("zff") << QStringLiteral("fjmc");
    for (QVariantList &row : mapped.rows) {
        // 预住天数, 预定价格, 入住时间 and 记价方式 lead the row.
        const qint64 days = row.at(0).toLongLong(), sign = days < 0 ? -1 : 1;
        const Money rate = row.at(1).isNull() || days == 0
                               ? Money()
                               : Money::fromCents(Money::fromVariant(row.at(1)).times(sign, 10 * days * sign).cents() * 10);
        const std::optional<Money> fee = roomFeeSoFar(row, 0, now);
        const Money unpaid = Money::fromVariant(row.at(phone)) + Money::fromVariant(row.at(phone + 1))
                             + Money::fromVariant(row.at(phone + 2));
        row << moneyValue(rate) << (fee ? moneyValue(*fee) : QVariant())
            << (fee ? moneyValue(Money::fromVariant(row.at(deposit)) - *fee - unpaid) : QVariant());
    }
    return mapped;
}

// The deposit-short reminder, bare: the guests in house with their deposit and the sums of all
// their charges; their open stays' pricing columns; their closed stays' rooms and amounts due.
// On PostgreSQL each guest's charges and closed stays are looked up by his key (a join hashes the
// whole charge and history tables for a few thousand guests; OFFSET 0 keeps the planner from
// turning the look-up of the closed stays back into that join).
Reads bareDepositShort(Transaction &t)
{
    const QString open = QStringLiteral("SELECT s.客人编号, s.房间名称, s.预住天数, s.预定价格, s.入住时间, s.记价方式 FROM 客人信息表 g "
                                        "JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE g.离开 = ? ORDER BY s.序号");
    if (t.dialect().backend() == Dialect::Backend::Postgres) {
        const QString guests = QStringLiteral(
            "SELECT g.客人编号, g.姓名, g.预付款, x.* FROM 客人信息表 g "
            "CROSS JOIN LATERAL (SELECT SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费), SUM(x.yjdhf), SUM(x.yjcyf), SUM(x.yjzf) "
            "FROM 附加费用表 x WHERE x.客人编号 = g.客人编号) x WHERE g.离开 = ? ORDER BY g.客人编号");
        const QString closed = QStringLiteral(
            "SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客人信息表 g CROSS JOIN LATERAL (SELECT h.客人编号, h.房间名称, "
            "h.应付价格, h.历史编号 FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号 OFFSET 0) h WHERE g.离开 = ? "
            "ORDER BY h.历史编号");
        return bareAll(t, {{guests, {0}}, {open, {0}}, {closed, {0}}});
    }
    const QString guests = QStringLiteral(
        "SELECT g.客人编号, g.姓名, g.预付款, SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费), SUM(x.yjdhf), SUM(x.yjcyf), SUM(x.yjzf) "
        "FROM 客人信息表 g LEFT JOIN 附加费用表 x ON x.客人编号 = g.客人编号 WHERE g.离开 = ? "
        "GROUP BY g.客人编号, g.姓名, g.预付款 ORDER BY g.客人编号");
    const QString closed = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 FROM 客人信息表 g "
                                          "JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE g.离开 = ? ORDER BY h.历史编号");
    return bareAll(t, {{guests, {0}}, {open, {0}}, {closed, {0}}});
}

// The margin the reminder is asked for, in yuan.
constexpr qint64 kDepositMargin = 100;

// The deposit-short reminder's lines as the floor's reads give them, the open stays' room fees so
// far at `now` (roomFeeSoFar): a line a guest in house whose
// consumed (his room fees and posted charges) and the margin exceed his deposit and what he
// paid, in the order of the guests: his name, his rooms (open stays by 序号, then closed ones by
// 历史编号, each with ";"), his deposit, consumed, room fees, what is unpaid of each charge, and
// his overdraft (consumed less his deposit and what he paid).
Read depositShortLines(const Reads &reads, const QDateTime &now)
{
    struct Guest {
        QString name;
        Money deposit, posted, paid, phone, dining, sundry, roomFees;
        QString rooms, closedRooms;
    };
    QMap<QString, Guest> guests;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.name = row.at(1).toString();
        g.deposit = Money::fromVariant(row.at(2));
        QList<Money> sums;
        for (int c = 3; c <= 8; ++c)
            sums << Money::fromVariant(row.at(c));
        g.posted = sums[0] + sums[1] + sums[2];
        g.paid = sums[3] + sums[4] + sums[5];
        g.phone = sums[0] - sums[3];
        g.dining = sums[1] - sums[4];
        g.sundry = sums[2] - sums[5];
    }
    for (const QVariantList &row : reads.reads.value(1).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.rooms += row.at(1).toString() + QLatin1Char(';');
        g.roomFees += roomFeeSoFar(row, 2, now).value_or(Money());
    }
    for (const QVariantList &row : reads.reads.value(2).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.closedRooms += row.at(1).toString() + QLatin1Char(';');
        g.roomFees += Money::fromVariant(row.at(2));
    }
    const Money margin = Money::fromYuan(kDepositMargin);
    Read mapped;
    mapped.names = QStringLiteral("krbh xm fjmc yfk yxf kff dhf cyf cf cz").split(QLatin1Char(' '));
    for (auto it = guests.cbegin(); it != guests.cend(); ++it) {
        const Guest &g = it.value();
        const Money consumed = g.roomFees + g.posted;
        if (consumed + margin <= g.deposit + g.paid)
            continue;
        mapped.rows << QVariantList{it.key(), g.name, g.rooms + g.closedRooms, moneyValue(g.deposit), moneyValue(consumed),
                                    moneyValue(g.roomFees), moneyValue(g.phone), moneyValue(g.dining), moneyValue(g.sundry),
                                    moneyValue(consumed - g.deposit - g.paid)};
    }
    return mapped;
}

// The front-desk lists over the house as it stands at the end of the history.
void measureFrontDeskLists(const QString &name, int rounds, const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    {
        dw::DataStore store(inhouse_list::dw_search_user_cx9());
        // The fees run on with the server's clock (atEitherTime).
        const QDateTime before = f_getdate();
        measureReport(name, rounds, QStringLiteral("in-house list with balances"), store,
                      [&] { return inhouse_list::build(sqlca, heading, store); },
                      [&] { return bareInHouseList(sqlca); }, bench::Covers::Other,
                      [&](const dw::DataStore &shown, const Reads &reads) {
                          return Checked{atEitherTime(shown, QStringLiteral("zff"), [&](const QDateTime &now) {
                              return inHouseLines(reads, now);
                          }, before)};
                      });
    }
    {
        dw::DataStore store(deposit_short::dw_yjdq());
        // The open stays' fees run on with the server's clock, read with each stay (atEitherTime).
        const QDateTime before = f_getdate();
        measureReport(name, rounds, QStringLiteral("deposit-short reminder"), store,
                      [&] { return deposit_short::build(sqlca, kDepositMargin, {}, store); },
                      [&] { return bareDepositShort(sqlca); }, bench::Covers::Other,
                      [&](const dw::DataStore &shown, const Reads &reads) {
                          return Checked{atEitherTime(shown, QStringLiteral("kff"), [&](const QDateTime &now) {
                              return depositShortLines(reads, now);
                          }, before)};
                      });
    }
}

} // namespace

void measureListReports(const ReportRun &run)
{
    measureFrontDeskLists(run.backend.name, run.rounds, run.heading);
}

} // namespace report_floor
