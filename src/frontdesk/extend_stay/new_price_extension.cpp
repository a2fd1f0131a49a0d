#include "frontdesk/extend_stay/extend_stay_data.h"
#include "frontdesk/extend_stay/extension.h"
#include "frontdesk/extend_stay/extension_checks.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "hotel/deposit_top_up.h"
#include "hotel/room_charge.h"
#include "hotel/room_fee_postings.h"
#include "hotel/stay_segments.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

// 异价续房: the first failure ends it.
namespace extend_stay {

namespace {

using Kind = Outcome::Kind;
using namespace checks;

// The stay row as stored, or none (the operation has failed: read failed or no such row).
std::optional<stay_history::StayCopy> readStay(Operation &op, const StayAddress &address)
{
    const std::optional<Row> row = op.selectOne(
        QStringLiteral("SELECT ") + stay_history::StayCopy::kColumns + QStringLiteral(" FROM 客房客人入住表 WHERE ")
            + StayAddress::kWhere,
        address.binds(), kStayReadFailed);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(kStayGone);
        return std::nullopt;
    }
    return stay_history::StayCopy::fromRow(*row);
}

bool byTheDay(const stay_history::StayCopy &stay)
{
    return text::trimSpaces(stay.pricing) == room_charge::kByDay;
}

// Without the room-price right the stay goes on at its own unit price (the fee typed is refused
// already by refusal()).
std::optional<Outcome> priceRefusal(const NewPriceExtension &e, Money unit)
{
    if (mayChangePrice() || e.newPrice == unit)
        return std::nullopt;
    return Outcome{Kind::Refused, kRefusalTitle, kNoPriceRight};
}

} // namespace

Money newBookedTotal(const NewPriceExtension &e)
{
    return chargeFor(e.days, e.newPrice);
}

std::optional<Outcome> refusal(const NewPriceExtension &e)
{
    // The days are the stay's planned days from now.
    if (e.days < kMinDays)
        return Outcome{Kind::Refused, kRefusalTitle, kTooFewDays};
    if (const auto refused = requestRefusal({e.newPrice, e.feeSoFar.value_or(Money()), e.deposit}, e.deposit, e.remark))
        return refused;
    if (e.feeSoFar && !mayChangePrice())
        return Outcome{Kind::Refused, kRefusalTitle, kNoPriceRight};
    return std::nullopt;
}

Outcome extendAtNewPrice(const NewPriceExtension &e)
{
    if (const auto refused = refusal(e))
        return *refused;

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kNewPriceFailedTitle, &reporter);
    const auto failed = [&] {
        return Outcome{Kind::Failed, kNewPriceFailedTitle, kNewPriceFailed + QLatin1Char('\n') + op.failureText()};
    };
    const QDateTime at = f_getdate();
    const StayAddress address(e.stay);
    const std::optional<stay_history::StayCopy> stay = readStay(op, address);
    if (!stay)
        return failed();
    const std::optional<Money> unit = unitPrice(stay->bookedPrice, stay->plannedDays);
    if (!unit)
        return {Kind::Refused, kRefusalTitle, kNoPlannedDays};
    if (const auto refused = priceRefusal(e, *unit))
        return *refused;

    // What the segment ran up and counts by now, as the room display computes it: by the day
    // from the stay as read, by the hour from the room charge (which reads the room's rules).
    NoFeeSoFar noFee;
    const qint64 daysSoFar = daysStayed(stay->checkIn, at.date());
    const std::optional<FeeSoFar> runUp = byTheDay(*stay)
                                              ? std::optional<FeeSoFar>(FeeSoFar{feeSoFarByDay(*unit, daysSoFar), double(daysSoFar)})
                                              : feeSoFar(op.transaction(), stay->guest, stay->room, at, &noFee);
    if (!runUp) {
        switch (noFee.cause) {
        case NoFeeSoFar::Cause::NotAnHourlyRoom: return {Kind::Refused, kRefusalTitle, room_charge::kNotAnHourlyRoom};
        case NoFeeSoFar::Cause::NoPlannedDays: return {Kind::Refused, kRefusalTitle, kNoPlannedDays};
        case NoFeeSoFar::Cause::ReadFailed: op.fail(kFeeReadFailed + QLatin1Char('\n') + noFee.databaseText); break;
        case NoFeeSoFar::Cause::NoStay: op.fail(kStayGone); break;
        }
        return failed();
    }

    const QDate today = at.date();
    const QDate last = byTheDay(*stay) ? today.addDays(e.days - 1) : at.addSecs(3600 * qint64(e.days)).date();
    if (const auto refused = reservationRefusal(op.transaction(), address.room, today, last, kNewPriceFailedTitle,
                                                     kNewPriceFailed + QLatin1Char('\n')))
        return *refused;

    const std::optional<Row> room =
        op.selectOne(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {address.room}, kRoomReadFailed);
    if (op.failed())
        return failed();

    stay_segments::Segment segment;
    segment.stay = *stay;
    segment.roomType = room ? text::trimSpaces(room->text(QStringLiteral("规格名称"))) : QString();
    segment.end = at;  // the new price begins where the old one ends
    segment.daysCharged = runUp->days;
    segment.fee = e.feeSoFar.value_or(runUp->fee);
    if (e.historyKeepsBookedPrice)
        segment.bookedPrice = stay->bookedPrice;
    segment.kind = stay_history::kNewPriceExtension;
    segment.changeNote = QStringLiteral("原房价:") + e.oldPriceText + QStringLiteral("新房价:") + e.newPriceText;
    segment.postingNote = room_fee_postings::kNewPriceNote;
    if (!stay_segments::close(op, segment, tavrinel().g_gff))
        return failed();

    // The stay starts again only as it was read: a second PC that restarted, lengthened or
    // repriced it meanwhile leaves no row to change here, and this segment is not closed twice.
    // The deposit goes on the stay in the same statement.
    const bool depositWithStay = e.deposit > Money();
    QVariantList binds{at, e.days, QVariant::fromValue(newBookedTotal(e)), text::trimSpaces(e.remark)};
    if (depositWithStay)
        binds << QVariant::fromValue(e.deposit);
    binds << address.binds();
    const QString sameStay = unchangedSince(stay->plannedDays, stay->bookedPrice, stay->checkIn, binds);
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 入住时间 = ?, 预住天数 = ?, 预定价格 = ?, 入住说明 = ?%1 WHERE ")
                                    .arg(depositWithStay ? QStringLiteral(", 预付款 = round(预付款 + ?, 2)") : QString())
                                + StayAddress::kWhere + sameStay,
                            binds, kStayWriteFailed, kStayChanged)) {
        if (op.failureText() == kStayChanged)
            return {Kind::StayChanged, kStayChangedTitle, kStayChanged};
        return failed();
    }

    if (!deposit_top_up::book(op, {address.guest, e.stay.name, address.room, e.deposit, cash_journal::PaidBy::Cash, at,
                                   deposit_top_up::kNote, deposit_top_up::Account::TopUp, depositWithStay}))
        return failed();
    if (!op.commit())
        return failed();
    Outcome done{Kind::Extended, {}, {}};
    done.plannedDays = e.days;
    done.booked = newBookedTotal(e);
    done.feePosted = segment.fee;
    done.daysCharged = segment.daysCharged;
    return done;
}

} // namespace extend_stay
