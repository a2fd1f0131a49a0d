/*
 * Answers the checks that both extensions share with either no value, meaning go on, or a finished
 * Outcome that the caller returns as it stands. requestRefusal needs only the request and the
 * session, so it can run before the stay is read; reservationRefusal needs dates worked out from
 * the stored stay. StayAddress and unchangedSince supply two halves of one WHERE clause, whose
 * placeholders are filled by position.
 */
#include "frontdesk/extend_stay/extension_checks.h"

#include "frontdesk/extend_stay/extension_figures.h"
#include "hotel/booking_overlap.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "platform/transaction.h"
#include "platform/text.h"

namespace extend_stay::checks {

namespace {

Outcome refused(const QString &text)
{
    return {Outcome::Kind::Refused, kRefusalTitle, text};
}

} // namespace

const QString StayAddress::kWhere = QStringLiteral("序号 = ? AND 客人编号 = ? AND 房间名称 = ?");

StayAddress::StayAddress(const StayRef &ref)
    : id(ref.id), guest(text::trimSpaces(ref.guest)), room(text::trimSpaces(ref.room))
{
}

QString unchangedSince(int plannedDays, Money booked, const QDateTime &checkIn, QVariantList &binds)
{
    // Callers have already bound their SET values and the address, so these go last, in the order
    // of the question marks below.
    binds << plannedDays << QVariant::fromValue(booked);
    QString condition = QStringLiteral(" AND 预住天数 = ? AND round(coalesce(预定价格, 0), 2) = round(?, 2)");
    // In SQL an equality with NULL never holds, so a stay without a check-in time needs IS NULL
    // and takes no third bind.
    if (!checkIn.isValid())
        return condition + QStringLiteral(" AND 入住时间 IS NULL");
    binds << checkIn;
    return condition + QStringLiteral(" AND 入住时间 = ?");
}

std::optional<Outcome> requestRefusal(const QList<Money> &amounts, Money deposit, const QString &remark)
{
    for (const Money amount : amounts) {
        if (amount.isNegative())
            return refused(kNegativeAmount);
    }
    // Counts code points: a character outside the basic plane is one here but two in
    // QString::size().
    if (text::trimSpaces(remark).toUcs4().size() > kRemarkCharacters)
        return refused(kRemarkTooLong);
    // Deposits go to this PC's shift: the window offers the field only to the operator on duty,
    // and the money is refused here for anyone else.
    if (deposit > Money() && !session::onDuty())
        return refused(deposit_top_up::kNotOnDuty);
    return std::nullopt;
}

bool mayChangePrice()
{
    return session::current().g_xgfj == 1;
}

std::optional<Outcome> reservationRefusal(Transaction &t, const QString &room, const QDate &first, const QDate &last,
                                          const QString &failTitle, const QString &failText)
{
    const booking_overlap::Overlap overlap = booking_overlap::reservedDuring(t, room, first, last);
    if (overlap == booking_overlap::Overlap::None)
        return std::nullopt;
    // Unread reservations are a failure, not a reservation: the operator is told why.
    if (overlap == booking_overlap::Overlap::Unknown)
        return Outcome{Outcome::Kind::Failed, failTitle, failText + t.failureReason(kReservationsUnreadable)};
    return Outcome{Outcome::Kind::Refused, booking_overlap::kReservedTitle, booking_overlap::kReserved};
}

} // namespace extend_stay::checks
