// The income reports against their floors over the month: the guest check-out summary, the
// business income statistics and the operators' performance.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/income/business_income_data.h"
#include "reports/income/guest_checkout_data.h"
#include "reports/income/operator_performance_data.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <array>
#include <cmath>

namespace report_floor {

namespace {

using bench::out;

// The guests who left in the span paying by cash, bank card, one-card or a combination.
const QString kLeftPaying = QStringLiteral("g.离开 = 1 AND g.离开时间 BETWEEN ? AND ? AND g.付费方式 IN (1, 5, 6, 7)");

// The guest check-out summary, bare: the leaving guests' stay rows, each with the settled extras
// of its guest and room summed; their room changes with the settled extras of the room left; the
// sign bills paid off in the span with their guest's name.
Reads bareGuestCheckout(Transaction &t, const reports::Span &span)
{
    const QString stays =
        QStringLiteral("SELECT g.客人编号, g.姓名, g.离开时间, g.付费方式, g.xj, g.ykt, g.yhk, "
                       "h.房间名称, h.入住时间, h.退房时间, h.实住天数, h.应付价格 AS f_kff, SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费) "
                       "FROM 客人信息表 g JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 "
                       "LEFT JOIN 附加费用表 x ON x.客人编号 = h.客人编号 AND x.房间名称 = h.房间名称 AND x.结账 = 1 "
                       "WHERE %1 GROUP BY g.客人编号, h.历史编号 ORDER BY g.离开时间, g.客人编号, h.入住时间, h.历史编号")
            .arg(kLeftPaying);
    const QString changes =
        QStringLiteral("SELECT c.krbh, c.new_fjh, c.old_fjh, MIN(c.sj), SUM(x.电话费), SUM(x.餐饮费), SUM(x.杂费) "
                       "FROM 客人信息表 g JOIN 客人换房表 c ON c.krbh = g.客人编号 "
                       "LEFT JOIN 附加费用表 x ON x.客人编号 = c.krbh AND x.房间名称 = c.old_fjh AND x.结账 = 1 "
                       "WHERE %1 GROUP BY c.krbh, c.new_fjh, c.old_fjh")
            .arg(kLeftPaying);
    const QString bills = QStringLiteral("SELECT s.客人编号, g.姓名, s.房间号, s.结账日期, s.签单金额 "
                                         "FROM 签单结账表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                                         "WHERE s.已结账 = 1 AND s.结账日期 BETWEEN ? AND ? ORDER BY s.结账日期");
    const QVariantList binds = spanBinds(span);
    return bareAll(t, {{stays, binds}, {changes, binds}, {bills, binds}});
}

// The guest check-out summary's lines as the floor's reads give them: for a guest paying by one
// kind a line a stay row, his room's settled extras on his first row there, the row's total under
// the kind's column, followed by the room he left for it (his first change into it) when that
// room has settled extras and no row of his own; one line a guest paying combined, his rooms the
// latest first; then a line a sign bill paid off, as cash.
Checked guestCheckoutCheck(const dw::DataStore &, const Reads &reads)
{
    enum { krbh, xm, fjmc, rzsj, tfsj, jzsj, szts, kff, dhf, cyf, zf, xj, ykt, yhk, hj, columns };
    Read mapped;
    mapped.names = QStringLiteral("krbh xm fjmc rzsj tfsj jzsj szts kff dhf cyf zf xj ykt yhk hj").split(QLatin1Char(' '));
    using Key = std::pair<QString, QString>;  // guest, room
    const auto extrasOf = [](const QVariantList &row, int first) {
        return std::array<Money, 3>{Money::fromVariant(row.at(first)), Money::fromVariant(row.at(first + 1)),
                                    Money::fromVariant(row.at(first + 2))};
    };
    QHash<Key, std::pair<QDateTime, QVariantList>> firstChange;  // into a room: when, the change
    for (const QVariantList &row : reads.reads.value(1).rows) {
        const Key key{row.at(0).toString(), row.at(1).toString()};
        const QDateTime at = Dialect::toDateTime(row.at(3));
        const auto it = firstChange.constFind(key);
        if (it == firstChange.cend() || at < it->first)
            firstChange.insert(key, {at, row});
    }
    const auto paid = [](QVariantList &line, qint64 kind, const QVariant &total) {
        line[xj] = kind == 1 ? total : moneyValue(Money());
        line[yhk] = kind == 5 ? total : moneyValue(Money());
        line[ykt] = kind == 6 ? total : moneyValue(Money());
        line[hj] = total;
    };
    const QList<QVariantList> &stays = reads.reads.value(0).rows;
    for (qsizetype first = 0; first < stays.size();) {
        qsizetype end = first;
        while (end < stays.size() && stays.at(end).at(0) == stays.at(first).at(0))
            ++end;
        const QVariantList &guest = stays.at(first);
        const qint64 kind = guest.at(3).toLongLong();
        QVariantList line(columns);
        line[krbh] = guest.at(0).toString();
        line[xm] = guest.at(1);
        line[jzsj] = guest.at(2);
        QSet<QString> rooms;
        for (qsizetype i = first; i < end; ++i)
            rooms.insert(stays.at(i).at(7).toString());
        QSet<QString> seen;
        QStringList roomsLatestFirst;
        Money charges;
        bool chargesKnown = true;
        std::array<Money, 3> all{};
        for (qsizetype i = first; i < end; ++i) {
            const QVariantList &stay = stays.at(i);
            const QString room = stay.at(7).toString();
            std::array<Money, 3> extras{};
            if (!seen.contains(room))
                extras = extrasOf(stay, 12);
            seen.insert(room);
            if (kind == 7) {
                roomsLatestFirst.prepend(room);
                chargesKnown = chargesKnown && !stay.at(11).isNull();
                charges += Money::fromVariant(stay.at(11));
                for (int e = 0; e < 3; ++e)
                    all[e] += extras[e];
                continue;
            }
            QVariantList row = line;
            row[fjmc] = room;
            row[rzsj] = stay.at(8);
            row[tfsj] = stay.at(9);
            row[szts] = stay.at(10).isNull() ? QVariant() : QVariant(qint64(std::llround(stay.at(10).toDouble())));
            row[kff] = stay.at(11);
            row[dhf] = moneyValue(extras[0]);
            row[cyf] = moneyValue(extras[1]);
            row[zf] = moneyValue(extras[2]);
            paid(row, kind, stay.at(11).isNull() ? QVariant()
                                                  : moneyValue(Money::fromVariant(stay.at(11)) + extras[0] + extras[1] + extras[2]));
            mapped.rows << row;
            const auto change = firstChange.constFind({guest.at(0).toString(), room});
            if (change == firstChange.cend())
                continue;
            const QVariantList &moved = change->second;
            const std::array<Money, 3> left = extrasOf(moved, 4);
            const Money leftTotal = left[0] + left[1] + left[2];
            if (moved.at(2).toString().isEmpty() || rooms.contains(moved.at(2).toString()) || leftTotal.isZero())
                continue;
            QVariantList leftRow = line;
            leftRow[fjmc] = moved.at(2).toString();
            leftRow[tfsj] = moved.at(3);
            leftRow[kff] = moneyValue(Money());
            leftRow[dhf] = moneyValue(left[0]);
            leftRow[cyf] = moneyValue(left[1]);
            leftRow[zf] = moneyValue(left[2]);
            paid(leftRow, kind, moneyValue(leftTotal));
            mapped.rows << leftRow;
        }
        if (kind == 7) {
            line[fjmc] = roomsLatestFirst.join(QLatin1Char(';'));
            line[kff] = chargesKnown ? moneyValue(charges) : QVariant();
            line[dhf] = moneyValue(all[0]);
            line[cyf] = moneyValue(all[1]);
            line[zf] = moneyValue(all[2]);
            const Money cash = Money::fromVariant(guest.at(4)), oneCard = Money::fromVariant(guest.at(5)),
                        card = Money::fromVariant(guest.at(6));
            line[xj] = moneyValue(cash);
            line[ykt] = moneyValue(oneCard);
            line[yhk] = moneyValue(card);
            line[hj] = moneyValue(cash + oneCard + card);
            mapped.rows << line;
        }
        first = end;
    }
    for (const QVariantList &bill : reads.reads.value(2).rows) {
        QVariantList line(columns);
        line[krbh] = bill.at(0);
        line[xm] = bill.at(1);
        line[fjmc] = bill.at(2);
        line[jzsj] = bill.at(3);
        paid(line, 1, moneyValue(Money::fromVariant(bill.at(4))));
        mapped.rows << line;
    }
    return mapped;
}

// The business income statistics, bare: the rows behind its sums as they stand, the leaving
// guests (kinds 1, 2, 5, 6, 7) with each of their stay rows and each of their settled extras rows,
// the sign bills paid off in the span with their guest's category, the hourly stays settled in it
// and the settled extras of their rooms booked in it. Its lines are reckoned from them after the
// timing (businessIncomeCheck).
Reads bareBusinessIncome(Transaction &t, const reports::Span &span)
{
    const QString leaving = QStringLiteral("g.离开 = 1 AND g.离开时间 BETWEEN ? AND ? AND g.付费方式 IN (1, 2, 5, 6, 7)");
    // PostgreSQL hashes whole charge tables for the joins: there each guest's stays and extras are
    // summed through the guest's index by LATERAL, in one statement.
    const bool postgres = t.dialect().backend() == Dialect::Backend::Postgres;
    const QString stays =
        (postgres ? QStringLiteral("SELECT g.客人编号, g.客人类别, g.付费方式, g.xj, g.ykt, g.qd, g.yhk, h.je, "
                                   "f.dh, f.cy, f.za FROM 客人信息表 g "
                                   "CROSS JOIN LATERAL (SELECT SUM(h.应付价格) AS je FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号) h "
                                   "CROSS JOIN LATERAL (SELECT SUM(f.电话费) AS dh, SUM(f.餐饮费) AS cy, SUM(f.杂费) AS za "
                                   "FROM 附加费用表 f WHERE f.客人编号 = g.客人编号 AND f.结账 = 1) f WHERE %1")
                  : QStringLiteral("SELECT g.客人编号, g.客人类别, g.付费方式, g.xj, g.ykt, g.qd, g.yhk, h.应付价格 "
                                   "FROM 客人信息表 g LEFT JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 WHERE %1"))
            .arg(leaving);
    const QString extras = QStringLiteral("SELECT f.客人编号, f.电话费, f.餐饮费, f.杂费 "
                                          "FROM 客人信息表 g JOIN 附加费用表 f ON f.客人编号 = g.客人编号 WHERE f.结账 = 1 AND %1")
                               .arg(leaving);
    const QString bills = QStringLiteral("SELECT g.客人类别, s.签单金额 FROM 签单结账表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                                         "WHERE s.已结账 = 1 AND s.结账日期 BETWEEN ? AND ?");
    const QString hourly = QStringLiteral("SELECT h.应付价格 FROM 客房客人入住历史表 h "
                                          "WHERE h.结帐时间 BETWEEN ? AND ? AND h.已结账 + 0 = 1 AND h.记价方式 = '0'");
    const QString hourlyExtras = QStringLiteral("SELECT f.电话费, f.餐饮费, f.杂费 FROM 附加费用表 f "
                                                "JOIN 客房客人入住历史表 h ON h.客人编号 = f.客人编号 AND h.房间名称 = f.房间名称 "
                                                "WHERE f.结账日期 BETWEEN ? AND ? AND f.结账 = 1 AND h.记价方式 = '0'");
    const QVariantList binds = spanBinds(span);
    QList<Statement> statements{{stays, binds}};
    if (!postgres)
        statements.append({extras, binds});
    return bareAll(t, statements + QList<Statement>{{bills, binds}, {hourly, binds}, {hourlyExtras, binds}});
}

// The business income statistics' lines as the floor's reads give them: each guest's room
// charges and extras summed, his payment under his kind's column (a combined one by its shares);
// the 汇总 line of all guests (消费总金额 the payments), after an empty line those of 团体 and of
// the others (消费总金额 the charges), each with the bills paid off of its category (团体, 散客;
// all on 汇总) and 实收 = 消费总金额 − 挂帐 + the bills; after an empty line the hourly stays' room
// fees and extras. No line when no guest left and no bill was paid off.
Checked businessIncomeCheck(const dw::DataStore &, const Reads &reads)
{
    enum { lb, kff, dhf, cyf, zf, xj, gz, ykt, yhk, hj, qdjz, ysje, columns };
    Read mapped;
    mapped.names = QStringLiteral("lb kff dhf cyf zf xj gz ykt yhk hj qdjz ysje").split(QLatin1Char(' '));
    // The guests' extras in their own read on the embedded database, in the guests' on PostgreSQL.
    const bool extrasApart = reads.reads.size() == 5;
    struct Guest {
        QString category;
        qint64 kind = 0;
        std::array<Money, 4> shares{};  // xj, ykt, qd, yhk
        std::array<Money, 4> charges{};  // kff, dhf, cyf, zf
    };
    QMap<QString, Guest> guests;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        Guest &g = guests[row.at(0).toString()];
        g.category = row.at(1).toString();
        g.kind = row.at(2).toLongLong();
        for (int s = 0; s < 4; ++s)
            g.shares[s] = Money::fromVariant(row.at(3 + s));
        for (int c = 0; c < (extrasApart ? 1 : 4); ++c)
            g.charges[c] += Money::fromVariant(row.at(7 + c));
    }
    if (extrasApart) {
        for (const QVariantList &row : reads.reads.value(1).rows) {
            Guest &g = guests[row.at(0).toString()];
            for (int c = 1; c < 4; ++c)
                g.charges[c] += Money::fromVariant(row.at(c));
        }
    }
    const int bills = extrasApart ? 2 : 1;
    Money paidOff, paidOffGroup, paidOffIndividual;
    for (const QVariantList &row : reads.reads.value(bills).rows) {
        const Money amount = Money::fromVariant(row.at(1));
        paidOff += amount;
        if (row.at(0).toString() == QStringLiteral("团体"))
            paidOffGroup += amount;
        if (row.at(0).toString() == QStringLiteral("散客"))
            paidOffIndividual += amount;
    }
    QVariantList all(columns), group(columns), individual(columns);
    std::array<Money, 12> sums{}, groupSums{}, individualSums{};  // by column
    for (const Guest &g : std::as_const(guests)) {
        std::array<Money, 12> &category = g.category == QStringLiteral("团体") ? groupSums : individualSums;
        const Money consumed = g.charges[0] + g.charges[1] + g.charges[2] + g.charges[3];
        std::array<Money, 12> figures{};
        for (int c = 0; c < 4; ++c)
            figures[kff + c] = g.charges[c];
        switch (g.kind) {
        case 1: figures[xj] = consumed; break;
        case 2: figures[gz] = consumed; break;
        case 5: figures[yhk] = consumed; break;
        case 6: figures[ykt] = consumed; break;
        default:
            figures[xj] = g.shares[0];
            figures[ykt] = g.shares[1];
            figures[gz] = g.shares[2];
            figures[yhk] = g.shares[3];
        }
        for (int c = kff; c <= yhk; ++c) {
            sums[c] += figures[c];
            category[c] += figures[c];
        }
    }
    sums[hj] = sums[xj] + sums[gz] + sums[ykt] + sums[yhk];
    for (std::array<Money, 12> *category : {&groupSums, &individualSums})
        (*category)[hj] = (*category)[kff] + (*category)[dhf] + (*category)[cyf] + (*category)[zf];
    sums[qdjz] = paidOff;
    groupSums[qdjz] = paidOffGroup;
    individualSums[qdjz] = paidOffIndividual;
    const auto line = [&](const QString &label, std::array<Money, 12> figures, bool payments) {
        QVariantList row(columns);
        row[lb] = label;
        figures[ysje] = figures[hj] - figures[gz] + figures[qdjz];
        for (int c = kff; c <= ysje; ++c) {
            if (payments || c <= zf || c == hj)
                row[c] = moneyValue(figures[c]);
        }
        mapped.rows << row;
    };
    if (!guests.isEmpty() || !paidOff.isZero()) {
        line(QStringLiteral("汇总"), sums, true);
        mapped.rows << QVariantList(columns);
        line(QStringLiteral("团体"), groupSums, true);
        line(QStringLiteral("散客"), individualSums, true);
        mapped.rows << QVariantList(columns);
        std::array<Money, 12> hourly{};
        for (const QVariantList &row : reads.reads.value(bills + 1).rows)
            hourly[kff] += Money::fromVariant(row.at(0));
        for (const QVariantList &row : reads.reads.value(bills + 2).rows) {
            for (int c = 0; c < 3; ++c)
                hourly[dhf + c] += Money::fromVariant(row.at(c));
        }
        hourly[hj] = hourly[kff] + hourly[dhf] + hourly[cyf] + hourly[zf];
        line(QStringLiteral("钟点房"), hourly, false);
    }
    return mapped;
}

// The operators' performance, bare: the operators (the lines), and each of the four tables' rows
// of the span counted or summed per operator's name, one grouping each.
Reads bareOperatorPerformance(Transaction &t, const reports::Span &span)
{
    const QVariantList binds = spanBinds(span);
    return bareAll(
        t, {{QStringLiteral("SELECT 姓名 FROM 操作员工表"), {}},
            {QStringLiteral("SELECT 入住处理服务员, COUNT(*) AS f_kfcs FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ? "
                            "GROUP BY 入住处理服务员"),
             binds},
            {QStringLiteral("SELECT 开房处理服务员, COUNT(*) AS f_kfcs FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN ? AND ? "
                            "GROUP BY 开房处理服务员"),
             binds},
            {QStringLiteral("SELECT 退房处理服务员, COUNT(*) AS f_tfcs FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ? "
                            "GROUP BY 退房处理服务员"),
             binds},
            {QStringLiteral("SELECT 操作人员, SUM(预付款) AS f_skyj, SUM(营业款) AS f_skyy FROM 期内发生明细表 WHERE 发生时间 BETWEEN ? AND ? "
                            "GROUP BY 操作人员"),
             binds}});
}

// The operators' performance lines as the floor's reads give them: a line an operator (by name),
// the stays opened in the span (open ones and history rows), those closed, the deposits and the
// takings he handled, and the two added.
Checked operatorPerformanceCheck(const dw::DataStore &, const Reads &reads)
{
    Read mapped;
    mapped.names = QStringLiteral("yyyxm kfcs tfcs skyj skyy zje").split(QLatin1Char(' '));
    QHash<QString, qint64> opened, closed;
    for (int read = 1; read <= 2; ++read) {
        for (const QVariantList &row : reads.reads.value(read).rows)
            opened[row.at(0).toString()] += row.at(1).toLongLong();
    }
    for (const QVariantList &row : reads.reads.value(3).rows)
        closed[row.at(0).toString()] += row.at(1).toLongLong();
    QHash<QString, std::pair<Money, Money>> handled;  // deposits, takings
    for (const QVariantList &row : reads.reads.value(4).rows)
        handled[row.at(0).toString()] = {Money::fromVariant(row.at(1)), Money::fromVariant(row.at(2))};
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const QString name = row.at(0).toString();
        const auto [deposits, takings] = handled.value(name);
        mapped.rows << QVariantList{name, opened.value(name), closed.value(name), moneyValue(deposits), moneyValue(takings),
                                    moneyValue(deposits + takings)};
    }
    return mapped;
}

} // namespace

void measureIncomeReports(const ReportRun &run)
{
    Transaction &sqlca = db::sqlca();
    const QString name = run.backend.name;
    const int rounds = run.rounds;
    const reports::Span &month = run.month;
    const reports::Heading &heading = run.heading;
    {
        dw::DataStore store(guest_checkout::dw_jzbb());
        measureReport(name, rounds, QStringLiteral("guest check-out summary, 1 month"), store,
                      [&] { return guest_checkout::build(sqlca, month, heading, store); },
                      [&] { return bareGuestCheckout(sqlca, month); }, bench::Covers::OneMonth, guestCheckoutCheck);
    }
    {
        dw::DataStore store(business_income::dw_yysr());
        measureReport(name, rounds, QStringLiteral("business income statistics, 1 month"), store,
                      [&] { return business_income::build(sqlca, month, heading, store); },
                      [&] { return bareBusinessIncome(sqlca, month); }, bench::Covers::OneMonth, businessIncomeCheck);
    }
    {
        dw::DataStore store(operator_performance::d_yjcx());
        measureReport(name, rounds, QStringLiteral("operator performance, 1 month"), store,
                      [&] { return operator_performance::build(sqlca, month, store); },
                      [&] { return bareOperatorPerformance(sqlca, month); }, bench::Covers::OneMonth,
                      operatorPerformanceCheck);
    }
}

} // namespace report_floor
