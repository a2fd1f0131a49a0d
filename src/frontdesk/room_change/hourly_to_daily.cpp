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
// failed, `refusal` set when refused, with its title).
std::optional<Money> dayPrice(Operation &op, const Request &r, bool contract, const QString &room, const QDate &day,
                              Outcome *refusal)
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
                *refusal = {Kind::Refused, room_prices::kContractTitle, agreed.refusal};
            op.fail(agreed.refusal);
            return std::nullopt;
        }
        return agreed.price;
    }
    const QString stayType = text::trimSpaces(r.newType);
    const std::optional<Money> price = room_prices::standardPrice(t, roomType, stayType);
    if (t.sqlcode < 0) {
        op.failWithDatabaseText(kPriceReadFailed);
        return std::nullopt;
    }
    if (!price) {
        // Booked at 0 the stay would cost nothing.
        *refusal = {Kind::Refused, kNoPriceTitle, noPriceText(text::trimSpaces(room), stayType)};
        op.fail(refusal->text);
        return std::nullopt;
    }
    return price;
}

} // namespace

QString noPriceText(const QString &room, const QString &stayType)
{
    return QStringLiteral("房间%1没有%2的房价，请先设好房价!").arg(room, stayType);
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
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 记价方式 = '1' WHERE 客人编号 = ?"), {guest},
                            kStayWriteFailed, kNoStayLeft))
        return failed();
    // The rows as they are now that they are held, not as the window listed them.
    const QList<Row> stays = op.select(
        QStringLiteral("SELECT DISTINCT 房间名称 FROM 客房客人入住表 WHERE 客人编号 = ? ORDER BY 房间名称"), {guest}, kStayReadFailed);
    if (op.failed())
        return failed();
    QStringList rooms;
    for (const Row &stay : stays) {
        const QString room = stay.text(QStringLiteral("房间名称"));  // as stored, to find the row again
        rooms << room.trimmed();
        Outcome refusal;
        const std::optional<Money> price = dayPrice(op, r, contract, room, day, &refusal);
        if (!price)
            return refusal.kind == Kind::Refused ? refusal : failed();
        // 记价方式 again: a row another PC added since step 2 becomes daily with its price.
        if (!op.execute(QStringLiteral("UPDATE 客房客人入住表 SET 记价方式 = '1', 预定价格 = ?, 预住天数 = 1 "
                                       "WHERE 客人编号 = ? AND 房间名称 = ?"),
                        {QVariant::fromValue(*price), guest, room}, kStayWriteFailed))
            return failed();
    }
    if (!op.commit())
        return failed();
    return {Kind::Converted, kConvertedTitle, kConvertedText, rooms};
}

} // namespace hourly_to_daily
