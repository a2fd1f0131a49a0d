// Settlement in cash of the leaving guest (bench_leaving_guest.h) after his check-out, against
// the bare SQL that reads and writes the same; and the load of his bill against its reads.
#include "bench_leaving_guest.h"
#include "cases.h"
#include "frontdesk/settlement/bill.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/cash_journal.h"
#include "hotel/stored_value.h"
#include "platform/dialect.h"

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

// The posting's statements through the driver alone, with the same values: the bill read for
// the checks, the server time, then in one transaction the account locked, the bill read again,
// the account's payment, the ledger rows and the stays settled, the takings and the deposit's
// journal rows and shift sums, the card deposits read; after the commit the VIP points.
bool bareSettle(Transaction &sqlca, const settlement::Request &request)
{
    QSqlDatabase db = sqlca.database();
    bool ok = true;
    const auto run = [&](const QString &sql, const QVariantList &binds) { return runBare(db, sql, binds, ok); };
    const auto readBill = [&] {
        run(kGuestSql, {kGuest, kGuestName});
        run(kRoomsSql, {kGuest});
        run(kStaysSql, {kGuest});
        run(kChargesSql, {kGuest});
    };
    const QString total = settlement::totalOf(request).toSql();
    QStringList rooms;
    for (const settlement::RoomLine &line : request.rooms)
        rooms << line.room.trimmed();
    const QString roomList = rooms.join(QLatin1Char(';'));

    readBill();
    const QString at = Dialect::canonical(
        run(QStringLiteral("SELECT %1 AS now FROM 系统设置表 WHERE 编号 = 1").arg(sqlca.dialect().now()), {}).value(0).value(0).toDateTime());
    ok = ok && db.transaction();
    run(QStringLiteral("UPDATE 客人信息表 SET 离开 = 离开 WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"), {kGuest, kGuestName});
    readBill();
    run(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = ?, 离开 = 1, 离开时间 = ?, 离开处理服务员 = ?, 实付款 = round(实付款 + ?, 2) "
                       "WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"),
        {int(settlement::CashCode), at, kClerk, total, kGuest, kGuestName});
    run(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1, 结账日期 = ?, 操作员 = ? WHERE 客人编号 = ? AND 结账 = 0"), {at, kClerk, kGuest});
    for (const settlement::RoomLine &line : request.rooms)
        run(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1, 结帐时间 = ?, 结帐处理服务员 = ?, 应付价格 = ? "
                           "WHERE 历史编号 = ? AND 客人编号 = ? AND 已结账 = 0"),
            {at, kClerk, line.due.toSql(), line.historyId, kGuest});
    const QString journal = QStringLiteral("INSERT INTO 期内发生明细表 (客人编号, 姓名, 房间名称, 预付款, 营业款, 发生时间, 操作人员) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)");
    run(journal, {kGuest, kGuestName, roomList, QVariant(), total, at, kClerk});
    run(QStringLiteral("UPDATE u_zbyb SET qyy = round(qyy + ?, 2) WHERE zdh = ?"), {total, kTerminal});
    run(QStringLiteral("SELECT SUM(je) AS held FROM jd_yhjz WHERE krbh = ? AND flag = ?"), {kGuest, cash_journal::kCardDepositFlag});
    const QString depositBack = (-request.deposit).toSql();
    run(journal, {kGuest, kGuestName, roomList, depositBack, QVariant(), at, kClerk});
    run(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = ?"), {depositBack, kTerminal});
    ok = db.commit() && ok;

    const QString idNumber = run(QStringLiteral("SELECT 证件号码 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).value(0).value(0).toString();
    const QString rule = run(QStringLiteral("SELECT jfjf FROM xy_hysz_hyzc"), {}).value(0).value(0).toString();
    ok = ok && db.transaction();
    run(QStringLiteral("UPDATE u_vipkh SET ljjf = COALESCE(ljjf, 0) + ? WHERE khmc = ? AND sfz = ?"),
        {stored_value::pointsFor(settlement::totalOf(request), rule), kGuestName, idNumber});
    return db.commit() && ok;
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

// The posting against its bare SQL, the bill put back before each, outside the timing. False
// when a settlement did not complete without notices.
bool timeSettle(Transaction &sqlca, const settlement::Request &request, int rounds, bench::Medians &result)
{
    YesPrompts prompts;
    bool allDone = true;
    result = bench::restoredMedians(
        rounds, [&] { allDone = restoreBill(sqlca) && allDone; },
        [&] {
            const settlement::Outcome outcome = settlement::settle(request, prompts);
            allDone = outcome.kind == settlement::Outcome::Kind::Settled && outcome.notices.isEmpty() && allDone;
        },
        [&] { allDone = bareSettle(sqlca, request) && allDone; });
    return billSettled(sqlca) && allDone;  // the last round's bare SQL did settle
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
    result.allDone = timeSettle(sqlca, *request, rounds, result.medians);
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
