#include "frontdesk/settlement/settlement_data.h"

#include "frontdesk/settlement/bill_data.h"
#include "hotel/credit_ledger.h"
#include "hotel/member_save.h"
#include "hotel/payment_codes.h"
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "hotel/stored_value.h"
#include "platform/operation.h"
#include "platform/server_time.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace settlement {

namespace {

const QString kReadFailed = QStringLiteral("读取客人账单出错!");
const QString kGuestFailed = QStringLiteral("写入客人信息表出错!");
const QString kHistoryFailed = QStringLiteral("写入客房客人入住历史表出错!");
const QString kChargesFailed = QStringLiteral("写入附加费用表出错!");
const QString kSignBillFailed = QStringLiteral("写入签单结账表出错!");
const QString kCreditFailed = QStringLiteral("写入挂账明细表出错!");
const QString kRunAwayFailed = QStringLiteral("写入逃账登记表出错!");
const QString kCommitFailed = QStringLiteral("提交结账数据出错!");
const QString kGroupFailed = QStringLiteral("结账已完成，但并帐客户记录未能处理：");

QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant money(Money amount)
{
    return QVariant::fromValue(amount);
}

bool english(const Request &request)
{
    return request.language == Language::English;
}

QString noteTitle(const Request &request)
{
    return english(request) ? kNoteTitleEnglish : kNoteTitle;
}

Outcome outcomeOf(Outcome::Kind kind, const QString &title, const QString &message)
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.title = title;
    outcome.text = message;
    return outcome;
}

Outcome refused(const Request &request, const QString &message, Outcome::Focus focus = Outcome::Focus::None)
{
    Outcome outcome = outcomeOf(Outcome::Kind::Refused, noteTitle(request), message);
    outcome.focus = focus;
    return outcome;
}

Outcome failed(const QString &message)
{
    Outcome outcome = outcomeOf(Outcome::Kind::Failed, kErrorTitle, message);
    outcome.icon = msg::Icon::StopSign;
    return outcome;
}

// A posting or its commit that failed: the failures counted and listed, under an empty title.
Outcome postingFailed(const QStringList &failures)
{
    return outcomeOf(Outcome::Kind::Failed, QString(), failureText(int(failures.size()), failures.join(QLatin1Char('\n'))));
}

// The guest's bill as the database holds it now.
struct StoredBill {
    Money deposit;
    QString idNumber;  // 证件号码 of the account, as locked
    int roomsInHouse = 0;
    Money cardDeposits;  // his jd_yhjz "押金" rows summed
    std::optional<QString> pointsRule;  // xy_hysz_hyzc.jfjf when read with the bill (empty: none)
    QList<bill_data::Stay> stays;  // their number, due and audit mark
    QList<OtherCharges> others;
};

// Reads the bill in one select, a line each: the account with its rooms in house and card
// deposits (with `pointsRule` the VIP points rule too), its unsettled stays, its open charge rows.
// None when the guest is no longer an unsettled account; `failure` gets the database's text of a
// failed read (empty: the account is gone).
std::optional<StoredBill> readBill(Transaction &t, const Request &request, bool pointsRule, QString &failure)
{
    failure.clear();
    enum Line { Account, Stay, Charge };
    // The lines share their columns: n the number of rooms in house, the stay's or the charge row's
    // key; m1..m6 the deposit and card deposits, the stay's due, the charges and what interim
    // settlements paid of them; flag the points rule or the audit mark. The account's line types
    // the columns the stays leave empty.
    const QString rule = pointsRule ? QStringLiteral("(SELECT jfjf FROM xy_hysz_hyzc LIMIT 1)") : QStringLiteral("NULL");
    const QList<Row> rows = t.select(
        QStringLiteral("SELECT 0 AS line, (SELECT COUNT(*) FROM 客房客人入住表 r WHERE r.客人编号 = g.客人编号) AS n, "
                       "CAST(NULL AS VARCHAR(20)) AS room, 预付款 AS m1, "
                       "(SELECT SUM(je) FROM jd_yhjz WHERE krbh = g.客人编号 AND flag = ?) AS m2, CAST(NULL AS NUMERIC(14,4)) AS m3, "
                       "CAST(NULL AS NUMERIC(14,4)) AS m4, CAST(NULL AS NUMERIC(14,4)) AS m5, CAST(NULL AS NUMERIC(14,4)) AS m6, "
                       "%1 AS flag FROM 客人信息表 g WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0 "
                       "UNION ALL SELECT 1, 历史编号, NULL, 应付价格, NULL, NULL, NULL, NULL, NULL, ys_flag FROM 客房客人入住历史表 "
                       "WHERE 客人编号 = ? AND 已结账 = 0 "
                       "UNION ALL SELECT 2, 附加编号, 房间名称, 电话费, 餐饮费, 杂费, yjdhf, yjcyf, yjzf, NULL FROM 附加费用表 "
                       "WHERE 客人编号 = ? AND 结账 = 0 "
                       "ORDER BY line, room, n")
            .arg(rule),
        {cash_journal::kCardDepositFlag, request.guest, request.guestName, request.guest, request.guest});
    if (t.sqlcode == -1) {
        failure = t.failureReason();
        return std::nullopt;
    }
    if (rows.isEmpty() || rows.first().integer(QStringLiteral("line")) != Account)
        return std::nullopt;
    StoredBill bill;
    const Row &account = rows.first();
    bill.roomsInHouse = int(account.integer(QStringLiteral("n")));
    bill.deposit = account.money(QStringLiteral("m1"));
    bill.cardDeposits = account.money(QStringLiteral("m2"));
    if (pointsRule)
        bill.pointsRule = account.text(QStringLiteral("flag"));
    for (const Row &row : rows) {
        const qint64 line = row.integer(QStringLiteral("line"));
        if (line == Stay) {
            bill_data::Stay stay;
            stay.historyId = row.integer(QStringLiteral("n"));
            stay.due = row.money(QStringLiteral("m1"));
            stay.audited = text::trimSpaces(row.text(QStringLiteral("flag"))) == QLatin1String("1");
            bill.stays << stay;
        } else if (line == Charge) {
            bill_data::addOpenCharge(bill.others, {row.text(QStringLiteral("room")),
                                                   row.money(QStringLiteral("m1")) - row.money(QStringLiteral("m4")),
                                                   row.money(QStringLiteral("m2")) - row.money(QStringLiteral("m5")),
                                                   row.money(QStringLiteral("m3")) - row.money(QStringLiteral("m6"))});
        }
    }
    return bill;
}

bool sameCharges(const OtherCharges &a, const OtherCharges &b)
{
    return a.telephone == b.telephone && a.dining == b.dining && a.sundry == b.sundry;
}

bool noCharges(const OtherCharges &c)
{
    return c.telephone.isZero() && c.dining.isZero() && c.sundry.isZero();
}

QHash<QString, OtherCharges> byRoom(const QList<OtherCharges> &lines)
{
    QHash<QString, OtherCharges> rooms;
    for (const OtherCharges &line : lines)
        rooms.insert(line.room, line);
    return rooms;
}

// The bill on screen is still the guest's bill: the same unsettled stays, the same rooms with
// open other charges and the same deposit (the amounts themselves may have been corrected).
bool sameBill(const Request &request, const StoredBill &stored)
{
    if (request.deposit != stored.deposit)
        return false;
    QSet<qint64> onScreen;
    for (const RoomLine &line : request.rooms)
        onScreen.insert(line.historyId);
    QSet<qint64> inDatabase;
    for (const bill_data::Stay &stay : stored.stays)
        inDatabase.insert(stay.historyId);
    if (onScreen != inDatabase || onScreen.size() != request.rooms.size())
        return false;
    const QHash<QString, OtherCharges> requested = byRoom(request.others);
    const QHash<QString, OtherCharges> open = byRoom(stored.others);
    for (const OtherCharges &line : stored.others) {
        if (!requested.contains(line.room))
            return false;
    }
    for (const OtherCharges &line : request.others) {
        if (!open.contains(line.room) && !noCharges(line))
            return false;
    }
    // The amounts are still those loaded: only then are the differences on screen corrections.
    QHash<qint64, Money> loadedDue;
    for (const RoomLine &line : request.roomsAsLoaded)
        loadedDue.insert(line.historyId, line.due);
    for (const bill_data::Stay &stay : stored.stays) {
        if (loadedDue.contains(stay.historyId) && loadedDue.value(stay.historyId) != stay.due)
            return false;
    }
    const QHash<QString, OtherCharges> loaded = byRoom(request.othersAsLoaded);
    for (const OtherCharges &line : stored.others) {
        const auto found = loaded.constFind(line.room);
        if (!request.othersAsLoaded.isEmpty() && (found == loaded.cend() || !sameCharges(*found, line)))
            return false;
    }
    return true;
}

// The other charges that differ from the stored ones (the operator's corrections).
QList<OtherCharges> correctedCharges(const Request &request, const StoredBill &stored)
{
    const QHash<QString, OtherCharges> open = byRoom(stored.others);
    QList<OtherCharges> corrected;
    for (const OtherCharges &line : request.others) {
        const auto found = open.constFind(line.room);
        if (found != open.cend() && !sameCharges(*found, line))
            corrected << line;
    }
    return corrected;
}

bool roomChargesCorrected(const Request &request, const StoredBill &stored)
{
    QHash<qint64, Money> due;
    for (const bill_data::Stay &stay : stored.stays)
        due.insert(stay.historyId, stay.due);
    for (const RoomLine &line : request.rooms) {
        if (due.value(line.historyId) != line.due)
            return true;
    }
    return false;
}

bool anyNegative(const Request &request)
{
    for (const RoomLine &line : request.rooms) {
        if (line.due.isNegative())
            return true;
    }
    for (const OtherCharges &line : request.others) {
        if (line.telephone.isNegative() || line.dining.isNegative() || line.sundry.isNegative())
            return true;
    }
    return false;
}

bool anyAudited(const StoredBill &stored)
{
    for (const bill_data::Stay &stay : stored.stays) {
        if (stay.audited)
            return true;
    }
    return false;
}

// Why the bill as corrected cannot be posted; empty when it can.
QString correctionRefusal(const Request &request, const StoredBill &stored)
{
    const bool corrected = roomChargesCorrected(request, stored) || !correctedCharges(request, stored).isEmpty();
    if (!corrected)
        return {};
    if (anyNegative(request))
        return kNegativeCharge;
    if (!request.mayCorrectCharges)
        return kNoRightToCorrect;
    if (anyAudited(stored))
        return kAuditedBill;
    return {};
}

// The check of the payment kind's own data; empty when it may be posted.
QString paymentRefusal(const Request &request, Money total)
{
    switch (request.kind) {
    case PaymentKind::SignBill:
        return request.signBill && !text::trimSpaces(request.signBill->unit).isEmpty() ? QString() : kNoSignBillUnit;
    case PaymentKind::Joint:
        return request.joint ? jointRefusal(*request.joint, total) : kJointMissing;
    default:
        return {};
    }
}

int paymentCode(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Cash:
    case PaymentKind::UnknownCash: return payment_codes::Cash;
    case PaymentKind::Cheque: return payment_codes::Cheque;
    case PaymentKind::SignBill: return payment_codes::SignBill;
    case PaymentKind::BankCard: return payment_codes::BankCard;
    case PaymentKind::StoredValue: return payment_codes::StoredValue;
    case PaymentKind::Joint: return payment_codes::Joint;
    }
    return payment_codes::Cash;
}

// Locks the guest's account until the operation ends, so that the bill cannot change under
// the settlement (charge postings and deposits take the account's lock too). An account no
// longer unsettled (settled meanwhile on another PC) gives false with `gone`. `idNumber` gets the
// account's document number, `at` the server's time: the operation's one time.
bool lockAccount(Operation &op, const Request &request, QString &idNumber, QDateTime &at, bool &gone)
{
    // The embedded database's transaction holds the write lock from its start; the server takes
    // the row's lock an update would take.
    Transaction &t = op.transaction();
    if (!t.begin())
        return op.failWithDatabaseText(kGuestFailed);
    const QString lock = t.dialect().backend() == Dialect::Backend::Postgres ? QStringLiteral(" FOR NO KEY UPDATE") : QString();
    const QList<Row> account = op.select(QStringLiteral("SELECT 证件号码, %1 AS now FROM 客人信息表 WHERE 客人编号 = ? AND 姓名 = ? "
                                                        "AND 离开 = 0%2")
                                             .arg(t.dialect().now(), lock),
                                         {request.guest, request.guestName}, kGuestFailed);
    if (op.failed())
        return false;
    gone = account.isEmpty();
    if (gone)
        return false;
    idNumber = account.first().text(QStringLiteral("证件号码"));
    at = serverTimeAsRead(account.first().dateTime(QStringLiteral("now")));
    return true;
}

// The guest's account leaves with its payment.
bool recordPayment(Operation &op, const Request &request, Money total, std::optional<qint64> signBillNumber,
                   const QDateTime &at)
{
    QString sets = QStringLiteral("付费方式 = ?, 离开 = 1, 离开时间 = ?, 离开处理服务员 = ?, 实付款 = round(实付款 + ?, 2)");
    QVariantList binds{paymentCode(request.kind), at, text(session::current().login_name), money(total)};
    if (signBillNumber) {
        sets += QStringLiteral(", 签单编号 = ?");
        binds << *signBillNumber;
    }
    if (request.kind == PaymentKind::Joint) {
        sets += QStringLiteral(", xj = ?, ykt = 0, qd = ?, yhk = ?");
        binds << money(request.joint->cash) << money(request.joint->signBill) << money(request.joint->bankCard);
    }
    binds << request.guest << request.guestName;
    return op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET %1 WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0").arg(sets),
                              binds, kGuestFailed, kGuestGone);
}

// A run-away guest leaves blacklisted, his deposit counted as paid.
bool recordRunAway(Operation &op, const Request &request, Money total, const QDateTime &at)
{
    const QString reason = stay_history::kRunAwayNote + plainAmount(total - request.deposit);
    return op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 离开处理服务员 = ?, 离开时间 = ?, 离开 = 1, "
                                             "实付款 = round(实付款 + 预付款, 2), 黑名单 = 1, 理由 = ? "
                                             "WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0"),
                              {text(session::current().login_name), at, reason, request.guest, request.guestName},
                              kGuestFailed, kGuestGone);
}

// With the account locked, the bill as it stands now, read into `locked` (the document number
// the lock read kept): the one read the posting is checked and made on.
bool readLockedBill(Operation &op, const Request &request, bool pointsRule, StoredBill &locked)
{
    QString failure;
    std::optional<StoredBill> now = readBill(op.transaction(), request, pointsRule, failure);
    if (!now)
        return op.fail(failure.isEmpty() ? kGuestGone : kReadFailed + QLatin1Char('\n') + failure);
    now->idNumber = locked.idNumber;
    locked = *now;
    return true;
}

// The corrected other charges, the stays and the open charge rows.
bool settleBill(Operation &op, const Request &request, const QList<OtherCharges> &corrected, const QDateTime &at)
{
    for (const OtherCharges &charges : corrected) {
        if (!writeBackCharges(op, request.guest, charges))
            return false;
    }
    if (!settleOpenCharges(op, request.guest, at))
        return false;
    QList<StayDue> stays;
    if (request.runAway) {
        const QList<Money> shares = request.deposit.split(int(request.rooms.size()));
        for (qsizetype i = 0; i < request.rooms.size(); ++i)
            stays << StayDue{request.rooms[i].historyId, shares[i]};
        return settleStays(op, request.guest, stays, at, stay_history::kRunAwayNote);
    }
    for (const RoomLine &line : request.rooms)
        stays << StayDue{line.historyId, line.due};
    return settleStays(op, request.guest, stays, at);
}

// The shift's takings of the payment kind: cash and cheques, and the cash share of a joint payment.
QList<cash_journal::Movement> takingsOf(const Request &request, Money total, const QDateTime &at)
{
    const cash_journal::Party party = partyOf(request);
    switch (request.kind) {
    case PaymentKind::Cash:
    case PaymentKind::Cheque:
    case PaymentKind::UnknownCash:
        return {cash_journal::Movement::takingsIn(party, total, at)};
    case PaymentKind::Joint:
        if (request.joint->cash > Money())
            return {cash_journal::Movement::takingsIn(party, request.joint->cash, at)};
        return {};
    case PaymentKind::SignBill:
    case PaymentKind::BankCard:
    case PaymentKind::StoredValue:
        return {};
    }
    return {};
}

// The bank-card payment: the whole bill, or the card share of a joint payment.
bool postBankCard(Operation &op, const Request &request, Money total, const QDateTime &at)
{
    if (request.kind == PaymentKind::BankCard)
        return recordBankCard(op, request, total, at);
    if (request.kind == PaymentKind::Joint && request.joint->bankCard > Money())
        return recordBankCard(op, request, request.joint->bankCard, at);
    return true;
}

// The sign bill of the payment (the whole bill, or the joint sign-bill part); none to write
// gives no number.
bool writeSignBillOf(Operation &op, const Request &request, Money total, const QDateTime &at,
                     std::optional<qint64> &number)
{
    if (request.kind == PaymentKind::SignBill) {
        const cash_journal::Party party = partyOf(request);
        number = writeSignBill(op, {request.guest, party.roomList(), *request.signBill, total,
                                    kSignBillSummary + party.roomList(), at});
        return number.has_value();
    }
    if (request.kind == PaymentKind::Joint && request.joint->signBill > Money()) {
        number = writeSignBill(op, {request.guest, QString(), request.joint->signer, request.joint->signBill,
                                    kSignBillSummary, at});
        return number.has_value();
    }
    return true;
}

VoucherAmounts voucherOf(const Request &request, Money total, Money cashDeposit)
{
    VoucherAmounts v;
    v.total = total;
    for (const RoomLine &line : request.rooms)
        v.room += line.due;
    for (const OtherCharges &line : request.others) {
        v.telephone += line.telephone;
        v.dining += line.dining;
        v.sundry += line.sundry;
    }
    v.deposit = cashDeposit;
    switch (request.kind) {
    case PaymentKind::Cash:
    case PaymentKind::UnknownCash: v.cash = total; break;
    case PaymentKind::Cheque: v.cheque = total; break;
    case PaymentKind::SignBill: v.signBill = total; break;
    case PaymentKind::BankCard: v.bankCard = total; break;
    case PaymentKind::StoredValue: v.storedValue = total; break;
    case PaymentKind::Joint:
        v.cash = request.joint->cash;
        v.signBill = request.joint->signBill;
        v.bankCard = request.joint->bankCard;
        break;
    }
    return v;
}

// `cashDeposit`: the deposit the drawer gave back.
Outcome settledOutcome(const Request &request, Money total, Money cashDeposit)
{
    Outcome outcome;
    outcome.kind = Outcome::Kind::Settled;
    if (request.runAway) {
        const QString amount = plainAmount(request.deposit);
        outcome.title = english(request) ? QStringLiteral("Information") : kNoteTitle;
        outcome.text = english(request)
                           ? QStringLiteral("Settle accounts successfully，amount %1元 is keeped accounts!").arg(amount)
                           : QStringLiteral("结账操作成功，实结款%1元已记账！").arg(amount);
        return outcome;
    }
    const QString amount = plainAmount(total);
    const bool signed_ = request.kind == PaymentKind::SignBill;
    if (english(request)) {
        outcome.title = signed_ ? QStringLiteral("information") : QStringLiteral("Information");
        outcome.text = signed_ ? QStringLiteral("operate successfully，amount:%1 wait signed man to pay later!\n"
                                                " whether to print check out bill？")
                                     .arg(amount)
                               : QStringLiteral("Settle accounts successfully，amount %1 is keeped accounts！\n"
                                                "Whether prints the guestroom recepit now?")
                                     .arg(amount);
    } else {
        outcome.title = kNoteTitle;
        outcome.text = signed_ ? QStringLiteral("结账操作成功，实结款%1元等待签单单位来结账！\n现在是否打印结账凭证？").arg(amount)
                               : QStringLiteral("结账操作成功，实结款%1元已记账！\n现在是否打印结账凭证？").arg(amount);
    }
    outcome.askToPrint = true;
    outcome.voucher = voucherOf(request, total, cashDeposit);
    return outcome;
}

// The VIP customer's points by the rule `jfjf` (none: no points).
bool addVipPointsByRule(Operation &members, const QString &name, const QString &idNumber, Money total,
                        const std::optional<QString> &jfjf)
{
    const qint64 points = jfjf ? stored_value::pointsFor(total, *jfjf) : 0;
    if (points == 0)
        return true;
    return members.execute(QStringLiteral("UPDATE u_vipkh SET ljjf = COALESCE(ljjf, 0) + ? WHERE khmc = ? AND sfz = ?"),
                           {points, text(name), text(idNumber)}, kPointsFailed);
}

// After the commit: the VIP customer's points (by the account's document number), in a small
// operation of the member connection; by the rule read with the bill when it was.
void bookVipPoints(const Request &request, Money total, const StoredBill &locked, Outcome &outcome)
{
    CollectingReporter reporter;
    Operation op(db::sqlhy(), kErrorTitle, &reporter);
    const bool added = locked.pointsRule ? addVipPointsByRule(op, request.guestName, locked.idNumber, total, locked.pointsRule)
                                         : addVipPoints(op, request.guestName, locked.idNumber, total);
    if (!added || !op.commit())
        outcome.notices.append({kErrorTitle, kPointsFailed + QLatin1Char('\n') + op.failureText(), true});
}

// After the commit: the next unsettled member of the merged bill, or the end of the group.
void continueMergedBill(const Request &request, Outcome &outcome)
{
    if (request.mergedBill.isEmpty())
        return;
    Transaction &t = db::sqlca();
    const QList<Row> members = t.select(QStringLiteral("SELECT b.krbh, b.xm FROM u_bzb b JOIN 客人信息表 g ON g.客人编号 = b.krbh "
                                                       "WHERE b.zbh = ? AND g.离开 = 0 ORDER BY b.u_id"),
                                        {request.mergedBill});
    if (t.sqlcode == -1) {
        outcome.notices.append({kErrorTitle, kGroupFailed + QLatin1Char('\n') + t.failureReason(), true});
        return;
    }
    if (!members.isEmpty()) {
        outcome.next = NextMember{text::trimSpaces(members.first().text(QStringLiteral("krbh"))),
                                  text::trimSpaces(members.first().text(QStringLiteral("xm")))};
        return;
    }
    CollectingReporter reporter;
    Operation op(t, kErrorTitle, &reporter);
    if (!op.execute(QStringLiteral("DELETE FROM u_bzb WHERE zbh = ?"), {request.mergedBill}, QString()) || !op.commit())
        outcome.notices.append({kErrorTitle, kGroupFailed + QLatin1Char('\n') + op.failureText(), true});
}

// The checks of the bill on screen against the stored one and of the payment's own data; the
// refusal when one fails.
std::optional<Outcome> checkBill(const Request &request, const StoredBill &stored, Money total)
{
    if (stored.roomsInHouse > 0)
        return refused(request, english(request) ? kRoomsInHouseEnglish : kRoomsInHouse);
    if (!sameBill(request, stored))
        return refused(request, kBillChanged);
    if (const QString why = correctionRefusal(request, stored); !why.isEmpty())
        return refused(request, why);
    // Corrections each within their column can still add up to a bill no amount column holds.
    if (!total.fitsColumn())
        return refused(request, Money::beyondColumnText());
    if (request.runAway)
        return request.rooms.isEmpty() ? std::optional<Outcome>(refused(request, kRunAwayWithoutStays)) : std::nullopt;
    if (const QString why = paymentRefusal(request, total); !why.isEmpty())
        return refused(request, why);
    return std::nullopt;
}

// The deposit leaves the shift as `split` divides it (closeDeposit).
bool closeSplitDeposit(Operation &op, const cash_journal::DepositBack &split, bool keptByHotel,
                       const QList<cash_journal::Movement> &alongside = {})
{
    const cash_journal::Party &party = split.party;
    const QDateTime &at = split.at;
    QList<cash_journal::Movement> movements = alongside;
    // A settlement's deposit row is written also when no cash deposit leaves the shift.
    if (!keptByHotel) {
        movements << cash_journal::Movement::depositOut(party, split.cash, at);
        return cash_journal::record(op, movements) && cash_journal::cardDepositBack(op, party, split.card, at, std::nullopt);
    }
    if (!split.cash.isZero())
        movements << cash_journal::Movement::skipOut(party, split.cash, at);
    if (!cash_journal::record(op, movements))
        return false;
    return split.card.isZero()
           || (cash_journal::cardDepositBack(op, party, split.card, at, std::nullopt)
               && cash_journal::cardPayment(op, party, split.card, at));
}

// A settlement of any payment kind but the card debit, on the locked account; its deposit goes
// back as `back` divides it.
bool postSettlement(Operation &op, const Request &request, const cash_journal::DepositBack &back,
                    const QList<OtherCharges> &corrected, Money total, const QDateTime &at)
{
    std::optional<qint64> signBillNumber;
    return writeSignBillOf(op, request, total, at, signBillNumber)
           && recordPayment(op, request, total, signBillNumber, at) && settleBill(op, request, corrected, at)
           && postBankCard(op, request, total, at) && closeSplitDeposit(op, back, false, takingsOf(request, total, at));
}

// The run-away guest, on the locked account; his deposit is kept as `back` divides it.
bool postRunAway(Operation &op, const Request &request, const cash_journal::DepositBack &back,
                 const QList<OtherCharges> &corrected, Money total, const QDateTime &at)
{
    return recordRunAway(op, request, total, at) && settleBill(op, request, corrected, at)
           && closeSplitDeposit(op, back, true) && registerRunAway(op, back.party, total, request.deposit, at);
}

// The checks of a settlement that asks the operator something, on the bill read before the
// transaction, then the questions: the outcome when a check refuses or the operator declines.
std::optional<Outcome> checkAndAsk(const Request &request, Money total, bool cardPayment, Prompts &prompts)
{
    Transaction &members = db::sqlhy();
    // A card debit still pending for this bill (the save's outcome not known when it was made) is
    // resolved first: settled with its saved bill, or taken back; while that cannot be told the
    // bill is not paid by card again.
    if (cardPayment && &members != &db::sqlca()) {
        const stored_value::Resolution pending =
            stored_value::resolvePending(db::sqlca(), members, session::current().g_mdmc, request.guest);
        if (!pending.unresolved.isEmpty()) {
            Outcome outcome = failed(pending.unresolved.join(QLatin1Char('\n')));
            outcome.focus = Outcome::Focus::CardNumber;
            return outcome;
        }
    }
    QString readFailure;
    const std::optional<StoredBill> stored = readBill(db::sqlca(), request, false, readFailure);
    if (!stored) {
        if (!readFailure.isEmpty())
            return failed(kReadFailed + QLatin1Char('\n') + readFailure);
        return refused(request, kGuestGone);
    }
    if (std::optional<Outcome> refusal = checkBill(request, *stored, total))
        return refusal;
    if (cardPayment) {
        const stored_value::Refusal refusal = stored_value::refusalFor(members, request.storedValueCard, total);
        if (refusal == stored_value::Refusal::Unreadable)
            return failed(stored_value::refusalText(refusal) + QLatin1Char('\n') + members.failureReason());
        // The card's refusals keep their Chinese title in the English edition too.
        if (refusal != stored_value::Refusal::None) {
            Outcome outcome = refused(request, stored_value::refusalText(refusal), Outcome::Focus::CardNumber);
            outcome.title = kNoteTitle;
            return outcome;
        }
    }
    if (request.runAway) {
        const Question question = runAwayQuestion(request.language);
        if (!prompts.confirmRunAway(question.title, question.text))
            return outcomeOf(Outcome::Kind::Declined, {}, {});
    }
    if (cardPayment) {
        const bool passwordRequired = stored_value::passwordRequired(members);
        const QString card = text::trimSpaces(request.storedValueCard);
        // The deposit the drawer hands back: what goes back to a bank card is not its.
        const Money cashBack = cash_journal::depositBackOf(partyOf(request), request.deposit, stored->cardDeposits, {}).cash;
        if (!prompts.confirmCard(card, cardNoticeText(cashBack, passwordRequired), passwordRequired))
            return refused(request, english(request) ? kCardPasswordEnglish : stored_value::kPasswordRefused);
    }
    return std::nullopt;
}

} // namespace

QString jointRefusal(const JointParts &parts, Money total)
{
    if (parts.cash.isNegative() || parts.signBill.isNegative() || parts.bankCard.isNegative())
        return kJointNegative;
    if (parts.signBill > Money() && text::trimSpaces(parts.signer.unit).isEmpty())
        return kNoSignBillUnit;
    if (parts.cash + parts.signBill + parts.bankCard != total)
        return kJointMismatch;
    return {};
}

QString plainAmount(Money amount)
{
    return amount.toShortText();
}

Question runAwayQuestion(Language language)
{
    if (language == Language::English)
        return {QStringLiteral("inquiry"), QStringLiteral("confirm that guest is skipper?")};
    return {kNoteTitle, QStringLiteral("你确认该客人已逃账？该操作不可恢复！")};
}

QString cardNoticeText(Money deposit, bool passwordRequired)
{
    return (passwordRequired ? QStringLiteral("使用储值卡结帐,请输入储值卡密码,并退客人押金:")
                             : QStringLiteral("使用储值卡结帐,请退客人押金:"))
           + plainAmount(deposit) + QStringLiteral("元");
}

QString nextMemberText(const NextMember &next)
{
    return QStringLiteral("将继续对%1姓名:%2进行结帐操作!").arg(next.guest, next.name);
}

QString failureText(int count, const QString &lines)
{
    QString text = kFailed + QString::number(count) + QLatin1Char(' ');
    for (const QString &line : lines.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        text += QLatin1Char('\n') + line;
    return text;
}

cash_journal::Party partyOf(const Request &request)
{
    QStringList rooms;
    for (const RoomLine &line : request.rooms)
        rooms << text::trimSpaces(line.room);
    if (rooms.isEmpty()) {
        for (const OtherCharges &line : request.others)
            rooms << text::trimSpaces(line.room);
    }
    return {request.guest, request.guestName, rooms};
}

bool settleOpenCharges(Operation &op, const QString &guest, const QDateTime &at)
{
    return op.execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1, 结账日期 = ?, 操作员 = ? WHERE 客人编号 = ? AND 结账 = 0"),
                      {at, text(session::current().login_name), guest}, kChargesFailed);
}

bool writeBackCharges(Operation &op, const QString &guest, const OtherCharges &charges)
{
    return op.execute(QStringLiteral("UPDATE 附加费用表 SET 电话费 = round(yjdhf + ?, 2), 餐饮费 = round(yjcyf + ?, 2), "
                                     "杂费 = round(yjzf + ?, 2) WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                      {money(charges.telephone), money(charges.dining), money(charges.sundry), guest, charges.room},
                      kChargesFailed);
}

bool settleStay(Operation &op, const QString &guest, qint64 historyId, Money due, const QDateTime &at, const QString &note)
{
    return settleStays(op, guest, {StayDue{historyId, due}}, at, note);
}

bool settleStays(Operation &op, const QString &guest, const QList<StayDue> &stays, const QDateTime &at, const QString &note)
{
    if (stays.isEmpty())
        return true;
    QString dues;
    QStringList ids;
    QVariantList binds{at, text(session::current().login_name)};
    for (const StayDue &stay : stays) {
        dues += QStringLiteral(" WHEN ? THEN CAST(? AS NUMERIC(14,4))");
        binds << stay.historyId << money(stay.due);
        ids << QStringLiteral("?");
    }
    QString sets = QStringLiteral("已结账 = 1, 结帐时间 = ?, 结帐处理服务员 = ?, 应付价格 = CASE 历史编号%1 END").arg(dues);
    if (!note.isEmpty()) {
        sets += QStringLiteral(", 说明 = ?");
        binds << note;
    }
    binds << guest;
    for (const StayDue &stay : stays)
        binds << stay.historyId;
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住历史表 SET %1 WHERE 客人编号 = ? AND 已结账 = 0 AND 历史编号 IN (%2)")
                        .arg(sets, ids.join(QStringLiteral(", "))),
                    binds, kHistoryFailed))
        return false;
    // Each stay is one row: one settled meanwhile changed fewer.
    return op.transaction().sqlnrows == stays.size() || op.fail(kBillChanged);
}

std::optional<qint64> writeSignBill(Operation &op, const SignedBill &bill)
{
    const QString unit = text::trimSpaces(bill.signer.unit);
    if (!credit_ledger::write(op, {unit, bill.at, bill.summary, credit_ledger::Line::Side::Debit, bill.amount}, kCreditFailed))
        return std::nullopt;
    const auto row = op.selectOne(QStringLiteral("INSERT INTO 签单结账表 (客人编号, 房间号, 部门名称, 签单人, 签单金额, 已结账, "
                                                 "签单日期) VALUES (?, ?, ?, ?, ?, 0, ?) RETURNING 签单编号"),
                                  {bill.guest, bill.rooms.isEmpty() ? QVariant() : QVariant(bill.rooms), unit,
                                   text(text::trimSpaces(bill.signer.signer)), money(bill.amount), bill.at},
                                  kSignBillFailed);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(kSignBillFailed);
        return std::nullopt;
    }
    return row->integer(QStringLiteral("签单编号"));
}

bool recordBankCard(Operation &op, const Request &request, Money amount, const QDateTime &at)
{
    if (amount.isZero())
        return true;
    if (request.rooms.isEmpty())
        return cash_journal::cardPayment(op, partyOf(request), amount, at);
    const QList<Money> shares = amount.split(int(request.rooms.size()));
    for (qsizetype i = 0; i < request.rooms.size(); ++i) {
        const cash_journal::Party party{request.guest, request.guestName, {text::trimSpaces(request.rooms[i].room)}};
        if (!cash_journal::cardPayment(op, party, shares[i], at))
            return false;
    }
    return true;
}

bool closeDeposit(Operation &op, const cash_journal::Party &party, Money deposit, const QDateTime &at, bool keptByHotel,
                  const QList<cash_journal::Movement> &alongside)
{
    const std::optional<cash_journal::DepositBack> split = cash_journal::splitDepositBack(op, party, deposit, at);
    return split && closeSplitDeposit(op, *split, keptByHotel, alongside);
}

bool registerRunAway(Operation &op, const cash_journal::Party &party, Money due, Money received, const QDateTime &at)
{
    return op.execute(QStringLiteral("INSERT INTO jd_krtz (krbh, xm, fjh, yjje, sjje, tzje, rq, czr) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {text(party.guest), text(party.name), text(party.roomList()), money(due), money(received),
                       money(due - received), at, text(session::current().login_name)},
                      kRunAwayFailed);
}

bool addVipPoints(Operation &members, const QString &name, const QString &idNumber, Money total)
{
    const QList<Row> policy = members.select(QStringLiteral("SELECT jfjf FROM xy_hysz_hyzc"), {}, kPointsFailed);
    if (members.failed())
        return false;
    return addVipPointsByRule(members, name, idNumber, total,
                              policy.isEmpty() ? std::nullopt : std::optional<QString>(policy.first().text(QStringLiteral("jfjf"))));
}

Outcome settle(const Request &request, Prompts &prompts)
{
    if (request.guest.isEmpty() || request.guestName.isEmpty())
        return {};
    const Money total = totalOf(request);
    Transaction &main = db::sqlca();
    Transaction &members = db::sqlhy();
    const bool cardPayment = !request.runAway && request.kind == PaymentKind::StoredValue;
    // A settlement that asks the operator first is checked before its questions too, on the bill
    // as it stands then: no transaction is held while he answers.
    if (request.runAway || cardPayment) {
        if (std::optional<Outcome> stop = checkAndAsk(request, total, cardPayment, prompts))
            return *stop;
    }

    // One operation; the card debit in it, or in one of its own on a member connection apart,
    // committed first: a bill that then cannot be saved gives the card its money back.
    CollectingReporter reporter;
    MemberSave save(main, cardPayment ? members : main, kErrorTitle, &reporter, MemberSave::Order::MembersFirst);
    Operation &op = save.store();
    Operation &cardOp = save.members();
    // The points rule comes with the locked bill when the members' tables are on this connection.
    const bool pointsRule = !request.runAway && &members == &main;
    QDateTime at;
    StoredBill locked;
    bool gone = false;
    if (!lockAccount(op, request, locked.idNumber, at, gone))
        return gone ? refused(request, kGuestGone) : postingFailed({op.failureText()});
    if (!readLockedBill(op, request, pointsRule, locked))
        return postingFailed({op.failureText()});
    // Every check on the bill as locked, before anything is written; a refusal rolls back as the
    // operations go out of scope.
    if (std::optional<Outcome> refusal = checkBill(request, locked, total))
        return *refusal;
    const QList<OtherCharges> corrected = correctedCharges(request, locked);
    // The deposit goes back by card as far as the guest's card deposits reach, the rest in cash.
    const cash_journal::DepositBack back =
        cash_journal::depositBackOf(partyOf(request), request.deposit, locked.cardDeposits, at);
    const bool posted = request.runAway ? postRunAway(op, request, back, corrected, total, at)
                                        : postSettlement(op, request, back, corrected, total, at);
    if (!posted)
        return postingFailed({op.failureText()});
    stored_value::Payment payment{request.storedValueCard, total, at, kFrontDeskPlace,
                                  session::current().g_mdmc, session::current().login_name, request.guest};
    payment.key = stored_value::newKey();
    payment.billStore = session::current().g_mdmc;
    // The head office keeps the debit pending; the bill carries its key, and once both are
    // committed the pending mark is cleared (or, should that not happen, resolved later).
    if (cardPayment
        && (!stored_value::pay(cardOp, payment, kCardFailed, stored_value::refusalText(stored_value::Refusal::NotEnough))
            || !stored_value::markBill(op, payment, kCardFailed)
            || (save.oneConnection() && !stored_value::settle(op, payment.key, kCardFailed)))) {
        Outcome outcome = failed(cardOp.failed() ? cardOp.failureText() : op.failureText());
        outcome.focus = Outcome::Focus::CardNumber;
        return outcome;  // both operations roll back as they go out of scope
    }
    // A store commit that failed is asked of the store first: a bill found saved keeps its debit,
    // one given up has it taken back, one that cannot be told yet keeps it pending.
    const bool committed = save.commit(
        kCommitFailed, [&payment](Operation &office) { return stored_value::reverse(office, payment, kCardFailed); },
        stored_value::reversedText(payment, request.guest), stored_value::notReversedText(payment, request.guest),
        [&main, &payment](QString *why) { return stored_value::billSaved(main, payment, why); },
        stored_value::undecidedText(payment, request.guest));
    if (!committed)
        return postingFailed(reporter.texts());
    if (cardPayment && !save.oneConnection())
        stored_value::settled(members, payment.key);

    Outcome outcome = settledOutcome(request, total, back.cash);
    if (!request.runAway) {
        bookVipPoints(request, total, locked, outcome);
        continueMergedBill(request, outcome);
    }
    return outcome;
}

} // namespace settlement
