#include "frontdesk/extend_stay/extension.h"

#include "frontdesk/extend_stay/extension_checks.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "hotel/deposit_top_up.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

// 客人续住: every statement runs and one message lists the failures.
namespace extend_stay {

namespace {

using Kind = Outcome::Kind;
using namespace checks;

Outcome failed(const Operation &op)
{
    return {Kind::Failed, kExtendFailedTitle, kExtendFailed + op.failureText()};
}

// The last failure the log holds is the stay update that changed no row.
bool stayUnchanged(const FailureLog &log)
{
    return !log.failures().isEmpty() && log.failures().last().label == kStayChanged
        && log.failures().last().databaseText.isEmpty();
}

// The dates `days` more planned days (hours) take beyond a stay checked in at `checkIn` for
// `planned`: by the day the days after the planned ones; by the hour every date from the check-in
// to the new end.
std::pair<QDate, QDate> addedDates(const QDateTime &checkIn, int planned, int days, bool byDay)
{
    if (byDay) {
        const QDate first = checkIn.date().addDays(planned);
        return {first, first.addDays(days - 1)};
    }
    return {checkIn.date(), checkIn.addSecs(3600 * qint64(planned + days)).date()};
}

} // namespace

std::optional<Outcome> refusal(const Extension &e)
{
    return requestRefusal(e.days, {e.charge, e.deposit}, e.deposit, e.remark);
}

Outcome extend(const Extension &e)
{
    if (const auto refused = refusal(e))
        return *refused;

    FailureLog log(db::sqlca());
    Operation op(log);
    const QDateTime at = f_getdate();
    const StayAddress address(e.stay);
    const std::optional<Row> stay = op.selectOne(
        QStringLiteral("SELECT 入住时间, 预住天数, 预定价格, 记价方式 FROM 客房客人入住表 WHERE ") + StayAddress::kWhere,
        address.binds(), kStayReadFailed);
    if (op.failed())
        return failed(op);
    if (!stay)
        return {Kind::StayChanged, kStayChangedTitle, kStayChanged};

    const int planned = int(stay->integer(QStringLiteral("预住天数")));
    const Money booked = stay->money(QStringLiteral("预定价格"));
    const std::optional<Money> unit = unitPrice(booked, planned);
    if (!unit)
        return {Kind::Refused, kRefusalTitle, kNoPlannedDays};
    if (!mayChangePrice() && e.charge != chargeFor(e.days, *unit))
        return {Kind::Refused, kRefusalTitle, kNoPriceRight};

    const QDateTime checkIn = stay->dateTime(QStringLiteral("入住时间"));
    const bool byDay = text::trimSpaces(stay->text(QStringLiteral("记价方式"))) == QLatin1String("1");
    const auto [first, last] = addedDates(checkIn.isValid() ? checkIn : at, planned, e.days, byDay);
    if (const auto refused = reservationRefusal(op.transaction(), address.room, first, last, kExtendFailedTitle, kExtendFailed))
        return *refused;

    // Only the stay as read is lengthened: one that another PC lengthened, restarted or repriced
    // since leaves no row to change, and the days are not added twice.
    QVariantList binds{e.days, QVariant::fromValue(e.charge), text::trimSpaces(e.remark)};
    binds << address.binds();
    const QString sameStay = unchangedSince(planned, booked, checkIn, binds);
    if (!op.executeChanging(QStringLiteral("UPDATE 客房客人入住表 SET 预住天数 = 预住天数 + ?, 预定价格 = round(预定价格 + ?, 2), "
                                           "入住说明 = ? WHERE ")
                                + StayAddress::kWhere + sameStay,
                            binds, kStayWriteFailed, kStayChanged)
        && stayUnchanged(log))
        return {Kind::StayChanged, kStayChangedTitle, kStayChanged};

    deposit_top_up::book(op, {address.guest, e.stay.name, address.room, e.deposit, cash_journal::PaidBy::Cash, at});
    Outcome done{Kind::Extended, {}, {}};
    if (!op.failed()) {
        // The stay changed only as it was read: its days and price are the read ones plus these.
        done.plannedDays = planned + e.days;
        done.booked = booked + e.charge;
    }
    if (!op.commit())
        return failed(op);
    return done;
}

} // namespace extend_stay
