#include "invariants.h"

#include "platform/windows.h"

#include <QApplication>
#include <QMetaType>
#include <QWidget>

namespace invariants {

namespace {

// Two sums of money differ by at least a cent (the embedded database sums in binary floating point).
QString differs(const QString &a, const QString &b)
{
    return QStringLiteral("ABS(COALESCE(%1, 0) - COALESCE(%2, 0)) > 0.004").arg(a, b);
}

// A rule: what should hold, and a select of the rows that break it.
struct Rule {
    QString rule;
    QString sql;
    QVariantList binds{};
    // Checked only while no window is open in this program.
    bool onlyWithoutWindows = false;
};

const QString kCardDeposit = QStringLiteral("押金");
const QString kCardSettlement = QStringLiteral("结帐");
const QString kMeetingRoom = QStringLiteral("会议室租用");
const QString kRoomChange = QStringLiteral("换房");
const QString kNewPriceExtension = QStringLiteral("异价续房");
const QString kRunAwayNote = QStringLiteral("逃账");

// The cash part of a guest's deposit: the deposit less the card deposits he holds, the card part
// never below 0 nor above the deposit (the rule cash_journal::splitDepositBack keeps).
const QString kCashDepositOfGuests = QStringLiteral(
    "SELECT COALESCE(SUM(d.deposit - CASE WHEN d.card < 0 THEN 0 WHEN d.card > d.deposit THEN d.deposit "
    "ELSE d.card END), 0) FROM ("
    "SELECT g.预付款 AS deposit, COALESCE((SELECT SUM(c.je) FROM jd_yhjz c WHERE c.krbh = g.客人编号 AND c.flag = ?), 0) AS card "
    "FROM 客人信息表 g WHERE g.离开 <> 1 AND g.预付款 > 0) d");

QList<Rule> rules()
{
    const QString stays = QStringLiteral("(SELECT COUNT(*) FROM 客房客人入住表 s WHERE s.房间名称 = r.房间名称)");
    // A room paid at an interim settlement keeps its share of the deposit until the final bill,
    // or until the account has nothing open left and its whole deposit goes.
    const QString shares = QStringLiteral(
        "(COALESCE((SELECT SUM(s.预付款) FROM 客房客人入住表 s WHERE s.客人编号 = g.客人编号), 0)"
        " + COALESCE((SELECT SUM(h.预付款) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号), 0))");
    const QString journal = QStringLiteral("COALESCE((SELECT SUM(j.je) FROM jd_yjb j WHERE j.krbh = g.客人编号), 0)");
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
        {QStringLiteral("the shift sums (u_zbyb qyf, qyy) of the terminals an operator is on duty at equal his "
                        "cash-journal movements (期内发生明细表) since the shift began"),
         QStringLiteral("SELECT t.zby, t.terminals, t.since, t.qyf, t.qyy, t.moved_deposits, t.moved_takings FROM ("
                        "SELECT z.zby, z.terminals, z.since, z.qyf, z.qyy, "
                        "COALESCE((SELECT SUM(m.预付款) FROM 期内发生明细表 m WHERE m.操作人员 = z.zby AND m.发生时间 >= z.since), 0) AS moved_deposits, "
                        "COALESCE((SELECT SUM(m.营业款) FROM 期内发生明细表 m WHERE m.操作人员 = z.zby AND m.发生时间 >= z.since), 0) AS moved_takings "
                        "FROM (SELECT zby, COUNT(*) AS terminals, MIN(jbsj) AS since, SUM(qyf) AS qyf, SUM(qyy) AS qyy "
                        "FROM u_zbyb GROUP BY zby) z) t "
                        "WHERE %1 OR %2 ORDER BY t.zby")
             .arg(differs(QStringLiteral("t.qyf"), QStringLiteral("t.moved_deposits")),
                  differs(QStringLiteral("t.qyy"), QStringLiteral("t.moved_takings")))},
        {QStringLiteral("the shifts' cash deposits (u_zbyb jyf + qyf) equal the cash deposits held: the unsettled "
                        "guests' deposits less their card deposits, and the meeting rooms' deposits"),
         QStringLiteral("SELECT t.shifts, t.guests, t.meeting_rooms FROM ("
                        "SELECT COALESCE((SELECT SUM(jyf + qyf) FROM u_zbyb), 0) AS shifts, (%1) AS guests, "
                        "COALESCE((SELECT SUM(m.预付款) FROM 期内发生明细表 m WHERE m.客人编号 = ?), 0) AS meeting_rooms) t "
                        "WHERE %2")
             .arg(kCashDepositOfGuests, differs(QStringLiteral("t.shifts"), QStringLiteral("t.guests + t.meeting_rooms"))),
         {kCardDeposit, kMeetingRoom}},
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
        {QStringLiteral("a guest has at most one open charge row (附加费用表 结账 0) per room"),
         QStringLiteral("SELECT 客人编号, 房间名称, COUNT(*) AS open_rows FROM 附加费用表 WHERE 结账 = 0 "
                        "GROUP BY 客人编号, 房间名称 HAVING COUNT(*) > 1 ORDER BY 客人编号, 房间名称")},
        {QStringLiteral("the check-in basket (入住临时表) is empty while no window is open"),
         QStringLiteral("SELECT krbh, 房间名称 FROM 入住临时表 ORDER BY krbh, 房间名称"), {}, true},
    };
}

bool windowOpen()
{
    if (!qApp)
        return false;
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        if (qobject_cast<SheetWindow *>(w))
            return true;
        if (const auto *response = qobject_cast<ResponseWindow *>(w); response && !response->isClosed())
            return true;
    }
    return false;
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("null");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'f', 2);
    return value.toString();
}

} // namespace

QList<Violation> check(Transaction &t)
{
    QList<Violation> found;
    const bool windows = windowOpen();
    for (const Rule &rule : rules()) {
        if (rule.onlyWithoutWindows && windows)
            continue;
        const QList<Row> rows = t.select(rule.sql, rule.binds);
        if (t.sqlcode == -1) {
            found.append({rule.rule + QStringLiteral(" (the check could not run: ") + t.sqlerrtext + QLatin1Char(')'), {}});
            continue;
        }
        if (!rows.isEmpty())
            found.append({rule.rule, rows});
    }
    return found;
}

QString describe(const QList<Violation> &violations)
{
    QStringList blocks;
    for (const Violation &v : violations) {
        QStringList lines{QStringLiteral("broken: ") + v.rule};
        for (const Row &row : v.rows) {
            QStringList cells;
            const QStringList columns = row.columns();
            for (int i = 0; i < row.columnCount(); ++i)
                cells << columns.value(i) + QLatin1Char('=') + valueText(row.value(i));
            lines << QStringLiteral("  ") + cells.join(QStringLiteral(", "));
        }
        blocks << lines.join(QLatin1Char('\n'));
    }
    return blocks.join(QStringLiteral("\n\n"));
}

} // namespace invariants
