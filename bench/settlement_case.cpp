// Settlement in cash of the leaving guest (bench_leaving_guest.h) after his check-out, against
// the bare SQL that reads and writes the same; and the load of his bill against its reads.
#include "bare_sql.h"
#include "bench_leaving_guest.h"
#include "cases.h"
#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/cash_journal.h"
#include "platform/dialect.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace cases {

namespace {

using bench::runBare;
using namespace leaving_guest;

const QString &kTerminal = kDesk;

// The operator says yes to every question.
struct YesPrompts final : settlement::Prompts {
    bool confirmRunAway(const QString &, const QString &) override { return true; }
    bool confirmCard(const QString &, const QString &, bool) override { return true; }
};

// The guest checked out of his three rooms, his bill not yet settled.
bool checkedOut(Transaction &sqlca)
{
    return restoreStays(sqlca) && check_out::commit(checkOutRequest()).kind == check_out::Outcome::Kind::Committed;
}

// The bill as before its settlement: the account, the stays and the ledger rows unsettled, the
// journal rows gone and the shift's sums back at 0.
bool restoreBill(Transaction &t)
{
    const bool ok = t.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 0, 付费方式 = 1, 离开时间 = NULL, 离开处理服务员 = NULL, "
                                             "实付款 = 0 WHERE 客人编号 = ?"),
                              {kGuest})
                    && t.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 0, 结帐时间 = NULL, 结帐处理服务员 = NULL "
                                                "WHERE 客人编号 = ?"),
                                 {kGuest})
                    && t.execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 0, 结账日期 = NULL, 操作员 = NULL WHERE 客人编号 = ?"),
                                 {kGuest})
                    && t.execute(QStringLiteral("DELETE FROM 期内发生明细表 WHERE 客人编号 = ?"), {kGuest})
                    && t.execute(QStringLiteral("UPDATE u_zbyb SET qyf = 0, qyy = 0 WHERE zdh = ?"), {kTerminal});
    return ok && t.commit();
}

// --- loading the bill ---

// What the window reads when it loads the bill: the lines it shows (rooms in house, stays,
// ledger rows).
int loadBill()
{
    bill::Bill bill(settlement::Language::Chinese, false);
    bill.load(kGuest, kGuestName);
    if (!bill.loaded())
        return 0;
    return int(bill.roomsInHouse().size() + bill.stays().size() + bill.otherCharges().size());
}

// The guest's account, his unsettled stays and his open ledger rows: what the load and the
// posting's checks read.
const QString kGuestSql = QStringLiteral("SELECT 性别, 登记时间, 客人类型, 付费方式, 签单部门, 具体签单人, 预付款, yktkh FROM 客人信息表 "
                                         "WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0");
const QString kRoomsSql =
    QStringLiteral("SELECT 房间名称, 入住时间, 预住天数 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称");
const QString kStaysSql = QStringLiteral("SELECT 历史编号, 房间名称, 入住时间, 退房时间, 实住天数, 应付价格, ys_flag FROM 客房客人入住历史表 "
                                         "WHERE 客人编号 = ? AND 已结账 = 0 ORDER BY 历史编号");
const QString kChargesSql = QStringLiteral("SELECT 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf FROM 附加费用表 "
                                           "WHERE 客人编号 = ? AND 结账 = 0 ORDER BY 房间名称, 附加编号");

bool bareLoadBill(Transaction &sqlca)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    runBare(db, QStringLiteral("SELECT COUNT(*) AS members FROM u_bzb WHERE krbh = ?"), {kGuest}, ok);
    const QList<QVariantList> guest = runBare(db, kGuestSql, {kGuest, kGuestName}, ok);
    runBare(db, QStringLiteral("SELECT hybh, hyklx, czje FROM xy_hygl WHERE hybh = ?"), {guest.value(0).value(7).toString().trimmed()},
            ok);
    runBare(db, kRoomsSql, {kGuest}, ok);
    runBare(db, kStaysSql, {kGuest}, ok);
    runBare(db, kChargesSql, {kGuest}, ok);
    return ok;
}

// --- the cash posting ---

const QString kJournalColumns = QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员, zdh) ");
const QString kHandedOverSql =
    QStringLiteral("SELECT COUNT(*) AS n FROM 交缴接表 WHERE zdh = ? AND 交缴方式 = 0 AND 交缴时间 >= ?");

// The stays and open ledger rows read are the bill on screen: the same stays at the dues
// loaded, the same rooms with the same open sums.
bool sameBill(const settlement::Request &request, const QList<QVariantList> &stays, const QList<QVariantList> &charges)
{
    QHash<qint64, Money> due;
    for (const QVariantList &stay : stays)
        due.insert(stay.value(0).toLongLong(), Money::fromVariant(stay.value(1)));
    bool same = due.size() == request.rooms.size();
    for (const settlement::RoomLine &line : request.rooms)
        same = same && due.contains(line.historyId);
    for (const settlement::RoomLine &line : request.roomsAsLoaded)
        same = same && due.contains(line.historyId) && due.value(line.historyId) == line.due;
    QHash<QString, settlement::OtherCharges> open;
    for (const QVariantList &row : charges) {
        settlement::OtherCharges &sums = open[row.value(0).toString().trimmed()];
        sums.telephone += Money::fromVariant(row.value(1)) - Money::fromVariant(row.value(4));
        sums.dining += Money::fromVariant(row.value(2)) - Money::fromVariant(row.value(5));
        sums.sundry += Money::fromVariant(row.value(3)) - Money::fromVariant(row.value(6));
    }
    QSet<QString> onScreen;
    for (const settlement::OtherCharges &line : request.others)
        onScreen.insert(line.room.trimmed());
    for (auto room = open.cbegin(); room != open.cend(); ++room)
        same = same && onScreen.contains(room.key());
    for (const settlement::OtherCharges &line : request.othersAsLoaded) {
        const settlement::OtherCharges found = open.value(line.room.trimmed());
        same = same && found.telephone == line.telephone && found.dining == line.dining && found.sundry == line.sundry;
    }
    return same;
}

// The least SQL of the posting, in one transaction: one read of the time, the account (locked
// on PostgreSQL; on SQLite the first write takes the lock), its rooms in house, its card deposits
// and the points rule; one read of the stays and the ledger rows to check against the screen;
// then the account, the ledger rows, the stays (one statement), both journal rows (one
// statement), the shift's two sums, the hand-over check after them, and the VIP points. What it
// writes it reckons by hand from what it read (the operator corrects nothing): each stay at its
// due, the total the dues and the ledger rows' open sums (less what an interim settlement paid),
// the deposit the account's, the points by the rule read.
bool leastSettle(bench::BareSql &sql, const settlement::Request &request)
{
    sql.begin();
    const QVariantList account = sql.row(
        QStringLiteral("SELECT %1 AS now, 预付款, 证件号码, (SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?) AS rooms, "
                       "(SELECT SUM(je) FROM jd_yhjz WHERE krbh = ? AND flag = ?) AS held, "
                       "(SELECT jfjf FROM xy_hysz_hyzc LIMIT 1) AS rule "
                       "FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0%2")
            .arg(sql.dialect().now(), sql.onPostgres() ? QStringLiteral(" FOR UPDATE") : QString()),
        {kGuest, kGuest, cash_journal::kCardDepositFlag, kGuest, kGuestName});
    const QString at = Dialect::canonical(account.value(0).toDateTime());
    const Money held = Money::fromVariant(account.value(4));
    const Money deposit = Money::fromVariant(account.value(1));
    sql.check(account.size() == 6 && deposit == request.deposit && account.value(3).toInt() == 0 && held.isZero());
    // The open ledger rows and the stays in one read: a ledger row's room and sums, a stay's key,
    // due and room.
    QList<QVariantList> stays;
    QList<QVariantList> charges;
    Money sum;
    for (const QVariantList &line :
         sql.rows(QStringLiteral("SELECT 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, NULL AS stay FROM 附加费用表 "
                                 "WHERE 客人编号 = ? AND 结账 = 0 "
                                 "UNION ALL SELECT 房间名称, 应付价格, NULL, NULL, NULL, NULL, NULL, 历史编号 FROM 客房客人入住历史表 "
                                 "WHERE 客人编号 = ? AND 已结账 = 0"),
                  {kGuest, kGuest})) {
        if (line.value(7).isNull()) {
            charges << line.mid(0, 7);
            for (int c = 1; c <= 3; ++c)
                sum += Money::fromVariant(line.value(c)) - Money::fromVariant(line.value(c + 3));
        } else {
            stays << QVariantList{line.value(7), line.value(1), line.value(0)};
            sum += Money::fromVariant(line.value(1));
        }
    }
    sql.check(sameBill(request, stays, charges));
    const QString total = sum.toSql();
    // The journal names the stays' rooms in the order of their keys.
    std::sort(stays.begin(), stays.end(), [](const QVariantList &a, const QVariantList &b) { return a.value(0).toLongLong() < b.value(0).toLongLong(); });
    QStringList rooms;
    for (const QVariantList &stay : std::as_const(stays))
        rooms << stay.value(2).toString().trimmed();
    const QString roomList = rooms.join(QLatin1Char(';'));

    // 付费方式 1: cash.
    sql.check(sql.change(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = ?, 离开 = 1, 离开时间 = ?, 离开处理服务员 = ?, "
                                        "实付款 = round(实付款 + ?, 2) WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"),
                         {1, at, kClerk, total, kGuest, kGuestName})
              == 1);
    sql.change(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1, 结账日期 = ?, 操作员 = ? WHERE 客人编号 = ? AND 结账 = 0"),
               {at, kClerk, kGuest});
    QString dues;
    QStringList ids;
    QVariantList binds{at, kClerk};
    for (const QVariantList &stay : std::as_const(stays)) {
        dues += QStringLiteral(" WHEN ? THEN CAST(? AS NUMERIC)");
        binds << stay.value(0) << Money::fromVariant(stay.value(1)).toSql();
        ids << QStringLiteral("?");
    }
    binds << kGuest;
    for (const QVariantList &stay : std::as_const(stays))
        binds << stay.value(0);
    sql.check(sql.change(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1, 结帐时间 = ?, 结帐处理服务员 = ?, "
                                        "应付价格 = CASE 历史编号%1 END WHERE 客人编号 = ? AND 已结账 = 0 AND 历史编号 IN (%2)")
                             .arg(dues, ids.join(QStringLiteral(", "))),
                         binds)
              == stays.size());
    const QString depositBack = (-deposit).toSql();
    sql.change(kJournalColumns + QStringLiteral("VALUES (?, ?, ?, ?, ?, ?, ?, ?), (?, ?, ?, ?, ?, ?, ?, ?)"),
               {kGuest, kGuestName, roomList, QVariant(), total, at, kClerk, kTerminal, kGuest, kGuestName, roomList, depositBack,
                QVariant(), at, kClerk, kTerminal});
    sql.check(sql.change(QStringLiteral("UPDATE u_zbyb SET qyy = round(qyy + ?, 2), qyf = round(qyf + ?, 2) WHERE zdh = ?"),
                         {total, depositBack, kTerminal})
              == 1);
    sql.check(sql.row(kHandedOverSql, {kTerminal, at}).value(0).toInt() == 0);
    const qint64 points = pointsEarned(sum, account.value(5));
    if (points != 0)
        sql.change(QStringLiteral("UPDATE u_vipkh SET ljjf = COALESCE(ljjf, 0) + ? WHERE khmc = ? AND sfz = ?"),
                   {points, kGuestName, account.value(2)});
    return sql.commit();
}

// The account left and its three stays settled, as a posting leaves them.
bool billSettled(Transaction &t)
{
    const auto account = t.selectOne(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest});
    const auto stays =
        t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 已结账 = 1"), {kGuest});
    return account && account->integer(QStringLiteral("离开")) == 1 && stays
           && stays->integer(QStringLiteral("n")) == kLeavingRooms.size();
}

// The rows a settlement leaves in `run` (its times as whether they are the run's).
QStringList writtenBySettlement(Transaction &t, const Run &run)
{
    const QVariantList guest = run.span() + QVariantList{kGuest};
    return rowTexts(t, QStringLiteral("SELECT 'account', 付费方式, 离开, 离开处理服务员, 实付款, %1 FROM 客人信息表 WHERE 客人编号 = ?")
                           .arg(Run::holds(QStringLiteral("离开时间"))),
                    guest)
           + rowTexts(t, QStringLiteral("SELECT 'stay', 历史编号, 已结账, 结帐处理服务员, 应付价格, %1 FROM 客房客人入住历史表 "
                                        "WHERE 客人编号 = ?").arg(Run::holds(QStringLiteral("结帐时间"))),
                      guest)
           + rowTexts(t, QStringLiteral("SELECT 'ledger', 附加编号, 结账, 操作员, %1 FROM 附加费用表 WHERE 客人编号 = ?").arg(Run::holds(QStringLiteral("结账日期"))),
                      guest)
           + rowTexts(t, QStringLiteral("SELECT 'journal', 姓名, 房间名称, 预付款, 营业款, %1, 操作人员, zdh FROM 期内发生明细表 WHERE 客人编号 = ?")
                             .arg(Run::holds(QStringLiteral("发生时间"))),
                      guest)
           + rowTexts(t, QStringLiteral("SELECT 'shift', qyf, qyy FROM u_zbyb WHERE zdh = ?"), {kTerminal})
           + rowTexts(t, QStringLiteral("SELECT 'vip', khmc, sfz, ljjf FROM u_vipkh WHERE khmc = ?"), {kGuestName});
}

// The posting against its least SQL, the bill (and the guest's VIP
// points) put back before each, outside the timing. False when a settlement did not complete
// without notices.
bool timeSettle(Transaction &sqlca, const settlement::Request &request, int rounds, Result &result)
{
    YesPrompts prompts;
    bool allDone = true;
    const QList<Row> vip = sqlca.select(QStringLiteral("SELECT sfz, ljjf FROM u_vipkh WHERE khmc = ?"), {kGuestName});
    sqlca.rollback();
    bool first = true;
    Sides sides;
    sides.restore = [&] {
        allDone = (first || billSettled(sqlca)) && allDone;
        first = false;
        for (const Row &card : vip)
            allDone = sqlca.execute(QStringLiteral("UPDATE u_vipkh SET ljjf = ? WHERE khmc = ? AND sfz = ?"),
                                    {card.value(QStringLiteral("ljjf")), kGuestName, card.value(QStringLiteral("sfz"))})
                      && allDone;
        allDone = restoreBill(sqlca) && allDone;
    };
    sides.program = [&] {
        const settlement::Outcome outcome = settlement::settle(request, prompts);
        return outcome.kind == settlement::Outcome::Kind::Settled && outcome.notices.isEmpty();
    };
    sides.least = [&](bench::BareSql &sql) { return leastSettle(sql, request); };
    sides.written = [&](const Run &run) { return writtenBySettlement(sqlca, run); };
    result = againstLeastSql(sqlca, rounds, sides);
    return billSettled(sqlca) && allDone && result.allDone;
}

} // namespace

Result settlement(Transaction &sqlca, int rounds)
{
    Result result;
    result.allDone = false;
    if (!checkedOut(sqlca))
        return result;
    bill::Bill shown(settlement::Language::Chinese, false);
    shown.load(kGuest, kGuestName);
    const std::optional<settlement::Request> request = shown.toRequest();
    if (!request || request->kind != settlement::PaymentKind::Cash || request->rooms.size() != kLeavingRooms.size()
        || request->others.size() != kLeavingRooms.size())
        return result;
    result.allDone = timeSettle(sqlca, *request, rounds, result);
    return result;
}

bench::Timing billLoad(Transaction &sqlca, int rounds, bool &ok)
{
    if (!checkedOut(sqlca)) {
        ok = false;
        return {};
    }
    return bench::measureAgainstBare(rounds, loadBill, [&] { ok = bareLoadBill(sqlca) && ok; });
}

} // namespace cases
