/*
 * Checks the back office's stock, payroll, room-fee postings and sign-bill ledger, and the card
 * and point balances, by reading the database and returning the rows that break a rule. Rules that
 * one select can express are kept as pairs of wording and SQL and go through checkRules; stock and
 * payroll need arithmetic across several selects, so they are worked out in C++ and build their
 * own violation. The two entry points do not call each other: one takes the main connection, the
 * other the member connection, and a caller who wants both sets of rules calls both. A select that
 * fails is turned into a result by couldNotRun instead of being taken for an empty table.
 */
#include "invariants_back_office.h"

#include "invariants_rule.h"

#include <QMap>
#include <QPair>
#include <algorithm>

namespace invariants::back_office {

namespace {

using namespace detail;

// --- the stock on hand -----------------------------------------------------------------------

const QString kStockRule = QStringLiteral(
    "the stock on hand of each goods and warehouse (u_kcb kc, by spmc and ckmc) is what its documents moved: "
    "receipts and departments' returns in (u_rkb rk, llth), less issues and returns to the supplier (u_ckb ck, "
    "rkth), plus transfers in less transfers out (u_ckdbb drck, dcck), plus the stock-take's changes (u_bsb xkc - "
    "ykc), less the counted goods sold at a cash point with a warehouse (u_xfsyb sl, u_syd ckck); where the front "
    "desk's sundry postings draw on it (杂费详单表 names the goods, in the warehouse of the cash point 前台杂费), "
    "which keep no quantity, at most that");

// What the documents moved for one goods in one warehouse.
struct Moves {
    // Received, issued and sold hold plain quantities, and total() gives them their sign.
    // Transferred and counted arrive already signed from their selects, so they are added as they
    // are. With 10 received, 3 issued, -2 transferred, 1 counted and 4 sold the total is 2.
    Money received, issued, transferred, counted, sold;
    Money total() const { return received - issued + transferred + counted - sold; }
};

using StockKey = QPair<QString, QString>;  // warehouse, goods

// This is the name of a cash point (u_syd syd), not of a warehouse; the warehouse it draws on is
// looked up from that row's ckck.
const QString kWarehouseOfSundries = QStringLiteral("前台杂费");

// Sums the documents per warehouse and goods, reads the stock the same way, then compares the two
// over the keys of both. Returns one violation holding all the wrong rows, or an empty list.
QList<Violation> stockOnHand(Transaction &t)
{
    QMap<StockKey, Moves> moves;
    // Each select gives the warehouse, the goods and a quantity, added into one figure of Moves.
    const QList<std::pair<QString, Money Moves::*>> documents{
        {QStringLiteral("SELECT cfck AS warehouse, spmc AS goods, SUM(sl) AS qty FROM u_rkb WHERE flag IN ('rk', 'llth') "
                        "GROUP BY cfck, spmc"),
         &Moves::received},
        {QStringLiteral("SELECT ckmc AS warehouse, spmc AS goods, SUM(sl) AS qty FROM u_ckb WHERE flag IN ('ck', 'rkth') "
                        "GROUP BY ckmc, spmc"),
         &Moves::issued},
        {QStringLiteral("SELECT drck AS warehouse, spmc AS goods, SUM(sl) AS qty FROM u_ckdbb GROUP BY drck, spmc "
                        "UNION ALL SELECT dcck, spmc, -SUM(sl) FROM u_ckdbb GROUP BY dcck, spmc"),
         &Moves::transferred},
        {QStringLiteral("SELECT ckmc AS warehouse, spmc AS goods, SUM(COALESCE(xkc, 0) - COALESCE(ykc, 0)) AS qty FROM u_bsb "
                        "GROUP BY ckmc, spmc"),
         &Moves::counted},
        {QStringLiteral("SELECT p.ckck AS warehouse, s.xmmc AS goods, SUM(s.sl) AS qty FROM u_xfsyb s "
                        "JOIN u_syd p ON p.syd = s.syd JOIN u_xfxmb i ON i.u_id = s.xfxmid "
                        "WHERE TRIM(i.kcjs) = '是' AND COALESCE(TRIM(p.ckck), '') <> '' GROUP BY p.ckck, s.xmmc"),
         &Moves::sold},
    };
    // The member pointer beside each select says which figure its rows go into, so a new kind of
    // document needs a new entry here, a field in Moves and a term in total().
    for (const auto &[sql, figure] : documents) {
        const QList<Row> rows = t.select(sql);
        // Stops at the first failed select: with one figure left out of the totals, correct stock
        // would be reported as wrong.
        if (t.sqlcode == -1)
            return couldNotRun(kStockRule, t);
        // Quantities are added, not assigned, because the transfer select can return two rows for
        // one key, one for goods in and one for goods out: 5 in and 2 out arrive as 5 and -2 and
        // leave 3.
        for (const Row &r : rows) {
            Money &m = moves[{r.text(QStringLiteral("warehouse")), r.text(QStringLiteral("goods"))}].*figure;
            m += r.money(QStringLiteral("qty"));
        }
    }
    QMap<StockKey, Money> held;
    // Stock may be spread over several u_kcb rows for one goods in one warehouse, so it is summed
    // to the same grain as the movements before the comparison. A null kc counts as 0.
    const QList<Row> stock = t.select(QStringLiteral("SELECT ckmc, spmc, SUM(COALESCE(kc, 0)) AS kc FROM u_kcb GROUP BY ckmc, spmc"));
    if (t.sqlcode == -1)
        return couldNotRun(kStockRule, t);
    for (const Row &r : stock)
        held[{r.text(QStringLiteral("ckmc")), r.text(QStringLiteral("spmc"))}] = r.money(QStringLiteral("kc"));

    // When the cash point has no row or no warehouse, the name stays empty, the goods list below
    // is not read, and every key must then match exactly.
    const auto sundryWarehouse = t.selectOne(QStringLiteral("SELECT ckck FROM u_syd WHERE syd = ?"), {kWarehouseOfSundries});
    if (t.sqlcode == -1)
        return couldNotRun(kStockRule, t);
    const QString sundries = sundryWarehouse ? sundryWarehouse->text(QStringLiteral("ckck")) : QString();
    QStringList sundryGoods;
    if (!sundries.trimmed().isEmpty()) {
        for (const Row &r : t.select(QStringLiteral("SELECT DISTINCT xmmc FROM 杂费详单表 WHERE xmmc IS NOT NULL")))
            sundryGoods << r.text(QStringLiteral("xmmc")).trimmed();
        if (t.sqlcode == -1)
            return couldNotRun(kStockRule, t);
    }

    // Keys come from both sides so that neither can hide the other: stock of 5 without any
    // document is compared with 0, and documents that leave 3 without a stock row are compared
    // with a stock of 0. The sort must come before unique, which drops only neighbouring
    // duplicates.
    QList<StockKey> keys = moves.keys() + held.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QList<Row> wrong;
    for (const StockKey &key : std::as_const(keys)) {
        const Moves m = moves.value(key);
        const Money kc = held.value(key);
        // The goods name is trimmed here and when the list was filled, so padding does not prevent
        // a match; the warehouse name is compared as it was read.
        const bool drawnBySundries = key.first == sundries && sundryGoods.contains(key.second.trimmed());
        // Sundry postings lower the stock without telling by how much, so for those goods the
        // documents give an upper limit: with a total of 8, a stock of 6 passes and 9 is wrong.
        // Elsewhere 6 against 8 is wrong too.
        if (drawnBySundries ? kc <= m.total() : kc == m.total())
            continue;
        // The row shows the five figures next to their total, so a failure message tells which
        // kind of document to look at first.
        wrong.append(makeRow({QStringLiteral("ckmc"), QStringLiteral("spmc"), QStringLiteral("kc"), QStringLiteral("moved"),
                              QStringLiteral("received"), QStringLiteral("issued"), QStringLiteral("transferred"),
                              QStringLiteral("counted"), QStringLiteral("sold")},
                             {key.first, key.second, kc.toPlain(), m.total().toPlain(), m.received.toPlain(),
                              m.issued.toPlain(), m.transferred.toPlain(), m.counted.toPlain(), m.sold.toPlain()}));
    }
    if (wrong.isEmpty())
        return {};
    return {{kStockRule, wrong}};
}

// --- the payroll sheets ----------------------------------------------------------------------

const QString kPayrollTotalRule = QStringLiteral(
    "a payroll row's total (u_rsgzb hj) is its amounts signed by their pay items: the item at position k of "
    "u_rsgzxm in text order of bh (the first 13) owns xm<k>, added when its flag is \"1\", else deducted; an empty "
    "amount is 0");

// Works out the sign of each xm column from the sorted pay items, then adds up every sheet row in
// memory and compares the result with the stored hj.
QList<Violation> payrollTotals(Transaction &t)
{
    // The number is kept as text because the order of items is a text order; the id serves to
    // break ties.
    struct Item {
        qint64 id;
        QString number;
        bool adds;
    };
    QList<Item> items;
    // A flag that is blank or anything other than "1" after trimming makes the item a deduction.
    for (const Row &r : t.select(QStringLiteral("SELECT u_id, bh, flag FROM u_rsgzxm")))
        items.append({r.integer(QStringLiteral("u_id")), r.text(QStringLiteral("bh")),
                      r.text(QStringLiteral("flag")).trimmed() == QLatin1String("1")});
    if (t.sqlcode == -1)
        return couldNotRun(kPayrollTotalRule, t);
    // Position decides which column an item owns, so a different order would give amounts the
    // wrong sign. Text order puts "10" before "2". The comparison is done here, independent of the
    // database's collation, and items with equal numbers are ordered by id, since std::sort does
    // not keep their order by itself.
    std::sort(items.begin(), items.end(), [](const Item &a, const Item &b) {
        const int order = QString::compare(a.number, b.number, Qt::CaseSensitive);
        return order != 0 ? order < 0 : a.id < b.id;
    });
    // The cut has to follow the sort: with 15 items, the last two in text order own no column and
    // play no part in the total.
    constexpr int kColumns = 13;
    if (items.size() > kColumns)
        items.resize(kColumns);
    // Column names count from 1 while the item list counts from 0, so items[0] belongs to xm1 and
    // items[12] to xm13.
    QStringList amounts;
    for (int k = 1; k <= kColumns; ++k)
        amounts << QStringLiteral("xm%1").arg(k);
    const QList<Row> sheets = t.select(QStringLiteral("SELECT u_id, nd, yf, ygbh, hj, %1 FROM u_rsgzb ORDER BY u_id")
                                           .arg(amounts.join(QStringLiteral(", "))));
    if (t.sqlcode == -1)
        return couldNotRun(kPayrollTotalRule, t);
    QList<Row> wrong;
    for (const Row &r : sheets) {
        Money signedSum;
        // Runs over the items, not the columns: with four items, an amount in xm5 is left out of
        // the sum. Amounts of 3000 added, 200 deducted and 50 added give 2850, which hj must equal
        // exactly.
        for (int k = 0; k < items.size(); ++k) {
            const Money amount = r.money(amounts[k]);
            signedSum = items[k].adds ? signedSum + amount : signedSum - amount;
        }
        const Money hj = r.money(QStringLiteral("hj"));
        if (hj != signedSum)
            wrong.append(makeRow({QStringLiteral("u_id"), QStringLiteral("nd"), QStringLiteral("yf"), QStringLiteral("ygbh"),
                                  QStringLiteral("hj"), QStringLiteral("items")},
                                 {r.integer(QStringLiteral("u_id")), r.text(QStringLiteral("nd")), r.text(QStringLiteral("yf")),
                                  r.text(QStringLiteral("ygbh")), hj.toPlain(), signedSum.toPlain()}));
    }
    if (wrong.isEmpty())
        return {};
    return {{kPayrollTotalRule, wrong}};
}

// Each entry pairs the rule in words with a select that returns the rows breaking it, so a new
// query has to come back empty when the books are right.
QList<Rule> rules()
{
    // The sign bills of a unit signed (or paid) at one time, against the ledger lines of the unit
    // at that time: a settlement's bill and its charge line share the settlement's time, a
    // payment's bills and its payment line the payment's.
    const auto perTime = [](const QString &billTime, const QString &billFilter, const QString &lineAmount) {
        // The inner union k collects the unit and time pairs of both sides, so a bill without a
        // ledger line and a line without a bill both appear, with a null sum on the side that has
        // nothing. Sums are compared, not single rows: bills of 100 and 50 signed at one time
        // match one line of 150. Null units become '' because nulls would never join.
        return QStringLiteral(
                   "SELECT k.unit, k.stamp, b.bills, l.ledger FROM ("
                   "SELECT COALESCE(部门名称, '') AS unit, %1 AS stamp FROM 签单结账表 WHERE %2 "
                   "UNION SELECT COALESCE(gzdw, ''), rq FROM jd_gzmxb WHERE %3 IS NOT NULL) k "
                   "LEFT JOIN (SELECT COALESCE(部门名称, '') AS unit, %1 AS stamp, SUM(签单金额) AS bills FROM 签单结账表 "
                   "WHERE %2 GROUP BY COALESCE(部门名称, ''), %1) b ON b.unit = k.unit AND b.stamp = k.stamp "
                   "LEFT JOIN (SELECT COALESCE(gzdw, '') AS unit, rq AS stamp, SUM(%3) AS ledger FROM jd_gzmxb "
                   "WHERE %3 IS NOT NULL GROUP BY COALESCE(gzdw, ''), rq) l ON l.unit = k.unit AND l.stamp = k.stamp "
                   "WHERE %4 ORDER BY 1, 2")
            .arg(billTime, billFilter, lineAmount, differs(QStringLiteral("b.bills"), QStringLiteral("l.ledger")));
    };
    // A null note counts as an empty one in both fee rules. Two such fees at the same gfrq are
    // reported, while fees an hour apart are not. The charge rule passes 1 = 1 to take in every
    // sign bill; the payment rule filters on 已结账 = 1, so bills still open are not expected to have
    // a credit line.
    return {
        {QStringLiteral("one posting of the night's room fees posts a stay (guest and room) once: no two night's fees of a "
                        "stay (jd_gffb without a note) share a posting time (gfrq); a second posting the same day is a "
                        "later one, which the window asks for (本日已过房租,是否再过一次?), and the old price's or old "
                        "room's fee an extension or a room change posts (bz 异价续房原房费, 换房原房费) is no night's; the "
                        "fees a room change brought along into a room the guest was posted in before (客人换房表 new_fjh, "
                        "after the posting) are another stay's"),
         QStringLiteral("SELECT b.krbh, b.fjh, b.gfrq, COUNT(*) AS postings FROM jd_gffb b WHERE COALESCE(b.bz, '') = '' "
                        "AND NOT EXISTS (SELECT 1 FROM 客人换房表 c WHERE c.krbh = b.krbh AND c.new_fjh = b.fjh "
                        "AND c.sj >= b.gfrq) GROUP BY b.krbh, b.fjh, b.gfrq HAVING COUNT(*) > 1 ORDER BY 1, 2, 3")},
        {QStringLiteral("no night's room fee (jd_gffb without a note) is posted for a stay that had left by its posting "
                        "time (gfrq): the guest's stay of the room is still in house (客房客人入住表) or left at or after "
                        "it (客房客人入住历史表 退房时间), its closed stay found by the guest or, once an account merge "
                        "has moved it to another account, by the guest's undo copy of the check-out (客房客人入住表备份, "
                        "the same room and 入住时间)"),
         QStringLiteral("SELECT b.u_id, b.krbh, b.fjh, b.gfrq FROM jd_gffb b WHERE COALESCE(b.bz, '') = '' "
                        "AND NOT EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.客人编号 = b.krbh AND s.房间名称 = b.fjh) "
                        "AND NOT EXISTS (SELECT 1 FROM 客房客人入住历史表 h WHERE h.客人编号 = b.krbh AND h.房间名称 = b.fjh "
                        "AND h.退房时间 >= b.gfrq) "
                        "AND NOT EXISTS (SELECT 1 FROM 客房客人入住表备份 c JOIN 客房客人入住历史表 h "
                        "ON h.房间名称 = c.房间名称 AND h.入住时间 = c.入住时间 WHERE c.客人编号 = b.krbh AND c.房间名称 = b.fjh "
                        "AND h.退房时间 >= b.gfrq) ORDER BY 2, 3, 4")},
        {QStringLiteral("each sign bill (签单结账表) has its unit's charge line in the credit ledger at the time it was "
                        "signed (jd_gzmxb jfje, rq = 签单日期): per unit and time the lines' debits are the bills' amounts"),
         perTime(QStringLiteral("签单日期"), QStringLiteral("1 = 1"), QStringLiteral("jfje"))},
        {QStringLiteral("each paid-off sign bill (已结账 1) has its unit's payment line in the credit ledger at the time it "
                        "was paid (jd_gzmxb dfje, rq = 结账日期): per unit and time the lines' credits are the bills' "
                        "amounts"),
         perTime(QStringLiteral("结账日期"), QStringLiteral("已结账 = 1"), QStringLiteral("dfje"))},
        {QStringLiteral("no stock on hand is below 0 (u_kcb kc)"),
         QStringLiteral("SELECT xfxmid, ckmc, spmc, kc FROM u_kcb WHERE kc < 0 ORDER BY ckmc, spmc")},
        {QStringLiteral("a payroll sheet has one row per employee and period (u_rsgzb nd, yf, ygbh)"),
         QStringLiteral("SELECT nd, yf, TRIM(ygbh) AS ygbh, COUNT(*) AS sheet_rows FROM u_rsgzb GROUP BY nd, yf, TRIM(ygbh) "
                        "HAVING COUNT(*) > 1 ORDER BY 1, 2, 3")},
    };
}

// The card accounts and the VIP points, on the member connection.
QList<Rule> memberRules()
{
    // The branches of each union must agree in their columns, so typed nulls fill those a table
    // does not have, and source names the table a row came from. A null balance does not count as
    // below 0, but null points in a redemption are reported. Going from yjf 100 to xjf 0 passes;
    // staying at 100 is wrong, as nothing was taken.
    return {
        {QStringLiteral("no card's balance or uses are below 0, in the card (xy_hygl czje, cs) or in any row of its "
                        "journal (xy_hygl_mx ye, sycs)"),
         QStringLiteral("SELECT 'xy_hygl' AS source, hybh, CAST(NULL AS BIGINT) AS id, czje AS balance, cs AS uses FROM xy_hygl "
                        "WHERE czje < 0 OR cs < 0 "
                        "UNION ALL SELECT 'xy_hygl_mx', hybh, id, ye, sycs FROM xy_hygl_mx WHERE ye < 0 OR sycs < 0 "
                        "ORDER BY 1, 2, 3")},
        {QStringLiteral("no points are below 0 (a card's dqjf, a VIP's ljjf), and a redemption (u_djb) takes at least "
                        "one point and leaves none below 0 (yjf > xjf >= 0)"),
         QStringLiteral("SELECT 'xy_hygl' AS source, hybh AS number, dqjf AS points, CAST(NULL AS BIGINT) AS points_left FROM xy_hygl "
                        "WHERE dqjf < 0 "
                        "UNION ALL SELECT 'u_vipkh', vipbh, ljjf, CAST(NULL AS BIGINT) FROM u_vipkh WHERE ljjf < 0 "
                        "UNION ALL SELECT 'u_djb', vipbh, yjf, xjf FROM u_djb "
                        "WHERE yjf IS NULL OR xjf IS NULL OR xjf < 0 OR xjf >= yjf ORDER BY 1, 2")},
    };
}

} // namespace

// A part that could not run adds its violation and the following parts still run, so one result
// can report several failures.
QList<Violation> check(Transaction &t)
{
    QList<Violation> found = checkRules(t, rules());
    found.append(stockOnHand(t));
    found.append(payrollTotals(t));
    return found;
}

// Needs a connection on which xy_hygl, xy_hygl_mx, u_vipkh and u_djb can be read; it touches none
// of the tables that check reads.
QList<Violation> checkMembers(Transaction &members)
{
    return checkRules(members, memberRules());
}

} // namespace invariants::back_office
