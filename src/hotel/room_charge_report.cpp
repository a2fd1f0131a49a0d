/*
 * Gives report windows the fee of one stay, either computed up to now or read back from the
 * history. The overloads for open stays differ only in where the columns come from: they all end
 * in the one taking a Stay, which calls compute. Nothing is kept between calls.
 */
#include "hotel/room_charge_report.h"

#include "hotel/room_charge.h"
#include "hotel/room_charge_settings.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/row.h"
#include "platform/transaction.h"

namespace room_charge {

std::optional<Money> accruedRoomFee(Transaction &t, const QString &guest, const QString &room)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT 预住天数, 预定价格, 入住时间, 记价方式 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
        {guest, room});
    // Zero here means no usable row; an empty result is kept for a row whose price or check-in
    // time is null.
    if (!row || t.sqlcode != 0)
        return Money();
    // No notice list is passed, so unreadable settings fall back to their defaults silently.
    return accruedRoomFee(*row, readSettings(), f_getdate());
}

namespace {

// The fee of a stay's columns as read; none when its 预定价格 or 入住时间 is empty.
std::optional<Money> accruedOf(const QVariant &plannedDays, const QVariant &price, const QVariant &checkIn,
                               const QVariant &pricing, const Settings &settings, const QDateTime &now)
{
    // Tested before the conversion, so that an empty price stays distinct from a fee of zero.
    if (price.isNull() || checkIn.isNull())
        return std::nullopt;

    Stay read;
    read.plannedDays = int(plannedDays.toLongLong());
    read.price = Money::fromVariant(price);
    read.checkIn = Dialect::toDateTime(checkIn);
    // Left unset for a null column; the report form then prices by the hour, as for any value but
    // "1".
    if (!pricing.isNull())
        read.pricing = pricing.toString();
    return accruedRoomFee(read, settings, now);
}

} // namespace

std::optional<Money> accruedRoomFee(const Row &stay, const Settings &settings, const QDateTime &now)
{
    return accruedOf(stay.value(QStringLiteral("预住天数")), stay.value(QStringLiteral("预定价格")),
                     stay.value(QStringLiteral("入住时间")), stay.value(QStringLiteral("记价方式")), settings, now);
}

std::optional<Money> accruedRoomFee(const QVector<QVariant> &values, qsizetype first, const Settings &settings,
                                    const QDateTime &now)
{
    // The four columns must be adjacent and in this order, and first + 3 must be a valid index.
    return accruedOf(values.at(first), values.at(first + 1), values.at(first + 2), values.at(first + 3), settings, now);
}

Money accruedRoomFee(const Stay &stay, const Settings &settings, const QDateTime &now)
{
    Inputs in;
    in.stay = stay;
    in.settings = settings;
    in.now = now;
    // The report form returns before the hourly rules, g_gff and posted fees are used, so their
    // defaults do not matter. Example: 300 for 3 days, priced by the day, checked in two dates
    // ago, now 13:00 with deadlines 12:00 and 18:00 and no early rule: 2.5 days at 100 give 250.
    return compute(in, Form::Report).charge;
}

Money recordedRoomFee(Transaction &t, qint64 historyNumber)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 历史编号 = ?"),
                                 {historyNumber});
    if (!row || t.sqlcode != 0)
        return Money();
    return row->money(QStringLiteral("应付价格"));
}

} // namespace room_charge
