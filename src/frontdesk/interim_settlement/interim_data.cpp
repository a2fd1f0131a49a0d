/*
 * Reads a guest's unsettled bill, settles it during the stay, or closes the account of a guest who
 * ran away. linesOf groups stays and other charges into one Line per room, and a Posting carries
 * such lines to the settlement. post and writeOff each run their statements in one Operation,
 * where linesUnchanged compares the lines with the database again and the commit decides by the
 * FailureLog. After its commit, post books VIP points on a second connection, whose failure
 * becomes a notice. The other functions supply texts, the list of unsettled stays and the guest a
 * pick stands for.
 */
#include "frontdesk/interim_settlement/interim_data.h"

#include "frontdesk/settlement/settlement_data.h"
#include "hotel/cash_journal.h"
#include "hotel/session.h"
#include "hotel/stay_history.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <QHash>

namespace interim {

namespace {

using settlement::PaymentKind;

const QString kGuestFailed = QStringLiteral("写入客人信息表出错!");
const QString kChargesFailed = QStringLiteral("写入附加费用表出错!");
const QString kReadBillFailed = QStringLiteral("读取客人账单出错!");
const QString kGuestGone = QStringLiteral("该客人已经结账或客人资料不存在!");
const QString kBillChanged = QStringLiteral("该客人的账单已有变化（可能已在其他电脑操作），请重新选择客人再结账!");
const QString kCommitFailed = QStringLiteral("提交结账数据出错!");
const QString kKindRefused = QStringLiteral("该付费方式不能用于中途结帐!");
// Compared exactly with the stored 证件类型, so the two texts must match for points to be booked.
const QString kIdentityCard = QStringLiteral("身份证");

QVariant text(const QString &value)
{
    // A null QString is bound as an empty text, so that a missing login name does not reach the
    // column as NULL.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

cash_journal::Party partyOf(const QString &guest, const QString &name, const QList<Line> &lines)
{
    QStringList rooms;
    // Names are trimmed for the journal and the sign bill alone. The statements that look for a
    // room use line.room as it was read, since a trimmed name might not match.
    for (const Line &line : lines)
        rooms << text::trimSpaces(line.room);
    return {guest, name, rooms};
}

Outcome outcomeOf(Outcome::Kind kind, const QString &title = {}, const QString &message = {})
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.title = title;
    outcome.text = message;
    return outcome;
}

// The failure box has no title.
Outcome failedOf(const FailureLog &log)
{
    return outcomeOf(Outcome::Kind::Failed, QString(), settlement::failureText(int(log.failures().size()), log.text()));
}

// The guest's lines as the database holds them now, by room.
std::optional<QHash<QString, Line>> storedLines(Transaction &t, const QString &guest, QString &failure)
{
    const auto stays = bill_data::readUnsettledStays(t, guest);
    const auto others = bill_data::readOpenCharges(t, guest);
    if (!stays.rows || !others.rows) {
        // If both reads failed, the reason given is that of the stays.
        failure = stays.rows ? others.failure : stays.failure;
        return std::nullopt;
    }
    QHash<QString, Line> byRoom;
    // linesOf makes one line per room, so no insert here replaces another.
    for (const Line &line : linesOf(*stays.rows, *others.rows))
        byRoom.insert(line.room, line);
    return byRoom;
}

// The lines posted are still the guest's lines: the same stays at the same charges, the same
// other charges (nothing posted, settled or paid on another PC since the load).
bool linesUnchanged(Operation &op, const Posting &posting)
{
    QString failure;
    const auto stored = storedLines(op.transaction(), posting.guest, failure);
    if (!stored)
        return op.fail(kReadBillFailed + QLatin1Char('\n') + failure);
    // The posted lines are looked up among the stored ones and not the other way round, so a
    // Posting may hold just some of the guest's rooms.
    for (const Line &line : posting.lines) {
        const auto found = stored->constFind(line.room);
        // A room missing from the stored lines has no unsettled stay any more, which counts as a
        // change like a different amount does.
        if (found == stored->cend() || !sameLine(*found, line))
            return op.fail(kBillChanged);
    }
    return true;
}

bool settleRoomCharges(Operation &op, const QString &guest, const QString &room, const QDateTime &at)
{
    // The condition 结账 = 0 keeps the date and operator of charges settled earlier. A room without
    // open charges changes no row, which is no failure here, hence execute and not
    // executeChanging.
    return op.execute(QStringLiteral("UPDATE 附加费用表 SET 结账 = 1, 结账日期 = ?, 操作员 = ? "
                                     "WHERE 客人编号 = ? AND 房间名称 = ? AND 结账 = 0"),
                      {at, text(session::current().login_name), guest, room}, kChargesFailed);
}

// The guest pays `amount` (and with a sign bill takes its number); the account must be in house.
bool raisePaid(Operation &op, const Posting &posting, Money amount, std::optional<qint64> signBillNumber)
{
    // The amount is added because earlier interim settlements may have paid something already. A
    // NULL counts as 0: NULL plus 120.50 gives 120.50, and a further 30 gives 150.50.
    QString sets = QStringLiteral("实付款 = round(COALESCE(实付款, 0) + ?, 2)");
    QVariantList binds{QVariant::fromValue(amount)};
    if (signBillNumber) {
        sets += QStringLiteral(", 签单编号 = ?");
        // Binds are taken in the order of the question marks, so the number has to come after the
        // amount and before the guest.
        binds << *signBillNumber;
    }
    binds << posting.guest << posting.name;
    // An account that has been closed no longer matches 离开 = 0; with no row changed, the step
    // fails with kGuestGone.
    return op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET %1 WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0").arg(sets),
                              binds, kGuestFailed, kGuestGone);
}

// The money of the payment kind. Every statement runs; false when any failed.
bool postPayment(Operation &op, const Posting &posting, Money amount, const QDateTime &at)
{
    const cash_journal::Party party = partyOf(posting.guest, posting.name, posting.lines);
    switch (posting.kind) {
    case PaymentKind::SignBill: {
        const settlement::SignBill signer = posting.signBill.value_or(settlement::SignBill());
        // The sign bill is written first because its number goes into the guest's row.
        const std::optional<qint64> number =
            settlement::writeSignBill(op, {posting.guest, party.roomList(), signer, amount,
                                           settlement::kSignBillSummary + party.roomList(), at});
        // Runs even without a number, so that a failure of its own gets into the log too; the
        // return below still reports the missing number.
        const bool paid = raisePaid(op, posting, amount, number);
        return number && paid;
    }
    case PaymentKind::BankCard: {
        bool ok = raisePaid(op, posting, amount, std::nullopt);
        // The card payment is booked per room: shares[i] belongs to lines[i], so the split must
        // use the number of lines.
        const QList<Money> shares = amount.split(int(posting.lines.size()));
        for (qsizetype i = 0; i < posting.lines.size(); ++i) {
            const cash_journal::Party room{posting.guest, posting.name, {text::trimSpaces(posting.lines[i].room)}};
            // The call stands before && ok so that it still runs after an earlier room has failed.
            ok = cash_journal::cardPayment(op, room, shares[i], at) && ok;
        }
        return ok;
    }
    case PaymentKind::StoredValue:
    case PaymentKind::Joint:  // refused by post() before anything is written
    case PaymentKind::Cash:
    case PaymentKind::Cheque:
    case PaymentKind::UnknownCash:
        break;
    }
    const bool paid = raisePaid(op, posting, amount, std::nullopt);
    // Both results are kept in variables first; joined directly with &&, a failed raisePaid would
    // skip the journal entry.
    const bool booked = cash_journal::record(op, cash_journal::Movement::takingsIn(party, amount, at));
    return paid && booked;
}

// After the commit: the VIP customer of the guest's name and ID card gets the points, on the
// member connection. The settlement stands either way; a failure is returned as a notice.
QString bookVipPoints(const QString &guest, const QString &name, Money amount)
{
    Transaction &main = db::sqlca();
    const auto row = main.selectOne(QStringLiteral("SELECT 证件类型, 证件号码 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    // A failed read gives a notice, whereas a missing row or another kind of ID card below just
    // means no points and gives an empty text.
    if (main.sqlcode == -1)
        return main.failureReason(settlement::kPointsFailed);
    if (!row || row->text(QStringLiteral("证件类型")) != kIdentityCard)
        return {};
    CollectingReporter reporter;
    // This Operation works on sqlhy, so its commit or failure does not touch the settlement
    // already committed on sqlca.
    Operation op(db::sqlhy(), kErrorTitle, &reporter);
    if (settlement::addVipPoints(op, name, row->text(QStringLiteral("证件号码")), amount) && op.commit())
        return {};
    return settlement::kPointsFailed + QLatin1Char('\n') + op.failureText();
}

} // namespace

// Compares the parts and not the total: 100 for the room and 20 for dining is not the same line as
// 90 and 30. Stays are compared by position, so both sides must list them in the same order, and a
// different history ID counts as a change even at an equal price.
bool sameLine(const Line &a, const Line &b)
{
    if (a.room != b.room || a.roomCharge != b.roomCharge || a.telephone != b.telephone || a.dining != b.dining
        || a.sundry != b.sundry || a.stays.size() != b.stays.size())
        return false;
    for (qsizetype i = 0; i < a.stays.size(); ++i) {
        if (a.stays[i].historyId != b.stays[i].historyId || a.stays[i].due != b.stays[i].due)
            return false;
    }
    return true;
}

// Rooms come in the order of their first stay. Stays of 100 in room 101, 80 in 102 and 50 in 101
// give two lines: 101 with two stays and a room charge of 150, and 102 with 80.
QList<Line> linesOf(const QList<bill_data::Stay> &stays, const QList<settlement::OtherCharges> &others)
{
    QList<Line> lines;
    // Holds positions and not references, because appending to lines may move its elements.
    QHash<QString, qsizetype> index;
    for (const bill_data::Stay &stay : stays) {
        auto found = index.constFind(stay.room);
        if (found == index.cend()) {
            found = index.insert(stay.room, lines.size());
            Line line;
            line.room = stay.room;
            lines << line;
        }
        Line &line = lines[*found];
        line.stays << settlement::RoomLine{stay.historyId, stay.room, stay.due};
        line.roomCharge += stay.due;
    }
    for (const settlement::OtherCharges &charges : others) {
        const auto found = index.constFind(charges.room);
        // Charges of a room without an unsettled stay get no line. They remain in Bill::others,
        // from which writeOff counts them.
        if (found == index.cend())
            continue;
        Line &line = lines[*found];
        line.telephone += charges.telephone;
        line.dining += charges.dining;
        line.sundry += charges.sundry;
    }
    return lines;
}

Money totalOf(const QList<Line> &lines)
{
    Money sum;
    for (const Line &line : lines)
        sum += line.total();
    return sum;
}

// Has three results: a bill, a failure text, or neither when the account was not found and no read
// failed. The transaction is left open, so the caller has to end it.
BillRead readBill(Transaction &t, const QString &guest, const QString &name)
{
    BillRead read;
    const bill_data::GuestRead account = bill_data::readGuest(t, guest, name);
    if (!account.guest) {
        read.failure = account.failure;
        return read;
    }
    const auto inHouse = bill_data::readRoomsInHouse(t, guest);
    const auto stays = bill_data::readUnsettledStays(t, guest);
    const auto others = bill_data::readOpenCharges(t, guest);
    // All three reads have run by now; the first reason found is the one reported.
    for (const QString &why : {inHouse.failure, stays.failure, others.failure}) {
        if (!why.isEmpty()) {
            read.failure = why;
            return read;
        }
    }
    Bill bill;
    bill.guest = *account.guest;
    bill.roomsInHouse = inHouse.rows.value_or(QList<bill_data::RoomInHouse>());
    bill.stays = stays.rows.value_or(QList<bill_data::Stay>());
    bill.others = others.rows.value_or(QList<settlement::OtherCharges>());
    bill.lines = linesOf(bill.stays, bill.others);
    read.bill = bill;
    return read;
}

PaymentKind kindOf(std::optional<int> payment)
{
    // A missing payment becomes 0 and ends as UnknownCash, as does a number outside 1 to 4. post
    // books that kind in the same way as Cash.
    switch (payment.value_or(0)) {
    case 2: return PaymentKind::SignBill;
    case 3: return PaymentKind::Cheque;
    case 4: return PaymentKind::BankCard;
    case 1: return PaymentKind::Cash;
    default: return PaymentKind::UnknownCash;
    }
}

QString kindText(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::SignBill: return QStringLiteral("签单");
    case PaymentKind::Cheque: return QStringLiteral("支票");
    case PaymentKind::BankCard: return QStringLiteral("银行卡");
    case PaymentKind::Cash: return QStringLiteral("现金");
    case PaymentKind::UnknownCash: return QStringLiteral("现金(未知)");
    case PaymentKind::StoredValue: return QStringLiteral("储值卡");
    case PaymentKind::Joint: return QStringLiteral("联合");
    }
    return {};
}

QString confirmationText(const Posting &posting)
{
    // The sum comes from totalOf over the same lines that post settles, so the amount confirmed is
    // the amount booked.
    return QStringLiteral("客人[") + text::trimSpaces(posting.guest) + QStringLiteral("]") + text::trimSpaces(posting.name)
           + QStringLiteral(" 此次合计实际结账：") + settlement::plainAmount(totalOf(posting.lines))
           + QStringLiteral("元，\n客户的付费方式为") + kindText(posting.kind) + QStringLiteral("支付，")
           + QStringLiteral("\n以上数据如果正确请按\"是\"完成操作，") + QStringLiteral("或按\"否\"取消操作！");
}

Outcome post(const Posting &posting)
{
    // Without a guest or name a default Outcome is returned before anything is read or written.
    if (posting.guest.isEmpty() || posting.name.isEmpty())
        return {};
    if (posting.kind == PaymentKind::StoredValue || posting.kind == PaymentKind::Joint)
        return outcomeOf(Outcome::Kind::Refused, kNoteTitle, kKindRefused);
    const Money amount = totalOf(posting.lines);
    // Taken once, so that the stays, charges and journal entries of one settlement bear the same
    // time.
    const QDateTime at = f_getdate();
    FailureLog log(db::sqlca());
    {
        Operation op(log);
        // Every statement runs; the log decides at the commit.
        linesUnchanged(op, posting);
        // Stays are settled one by one by history ID at their own price, the other charges by
        // room. The results are not looked at, as failures collect in the log.
        for (const Line &line : posting.lines) {
            for (const settlement::RoomLine &stay : line.stays)
                settlement::settleStay(op, posting.guest, stay.historyId, stay.due, at);
            settleRoomCharges(op, posting.guest, line.room, at);
        }
        postPayment(op, posting, amount, at);
        if (!op.commit(kCommitFailed))
            return failedOf(log);
    }
    // Comes after the commit, since points must not be given for a settlement that was rolled
    // back.
    const QString pointsNotice = bookVipPoints(posting.guest, posting.name, amount);

    Outcome outcome = outcomeOf(Outcome::Kind::Settled, kNoteTitle);
    outcome.notice = pointsNotice;
    const QString shown = settlement::plainAmount(amount);
    outcome.text = posting.kind == PaymentKind::SignBill
                       ? QStringLiteral("结账操作成功，实结款%1元等待签单单位来结账！\n现在是否打印结账凭证？").arg(shown)
                       : QStringLiteral("结账操作成功，实结款%1元已记账！\n现在是否打印结账凭证？").arg(shown);
    outcome.amount = amount;
    outcome.askToPrint = true;
    return outcome;
}

// Works in three steps: read the bill and refuse what cannot be written off, ask through confirm,
// then check again and write in one Operation. The check is needed because the data may change
// while the question is open.
Outcome writeOff(const QString &guest, const QString &name, const std::function<bool(const QString &, const QString &)> &confirm)
{
    if (guest.isEmpty() || name.isEmpty())
        return {};
    Transaction &t = db::sqlca();
    const BillRead read = readBill(t, guest, name);
    // Ends the reading transaction, so that none stays open while the user thinks about the
    // question.
    t.rollback();
    if (!read.bill) {
        // No bill and no reason means that the account is closed or does not exist, which is a
        // refusal and not an error.
        if (!read.failure.isEmpty())
            return outcomeOf(Outcome::Kind::Failed, kErrorTitle, kReadFailed + QLatin1Char('\n') + read.failure);
        return outcomeOf(Outcome::Kind::Refused, kNoteTitle, kGuestGone);
    }
    const Bill &bill = *read.bill;
    // A closed account keeps no room: the guest's rooms are checked out first.
    if (!bill.roomsInHouse.isEmpty())
        return outcomeOf(Outcome::Kind::Refused, kNoteTitle, settlement::kRoomsInHouse);
    // Also ensures that the deposit is later split by at least 1.
    if (bill.stays.isEmpty())
        return outcomeOf(Outcome::Kind::Refused, kNoteTitle, settlement::kRunAwayWithoutStays);
    const settlement::Question question = settlement::runAwayQuestion(settlement::Language::Chinese);
    if (!confirm(question.title, question.text))
        return outcomeOf(Outcome::Kind::Declined);

    // The real unsettled bill: every unsettled stay and every open other charge of the guest.
    Money total;
    // Summed from stays and others, not from the lines: with a stay of 300 and a charge of 40 in a
    // room without an unsettled stay, the lines give 300 but the bill is 340.
    for (const bill_data::Stay &stay : bill.stays)
        total += stay.due;
    for (const settlement::OtherCharges &charges : bill.others)
        total += charges.telephone + charges.dining + charges.sundry;
    // The UPDATE below demands this same deposit. If 100 was read and another PC has made it 150
    // since, no row matches and the write-off fails with kBillChanged.
    const Money deposit = bill.guest.deposit;
    // With a total of 340 and a deposit of 100, the note records 240 as the amount left unpaid.
    const QString reason = stay_history::kRunAwayNote + settlement::plainAmount(total - deposit);
    const cash_journal::Party party = partyOf(guest, name, bill.lines);

    const QDateTime at = f_getdate();
    FailureLog log(t);
    {
        Operation op(log);
        // What was asked about still stands: the same stays and charges, the same deposit.
        Posting asked;
        // Guest and lines are all that linesUnchanged reads, so the rest of the Posting keeps its
        // defaults.
        asked.guest = guest;
        asked.lines = bill.lines;
        linesUnchanged(op, asked);
        // Paid: what he paid at interim settlements before, and the deposit kept.
        op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 离开处理服务员 = ?, 离开时间 = ?, 离开 = 1, "
                                          "实付款 = round(COALESCE(实付款, 0) + 预付款, 2), 黑名单 = 1, 理由 = ? "
                                          "WHERE 客人编号 = ? AND 姓名 = ? AND 离开 = 0 AND 预付款 = ?"),
                           {text(session::current().login_name), at, reason, guest, name, QVariant::fromValue(deposit)},
                           kGuestFailed, kBillChanged);
        // With the account held, no room came into it on another PC since the read.
        const auto inHouse = op.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 客房客人入住表 WHERE 客人编号 = ?"), {guest},
                                          kReadBillFailed);
        // If the count could not be read, the failure text was given to selectOne above; this adds
        // one just for rooms actually found.
        if (inHouse && inHouse->integer(QStringLiteral("n")) > 0)
            op.fail(kBillChanged);
        // Takes the guest and no room, unlike settleRoomCharges, because open charges may belong
        // to a room without a line.
        settlement::settleOpenCharges(op, guest, at);
        settlement::closeDeposit(op, party, deposit, at, true);
        // The deposit is the money really kept, so the stays are settled with shares of it and not
        // with their prices as in post. shares[i] belongs to stays[i].
        const QList<Money> shares = deposit.split(int(bill.stays.size()));
        for (qsizetype i = 0; i < bill.stays.size(); ++i)
            settlement::settleStay(op, guest, bill.stays[i].historyId, shares[i], at, stay_history::kRunAwayNote);
        settlement::registerRunAway(op, party, total, deposit, at);
        if (!op.commit(kCommitFailed))
            return failedOf(log);
    }
    Outcome outcome = outcomeOf(Outcome::Kind::Settled, kNoteTitle,
                                QStringLiteral("结账操作成功，实结款%1元已记账！").arg(settlement::plainAmount(deposit)));
    // The amount reported is the deposit kept, not the total owed.
    outcome.amount = deposit;
    return outcome;
}

// Covers all guests, oldest history number first. Stays flagged as a room change or a new-price
// extension are left out.
QList<UnsettledStay> readUnsettledStays(Transaction &t)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT 房间名称, 客人编号, 姓名, 退房时间, 应付价格 FROM 客房客人入住历史表 "
                                                    "WHERE 已结账 = 0 AND czflag <> ? AND czflag <> ? "
                                                    "ORDER BY 历史编号"),
                                     {stay_history::kRoomChange, stay_history::kNewPriceExtension});
    QList<UnsettledStay> stays;
    for (const Row &row : rows)
        stays << UnsettledStay{row.text(QStringLiteral("房间名称")), row.text(QStringLiteral("客人编号")),
                               row.text(QStringLiteral("姓名")), row.dateTime(QStringLiteral("退房时间")),
                               row.money(QStringLiteral("应付价格"))};
    // Ends the reading transaction; the values have been copied into stays before.
    t.rollback();
    return stays;
}

// A guest found in u_bzb is replaced by the guest that the row's zbh names. If K2 has a row with
// zbh K1, the pick is K1 with K1's name, and K1 again as the third value. With several rows the
// lowest u_id counts.
Pick pickOf(Transaction &t, const QString &guest, const QString &name)
{
    const auto group = t.selectOne(QStringLiteral("SELECT zbh FROM u_bzb WHERE krbh = ? ORDER BY u_id"), {guest});
    if (!group) {
        t.rollback();
        // Without a group the guest stands for himself, and the third value stays null.
        return {guest, text::trimSpaces(name), QString()};
    }
    const QString head = group->text(QStringLiteral("zbh"));
    const auto headRow = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {head});
    t.rollback();
    // A head without a row in 客人信息表 is still returned by number, with an empty name.
    return {head, headRow ? headRow->text(QStringLiteral("姓名")) : QString(), head};
}

} // namespace interim
