#include "frontdesk/room_change/hourly_to_daily.h"

#include "hotel/room_prices.h"
#include "platform/clock.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace hourly_to_daily {

namespace {

using Kind = Outcome::Kind;

// The price a day of `room` for the request; none when refused or failed (the operation has
// failed, `refusal` set when refused).
std::optional<Money> dayPrice(Operation &op, const Request &r, bool contract, const QString &room, const QDate &day,
                             QString *refusal)
{
    const auto row = op.selectOne(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {room}, kPriceReadFailed);
    if (op.failed())
        return std::nullopt;
    const QString roomType = row ? text::trimSpaces(row->text(QStringLiteral("规格名称"))) : QString();
    Transaction &t = op.transaction();
    if (contract) {
        const room_prices::ContractPrice agreed =
            room_prices::guestContractPrice(t, r.guest, roomType, room_prices::Pricing::ByDay, day);
        if (!agreed.price) {
            if (t.sqlcode >= 0)  // a failed read is a failure, not a refusal
                *refusal = agreed.refusal;
            op.fail(agreed.refusal);
            return std::nullopt;
        }
        return agreed.price;
    }
    const std::optional<Money> price = room_prices::standardPrice(t, roomType, text::trimSpaces(r.newType));
    if (t.sqlcode < 0) {
        op.failWithDatabaseText(kPriceReadFailed);
        return std::nullopt;
    }
    return price.value_or(Money());
}

} // namespace

QString stayGoneText(const QString &room)
{
    return QStringLiteral("该客人已不在%1房!").arg(room);
}

Outcome convert(const Request &r)
{
    const QString guest = text::trimSpaces(r.guest);
    if (guest.isEmpty())
        return {Kind::NoGuest, {}, {}};

    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kFailedTitle, &reporter);
    const auto failed = [&] { return Outcome{Kind::Failed, kFailedTitle, op.failureText()}; };
    const QDate day = r.day.isValid() ? r.day : f_getdate().date();

    // The stay type as stored now, not as the window showed it: another PC may have changed it.
    const auto account = op.selectOne(QStringLiteral("SELECT 客人类型 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}, kGuestReadFailed);
    if (op.failed())
        return failed();
    const bool contract =
        account && text::trimSpaces(account->text(QStringLiteral("客人类型"))) == room_prices::kContractStayType;
    // A guest priced by the day needs a stay type to price his rooms by; none would price them at 0.
    if (!contract && text::trimSpaces(r.newType).isEmpty())
        return {Kind::Refused, kNoTypeTitle, kNoType};
    if (!contract
        && !op.execute(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ? WHERE 客人编号 = ? AND 离开 = 0"),
                       {text::trimSpaces(r.newType), guest}, kGuestWriteFailed))
        return failed();
    if (!op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 记价方式 = '1' WHERE 客人编号 = ?"), {guest}, kStayWriteFailed))
        return failed();
    for (const QString &listed : r.rooms) {
        const QString room = text::trimSpaces(listed);
        QString refusal;
        const std::optional<Money> price = dayPrice(op, r, contract, room, day, &refusal);
        if (!price) {
            if (!refusal.isEmpty())
                return {Kind::Refused, room_prices::kContractTitle, refusal};
            return failed();
        }
        if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预定价格 = ?, 预住天数 = 1 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                {QVariant::fromValue(*price), guest, room}, kStayWriteFailed, stayGoneText(room)))
            return failed();
    }
    if (!op.commit())
        return failed();
    return {Kind::Converted, kConvertedTitle, kConvertedText};
}

} // namespace hourly_to_daily
