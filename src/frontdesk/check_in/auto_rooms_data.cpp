/*
 * Picks rooms for a group and puts them into the main guest's basket inside one database
 * operation. choose() drives it: it reads the candidates, settles one unit price, fills a template
 * row with it, passes over rooms reserved during the stay and hands the rest to basket::insertAll.
 * Failures up to the unit price answer Refused; later ones answer RolledBack, which closes the
 * dialog. The helpers run on choose()'s transaction, whose sqlcode tells them a failed read from
 * an empty one.
 */
#include "frontdesk/check_in/auto_rooms_data.h"

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "hotel/booking_overlap.h"
#include "hotel/room_prices.h"
#include "hotel/room_state.h"
#include "platform/clock.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <algorithm>

namespace auto_rooms {

namespace {

Outcome outcome(Outcome::Kind kind, const QString &title, const QString &text, bool fault = false)
{
    Outcome o;
    o.kind = kind;
    o.title = title;
    o.text = text;
    o.fault = fault;
    return o;
}

Outcome refused(const QString &title, const QString &text, bool fault = false)
{
    return outcome(Outcome::Kind::Refused, title, text, fault);
}

// The unit price of the run: the stay type's price column, or for a contract stay the unit's
// agreed price for the pricing mode. None with the refusal to show when there is no such price
// for a contract stay or a read failed; a stay type without a price column prices at 0.
struct UnitPrice {
    std::optional<Money> price;
    Outcome refusal;
};

UnitPrice unitPrice(Transaction &t, const Request &request, const QString &type, const QDate &today)
{
    // A contract stay is settled wholly in this branch, so a missing agreed price never falls
    // through to the standard one. The refusal counts as a fault only when its text starts with
    // the read-failed prefix.
    if (request.stayType.trimmed() == room_prices::kContractStayType) {
        const auto pricing = request.byHour ? room_prices::Pricing::ByHour : room_prices::Pricing::ByDay;
        const room_prices::ContractPrice agreed = room_prices::guestContractPrice(t, request.guest, type, pricing, today);
        if (agreed.price)
            return {agreed.price, {}};
        return {std::nullopt, refused(room_prices::kContractTitle, agreed.refusal,
                                      agreed.refusal.startsWith(room_prices::kContractReadFailed))};
    }
    if (const auto price = room_prices::standardPrice(t, type, request.stayType))
        return {price, {}};
    // standardPrice gives no value both after a failed read and for a stay type without a price
    // column, so sqlcode has to be looked at before falling back to 0. The Money() below is a
    // present value, so choose() goes on with it.
    if (t.sqlcode == -1)
        return {std::nullopt, refused(kErrorTitle, t.failureReason(kPriceUnreadable), true)};
    return {Money(), {}};
}

// Why an insert was refused: the basket's own reason, without its generic heading.
QString insertFailure(const QString &reported)
{
    // A text that does not start with this heading is kept whole, so no reason is lost.
    const QString heading = basket::kAddFailed + QLatin1Char('\n');
    return kSaveFailed + QLatin1Char('\n') + (reported.startsWith(heading) ? reported.mid(heading.size()) : reported);
}

} // namespace

std::optional<QList<Candidate>> readCandidates(Transaction &t, const QString &type)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT r.房间名称 AS room, r.床位数 AS bed FROM 客房信息表 r "
                                                    "WHERE r.当前状态 = ? AND r.规格名称 = ? AND NOT EXISTS "
                                                    "(SELECT 1 FROM 入住临时表 b WHERE b.房间名称 = r.房间名称) "
                                                    "ORDER BY r.房间名称"),
                                     {int(room_state::Vacant), type});
    if (t.sqlcode == -1)
        return std::nullopt;
    QList<Candidate> candidates;
    candidates.reserve(rows.size());
    for (const Row &row : rows)
        candidates.append({row.text(QStringLiteral("room")), int(row.integer(QStringLiteral("bed")))});
    return candidates;
}

Outcome choose(const Request &request)
{
    const int wanted = entry_fields::wholeNumber(request.count);
    if (wanted < 1)
        return refused(kTitle, kNoCount);
    const QString guest = text::trimSpaces(request.guest);
    if (guest.isEmpty())
        return refused(kTitle, kNoGuest);
    const QString type = text::trimSpaces(request.type);

    // One reading of the clock serves both the contract price and the reservation check, so a run
    // across midnight cannot mix two dates.
    const QDateTime now = f_getdate();
    CollectingReporter reporter;  // the dialog shows the outcome
    Operation op(db::sqlca(), kTitle, &reporter);
    Transaction &t = op.transaction();

    const auto candidates = readCandidates(t, type);
    if (!candidates) {
        op.failWithDatabaseText(kCandidatesUnreadable);
        return refused(kErrorTitle, op.failureText(), true);
    }
    if (candidates->size() < wanted)
        return refused(kTitle, kTooFew);
    const UnitPrice unit = unitPrice(t, request, type, now.date());
    if (!unit.price)
        return unit.refusal;

    basket::Entry entry;
    entry.type = type;
    entry.days = room_prices::chargedDays(entry_fields::wholeNumber(request.days));
    // A discount text that discountPercent cannot read is charged at the full 100 percent. With a
    // unit price of 200, 3 charged days and 95 percent, the amount due is 570.
    entry.discount = room_prices::discountPercent(request.discount).value_or(100);
    entry.price = room_prices::quote({.price = *unit.price, .days = entry.days, .percent = entry.discount}).amountDue;
    entry.note = entry_fields::noteOf(request.note);
    entry.pricing = request.byHour ? QStringLiteral("0") : QStringLiteral("1");
    entry.guest = guest;

    const auto rolledBack = [](const QString &title, const QString &text, bool fault) {
        return outcome(Outcome::Kind::RolledBack, title, text, fault);
    };
    // The candidates in turn, those reserved during the stay passed over: their reservations are
    // read for as many at a time as are still wanted.
    QStringList chosen;
    QList<basket::Entry> entries;
    // A batch is never larger than the number still missing, so chosen cannot exceed wanted. With
    // 3 wanted and A to E free but B reserved, the first batch A, B, C yields A and C, the second
    // is D alone, and E is not looked at.
    for (qsizetype next = 0; chosen.size() < wanted && next < candidates->size();) {
        const QList<Candidate> some = candidates->mid(next, wanted - chosen.size());
        next += some.size();
        QStringList rooms;
        for (const Candidate &candidate : some)
            rooms << candidate.room;
        const auto reserved = booking_overlap::reservedAmongForBasketRow(t, rooms, now.date(), entry.days,
                                                                         booking_overlap::Departure::Counted);
        if (!reserved) {
            op.failWithDatabaseText(kReservationsUnreadable);
            return rolledBack(kErrorTitle, op.failureText(), true);
        }
        for (const Candidate &candidate : some) {
            if (reserved->contains(candidate.room.trimmed()))
                continue;
            entry.room = candidate.room;
            entry.beds = std::max(candidate.beds, 1);
            entries << entry;
            chosen << candidate.room;
        }
    }
    // The candidates were read without a hold, so insertAll checks them again; a room put into a
    // basket in the meantime is refused here.
    if (!basket::insertAll(op, entries))
        return rolledBack(kTitle, insertFailure(op.failureText()), false);
    // The earlier count still included reserved rooms, so the shortage can show only now. The
    // rooms found are already inserted, hence the operation has to be failed, not just left.
    if (chosen.size() < wanted) {
        op.fail(kTooFew);
        return rolledBack(kTitle, kTooFew, false);
    }
    if (!op.commit(kSaveFailed))
        return rolledBack(kTitle, op.failureText(), true);
    Outcome done = outcome(Outcome::Kind::Chosen, kTitle, kChosen);
    done.rooms = chosen;
    return done;
}

} // namespace auto_rooms
