#include "frontdesk/charge_entry/charge_entry_data.h"

#include "frontdesk/settlement/settlement_data.h"
#include "hotel/charge_posting.h"
#include "hotel/member_save.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/value_rows.h"

#include <algorithm>

namespace charge_entry {

namespace {

// Text columns get '' rather than NULL for empty text (a null QString binds as NULL).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

Outcome outcomeOf(Outcome::Kind kind, const QString &title, const QString &message,
                  Outcome::Focus focus = Outcome::Focus::None)
{
    Outcome outcome;
    outcome.kind = kind;
    outcome.title = title;
    outcome.text = message;
    outcome.focus = focus;
    return outcome;
}

// The bill's guest fields as the settlement uses them.
struct Party {
    QString guest;
    QString name;
    QString room;
};

Party partyOf(const Bill &bill)
{
    return {text::trimSpaces(bill.guest), text::trimSpaces(bill.guestName), text::trimSpaces(bill.room)};
}

// A refusal found inside the operation (the operation has failed and rolls back): what the
// window shows instead of the failure.
struct Refusal {
    QString title;
    QString text;
};

// The card's refusal of the bill, in charge entry's own words; none when it may pay.
std::optional<Outcome> cardRefusal(Transaction &members, const QString &card, Money total)
{
    switch (stored_value::refusalFor(members, card, total)) {
    case stored_value::Refusal::None: return std::nullopt;
    case stored_value::Refusal::UnknownCard:
        return outcomeOf(Outcome::Kind::Refused, kCardTitle, kUnknownCard, Outcome::Focus::CardNumber);
    case stored_value::Refusal::NotStoredValue:
        return outcomeOf(Outcome::Kind::Refused, kCardTitle, kNotStoredValueCard, Outcome::Focus::CardNumber);
    case stored_value::Refusal::NotEnough:
        return outcomeOf(Outcome::Kind::Refused, kCardTitle, kCardNotEnough, Outcome::Focus::CardNumber);
    case stored_value::Refusal::Unreadable: break;
    }
    return outcomeOf(Outcome::Kind::Failed, kErrorTitle,
                     members.failureReason(stored_value::refusalText(stored_value::Refusal::Unreadable)),
                     Outcome::Focus::CardNumber);
}

// Locks the cash point's number until the operation ends, so that two PCs selling there draw
// one number after the other: its u_syd rows (every point of that number), or every row when
// no point has it (the bill's point has no row).
bool lockNumber(Operation &op, const CashPoint &point)
{
    if (!op.execute(QStringLiteral("UPDATE u_syd SET bh = bh WHERE COALESCE(TRIM(bh), '') = ?"),
                    {text::trimSpaces(point.number)}, kPostingFailed))
        return false;
    if (op.transaction().sqlnrows > 0)
        return true;
    return op.execute(QStringLiteral("UPDATE u_syd SET bh = bh"), {}, kPostingFailed);
}

// The items of the bill, each once, in the order they first appear.
struct ItemTotal {
    qint64 itemId = 0;
    QString name;
};

QList<ItemTotal> itemsOf(const Bill &bill)
{
    QList<ItemTotal> items;
    for (const Line &line : bill.lines) {
        const bool seen = std::any_of(items.cbegin(), items.cend(), [&](const ItemTotal &i) { return i.itemId == line.itemId; });
        if (line.itemId != 0 && !seen)
            items.append({line.itemId, line.item});
    }
    // Always in the same order, so that two bills issuing the same items never wait on each other.
    std::sort(items.begin(), items.end(), [](const ItemTotal &a, const ItemTotal &b) { return a.itemId < b.itemId; });
    return items;
}

bool issuesStock(const Bill &bill)
{
    return !text::trimSpaces(bill.cashPoint.warehouse).isEmpty();
}

// What the settlement reads under the number's lock, in one statement: the greatest number of
// the day, the bill's items when the point issues stock, the guest's check for a room account.
struct Read {
    QString number;
    stock_moves::ItemColumns items;
    std::optional<charge_posting::GuestCheck> guest;
    Row row;
};

// The bill's number drawn under the lock, and what the later steps check, read with it; none when
// the operation failed or was refused.
std::optional<Read> drawNumber(Operation &op, const Bill &bill, const QDate &day, std::optional<Refusal> &refusal)
{
    if (!lockNumber(op, bill.cashPoint))
        return std::nullopt;
    const QString prefix = billNumberPrefix(day, bill.cashPoint.number);
    const GreatestNumber greatest = greatestBillNumberColumn(op.transaction().dialect(), prefix);
    Read read;
    QString columns = greatest.column;
    QVariantList binds = greatest.binds;
    if (issuesStock(bill)) {
        QList<qint64> ids;
        for (const ItemTotal &item : itemsOf(bill))
            ids << item.itemId;
        read.items = stock_moves::itemColumns(ids);
        if (!ids.isEmpty()) {
            columns += QStringLiteral(", ") + read.items.columns;
            binds += read.items.binds;
        }
    }
    if (bill.mode == PaymentMode::RoomAccount) {
        const Party party = partyOf(bill);
        read.guest = charge_posting::guestCheck(op.transaction(), party.guest, party.room, charge_posting::Presence::InHouse);
        columns += QStringLiteral(", ") + read.guest->columns;
        binds += read.guest->binds;
    }
    const std::optional<Row> row = op.selectOne(QStringLiteral("SELECT ") + columns, binds, kPostingFailed);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(kPostingFailed);
        return std::nullopt;
    }
    read.row = *row;
    const std::optional<QString> number = billNumberAfter(prefix, greatestBillNumberAsRead(read.row));
    if (!number) {
        refusal = Refusal{kNoteTitle, kNumbersUsedUp};
        op.fail(kNumbersUsedUp);
        return std::nullopt;
    }
    read.number = *number;
    return read;
}

// The bill's lines in multi-row inserts, in their order.
bool storeLines(Operation &op, const Bill &bill, const QString &number, const QDateTime &at)
{
    const Party party = partyOf(bill);
    const QString mode = paymentCode(bill.mode);
    QList<QVariantList> rows;
    for (const Line &line : bill.lines)
        rows << QVariantList{text(party.guest), text(party.name), text(party.room), text(line.item), text(line.model),
                             line.unitPrice.toSql(), line.amount.toSql(), line.discount, text(line.operatorCode),
                             line.addedAt.isValid() ? line.addedAt : at, number, mode, text(bill.cashPoint.name),
                             line.quantity.toSql(), line.itemId == 0 ? QVariant() : QVariant(line.itemId)};
    return value_rows::insertAll(
        QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl, xfxmid)"), 15, rows,
        [&](const QString &sql, const QVariantList &binds) { return op.execute(sql, binds, kPostingFailed); });
}

// Issues every counted item of the bill from the cash point's warehouse (the items as read with
// the number) in one guarded statement; an item no longer on hand refuses the whole settlement.
bool issueStock(Operation &op, const Bill &bill, const Read &read, std::optional<Refusal> &refusal)
{
    if (!issuesStock(bill))
        return true;
    const QString warehouse = bill.cashPoint.warehouse;
    const QList<ItemTotal> items = itemsOf(bill);
    const QList<stock_moves::StockItem> stock = stock_moves::itemsAsRead(read.items, read.row);
    QList<stock_moves::Take> takes;
    for (const ItemTotal &item : items) {
        const bool counted = std::any_of(stock.cbegin(), stock.cend(), [&](const stock_moves::StockItem &s) {
            return s.id == item.itemId && s.counted;
        });
        if (counted)
            takes.append({item.itemId, bill.quantityOf(item.itemId)});
    }
    qint64 shortItem = 0;
    switch (stock_moves::issueAll(op, warehouse, takes, kPostingFailed, shortItem)) {
    case stock_moves::Issue::Issued: return true;
    case stock_moves::Issue::Failed: return false;
    case stock_moves::Issue::NotEnough: break;
    }
    const auto item = std::find_if(items.cbegin(), items.cend(), [&](const ItemTotal &i) { return i.itemId == shortItem; });
    refusal = Refusal{kStockTitle, kNotEnoughStock + QLatin1Char('\n') + (item != items.cend() ? item->name : QString())};
    return op.fail(refusal->text);
}

// One 杂费详单表 row per line, the bill's total added to the guest's open row for the room.
bool postToRoom(Operation &op, const Bill &bill, const Read &read, const QDateTime &at)
{
    const Party party = partyOf(bill);
    QList<charge_posting::Charge> charges;
    for (const Line &line : bill.lines) {
        charge_posting::Charge charge;
        charge.kind = charge_posting::Kind::Sundry;
        charge.guest = party.guest;
        charge.room = party.room;
        charge.amount = line.amount;
        charge.at = at;
        charge.operatorCode = session::current().login_name;
        charge.guestName = party.name;
        charge.item = line.item;
        charge.unitPrice = line.unitPrice;
        charges << charge;
    }
    if (!read.guest)
        return charge_posting::postBill(op, charges, charge_posting::Presence::InHouse);
    return charge_posting::postBill(op, charges, *read.guest, read.row);
}

} // namespace

Outcome settle(const Bill &bill, Prompts &prompts)
{
    if (bill.lines.isEmpty())
        return outcomeOf(Outcome::Kind::Refused, kNoteTitle, kNoLines);
    const Money total = bill.total();
    const Party party = partyOf(bill);
    Transaction &main = db::sqlca();
    Transaction &members = db::sqlhy();
    const QString card = text::trimSpaces(bill.card);

    // Every check first; nothing is written before the last one.
    if (bill.mode == PaymentMode::RoomAccount && !room_account::hasGuestAndRoom(party.guest, party.room))
        return outcomeOf(Outcome::Kind::Refused, kNoteTitle, kNoGuestOrRoom);
    if (bill.mode == PaymentMode::Card) {
        if (std::optional<Outcome> refusal = cardRefusal(members, card, total))
            return *refusal;
        // The cash point asks the card's password whatever the password switch (xy_yesno) holds.
        if (!prompts.confirmCard(card, kCardNotice, true))
            return outcomeOf(Outcome::Kind::Refused, kCardTitle, stored_value::kPasswordRefused);
    }

    // One operation; the card debit in it, or in one of its own on a member connection apart,
    // committed first: a bill that then cannot be saved gives the card its money back.
    CollectingReporter reporter;
    MemberSave save(main, bill.mode == PaymentMode::Card ? members : main, kErrorTitle, &reporter,
                    MemberSave::Order::MembersFirst);
    Operation &op = save.store();
    Operation &cardOp = save.members();

    const QDateTime at = pcNow();
    std::optional<Refusal> refusal;
    const std::optional<Read> read = drawNumber(op, bill, at.date(), refusal);
    const bool posted = read && storeLines(op, bill, read->number, at) && issueStock(op, bill, *read, refusal)
                        && (bill.mode != PaymentMode::RoomAccount || postToRoom(op, bill, *read, at));
    if (!posted) {
        if (refusal)
            return outcomeOf(Outcome::Kind::Refused, refusal->title, refusal->text);
        return outcomeOf(Outcome::Kind::Failed, kErrorTitle, op.failureText());
    }
    stored_value::Payment payment{card, total, at, QString(), QString(), session::current().login_name, read->number};
    payment.key = stored_value::newKey();
    payment.billStore = session::current().g_mdmc;
    // The head office keeps the debit pending; the bill carries its key, and once both are
    // committed the pending mark is cleared (or, should that not happen, resolved later).
    const bool cardPayment = bill.mode == PaymentMode::Card;
    if (cardPayment
        && (!stored_value::pay(cardOp, payment, settlement::kCardFailed, kCardNotEnough)
            || !stored_value::markBill(op, payment, settlement::kCardFailed)
            || (save.oneConnection() && !stored_value::settle(op, payment.key, settlement::kCardFailed))))
        return outcomeOf(Outcome::Kind::Failed, kErrorTitle, cardOp.failed() ? cardOp.failureText() : op.failureText(),
                         Outcome::Focus::CardNumber);
    // A store commit that failed is asked of the store first: a bill found saved keeps its debit,
    // one given up has it taken back, one that cannot be told yet keeps it pending.
    const bool committed = save.commit(
        kPostingFailed,
        [&payment](Operation &office) { return stored_value::reverse(office, payment, settlement::kCardFailed); },
        stored_value::reversedText(payment, read->number), stored_value::notReversedText(payment, read->number),
        [&main, &payment](QString *why) { return stored_value::billSaved(main, payment, why); },
        stored_value::undecidedText(payment, read->number));
    if (!committed)
        return outcomeOf(Outcome::Kind::Failed, kErrorTitle, reporter.texts().join(QLatin1Char('\n')));
    if (cardPayment && !save.oneConnection())
        stored_value::settled(members, payment.key);

    Outcome outcome = outcomeOf(Outcome::Kind::Settled, kSettledTitle, kPrintQuestion);
    outcome.number = read->number;
    outcome.lines = bill.lines;
    return outcome;
}

} // namespace charge_entry
