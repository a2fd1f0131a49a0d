/*
 * Reads the new room's type and beds, prices a day there for the guest's stay type and charges the
 * old room for the days already spent in it. propose looks the room up and hands over to
 * proposeFor, which a caller that holds type and beds can enter directly. Each read is followed by
 * a test of t.sqlcode, because a missing price is proposed as 0 and a failed read must not pass
 * for one.
 */
#include "frontdesk/room_change/price_proposal.h"

#include "frontdesk/room_change/room_change_data.h"
#include "hotel/room_prices.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace room_change {

int daysSoFar(const QDateTime &checkIn, const QDateTime &now)
{
    if (!checkIn.isValid())
        return 0;
    // Dates count, not hours: 23:00 to 01:00 the next day is 1, and a check-in dated after now
    // gives 0, not a negative fee.
    return int(std::max<qint64>(0, checkIn.date().daysTo(now.date())));
}

std::optional<Proposal> propose(Transaction &t, const StayToMove &stay, const QString &newRoom, const QDateTime &now)
{
    const auto room = t.selectOne(QStringLiteral("SELECT 规格名称, 床位数 FROM 客房信息表 WHERE 房间名称 = ?"),
                                  {text::trimSpaces(newRoom)});
    if (t.sqlcode < 0)
        return std::nullopt;
    return proposeFor(t, stay, room ? text::trimSpaces(room->text(QStringLiteral("规格名称"))) : QString(),
                      room ? int(room->integer(QStringLiteral("床位数"))) : 0, now);
}

std::optional<Proposal> proposeFor(Transaction &t, const StayToMove &stay, const QString &roomType, int beds, const QDateTime &now)
{
    Proposal proposal;
    proposal.beds = beds;
    if (stay.stayType == room_prices::kContractStayType) {
        const room_prices::ContractPrice agreed = room_prices::guestContractPrice(t, stay.stay.guest, roomType,
                                                                                  room_prices::Pricing::ByDay, now.date());
        if (t.sqlcode < 0)
            return std::nullopt;
        proposal.dailyPrice = agreed.price.value_or(Money());
    } else {
        const std::optional<Money> standard = room_prices::standardPrice(t, roomType, stay.stayType);
        if (t.sqlcode < 0)
            return std::nullopt;
        proposal.dailyPrice = standard.value_or(Money());
    }
    proposal.at = now;
    proposal.days = 1;
    proposal.price = proposal.priceFor(proposal.days);
    // 300.00 booked for 3 planned days and left after 2 gives 300.00 × 2 ÷ 3 = 200.00.
    proposal.fee = stay.stay.bookedPrice.times(daysSoFar(stay.stay.checkIn, now),
                                               room_prices::chargedDays(stay.stay.plannedDays));
    return proposal;
}

} // namespace room_change
