/*
 * Turns a guest's check-in basket into stays within one database operation and words the message
 * shown after the commit. Each basket entry yields a stay to write and a room line for the result,
 * and both carry the same share of the deposit. The steps share the operation `op`: a step that
 * fails leaves its text there, and the function returns that text as an Outcome before reaching
 * the commit. A CheckedIn is handed out only once the commit has succeeded, and summary() builds
 * its text from that alone, without reading the database again.
 */
#include "frontdesk/check_in/check_in_data.h"

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/stays_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace check_in {

namespace {

// Leaves `room` and `checkedIn` unset. The basket is kept unless the caller passes true for
// `emptyBasket`.
Outcome message(Outcome::Kind kind, const QString &title, const QString &text, bool emptyBasket = false)
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.title = title;
    outcome.text = text;
    outcome.emptyBasket = emptyBasket;
    return outcome;
}

// The outcome of a room the guest could not be put into (the operation has failed).
Outcome notPlaced(stays::Placement placement, const QString &text)
{
    // A room taken by someone else is refused like the first two cases but keeps the basket, so
    // the other rooms chosen are not lost. Placed and Failed share the general failure below.
    switch (placement) {
    case stays::Placement::BedsExceeded:
        return message(Outcome::Kind::Refused, stays::kBedsTitle, text, true);
    case stays::Placement::SameRoomAgain:
        return message(Outcome::Kind::Refused, stays::kSameRoomTitle, text, true);
    case stays::Placement::RoomTaken:
        return message(Outcome::Kind::Refused, stays::kRoomTakenTitle, text);
    case stays::Placement::Placed:
    case stays::Placement::Failed:
        break;
    }
    return message(Outcome::Kind::Failed, kWriteFailedTitle, text);
}

} // namespace

QStringList CheckedIn::roomNames() const
{
    QStringList names;
    for (const CheckedInRoom &room : rooms)
        names << room.room;
    return names;
}

Outcome completeCheckIn(const Request &request)
{
    // The trimmed number is used from here on, for the basket, the stays, the account and the
    // journal. A number of blanks alone counts as none and returns the default outcome, NoGuest.
    const QString guest = request.guest.trimmed();
    if (guest.isEmpty())
        return {};
    const bool english = request.language == Language::English;
    // Tested before the operation is opened, so a negative deposit touches no table. A deposit of
    // 0 passes.
    if (request.deposit.isNegative())
        return message(Outcome::Kind::Failed, kWriteFailedTitle, QStringLiteral("押金不能为负数!"));

    // This one value goes into the stays, the result and the booked deposit, so their times cannot
    // differ by the seconds the operation takes.
    const QDateTime at = f_getdate();
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kWriteFailedTitle, &reporter);
    // Reads the failure text at the moment of the call, so the failure must already be recorded in
    // `op`.
    const auto failed = [&] { return message(Outcome::Kind::Failed, kWriteFailedTitle, op.failureText()); };

    // The check-in's lines alone: a reservation basket open for the guest keeps its rooms.
    const auto basket = basket::read(op.transaction(), guest, basket::Admission::CheckIn);
    if (!basket) {
        op.failWithDatabaseText(kBasketReadFailed);
        return failed();
    }
    if (basket->entries.isEmpty())
        return english ? message(Outcome::Kind::EmptyBasket, kNoRoomTitleEnglish, kNoRoomEnglish)
                       : message(Outcome::Kind::EmptyBasket, kNoRoomTitle, kNoRoom);

    const QString name = basket->guestName;

    QList<Money> prices;
    for (const basket::Entry &entry : basket->entries)
        prices << entry.price;
    // Shares are matched to basket entries by position, so the prices must stay in the basket's
    // order.
    const QList<Money> shares = stays::depositShares(request.deposit, prices);

    CheckedIn done;
    done.guest = guest;
    done.name = name;
    done.shownName = request.shownName.trimmed();
    done.shownDeposit = text::trimSpaces(request.shownDeposit);
    done.at = at;
    done.deposit = request.deposit;
    QList<stays::NewStay> newStays;
    // Index i means the same room in the basket, the shares, `newStays` and `done.rooms`. Skipping
    // or sorting entries here would break the lookup by `placing.at` below.
    for (qsizetype i = 0; i < basket->entries.size(); ++i) {
        const basket::Entry &entry = basket->entries[i];
        stays::NewStay stay;
        stay.room = entry.room;
        stay.guest = guest;
        stay.guestName = name;
        stay.beds = entry.beds;
        stay.days = entry.days;
        stay.discount = entry.discount;
        stay.price = entry.price;
        stay.pricing = entry.pricing;
        stay.note = entry.note;
        stay.deposit = shares[i];
        stay.confidential = request.confidential;
        stay.checkIn = at;
        newStays << stay;
        done.rooms.append({entry.room, entry.days, entry.pricing, entry.beds, entry.price, shares[i]});
    }
    const stays::Placing placing = stays::placeStays(op, newStays);
    if (placing.placement != stays::Placement::Placed) {
        Outcome refused = notPlaced(placing.placement, op.failureText());
        // value() gives an empty room name for a position outside the basket, where operator[]
        // would not be allowed.
        refused.room = basket->entries.value(placing.at).room;
        return refused;
    }

    // The account's balance after the deposit is the one the check-in leaves.
    const auto balance = stays::creditGuest(op, guest, request.deposit);
    if (!balance)
        return failed();
    // Cash enters the shift of the operator on duty at this terminal only.
    const cash_journal::FailTexts texts;
    // With nobody on duty, a cash deposit of 200 stops here, while a deposit of 0 or one by card
    // goes on.
    if (request.deposit > Money() && request.paidBy == cash_journal::PaidBy::Cash && !session::onDuty()) {
        // The reason must be recorded in `op` first, because failed() takes its text from there.
        op.fail(texts.shift + QLatin1Char('\n') + kCashNotOnDuty);
        return failed();
    }
    const cash_journal::Party party{guest, name, done.roomNames()};
    if (!cash_journal::bookDeposit(op, {party, request.deposit, request.paidBy, at}, texts))
        return failed();
    // Uses the same admission as the read above, and runs before the commit, so a failed commit
    // does not cost the guest his basket rows.
    if (!basket::removeAll(op, guest, basket::Admission::CheckIn))
        return failed();
    done.balance = *balance;
    if (!op.commit())
        return failed();

    Outcome outcome;
    outcome.kind = Outcome::Kind::Done;
    outcome.checkedIn = done;
    return outcome;
}

QString plainAmount(Money amount)
{
    // 80000 cents leave no remainder and give the whole yuan, "800"; 10050 leave 50 and keep the
    // decimals.
    return amount.cents() % 100 == 0 ? QString::number(amount.wholeYuan()) : amount.toPlain();
}

Summary summary(const CheckedIn &checkedIn, Language language, bool anotherOnDuty)
{
    const QString rooms = QString::number(checkedIn.rooms.size());
    const QString &deposit = checkedIn.shownDeposit;
    const QString balance = checkedIn.balance.toShortText();
    const bool operatorOnDuty = !anotherOnDuty;
    Summary result;
    result.asksForVoucher = operatorOnDuty;
    if (language == Language::English) {
        result.title = QStringLiteral("Operate successfully");
        const QString head = QStringLiteral("Account no：%1\nGuest name：%2").arg(checkedIn.guest, checkedIn.shownName);
        // arg() binds to the literal just before it, not to `head`, so a percent sign in the
        // guest's name is not taken for a placeholder.
        result.text = operatorOnDuty ? head
                                           + QStringLiteral("\nPay depoist：%1\n\nTotal amount of advanced payment：%2"
                                                            "\nWhether print cash deposit certificate now?")
                                                 .arg(deposit, balance)
                                     : head + QStringLiteral("\nCheck in") + rooms;
        return result;
    }
    result.title = QStringLiteral("操作成功");
    result.text = QStringLiteral("客人编号：%1\n姓名：%2\n此次订房%3套").arg(checkedIn.guest, checkedIn.shownName, rooms);
    if (operatorOnDuty)
        result.text += QStringLiteral("\n收取押金合计：￥%1元\n退房时根据实住天数计算应实收费用.\n\n此客户现在预付费总额已达：￥%2元"
                                      "\n现在是否打印住宿及押金凭证？")
                           .arg(deposit, balance);
    return result;
}

} // namespace check_in
