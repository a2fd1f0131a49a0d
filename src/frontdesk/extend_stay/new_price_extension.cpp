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
        QStringLiteral("SELECT 房间名称, 床位使用数, 入住时间, 预住天数, 客人编号, 姓名, 折扣, 预定价格, 入住处理服务员, 入住说明, "
                       "预付款, 记价方式 FROM 客房客人入住表 WHERE ")
            + StayAddress::kWhere,
        address.binds(), kStayReadFailed);
    if (op.failed())
        return std::nullopt;
    if (!row) {
        op.fail(kStayGone);
        return std::nullopt;
    }
    stay_history::StayCopy stay;
    stay.room = row->text(QStringLiteral("房间名称"));
    stay.bedsUsed = int(row->integer(QStringLiteral("床位使用数")));
    stay.checkIn = row->dateTime(QStringLiteral("入住时间"));
    stay.plannedDays = int(row->integer(QStringLiteral("预住天数")));
    stay.guest = row->text(QStringLiteral("客人编号"));
    stay.name = row->text(QStringLiteral("姓名"));
    stay.discount = int(row->integer(QStringLiteral("折扣")));
    stay.bookedPrice = row->money(QStringLiteral("预定价格"));
    stay.checkInClerk = row->text(QStringLiteral("入住处理服务员"));
    stay.checkInNote = row->text(QStringLiteral("入住说明"));
    stay.deposit = row->money(QStringLiteral("预付款"));
    stay.pricing = row->text(QStringLiteral("记价方式"));
    return stay;
}

bool byTheDay(const stay_history::StayCopy &stay)
{
    return text::trimSpaces(stay.pricing) == room_charge::kByDay;
}

// Without the room-price right the request must carry the stay's own figures: its unit price
// as the new price and the fee it has run up by `now` as the segment's fee.
std::optional<Outcome> priceRefusal(Transaction &t, const NewPriceExtension &e, const stay_history::StayCopy &stay,
                                    Money unit, const QDateTime &now)
{
    if (mayChangePrice())
        return std::nullopt;
    if (e.newPrice != unit)
        return Outcome{Kind::Refused, kRefusalTitle, kNoPriceRight};
    // By the day the stay as read tells the fee; by the hour the room charge does.
    std::optional<Money> fee;
    if (byTheDay(stay))
        fee = feeSoFarByDay(unit, daysStayed(stay.checkIn, now.date()));
    else if (const std::optional<FeeSoFar> runUp = feeSoFar(t, stay.guest, stay.room, now))
        fee = runUp->fee;
    if (!fee)
        return Outcome{Kind::Refused, kRefusalTitle, room_charge::kNotAnHourlyRoom};
    if (e.feeSoFar != *fee)
        return Outcome{Kind::Refused, kRefusalTitle, kNoPriceRight};
    return std::nullopt;
}

} // namespace

Money newBookedTotal(const NewPriceExtension &e)
{
    return chargeFor(e.days, e.newPrice);
}

std::optional<Outcome> refusal(const NewPriceExtension &e)
{
    return requestRefusal(e.days, {e.newPrice, e.feeSoFar, e.deposit}, e.deposit, e.remark);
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
    if (const auto refused = priceRefusal(op.transaction(), e, *stay, *unit, at))
        return *refused;

    const QDate today = at.date();
    const QDate last = byTheDay(*stay) ? today.addDays(e.days - 1) : at.addSecs(3600 * qint64(e.days)).date();
    if (const auto refused = reservationRefusal(op.transaction(), address.room, today, last))
        return *refused;

    stay_segments::Segment segment;
    segment.stay = *stay;
    segment.roomType = readRoomPlace(op.transaction(), address.room).value_or(RoomPlace{}).type;
    segment.end = at;  // the new price begins where the old one ends
    segment.daysCharged = e.daysStayed;
    segment.fee = e.feeSoFar;
    segment.kind = stay_history::kNewPriceExtension;
    segment.changeNote = QStringLiteral("原房价:") + e.oldPriceText + QStringLiteral("新房价:") + e.newPriceText;
    segment.postingNote = room_fee_postings::kNewPriceNote;
    if (!stay_segments::close(op, segment, tavrinel().g_gff))
        return failed();

    // The stay starts again only as it was read: a second PC that restarted or lengthened it
    // meanwhile leaves no row to change here, and this segment is not closed twice.
    const QString sameStart = stay->checkIn.isValid() ? QStringLiteral(" AND 入住时间 = ?") : QStringLiteral(" AND 入住时间 IS NULL");
    QVariantList binds{at, e.days, QVariant::fromValue(newBookedTotal(e)), text::trimSpaces(e.remark)};
    binds << address.binds() << stay->plannedDays;
    if (stay->checkIn.isValid())
        binds << stay->checkIn;
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 入住时间 = ?, 预住天数 = ?, 预定价格 = ?, 入住说明 = ? WHERE ")
                                + StayAddress::kWhere + QStringLiteral(" AND 预住天数 = ?") + sameStart,
                            binds, kStayWriteFailed, kStayChanged)) {
        if (op.failureText() == kStayChanged)
            return {Kind::StayChanged, kStayChangedTitle, kStayChanged};
        return failed();
    }

    if (!deposit_top_up::book(op, {address.guest, e.stay.name, address.room, e.deposit, cash_journal::PaidBy::Cash, at}))
        return failed();
    if (!op.commit())
        return failed();
    return {Kind::Extended, {}, {}};
}

} // namespace extend_stay
