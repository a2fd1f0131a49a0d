// The credit reports against their floors: the room business credit summary over the month.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "reports/credit/room_credit_data.h"

#include <QHash>
#include <QSet>
#include <array>

namespace report_floor {

namespace {

using bench::out;

// The room business credit summary, bare: the stays settled in the span whose guest names a
// credit unit, and the charge lines of each of their guest and room summed by table (sundries by
// item) in one statement over the pairs.
Reads bareRoomCredit(Transaction &t, const reports::Span &span)
{
    const QString settled = QStringLiteral("FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
                                           "WHERE h.结帐时间 BETWEEN ? AND ? AND g.签单部门 <> ''");
    const QString stays = QStringLiteral("SELECT h.客人编号, h.房间名称, h.应付价格 AS f_zff, g.签单部门 %1 ORDER BY +h.历史编号").arg(settled);
    const QString charges = QStringLiteral(
        "WITH p AS (SELECT DISTINCT h.客人编号 AS krbh, h.房间名称 AS fjh %1) "
        "SELECT 1, p.krbh, p.fjh, CASE WHEN x.xmmc NOT IN (?, ?, ?) THEN SUM(x.je) END AS f_zf, "
        "CASE WHEN x.xmmc = ? THEN SUM(x.je) END AS f_swf, CASE WHEN x.xmmc = ? THEN SUM(x.je) END AS f_hcf, "
        "CASE WHEN x.xmmc = ? THEN SUM(x.je) END AS f_csf, 0 AS f_dhf, 0 AS f_cyf "
        "FROM p JOIN 杂费详单表 x ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh, x.xmmc "
        "UNION ALL SELECT 2, p.krbh, p.fjh, 0, 0, 0, 0, SUM(x.je), 0 FROM p JOIN u_dhfqd x "
        "ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh "
        "UNION ALL SELECT 3, p.krbh, p.fjh, 0, 0, 0, 0, 0, SUM(x.je) FROM p JOIN u_cyfqd x "
        "ON x.krbh = p.krbh AND x.fjh = p.fjh GROUP BY p.krbh, p.fjh").arg(settled);
    const QVariantList binds = spanBinds(span);
    const QString business = QStringLiteral("商务费"), meeting = QStringLiteral("会场费"), shop = QStringLiteral("超市费");
    return bareAll(t, {{stays, binds}, {charges, binds + QVariantList{business, meeting, shop, business, meeting, shop}}});
}

// The room business credit summary's lines as the floor's reads give them: a line a credit unit
// in the order its first stay is read, its stays' room charges, and each of their guest and
// room's charges once (the pair's unit is its guest's), 合计 all seven.
Checked roomCreditCheck(const dw::DataStore &, const Reads &reads)
{
    enum { lb, zff, dhf, cyf, zf, swf, hcf, csf, hj, columns };
    Read mapped;
    mapped.names = QStringLiteral("lb zff dhf cyf zf swf hcf csf hj").split(QLatin1Char(' '));
    using Key = std::pair<QString, QString>;  // guest, room
    QHash<Key, std::array<Money, columns>> charges;
    // The charges' columns: sundries other than the three, the three, telephone, dining.
    const int from[] = {zf, swf, hcf, csf, dhf, cyf};
    for (const QVariantList &row : reads.reads.value(1).rows) {
        std::array<Money, columns> &pair = charges[Key{row.at(1).toString(), row.at(2).toString()}];
        for (int c = 0; c < 6; ++c)
            pair[from[c]] += Money::fromVariant(row.at(3 + c));
    }
    QHash<QString, qsizetype> lineOf;
    QList<std::array<Money, columns>> sums;
    QSet<Key> counted;
    for (const QVariantList &row : reads.reads.value(0).rows) {
        const QString unit = row.at(3).toString();
        if (!lineOf.contains(unit)) {
            lineOf.insert(unit, sums.size());
            sums.append(std::array<Money, columns>{});
            mapped.rows << QVariantList(columns);
            mapped.rows.last()[lb] = unit;
        }
        std::array<Money, columns> &line = sums[lineOf.value(unit)];
        line[zff] += Money::fromVariant(row.at(2));
        const Key key{row.at(0).toString(), row.at(1).toString()};
        if (!counted.contains(key)) {
            counted.insert(key);
            const std::array<Money, columns> pair = charges.value(key);
            for (int c = dhf; c <= csf; ++c)
                line[c] += pair[c];
        }
    }
    for (qsizetype i = 0; i < sums.size(); ++i) {
        for (int c = zff; c <= csf; ++c) {
            sums[i][hj] += sums[i][c];
            mapped.rows[i][c] = moneyValue(sums[i][c]);
        }
        mapped.rows[i][hj] = moneyValue(sums[i][hj]);
    }
    return mapped;
}

} // namespace

void measureCreditReports(const ReportRun &run)
{
    Transaction &sqlca = db::sqlca();
    const QString name = run.backend.name;
    const int rounds = run.rounds;
    const reports::Heading &heading = run.heading;
    {
        const reports::Span month = monthBefore(run.end);
        dw::DataStore store(room_credit::d_gzhzb());
        measureReport(name, rounds, QStringLiteral("room business credit summary, 1 month"), store,
                      [&] { return room_credit::build(sqlca, month, heading, store); },
                      [&] { return bareRoomCredit(sqlca, month); }, bench::Covers::OneMonth, roomCreditCheck);
    }
}

} // namespace report_floor
