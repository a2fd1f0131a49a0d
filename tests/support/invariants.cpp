/*
 * Checks that the hotel's tables agree with one another and returns the broken rules, each with
 * the rows that break it. Most rules are plain SQL that selects offending rows and go through
 * checkRules(); the ones that replay a journal or compare two connections are worked out in C++
 * and build their rows with makeRow(). check() runs them on the store's connection and the member
 * connection, which may be one and the same. A query that fails here is returned as a violation
 * too, so an unreadable table does not pass for a kept rule. describe() turns the result into
 * text.
 */
#include "invariants.h"

#include "invariants_back_office.h"
#include "invariants_rule.h"

#include "finance/credit/ledger_rules.h"
#include "platform/text.h"
#include "platform/windows.h"

#include <QApplication>
#include <QMap>
#include <QMetaType>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace invariants {

namespace detail {

// SQL condition that two amounts differ, with null counted as 0. The margin of 0.004 lies below
// one cent, so rounding noise of a floating sum passes while a difference of 0.01 is caught:
// 100.00 against 99.99 breaks the rule, null against 0 does not. Both arguments are pasted in as
// SQL text, so they may be columns or whole expressions.
QString differs(const QString &a, const QString &b)
{
    return QStringLiteral("ABS(COALESCE(%1, 0) - COALESCE(%2, 0)) > 0.004").arg(a, b);
}

// Gives a finding worked out in C++ the shape of a query's row, so that describe() prints both
// kinds alike. Values belong to columns by position, so the two lists must be in the same order.
Row makeRow(const QStringList &columns, const QVector<QVariant> &values)
{
    return Row(QSharedPointer<const RowColumns>::create(columns), values);
}

// The violation has no rows, which sets it apart from a rule that was really broken. The error
// text is taken from t at the moment of the call, so t must be the connection whose query has just
// failed.
QList<Violation> couldNotRun(const QString &rule, Transaction &t)
{
    return {{rule + QStringLiteral(" (the check could not run: ") + t.sqlerrtext + QLatin1Char(')'), {}}};
}

} // namespace detail

namespace {

using namespace detail;

// Stored texts that the rules below bind to their ? places. They are compared as data, so altering
// one silently changes which rows a rule sees.
const QString kCardDeposit = QStringLiteral("押金");
const QString kCardSettlement = QStringLiteral("结帐");
const QString kMeetingRoom = QStringLiteral("会议室租用");
const QString kRoomChange = QStringLiteral("换房");
const QString kNewPriceExtension = QStringLiteral("异价续房");
const QString kRunAwayNote = QStringLiteral("逃账");
const QString kSignedBills = QStringLiteral("签单结账");  // 期内发生明细表.客人编号 of a unit's payment
const QString kPayment = QStringLiteral("收款");          // jd_gzmxb.zy of a unit's payment

// The cash part of a guest's deposit: the deposit less the card deposits he holds, the card part
// never below 0 nor above the deposit (the rule cash_journal::splitDepositBack keeps).
const QString kCashDepositOfGuests = QStringLiteral(
    "SELECT COALESCE(SUM(d.deposit - CASE WHEN d.card < 0 THEN 0 WHEN d.card > d.deposit THEN d.deposit "
    "ELSE d.card END), 0) FROM ("
    "SELECT g.预付款 AS deposit, COALESCE((SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = g.客人编号 AND c.flag = ?), 0) AS card "
    "FROM 客人信息表 g WHERE g.离开 <> 1 AND g.预付款 > 0) d");

// Each entry is a rule's wording, the SQL that selects the rows breaking it, the values for its ?
// places and, for the last one, a flag that skips it while a window is open. A query that returns
// nothing means the rule holds. The fragments built first are pasted in with arg(), and a fragment
// containing ? needs one bind for each time it is pasted, in the order in which the places stand
// in the finished text.
QList<Rule> rules()
{
    // Refers to the outer query's alias r, so it fits only a query that calls 客房信息表 r. The
    // fragments below that mention g need 客人信息表 under that alias in the same way.
    const QString stays = QStringLiteral("(SELECT COUNT(*) FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称)");
    // A room paid at an interim settlement keeps its share of the deposit until the final bill,
    // or until the account has nothing open left and its whole deposit goes.
    const QString shares = QStringLiteral(
        "(COALESCE((SELECT SUM(s.预付款) FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号), 0)"
        " + COALESCE((SELECT SUM(h.预付款) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号), 0))");
    // The rows are summed with their signs, so money given back cancels money taken. A guest
    // without journal rows counts as 0 and therefore must have a deposit of 0.
    const QString journal = QStringLiteral("COALESCE((SELECT SUM(j.je) FROM jd_yjb j WHERE j.krbh = g.客人编号), 0)");
    // Holds one ?, for the flag. The rule that keeps card deposits between 0 and the deposit
    // pastes it three times and so binds kCardDeposit three times; the rule for settled guests
    // pastes it twice.
    const QString cardHeld = QStringLiteral(
        "COALESCE((SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = g.客人编号 AND c.flag = ?), 0)");

    // What a guest has paid for: his settled stays and settled other charges, and the parts of
    // his open other charges paid at an interim settlement of other charges.
    const QString billTotal = QStringLiteral(
        "(COALESCE((SELECT SUM(h.应付价格) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号 AND h.已结账 = 1), 0)"
        " + COALESCE((SELECT SUM(a.电话费 + a.餐饮费 + a.杂费) FROM 附加费用表 a WHERE a.客人编号 = g.客人编号 AND a.结账 = 1), 0)"
        " + COALESCE((SELECT SUM(COALESCE(a.yjdhf, 0) + COALESCE(a.yjcyf, 0) + COALESCE(a.yjzf, 0)) FROM 附加费用表 a "
        "WHERE a.客人编号 = g.客人编号 AND a.结账 = 0), 0))");
    // A run-away is in the run-away register.
    const QString registered = QStringLiteral("EXISTS (SELECT 1 FROM jd_krtz r WHERE r.krbh = g.客人编号)");
    // The stays a run-away's deposit was shared over.
    const QString writtenOff = QStringLiteral(
        "COALESCE((SELECT SUM(h.应付价格) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号 AND h.已结账 = 1 "
        "AND h.说明 = ?), 0)");
    // What he paid: takings in the cash journal, card payments, sign bills.
    const QString payments = QStringLiteral(
        "(COALESCE((SELECT SUM(m.营业款) FROM 期内发生明细表 m WHERE m.客人编号 = g.客人编号), 0)"
        " + COALESCE((SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = g.客人编号 AND c.flag = ?), 0)"
        " + COALESCE((SELECT SUM(b.签单金额) FROM 签单结账表 b WHERE b.客人编号 = g.客人编号), 0))");

    // Every credit unit the ledger or the sign bills name.
    const QString creditUnits = QStringLiteral(
        "SELECT COALESCE(gzdw, '') AS unit FROM jd_gzmxb UNION SELECT COALESCE(部门名称, '') FROM 签单结账表");

    // The room fees posted, per guest and room.
    const QString postedFees = QStringLiteral(
        "SELECT krbh, fjh, SUM(ff) AS posted, COUNT(*) AS postings FROM jd_gffb GROUP BY krbh, fjh");

    // The cash deposit rule is the least obvious. Say a guest's deposit is 300, of which 100 is by
    // card: the cash held for him is 200. If the terminal took in those 200 (qyf) and handed 150
    // up (sjyf), its side gives 200 - 150 = 50 and finance holds 150, together 200 again. The
    // UNION queries sort by column number, and a LEFT JOIN is used where a missing partner row has
    // to be reported rather than drop out of the result.
    return {
        {QStringLiteral("a room is occupied or partly occupied (1, 5) exactly when stays are in it"),
         QStringLiteral("SELECT r.房间名称, r.当前状态, %1 AS stays FROM 客房信息表 r "
                        "WHERE (r.当前状态 IN (1, 5) AND %1 = 0) OR (r.当前状态 NOT IN (1, 5) AND %1 > 0) "
                        "ORDER BY r.房间名称")
             .arg(stays)},
        {QStringLiteral("a stay is in a room the hotel has"),
         QStringLiteral("SELECT s.序号, s.房间名称, s.客人编号 FROM 客房客人入住表 s "
                        "WHERE NOT EXISTS (SELECT 1 FROM 客房信息表 r WHERE r.房间名称 = s.房间名称) ORDER BY s.序号")},
        {QStringLiteral("the beds used by a room's stays never exceed its beds, and a stay uses at least one"),
         QStringLiteral("SELECT r.房间名称, r.床位数, SUM(s.床位使用数) AS used, MIN(s.床位使用数) AS least "
                        "FROM 客房客人入住表 s JOIN 客房信息表 r ON r.房间名称 = s.房间名称 "
                        "GROUP BY r.房间名称, r.床位数 "
                        "HAVING SUM(COALESCE(s.床位使用数, 0)) > COALESCE(r.床位数, 0) OR MIN(COALESCE(s.床位使用数, 0)) < 1 "
                        "ORDER BY r.房间名称")},
        {QStringLiteral("a guest has one stay per room"),
         QStringLiteral("SELECT 房间名称, 客人编号, COUNT(*) AS stays FROM 客房客人入住表 "
                        "GROUP BY 房间名称, 客人编号 HAVING COUNT(*) > 1 ORDER BY 房间名称, 客人编号")},
        {QStringLiteral("a stay belongs to a guest in house (离开 0)"),
         QStringLiteral("SELECT s.序号, s.房间名称, s.客人编号, g.离开 FROM 客房客人入住表 s "
                        "LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
                        "WHERE g.客人编号 IS NULL OR g.离开 <> 0 ORDER BY s.序号")},
        {QStringLiteral("an unsettled guest's deposit (预付款) equals his shares on his stays and his stay history "
                        "(unsettled, or settled at an interim settlement)"),
         QStringLiteral("SELECT g.客人编号, g.姓名, g.离开, g.预付款, %1 AS shares FROM 客人信息表 g "
                        "WHERE g.离开 <> 1 AND %2 ORDER BY g.客人编号")
             .arg(shares, differs(QStringLiteral("g.预付款"), shares))},
        {QStringLiteral("an unsettled guest's deposit (预付款) equals his deposit journal (jd_yjb)"),
         QStringLiteral("SELECT g.客人编号, g.姓名, g.离开, g.预付款, %1 AS journal FROM 客人信息表 g "
                        "WHERE g.离开 <> 1 AND %2 ORDER BY g.客人编号")
             .arg(journal, differs(QStringLiteral("g.预付款"), journal))},
        {QStringLiteral("no deposit or deposit share is below 0"),
         QStringLiteral("SELECT '客人信息表' AS source, 客人编号, '' AS 房间名称, 预付款 FROM 客人信息表 WHERE 预付款 < 0 "
                        "UNION ALL SELECT '客房客人入住表', 客人编号, 房间名称, 预付款 FROM 客房客人入住表 WHERE 预付款 < 0 "
                        "ORDER BY 2, 3")},
        {QStringLiteral("an unsettled guest's card deposits (jd_yhjz 押金) are between 0 and his deposit"),
         QStringLiteral("SELECT g.客人编号, g.姓名, g.预付款, %1 AS card FROM 客人信息表 g "
                        "WHERE g.离开 <> 1 AND (%1 < -0.004 OR %1 > g.预付款 + 0.004) ORDER BY g.客人编号")
             .arg(cardHeld),
         {kCardDeposit, kCardDeposit, kCardDeposit}},
        {QStringLiteral("a settled guest's card deposits went back (jd_yhjz 押金 sum to 0)"),
         QStringLiteral("SELECT g.客人编号, g.姓名, %1 AS card FROM 客人信息表 g "
                        "WHERE g.离开 = 1 AND ABS(%1) > 0.004 ORDER BY g.客人编号")
             .arg(cardHeld),
         {kCardDeposit, kCardDeposit}},
        {QStringLiteral("a card deposit row written with a deposit row (jd_yhjz yjid) names a deposit row (jd_yjb) of "
                        "its own guest, and the card rows of a deposit row hold between 0 and its amount"),
         QStringLiteral("SELECT x.u_id, x.krbh, x.je, x.yjid, x.deposit_guest, x.deposit, x.card FROM ("
                        "SELECT c.u_id, c.krbh, c.flag, c.je, c.yjid, d.u_id AS deposit_row, d.krbh AS deposit_guest, "
                        "d.je AS deposit, (SELECT SUM(o.je) FROM jd_yhjz o WHERE o.yjid = c.yjid) AS card "
                        "FROM jd_yhjz c LEFT JOIN jd_yjb d ON d.u_id = c.yjid WHERE c.yjid IS NOT NULL) x "
                        "WHERE x.deposit_row IS NULL OR COALESCE(x.flag, '') <> ? "
                        "OR COALESCE(x.deposit_guest, '') <> COALESCE(x.krbh, '') "
                        "OR x.card * x.deposit < 0 OR ABS(x.card) > ABS(x.deposit) + 0.004 ORDER BY x.u_id"),
         {kCardDeposit}},
        {QStringLiteral("every movement (期内发生明细表) and transfer (交缴接表) names a terminal (zdh) that has a "
                        "cash account (u_zbyb)"),
         QStringLiteral("SELECT '期内发生明细表' AS source, m.序号 AS id, m.zdh, m.发生时间 AS at FROM 期内发生明细表 m "
                        "WHERE m.zdh IS NULL OR NOT EXISTS (SELECT 1 FROM u_zbyb z WHERE z.zdh = m.zdh) "
                        "UNION ALL SELECT '交缴接表', j.交缴编号, j.zdh, j.交缴时间 FROM 交缴接表 j "
                        "WHERE j.zdh IS NULL OR NOT EXISTS (SELECT 1 FROM u_zbyb z WHERE z.zdh = j.zdh) "
                        "ORDER BY 1, 2")},
        {QStringLiteral("a terminal's deposits handed up and not handed down (u_zdszb zsjyf) are its hand-ups' "
                        "deposits less its hand-downs' (交缴接表 kind 1 and 2 预付款)"),
         QStringLiteral("SELECT t.zdh, t.zsjyf, t.handed_up, t.handed_down FROM ("
                        "SELECT d.zdh, d.zsjyf, "
                        "COALESCE((SELECT SUM(j.预付款) FROM 交缴接表 j WHERE j.zdh = d.zdh AND j.交缴方式 = 1), 0) AS handed_up, "
                        "COALESCE((SELECT SUM(j.预付款) FROM 交缴接表 j WHERE j.zdh = d.zdh AND j.交缴方式 = 2), 0) AS handed_down "
                        "FROM u_zdszb d) t WHERE %1 ORDER BY t.zdh")
             .arg(differs(QStringLiteral("t.zsjyf"), QStringLiteral("t.handed_up - t.handed_down")))},
        {QStringLiteral("the cash deposits in the terminals' hands (u_zbyb jyf + qyf + xfyf - sjyf) and at finance "
                        "(交缴接表 kind 1 less kind 2 预付款) equal the cash deposits held: the unsettled guests' deposits "
                        "less their card deposits, and the meeting rooms' deposits"),
         QStringLiteral("SELECT t.shifts, t.finance, t.guests, t.meeting_rooms FROM ("
                        "SELECT COALESCE((SELECT SUM(jyf + qyf + COALESCE(xfyf, 0) - COALESCE(sjyf, 0)) FROM u_zbyb), 0) AS shifts, "
                        "COALESCE((SELECT SUM(CASE WHEN j.交缴方式 = 1 THEN j.预付款 ELSE -j.预付款 END) FROM 交缴接表 j "
                        "WHERE j.交缴方式 IN (1, 2)), 0) AS finance, (%1) AS guests, "
                        "COALESCE((SELECT SUM(m.预付款) FROM 期内发生明细表 m WHERE m.客人编号 = ?), 0) AS meeting_rooms) t "
                        "WHERE %2")
             .arg(kCashDepositOfGuests, differs(QStringLiteral("t.shifts + t.finance"), QStringLiteral("t.guests + t.meeting_rooms"))),
         {kCardDeposit, kMeetingRoom}},
        {QStringLiteral("a meeting room is taken (占用) exactly while it has one open rental (jd_hysjzb state 0), "
                        "and every open rental is of a room the hotel has"),
         QStringLiteral("SELECT r.hysmc, r.state, r.open_rentals FROM (SELECT b.hysmc, b.state, "
                        "(SELECT COUNT(*) FROM jd_hysjzb z WHERE z.hysmc = b.hysmc AND z.state = '0') AS open_rentals "
                        "FROM jd_hysb b) r WHERE r.open_rentals > 1 "
                        "OR CASE WHEN r.state = '占用' THEN 1 ELSE 0 END <> r.open_rentals "
                        "UNION ALL SELECT z.hysmc, NULL, COUNT(*) FROM jd_hysjzb z WHERE z.state = '0' "
                        "AND NOT EXISTS (SELECT 1 FROM jd_hysb b WHERE b.hysmc = z.hysmc) GROUP BY z.hysmc ORDER BY 1")},
        {QStringLiteral("the meeting rooms' deposits in the journal (期内发生明细表 会议室租用 预付款) are the bookings' and "
                        "the open rentals' deposits, their takings (营业款) the settled rentals' amounts"),
         QStringLiteral("SELECT m.deposits, m.held, m.takings, m.settled FROM (SELECT "
                        "COALESCE((SELECT SUM(j.预付款) FROM 期内发生明细表 j WHERE j.客人编号 = ?), 0) AS deposits, "
                        "COALESCE((SELECT SUM(y.yj) FROM jd_hysydb y), 0) "
                        "+ COALESCE((SELECT SUM(z.yj) FROM jd_hysjzb z WHERE z.state = '0'), 0) AS held, "
                        "COALESCE((SELECT SUM(j.营业款) FROM 期内发生明细表 j WHERE j.客人编号 = ?), 0) AS takings, "
                        "COALESCE((SELECT SUM(z.je) FROM jd_hysjzb z WHERE z.state = '1'), 0) AS settled) m "
                        "WHERE %1 OR %2")
             .arg(differs(QStringLiteral("m.deposits"), QStringLiteral("m.held")),
                  differs(QStringLiteral("m.takings"), QStringLiteral("m.settled"))),
         {kMeetingRoom, kMeetingRoom}},
        {QStringLiteral("a settled guest (离开 1) has nothing open: no stay, no unsettled stay history, no open charge"),
         QStringLiteral("SELECT g.客人编号, g.姓名, "
                        "(SELECT COUNT(*) FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号) AS stays, "
                        "(SELECT COUNT(*) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号 AND h.已结账 = 0) AS unsettled, "
                        "(SELECT COUNT(*) FROM 附加费用表 a WHERE a.客人编号 = g.客人编号 AND a.结账 = 0) AS open_charges "
                        "FROM 客人信息表 g WHERE g.离开 = 1 AND ("
                        "EXISTS (SELECT 1 FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号) "
                        "OR EXISTS (SELECT 1 FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号 AND h.已结账 = 0) "
                        "OR EXISTS (SELECT 1 FROM 附加费用表 a WHERE a.客人编号 = g.客人编号 AND a.结账 = 0)) "
                        "ORDER BY g.客人编号")},
        {QStringLiteral("what a guest has paid for (settled stays and charges, paid parts of open charges) equals what "
                        "he paid (实付款) and the payments recorded (cash-journal takings, card payments, sign bills), "
                        "at his final bill and at every interim settlement before it; run-aways and stored-value "
                        "cards aside"),
         QStringLiteral("SELECT t.客人编号, t.姓名, t.离开, t.付费方式, t.total, t.paid, t.recorded FROM ("
                        "SELECT g.客人编号, g.姓名, g.离开, g.付费方式, %1 AS total, g.实付款 AS paid, %2 AS recorded "
                        "FROM 客人信息表 g WHERE NOT (g.离开 = 1 AND COALESCE(g.付费方式, 1) = 6) AND NOT %3) t "
                        "WHERE %4 OR %5 ORDER BY t.客人编号")
             .arg(billTotal, payments, registered, differs(QStringLiteral("t.total"), QStringLiteral("t.paid")),
                  differs(QStringLiteral("t.total"), QStringLiteral("t.recorded"))),
         {kCardSettlement}},
        {QStringLiteral("a run-away (in the run-away register jd_krtz) has left blacklisted (离开 1, 黑名单 1); his deposit "
                        "(预付款) is what the register received and what the stays written off (说明 逃账) were charged; "
                        "what he paid (实付款), the deposit kept and anything paid before, equals the payments "
                        "recorded (cash-journal takings, card payments, sign bills)"),
         QStringLiteral("SELECT t.客人编号, t.姓名, t.离开, t.黑名单, t.deposit, t.received, t.written_off, t.paid, t.recorded FROM ("
                        "SELECT g.客人编号, g.姓名, g.离开, g.黑名单, g.预付款 AS deposit, "
                        "(SELECT SUM(r.sjje) FROM jd_krtz r WHERE r.krbh = g.客人编号) AS received, "
                        "%1 AS written_off, g.实付款 AS paid, %2 AS recorded FROM 客人信息表 g WHERE %3) t "
                        "WHERE t.离开 <> 1 OR COALESCE(t.黑名单, 0) <> 1 OR %4 OR %5 OR %6 ORDER BY t.客人编号")
             .arg(writtenOff, payments, registered, differs(QStringLiteral("t.deposit"), QStringLiteral("t.received")),
                  differs(QStringLiteral("t.deposit"), QStringLiteral("t.written_off")),
                  differs(QStringLiteral("t.paid"), QStringLiteral("t.recorded"))),
         {kRunAwayNote, kCardSettlement}},
        {QStringLiteral("a settled stay belongs to a guest of the hotel; one not yet settled (离开 not 1) paid it at "
                        "an interim settlement, so none of his stays is a run-away's write-off (说明 逃账)"),
         QStringLiteral("SELECT h.历史编号, h.房间名称, h.客人编号, g.离开, h.说明 FROM 客房客人入住历史表 h "
                        "LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号 "
                        "WHERE h.已结账 = 1 AND (g.客人编号 IS NULL OR (g.离开 <> 1 AND COALESCE(h.说明, '') = ?)) "
                        "ORDER BY h.历史编号"),
         {kRunAwayNote}},
        // A stay checked out of a room is the guest's row of that room and check-in time; a stay of
        // the same check-in that a room change brought into the room later (under this account or
        // one merged into it since) is another one.
        {QStringLiteral("no stay is both current and checked out in the stay history"),
         QStringLiteral("SELECT s.序号, h.历史编号, s.房间名称, s.客人编号, s.入住时间 FROM 客房客人入住表 s "
                        "JOIN 客房客人入住历史表 h ON h.客人编号 = s.客人编号 AND h.房间名称 = s.房间名称 "
                        "AND h.入住时间 = s.入住时间 "
                        "WHERE COALESCE(h.czflag, '') NOT IN (?, ?) AND NOT EXISTS (SELECT 1 FROM 客人换房表 c "
                        "WHERE c.new_fjh = s.房间名称 AND c.sj >= h.退房时间) ORDER BY s.序号"),
         {kRoomChange, kNewPriceExtension}},
        {QStringLiteral("a one-card bill kept for its card's change at the head office (xy_jz_dqr) is there (xy_jz): a "
                        "save taken back takes its kept rows with its bills"),
         QStringLiteral("SELECT k.bh, k.dh, k.hybh, k.je FROM xy_jz_dqr k WHERE NOT EXISTS (SELECT 1 FROM xy_jz b WHERE b.dh = k.dh) "
                        "ORDER BY k.id")},
        {QStringLiteral("a guest has at most one open charge row (附加费用表 结账 0) per room"),
         QStringLiteral("SELECT 客人编号, 房间名称, COUNT(*) AS open_rows FROM 附加费用表 WHERE 结账 = 0 "
                        "GROUP BY 客人编号, 房间名称 HAVING COUNT(*) > 1 ORDER BY 客人编号, 房间名称")},
        {QStringLiteral("a guest's room-fee total for a room (jd_gffzb zff, gfcs) is the sum and number of his room-fee "
                        "postings for it (jd_gffb ff)"),
         QStringLiteral("SELECT z.krbh, z.fjh, z.zff, z.gfcs, b.posted, b.postings FROM jd_gffzb z LEFT JOIN (%1) b "
                        "ON b.krbh = z.krbh AND b.fjh = z.fjh WHERE %2 OR COALESCE(z.gfcs, 0) <> COALESCE(b.postings, 0) "
                        "UNION ALL SELECT b.krbh, b.fjh, NULL, NULL, b.posted, b.postings FROM (%1) b "
                        "WHERE NOT EXISTS (SELECT 1 FROM jd_gffzb z WHERE z.krbh = b.krbh AND z.fjh = b.fjh) ORDER BY 1, 2")
             .arg(postedFees, differs(QStringLiteral("z.zff"), QStringLiteral("b.posted")))},
        // --- the credit units' books ---
        {QStringLiteral("a credit unit's debits in the credit ledger (jd_gzmxb jfje) are the amounts of its sign bills "
                        "(签单结账表 签单金额), open and settled"),
         QStringLiteral("SELECT u.unit, d.debits, b.bills FROM (%1) u "
                        "LEFT JOIN (SELECT COALESCE(gzdw, '') AS unit, SUM(jfje) AS debits FROM jd_gzmxb GROUP BY COALESCE(gzdw, '')) d "
                        "ON d.unit = u.unit "
                        "LEFT JOIN (SELECT COALESCE(部门名称, '') AS unit, SUM(签单金额) AS bills FROM 签单结账表 "
                        "GROUP BY COALESCE(部门名称, '')) b ON b.unit = u.unit WHERE %2 ORDER BY u.unit")
             .arg(creditUnits, differs(QStringLiteral("d.debits"), QStringLiteral("b.bills")))},
        {QStringLiteral("a credit unit's payments in the credit ledger (jd_gzmxb dfje) are the amounts of its settled "
                        "sign bills (签单结账表 已结账 1)"),
         QStringLiteral("SELECT u.unit, c.credits, b.settled FROM (%1) u "
                        "LEFT JOIN (SELECT COALESCE(gzdw, '') AS unit, SUM(dfje) AS credits FROM jd_gzmxb GROUP BY COALESCE(gzdw, '')) c "
                        "ON c.unit = u.unit "
                        "LEFT JOIN (SELECT COALESCE(部门名称, '') AS unit, SUM(签单金额) AS settled FROM 签单结账表 WHERE 已结账 = 1 "
                        "GROUP BY COALESCE(部门名称, '')) b ON b.unit = u.unit WHERE %2 ORDER BY u.unit")
             .arg(creditUnits, differs(QStringLiteral("c.credits"), QStringLiteral("b.settled")))},
        {QStringLiteral("a credit unit's payments are takings in the movement journal (期内发生明细表 客人编号 签单结账, "
                        "姓名 the unit, 营业款) as much as in the credit ledger (jd_gzmxb dfje)"),
         QStringLiteral("SELECT u.unit, c.credits, m.takings FROM (%1 UNION SELECT COALESCE(姓名, '') FROM 期内发生明细表 "
                        "WHERE 客人编号 = ?) u "
                        "LEFT JOIN (SELECT COALESCE(gzdw, '') AS unit, SUM(dfje) AS credits FROM jd_gzmxb GROUP BY COALESCE(gzdw, '')) c "
                        "ON c.unit = u.unit "
                        "LEFT JOIN (SELECT COALESCE(姓名, '') AS unit, SUM(营业款) AS takings FROM 期内发生明细表 WHERE 客人编号 = ? "
                        "GROUP BY COALESCE(姓名, '')) m ON m.unit = u.unit WHERE %2 ORDER BY u.unit")
             .arg(creditUnits, differs(QStringLiteral("c.credits"), QStringLiteral("m.takings"))),
         {kSignedBills, kSignedBills}},
        {QStringLiteral("a credit-ledger line is a charge (jfje, no dfje) or a payment \"收款\" (dfje, no jfje)"),
         QStringLiteral("SELECT u_id, gzdw, zy, jfje, dfje FROM jd_gzmxb "
                        "WHERE NOT ((jfje IS NOT NULL AND dfje IS NULL AND COALESCE(zy, '') <> ?) "
                        "OR (dfje IS NOT NULL AND jfje IS NULL AND zy = ?)) ORDER BY u_id"),
         {kPayment, kPayment}},
        {QStringLiteral("a sign bill is open (已结账 0, no 结账日期 nor 结账操作员) or settled (已结账 1, with both) by a guest "
                        "who has left (离开 1)"),
         QStringLiteral("SELECT b.签单编号, b.部门名称, b.客人编号, b.已结账, b.结账日期, b.结账操作员, g.离开 FROM 签单结账表 b "
                        "LEFT JOIN 客人信息表 g ON g.客人编号 = b.客人编号 "
                        "WHERE NOT ((b.已结账 = 0 AND b.结账日期 IS NULL AND b.结账操作员 IS NULL) "
                        "OR (b.已结账 = 1 AND b.结账日期 IS NOT NULL AND b.结账操作员 IS NOT NULL AND g.离开 = 1)) "
                        "ORDER BY b.签单编号")},
        {QStringLiteral("the credit ledger has one current accounting month at most (jd_gzqb)"),
         QStringLiteral("SELECT COUNT(*) AS months FROM jd_gzqb HAVING COUNT(*) > 1")},
        {QStringLiteral("a stay commissioned (已提成 1) is settled (已结账 1)"),
         QStringLiteral("SELECT 历史编号, 房间名称, 客人编号, 已结账 FROM 客房客人入住历史表 WHERE 已提成 = 1 AND 已结账 <> 1 "
                        "ORDER BY 历史编号")},
        {QStringLiteral("the check-in basket (入住临时表) is empty while no window is open"),
         QStringLiteral("SELECT krbh, 房间名称 FROM 入住临时表 ORDER BY krbh, 房间名称"), {}, true},
    };
}

// Tells checkRules() whether rules that hold only without windows may be judged now. Without an
// application object, or with one that is not a QApplication, the answer is false, and the widget
// list is not touched.
bool windowOpen()
{
    // A test without widgets runs on a QCoreApplication, which has no windows.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        // A sheet counts for as long as its object exists, shown or not.
        if (qobject_cast<SheetWindow *>(w))
            return true;
        // A response window may still be in the widget list after it has closed, so its own
        // isClosed() decides and not its mere presence.
        if (const auto *response = qobject_cast<ResponseWindow *>(w); response && !response->isClosed())
            return true;
    }
    return false;
}

// Writes one cell for describe(). Null is spelled out so that it can be told from an empty text,
// and a double gets two decimals, so 12.5 reads 12.50 and stored sums line up with each other.
QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 2);
    return value.toString();
}

// --- the cash account of each terminal, replayed from its journals ---------------------------

const QString kReplayRule = QStringLiteral(
    "the cash account of each terminal (u_zbyb) equals its journals replayed in time order, hand-overs last at "
    "equal times: movements (期内发生明细表) add to qyf/qyy, hand-ups and cash drops (交缴接表 kind 1) to sjyf/sjyy, "
    "hand-downs (kind 2) to xfyf/xfyy, a correction (kind 3) takes its 营业款 from the column its note names; a "
    "hand-over (kind 0) carries qyf + xfyf - sjyf into jyf and qyy + xfyy - sjyy and the shift's write-offs "
    "(冲帐费用表 after the shift's start, up to the hand-over) into jyy, and starts the six period columns at 0");
// Judged only for a terminal with at least one hand-over in its journal; before the first one
// there is nothing to hold jbsj and zby against.
const QString kShiftStartRule = QStringLiteral(
    "a terminal's shift began (jbsj) at its last hand-over's time (交缴接表 kind 0 交缴时间), and its operator on "
    "duty (zby) is the one that hand-over handed to (接班人员)");

// The eight sums of a terminal's account.
struct Account {
    // In the replay the names ending in f collect the deposits of the entries and those ending in
    // y their takings. The pair jyf and jyy carries over from shift to shift, while the other
    // three pairs cover only the time since the last hand-over.
    Money jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy;
};

// The names serve both to read the stored account and to label a difference. Their order must be
// the order of sums(), because replayAccounts() matches the two lists by index.
const QStringList kAccountColumns{QStringLiteral("jyf"),  QStringLiteral("jyy"),  QStringLiteral("qyf"),
                                  QStringLiteral("qyy"),  QStringLiteral("sjyf"), QStringLiteral("sjyy"),
                                  QStringLiteral("xfyf"), QStringLiteral("xfyy")};

// Must return as many sums as kAccountColumns has names: the comparing loop runs over the names
// and indexes this list, so a sum left out would be read past the end, and two swapped ones would
// be held against the wrong columns.
QList<Money> sums(const Account &a)
{
    return {a.jyf, a.jyy, a.qyf, a.qyy, a.sjyf, a.sjyy, a.xfyf, a.xfyy};
}

// The takings column a correction's note names (the window's system note: "【系统消息：将" + the
// figure's label + ...); null when it names none (the correction then changed no column).
Money *correctedColumn(Account &a, const QString &note)
{
    // The label has to follow this text directly. A note beginning 【系统消息：将期内营业款 leads to qyy,
    // while a note typed by hand without this beginning changes nothing.
    static const QString head = QStringLiteral("【系统消息：将");
    if (!note.startsWith(head))
        return nullptr;
    // A view into note, which outlives it here, so no text is copied. Only the start of the label
    // is compared, and whatever the note says after it does not matter.
    const QStringView label = QStringView(note).mid(head.size());
    if (label.startsWith(QStringLiteral("接手营业款")))
        return &a.jyy;
    if (label.startsWith(QStringLiteral("期内营业款")))
        return &a.qyy;
    if (label.startsWith(QStringLiteral("期内上缴款")))
        return &a.sjyy;
    if (label.startsWith(QStringLiteral("期内下放款")))
        return &a.xfyy;
    // Only the four takings columns can be corrected, so a note naming something else ends here.
    // The pointers returned above point into a, and are good only as long as that account lives.
    return nullptr;
}

// One entry of a terminal's journals.
struct Entry {
    // First sorting key of the replay. It comes from 发生时间 for a movement and from 交缴时间 for a
    // transfer, two columns that must be on the same clock for the order to mean anything.
    QDateTime at;
    int kind = -1;  // 交缴方式; -1 a movement
    // Last sorting key. Movements and transfers are numbered by different tables (序号 and 交缴编号),
    // but the kind is compared before the id, so numbers of the two tables are not weighed against
    // each other.
    qint64 id = 0;
    Money deposits;
    // For a correction (kind 3) this is the amount taken off the column its note names, not money
    // that changed hands.
    Money takings;
    QString note;      // 说明
    // Looked at only for the last hand-over, as the operator who should now be on duty.
    QString receiver;  // 接班人员
};

// A missing time reads "null", as valueText() writes a null cell, so the rows of both kinds look
// the same in a report.
QString timeText(const QDateTime &at)
{
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("null");
}

// The replay of every terminal's account; the broken rules with their rows, or the query that
// could not run.
QList<Violation> replayAccounts(Transaction &t)
{
    // One failed query ends the whole replay. With part of the journals missing, nearly every
    // terminal would show differences that are not there, hiding the real cause.
    const auto failed = [&t](const QString &rule) {
        return QList<Violation>{{rule + QStringLiteral(" (the check could not run: ") + t.sqlerrtext + QLatin1Char(')'), {}}};
    };
    // The accounts lead the replay. Entries for a terminal without a row here are not replayed;
    // the rule in rules() that every movement and transfer names a terminal with a cash account
    // reports those.
    const QList<Row> accounts = t.select(QStringLiteral(
        "SELECT zdh, zby, jbsj, jyf, jyy, qyf, qyy, sjyf, sjyy, xfyf, xfyy FROM u_zbyb ORDER BY zdh"));
    // Only -1 means that the query failed. An empty table is no error and simply leads to an empty
    // result.
    if (t.sqlcode == -1)
        return failed(kReplayRule);
    QHash<QString, QList<Entry>> entries;
    const QList<Row> movements = t.select(QStringLiteral(
        "SELECT 序号, zdh, 预付款, 营业款, 发生时间 FROM 期内发生明细表 WHERE zdh IS NOT NULL"));
    if (t.sqlcode == -1)
        return failed(kReplayRule);
    // The braces fill Entry by position: at, kind, id, deposits, takings, note, receiver.
    // Reordering the fields of Entry would mix up values here and in the loop over the transfers
    // below. Movements get kind -1 and have neither note nor receiver.
    for (const Row &m : movements)
        entries[m.text(QStringLiteral("zdh"))].append({m.dateTime(QStringLiteral("发生时间")), -1, m.integer(QStringLiteral("序号")),
                                                       m.money(QStringLiteral("预付款")), m.money(QStringLiteral("营业款")), {}, {}});
    const QList<Row> transfers = t.select(QStringLiteral(
        "SELECT 交缴编号, zdh, 交缴方式, 交缴时间, 接班人员, 预付款, 营业款, 说明 FROM 交缴接表 WHERE zdh IS NOT NULL"));
    if (t.sqlcode == -1)
        return failed(kReplayRule);
    // The kind is kept as stored and decides in the switch below which columns the entry moves.
    // The receiver is trimmed because the stored zby is trimmed before the two are compared.
    for (const Row &j : transfers)
        entries[j.text(QStringLiteral("zdh"))].append({j.dateTime(QStringLiteral("交缴时间")), int(j.integer(QStringLiteral("交缴方式"))),
                                                       j.integer(QStringLiteral("交缴编号")), j.money(QStringLiteral("预付款")),
                                                       j.money(QStringLiteral("营业款")), j.text(QStringLiteral("说明")),
                                                       j.text(QStringLiteral("接班人员")).trimmed()});
    // Write-offs are kept apart from the entries because they do not move the account at their own
    // time. They count only when a hand-over closes the shift they fall in, so write-offs after
    // the last hand-over do not show in the account yet.
    QHash<QString, QList<std::pair<QDateTime, Money>>> writeOffs;
    const QList<Row> written = t.select(QStringLiteral(
        "SELECT zdh, czsj, je FROM 冲帐费用表 WHERE zdh IS NOT NULL AND czsj IS NOT NULL AND je IS NOT NULL"));
    if (t.sqlcode == -1)
        return failed(kReplayRule);
    for (const Row &w : written)
        writeOffs[w.text(QStringLiteral("zdh"))].append({w.dateTime(QStringLiteral("czsj")), w.money(QStringLiteral("je"))});

    QList<Row> differing;
    QList<Row> starts;
    for (const Row &stored : accounts) {
        const QString terminal = stored.text(QStringLiteral("zdh"));
        // A copy, as it is sorted below. A terminal without entries gets an empty list, and its
        // eight stored sums must then all be 0.
        QList<Entry> journal = entries.value(terminal);
        // In time order; at equal times the hand-over last (a posting of its second is its shift's).
        std::stable_sort(journal.begin(), journal.end(), [](const Entry &a, const Entry &b) {
            // Puts a hand-over behind everything else of its second. The kind alone would not do:
            // a movement (-1) sorts before a hand-over (0), but a hand-up (1) at 20:00:00 would
            // sort after the hand-over of 20:00:00 and be counted in the next shift.
            const int ka = a.kind == 0 ? 1 : 0;
            const int kb = b.kind == 0 ? 1 : 0;
            // Time, then hand-over last, then kind, then number: a full order, so the replay gives
            // the same result whatever order the two queries returned their rows in.
            return std::tie(a.at, ka, a.kind, a.id) < std::tie(b.at, kb, b.kind, b.id);
        });
        const QList<std::pair<QDateTime, Money>> offs = writeOffs.value(terminal);
        Account a;
        // Points into journal, which therefore must stay unchanged until the shift start has been
        // compared below.
        const Entry *lastHandOver = nullptr;
        QDateTime shiftStart;  // invalid before the first hand-over: every earlier write-off is the first shift's
        // One pass in time order. Each entry changes the running account, and a hand-over closes
        // the shift with what has been gathered up to then, so an entry out of place would end up
        // in the wrong shift.
        for (const Entry &e : std::as_const(journal)) {
            switch (e.kind) {
            case -1:
                // Amounts are added with the sign they are stored with, so a movement that pays a
                // deposit back lowers qyf.
                a.qyf += e.deposits;
                a.qyy += e.takings;
                break;
            case 1:
                // Hand-ups are gathered as positive sums of their own and are subtracted only when
                // a hand-over works out what is left.
                a.sjyf += e.deposits;
                a.sjyy += e.takings;
                break;
            case 2:
                a.xfyf += e.deposits;
                a.xfyy += e.takings;
                break;
            case 3:
                // With 300 in qyy, a correction of 20 leaves 280, and one of -20 gives 320. A note
                // that names no column leaves the account as it is.
                if (Money *column = correctedColumn(a, e.note))
                    *column -= e.takings;
                break;
            case 0: {
                // Starts at nothing for each hand-over, so a write-off is counted in one shift
                // only.
                Money shiftWriteOffs;
                for (const auto &[when, amount] : offs) {
                    // The start of the shift is left out and its end included. With a shift from
                    // 08:00 to 20:00, a write-off at exactly 08:00 belongs to the shift before and
                    // one at exactly 20:00 to this one, so neighbouring shifts neither share a
                    // write-off nor lose one.
                    if ((!shiftStart.isValid() || when > shiftStart) && when <= e.at)
                        shiftWriteOffs += amount;
                }
                // Deposits carry over without write-offs, which concern takings only.
                a.jyf += a.qyf + a.xfyf - a.sjyf;
                // With jyy 100, qyy 500, xfyy 50, sjyy 400 and write-offs of 30, the next shift
                // starts with 100 + 500 + 50 - 400 + 30 = 280.
                a.jyy += a.qyy + a.xfyy - a.sjyy + shiftWriteOffs;
                // Has to come after the two sums above, which still need the closing shift's
                // figures. jyf and jyy are left out because they now hold what the new shift took
                // over.
                a.qyf = a.qyy = a.sjyf = a.sjyy = a.xfyf = a.xfyy = Money();
                // Set only after the write-offs were added up: moved earlier, the start would
                // equal the end and no write-off would fall between them.
                shiftStart = e.at;
                lastHandOver = &e;
                break;
            }
            // A kind the replay does not know leaves the account alone. If such an entry did move
            // the stored sums, the comparison below shows it.
            default:
                break;
            }
        }
        const QList<Money> replayed = sums(a);
        for (int i = 0; i < kAccountColumns.size(); ++i) {
            const Money held = stored.money(kAccountColumns[i]);
            // Compared exactly, without the margin differs() allows in SQL, since both sides are
            // Money. Each differing column gives a row of its own, so one terminal can appear up
            // to eight times.
            if (held != replayed[i])
                differing.append(makeRow({QStringLiteral("zdh"), QStringLiteral("column"), QStringLiteral("stored"), QStringLiteral("replayed")},
                                         {terminal, kAccountColumns[i], held.toPlain(), replayed[i].toPlain()}));
        }
        if (lastHandOver) {
            const QDateTime jbsj = stored.dateTime(QStringLiteral("jbsj"));
            const QString zby = stored.text(QStringLiteral("zby")).trimmed();
            // Both the time and the operator have to match the last hand-over; either one alone is
            // enough to report the terminal. The row also shows the hand-over's number, so it can
            // be found in 交缴接表.
            if (jbsj != lastHandOver->at || zby != lastHandOver->receiver)
                starts.append(makeRow({QStringLiteral("zdh"), QStringLiteral("jbsj"), QStringLiteral("zby"), QStringLiteral("交缴编号"),
                                       QStringLiteral("交缴时间"), QStringLiteral("接班人员")},
                                      {terminal, timeText(jbsj), zby, lastHandOver->id, timeText(lastHandOver->at),
                                       lastHandOver->receiver}));
        }
    }
    // The two rules are reported separately, as an account can have the right sums and still show
    // the wrong operator, or the other way round.
    QList<Violation> found;
    if (!differing.isEmpty())
        found.append({kReplayRule, differing});
    if (!starts.isEmpty())
        found.append({kShiftStartRule, starts});
    return found;
}

// --- the credit ledger's months and the commissions ----------------------------------------

const QString kClosedMonthRule = QStringLiteral(
    "a credit unit's month before the current accounting month (jd_gzyb yf < jd_gzqb bqyf) is closed: its debits (bqjf) "
    "and payments (bqdf) are those of its ledger lines from the month's first day to the next's (jd_gzmxb rq), its closing "
    "balance (qmye) is qcye - bqjf + bqdf (none without an opening), and the unit's next month opens (qcye) with it");
const QString kCommissionRule = QStringLiteral(
    "each room is named in the commissions' room lists (业务员提成表 房间名称, joined by \";\") as often as stays in it "
    "are commissioned (客房客人入住历史表 已提成 1)");

// Keeps a null apart from an amount of 0. closedMonths() depends on it: a unit's month without an
// opening balance has no closing balance either, whereas an opening of 0 leads to a real one.
std::optional<Money> optionalMoney(const Row &row, const QString &column)
{
    return row.isNull(column) ? std::nullopt : std::optional<Money>(row.money(column));
}

QString moneyText(const std::optional<Money> &m)
{
    return m ? m->toPlain() : QStringLiteral("null");
}

// Works out again what closing each earlier month should have written. For every unit and month
// before the current one it sums the ledger lines, derives the closing balance with
// ledger::closingBalance() and looks up the following month's opening. The query runs once for the
// list and then twice for each of its rows.
QList<Violation> closedMonths(Transaction &t)
{
    const auto failed = [&t]() {
        return QList<Violation>{{kClosedMonthRule + QStringLiteral(" (the check could not run: ") + t.sqlerrtext + QLatin1Char(')'), {}}};
    };
    // MAX makes this a single value even if the table holds several months; that there is one at
    // most is a separate rule in rules().
    const auto current = t.selectOne(QStringLiteral("SELECT MAX(bqyf) AS bqyf FROM jd_gzqb"));
    if (t.sqlcode == -1)
        return failed();
    const QString month = current ? current->text(QStringLiteral("bqyf")).trimmed() : QString();
    // Without a current month no month counts as closed, so there is nothing to compare and no
    // rule is broken.
    if (month.isEmpty())
        return {};
    const QList<Row> rows = t.select(QStringLiteral("SELECT gzdw, yf, qcye, bqjf, bqdf, qmye FROM jd_gzyb WHERE yf < ? ORDER BY gzdw, yf"),
                                     {month});
    if (t.sqlcode == -1)
        return failed();
    QList<Row> wrong;
    for (const Row &r : rows) {
        const QString unit = r.text(QStringLiteral("gzdw"));
        const QString yf = r.text(QStringLiteral("yf")).trimmed();
        // Empty when yf cannot be read as a month. The sums are then not looked up, and the row is
        // reported with null debits and credits and "no row" for the next month.
        const std::optional<ledger::MonthSpan> span = ledger::monthSpan(yf);
        std::optional<Money> debits, credits, next;
        bool nextFound = false;
        if (span) {
            // The span takes in its first day and leaves out its end, the first day of the next
            // month, so a line dated on that day counts for the next month only.
            const auto sums = t.selectOne(QStringLiteral("SELECT SUM(jfje) AS debits, SUM(dfje) AS credits FROM jd_gzmxb "
                                                         "WHERE gzdw = ? AND rq >= ? AND rq < ?"),
                                          {unit, span->from, span->until});
            if (t.sqlcode == -1)
                return failed();
            // Both sums are set once the month is readable, even for a month without ledger lines.
            // A stored bqjf or bqdf that is null therefore does not match and is reported.
            debits = sums ? sums->money(QStringLiteral("debits")) : Money();
            credits = sums ? sums->money(QStringLiteral("credits")) : Money();
            const auto following = t.selectOne(QStringLiteral("SELECT qcye FROM jd_gzyb WHERE gzdw = ? AND yf = ?"),
                                               {unit, ledger::nextMonth(yf)});
            if (t.sqlcode == -1)
                return failed();
            // Kept apart from next, because a missing row and a row with a null qcye both leave
            // next empty. Only the second can be right, namely when the month has no closing
            // balance to pass on.
            nextFound = following.has_value();
            if (following)
                next = optionalMoney(*following, QStringLiteral("qcye"));
        }
        const std::optional<Money> opening = optionalMoney(r, QStringLiteral("qcye"));
        const std::optional<Money> closing = optionalMoney(r, QStringLiteral("qmye"));
        const std::optional<Money> bqjf = optionalMoney(r, QStringLiteral("bqjf"));
        const std::optional<Money> bqdf = optionalMoney(r, QStringLiteral("bqdf"));
        // The span is tested first, so an unreadable month is wrong without further comparing.
        // With qcye 200, bqjf 80 and bqdf 50 the closing balance is 200 - 80 + 50 = 170, and the
        // next month must open with 170. For the last closed month this reaches into the current
        // month's row, so its opening is checked as well.
        const bool right = span && bqjf == debits && bqdf == credits
                           && closing == ledger::closingBalance(opening, debits.value_or(Money()), credits.value_or(Money()))
                           && nextFound && next == closing;
        // Shows the stored figures next to the ones worked out, so the part that failed can be
        // read off the row.
        if (!right)
            wrong.append(makeRow({QStringLiteral("gzdw"), QStringLiteral("yf"), QStringLiteral("qcye"), QStringLiteral("bqjf"),
                                  QStringLiteral("bqdf"), QStringLiteral("qmye"), QStringLiteral("debits"), QStringLiteral("credits"),
                                  QStringLiteral("next_qcye")},
                                 {unit, yf, moneyText(opening), moneyText(bqjf), moneyText(bqdf), moneyText(closing),
                                  moneyText(debits), moneyText(credits),
                                  nextFound ? moneyText(next) : QStringLiteral("no row")}));
    }
    if (wrong.isEmpty())
        return {};
    return {{kClosedMonthRule, wrong}};
}

// Compares counts per room, not single stays: the lists carry room names only, so all that can be
// asked is whether a room is named as many times as it has commissioned stays.
QList<Violation> commissionedRooms(Transaction &t)
{
    const auto failed = [&t]() {
        return QList<Violation>{{kCommissionRule + QStringLiteral(" (the check could not run: ") + t.sqlerrtext + QLatin1Char(')'), {}}};
    };
    QMap<QString, qint64> named;
    const QList<Row> lists = t.select(QStringLiteral("SELECT 房间名称 FROM 业务员提成表"));
    if (t.sqlcode == -1)
        return failed();
    for (const Row &r : lists) {
        const QString list = r.text(QStringLiteral("房间名称"));
        // Splitting an empty text would give one empty name and count a room that nobody listed.
        if (list.isEmpty())
            continue;
        // A room may stand in a list more than once, and each mention counts: "101;102;101" gives
        // 2 for 101 and 1 for 102. Names are trimmed here and below so that padding does not make
        // two rooms of one.
        for (const QString &room : list.split(QLatin1Char(';')))
            ++named[room.trimmed()];
    }
    QMap<QString, qint64> commissioned;
    const QList<Row> stays = t.select(QStringLiteral("SELECT 房间名称, COUNT(*) AS stays FROM 客房客人入住历史表 WHERE 已提成 = 1 "
                                                     "GROUP BY 房间名称"));
    if (t.sqlcode == -1)
        return failed();
    // Added rather than assigned, since two names the query groups separately can become the same
    // one after trimming.
    for (const Row &r : stays)
        commissioned[r.text(QStringLiteral("房间名称")).trimmed()] += r.integer(QStringLiteral("stays"));
    QList<Row> wrong;
    // Rooms from both sides, so that one named in no list or one without a commissioned stay is
    // compared too. Sorting after removing duplicates keeps the report in a steady order.
    QStringList rooms = named.keys() + commissioned.keys();
    rooms.removeDuplicates();
    rooms.sort();
    for (const QString &room : std::as_const(rooms)) {
        // A room missing on one side reads as 0 there. One named twice with a single commissioned
        // stay gives a row with 2 and 1.
        if (named.value(room) != commissioned.value(room))
            wrong.append(makeRow({QStringLiteral("房间名称"), QStringLiteral("named"), QStringLiteral("commissioned")},
                                 {room, named.value(room), commissioned.value(room)}));
    }
    if (wrong.isEmpty())
        return {};
    return {{kCommissionRule, wrong}};
}

// The card accounts against their journal (on the member connection): what a card holds is the
// sum of its journal, its latest row gives it, and a deleted card's journal sums to nothing.
QList<Rule> cardRules()
{
    // One row per card, pasted into each of the rules as the derived table j. The row with the
    // highest id is taken as a card's latest.
    const QString sums = QStringLiteral("(SELECT hybh, SUM(je) AS je, SUM(cs) AS cs, MAX(id) AS last FROM xy_hygl_mx GROUP BY hybh)");
    // The first rule joins with LEFT JOIN, so a card without a journal must hold 0 in both
    // figures. The second uses a plain JOIN and passes over such a card, which has no latest row
    // to compare. The third starts from the journal instead, as the card's own row is gone.
    // Amounts are compared with the margin of differs(), counts exactly.
    return {
        {QStringLiteral("a card's czje and cs equal the sums of its journal"),
         QStringLiteral("SELECT c.hybh, c.czje, c.cs, j.je, j.cs AS journal_cs FROM xy_hygl c LEFT JOIN %1 j ON j.hybh = c.hybh "
                        "WHERE %2 OR COALESCE(c.cs, 0) <> COALESCE(j.cs, 0)")
             .arg(sums, differs(QStringLiteral("c.czje"), QStringLiteral("j.je")))},
        {QStringLiteral("a card's latest journal row gives what it holds"),
         QStringLiteral("SELECT c.hybh, c.czje, c.cs, m.ye, m.sycs FROM xy_hygl c JOIN %1 j ON j.hybh = c.hybh "
                        "JOIN xy_hygl_mx m ON m.id = j.last WHERE %2 OR COALESCE(c.cs, 0) <> m.sycs")
             .arg(sums, differs(QStringLiteral("c.czje"), QStringLiteral("m.ye")))},
        {QStringLiteral("a deleted card's journal sums to 0"),
         QStringLiteral("SELECT j.hybh, j.je, j.cs FROM %1 j WHERE NOT EXISTS (SELECT 1 FROM xy_hygl c WHERE c.hybh = j.hybh) "
                        "AND (%2 OR j.cs <> 0)")
             .arg(sums, differs(QStringLiteral("j.je"), QStringLiteral("0")))},
    };
}

const QString kCardBillRule = QStringLiteral("a card journal row with a one-card bill number has its bill (xy_jz)");

// Journal rows on the member connection naming a one-card bill ("K", yymmdd, six digits) whose
// header the store's connection does not hold.
QList<Violation> cardBills(Transaction &members, Transaction &store)
{
    // Stricter than the LIKE 'K%' of the query, which only narrows the rows down. A number such as
    // K12 passes the query but not this pattern, and is left out because it is not a one-card
    // bill's.
    static const QRegularExpression billNumber(QStringLiteral("^K\\d{12}$"));
    // Takes the connection as an argument because either of the two can fail, and the error text
    // has to come from the one that did.
    const auto failed = [](Transaction &on) {
        return QList<Violation>{{kCardBillRule + QStringLiteral(" (the check could not run: ") + on.sqlerrtext + QLatin1Char(')'), {}}};
    };
    const QList<Row> rows = members.select(QStringLiteral("SELECT id, hybh, lx, dh FROM xy_hygl_mx WHERE dh LIKE 'K%' ORDER BY id"));
    if (members.sqlcode == -1)
        return failed(members);
    QList<Row> wrong;
    for (const Row &row : rows) {
        const QString dh = row.text(QStringLiteral("dh"));
        if (!billNumber.match(dh).hasMatch())
            continue;
        // The selected value is of no interest; the sqlcode left on the store's connection tells
        // whether the bill is there. It has to be read before that connection runs its next query.
        store.selectOne(QStringLiteral("SELECT 1 FROM xy_jz WHERE dh = ?"), {dh});
        if (store.sqlcode == -1)
            return failed(store);
        // 100 means that no row was found, so the journal names a bill the store does not have.
        // The journal row itself goes into the report.
        if (store.sqlcode == 100)
            wrong.append(row);
    }
    if (wrong.isEmpty())
        return {};
    return {{kCardBillRule, wrong}};
}

const QString kBilledCardRule = QStringLiteral(
    "a one-card bill (xy_jz with its 会员充值 or 会员充次 line, xy_jzzd sph the card) has its card's journal row "
    "(xy_hygl_mx with its hybh and dh); only the issue of a card opened holding nothing writes none, once a card "
    "and for a card that was saved (in xy_hygl, or closed in its journal)");

// The other way round: one-card bills on the store's connection without the journal row on the
// member connection that they paid for (a save whose member half failed, its bill not taken back).
QList<Violation> billedCards(Transaction &store, Transaction &members)
{
    const auto failed = [](Transaction &on) {
        return QList<Violation>{{kBilledCardRule + QStringLiteral(" (the check could not run: ") + on.sqlerrtext + QLatin1Char(')'), {}}};
    };
    // Joined by bill number, so a bill with two such lines comes back as two rows, each tied to
    // the card in its own sph.
    const QList<Row> bills = store.select(QStringLiteral("SELECT b.dh, l.sph, l.xfxm, b.zj FROM xy_jz b JOIN xy_jzzd l ON l.dh = b.dh "
                                                         "WHERE l.xfxm IN ('会员充值', '会员充次') ORDER BY b.dh"));
    if (store.sqlcode == -1)
        return failed(store);
    // Without bills there is nothing to look for, so the member connection is not asked at all.
    if (bills.isEmpty())
        return {};
    const QList<Row> journal = members.select(QStringLiteral("SELECT hybh, dh, lx FROM xy_hygl_mx"));
    if (members.sqlcode == -1)
        return failed(members);
    const auto saved = members.selectTexts(QStringLiteral("SELECT hybh FROM xy_hygl"));
    // selectTexts() signals a failure by returning no list, unlike an empty list, which only means
    // that no cards are saved.
    if (!saved)
        return failed(members);
    // Card and bill number together: a journal row with the right bill number but under another
    // card does not back the bill.
    QSet<std::pair<QString, QString>> journalled;  // card, bill
    QSet<QString> issued, closed;
    for (const Row &r : journal) {
        const QString card = r.text(QStringLiteral("hybh")).trimmed();
        journalled.insert({card, r.text(QStringLiteral("dh")).trimmed()});
        const QString kind = r.text(QStringLiteral("lx"));
        // Only these two kinds are remembered. A 发卡 row shows that the card's issue was
        // journalled, so a bill lacking its row cannot be excused as that issue; a 销卡 row shows
        // that a card no longer in xy_hygl did exist.
        if (kind == QStringLiteral("发卡"))
            issued.insert(card);
        else if (kind == QStringLiteral("销卡"))
            closed.insert(card);
    }
    QSet<QString> cards;
    for (const QString &card : *saved)
        cards.insert(card.trimmed());
    // Gathered per card before judging, because the exception for an issue holds only once a card
    // and cannot be decided bill by bill.
    QMap<QString, QList<Row>> unbacked;  // by card
    for (const Row &bill : bills) {
        const QString card = bill.text(QStringLiteral("sph")).trimmed();
        if (!journalled.contains({card, bill.text(QStringLiteral("dh")).trimmed()}))
            unbacked[card].append(bill);
    }
    QList<Row> wrong;
    for (auto it = unbacked.cbegin(); it != unbacked.cend(); ++it) {
        // A card in xy_hygl with one bill lacking its row and no 发卡 row passes as opened holding
        // nothing. With two such bills it does not, and neither does a card that is neither saved
        // nor closed, whose save did not go through.
        const bool openedEmpty = it.value().size() == 1 && !issued.contains(it.key())
                                 && (cards.contains(it.key()) || closed.contains(it.key()));
        // All the card's bills without a row are reported, as nothing here tells which of them
        // might have been the issue.
        if (!openedEmpty)
            wrong.append(it.value());
    }
    if (wrong.isEmpty())
        return {};
    return {{kBilledCardRule, wrong}};
}

const QString kCardPaidRule = QStringLiteral(
    "a guest settled by stored-value card (付费方式 6) has the card's payment in its journal (xy_hygl_mx 消费 under "
    "his guest number), and no saved bill (such a guest's, or a cash point's bill, u_xfsyb dh) has each of its card "
    "payments taken back (冲正)");

// Card payments against the bills they paid: on the member connection the journal's payments and
// reversals by card and number, on the store's the bills settled by card and the cash points' bills.
QList<Violation> cardPaidBills(Transaction &store, Transaction &members)
{
    // One row per card and bill number with the count of payments and of reversals. Amounts are
    // not looked at, only whether payments are left that were not taken back.
    const QList<Row> payments = members.select(QStringLiteral(
        "SELECT hybh, dh, SUM(CASE WHEN lx = '消费' THEN 1 ELSE 0 END) AS debits, "
        "SUM(CASE WHEN lx = '冲正' THEN 1 ELSE 0 END) AS reversals FROM xy_hygl_mx "
        "WHERE lx IN ('消费', '冲正') AND COALESCE(dh, '') <> '' GROUP BY hybh, dh ORDER BY hybh, dh"));
    if (members.sqlcode == -1)
        return couldNotRun(kCardPaidRule, members);
    const auto settledByCard = store.selectTexts(QStringLiteral("SELECT 客人编号 FROM 客人信息表 WHERE 离开 = 1 AND 付费方式 = 6"));
    const auto cashPointBills = store.selectTexts(QStringLiteral("SELECT DISTINCT dh FROM u_xfsyb WHERE dh IS NOT NULL"));
    // Both lists are needed before judging. With one missing, bills would go unrecognised and the
    // rule would seem to hold.
    if (!settledByCard || !cashPointBills)
        return couldNotRun(kCardPaidRule, store);
    // Guests' numbers and cash point bills go into one set, because the journal keeps either kind
    // in the same dh column.
    QSet<QString> bills;
    for (const QString &bill : *settledByCard + *cashPointBills)
        bills.insert(bill.trimmed());
    QList<Row> wrong;
    QSet<QString> paid;
    for (const Row &payment : payments) {
        const QString bill = payment.text(QStringLiteral("dh")).trimmed();
        // A bill that could not be saved has its payment taken back; paid again, it is saved.
        const bool reversed = payment.integer(QStringLiteral("reversals")) >= payment.integer(QStringLiteral("debits"));
        // Two payments and one reversal leave the bill paid; one of each does not. It is enough
        // that one card still pays for the bill.
        if (!reversed)
            paid.insert(bill);
        if (bills.contains(bill) && reversed)
            wrong.append(payment);
    }
    // The other direction: a guest marked as settled by card must have a payment that stands. Cash
    // point bills are not asked for one here and are only held to the reversal test above.
    for (const QString &guest : *settledByCard) {
        if (!paid.contains(guest.trimmed()))
            wrong.append(makeRow({QStringLiteral("客人编号")}, {guest}));
    }
    if (wrong.isEmpty())
        return {};
    return {{kCardPaidRule, wrong}};
}

const QString kCardDebitRule = QStringLiteral(
    "no card debit without its settled bill or its reversal: a payment the head office keeps (xy_hyfk) and has not "
    "taken back (冲正) has its bill's mark in the store (xy_hyfk_zd 结账), and one taken back has none");

// Compares the head office's list of payments with the marks in the store, using the payment
// number fkbh. The walk goes over the payments kept, so a mark in the store without any payment is
// not looked for.
QList<Violation> cardDebitsBilled(Transaction &store, Transaction &members)
{
    const QList<Row> kept = members.select(QStringLiteral("SELECT fkbh, hybh, je, dh, zt FROM xy_hyfk ORDER BY id"));
    if (members.sqlcode == -1)
        return couldNotRun(kCardDebitRule, members);
    // Only 结账 marks are read; a row of xy_hyfk_zd with another jg counts as no mark.
    const auto marked = store.selectTexts(QStringLiteral("SELECT fkbh FROM xy_hyfk_zd WHERE jg = '结账'"));
    if (!marked)
        return couldNotRun(kCardDebitRule, store);
    const QSet<QString> marks(marked->cbegin(), marked->cend());
    // Both ways: a debit not taken back has its bill's mark, one taken back has none.
    QList<Row> wrong;
    for (const Row &payment : kept) {
        const bool reversed = text::trimSpaces(payment.text(QStringLiteral("zt"))) == QStringLiteral("冲正");
        // Equal means wrong, since exactly one of the two must be true. A standing payment without
        // a mark is false and false, one taken back with a mark is true and true; the two proper
        // cases differ.
        if (reversed == marks.contains(payment.text(QStringLiteral("fkbh"))))
            wrong.append(payment);
    }
    if (wrong.isEmpty())
        return {};
    return {{kCardDebitRule, wrong}};
}

} // namespace

namespace detail {

// Runs the rules one after another on one connection. A query that fails is noted and the next
// rule still runs, so a single bad table does not hide the other findings.
QList<Violation> checkRules(Transaction &t, const QList<Rule> &list)
{
    QList<Violation> found;
    // Asked once, so all rules of the list are judged under the same answer.
    const bool windows = windowOpen();
    for (const Rule &rule : list) {
        if (rule.onlyWithoutWindows && windows)
            continue;
        const QList<Row> rows = t.select(rule.sql, rule.binds);
        if (t.sqlcode == -1) {
            found.append({rule.rule + QStringLiteral(" (the check could not run: ") + t.sqlerrtext + QLatin1Char(')'), {}});
            continue;
        }
        // The query selects offending rows, so any row at all breaks the rule, and the rows are
        // handed on as they are for the report.
        if (!rows.isEmpty())
            found.append({rule.rule, rows});
    }
    return found;
}

} // namespace detail

// For a setup where the card tables are on the same connection as the store's.
QList<Violation> check(Transaction &t)
{
    return check(t, t);
}

// Findings come back in the order of the calls, and an empty list means that nothing was found. No
// step stops the ones after it, whatever it finds.
QList<Violation> check(Transaction &t, Transaction &members)
{
    QList<Violation> found = checkRules(t, rules());
    found.append(replayAccounts(t));
    found.append(closedMonths(t));
    found.append(commissionedRooms(t));
    found.append(back_office::check(t));
    found.append(checkRules(members, cardRules()));
    // Members first here, store first in the three calls that follow. Both parameters have the
    // same type, so the compiler does not notice them swapped.
    found.append(cardBills(members, t));
    found.append(billedCards(t, members));
    found.append(cardPaidBills(t, members));
    found.append(cardDebitsBilled(t, members));
    found.append(back_office::checkMembers(members));
    return found;
}

// One block per violation with a blank line between blocks, and an empty text when there are none.
// A row reads, after two spaces, 房间名称=101, named=2, commissioned=1. A check that could not run has
// no rows and gives its first line only.
QString describe(const QList<Violation> &violations)
{
    QStringList blocks;
    for (const Violation &v : violations) {
        QStringList lines{QStringLiteral("broken: ") + v.rule};
        for (const Row &row : v.rows) {
            QStringList cells;
            const QStringList columns = row.columns();
            // The loop follows the values, and value(i) gives an empty name where the column list
            // is shorter, so a row with too few names still prints all its values.
            for (int i = 0; i < row.columnCount(); ++i)
                cells << columns.value(i) + QLatin1Char('=') + valueText(row.value(i));
            lines << QStringLiteral("  ") + cells.join(QStringLiteral(", "));
        }
        blocks << lines.join(QLatin1Char('\n'));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace invariants
