/*
 * Works out what a stay costs. The price comes either from the room type's standard price columns
 * or, for the contract stay type, from the agreed prices of the guest's unit, chosen by a yearly
 * month-and-day window. The lookups return no value when there is no price, and the contract ones
 * add a text saying why. The quote then does arithmetic alone on a price, days, beds and discount
 * handed to it, without reading the database.
 */
#include "hotel/room_prices.h"

#include "hotel/settings_rows.h"
#include "platform/clock.h"
#include "platform/transaction.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace room_prices {

namespace {

struct DiscountItem {
    const char *text;
    int percent;
};

// These texts are both what discountItems() lists, in this order, and what discountPercent()
// matches. The array size must equal the number of entries: a spare one would have a null text and
// 0 percent, and an empty text would match it as free of charge.
constexpr std::array<DiscountItem, 21> kDiscounts{{
    {"不打折", 100}, {"95%", 95}, {"90%", 90}, {"85%", 85}, {"80%", 80}, {"75%", 75}, {"70%", 70},
    {"65%", 65},     {"60%", 60}, {"55%", 55}, {"50%", 50}, {"45%", 45}, {"40%", 40}, {"35%", 35},
    {"30%", 30},     {"25%", 25}, {"20%", 20}, {"15%", 15}, {"10%", 10}, {"5%", 5},   {"全免", 0},
}};

// Month and day of an "MM-DD" text as one comparable number (month × 100 + day).
std::optional<int> monthDay(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const int month = match.captured(1).toInt();
    const int day = match.captured(2).toInt();
    if (!QDate(2000, month, day).isValid())  // a leap year, so that 02-29 is a day
        return std::nullopt;
    // 02-29 becomes 229 and 12-31 becomes 1231; a day stays below 100, so the numbers sort as the
    // calendar does.
    return month * 100 + day;
}

} // namespace

std::optional<Money> standardPrice(Transaction &t, const QString &roomType, const QString &stayType)
{
    const QString stay = stayType.trimmed();
    if (stay == kContractStayType)
        return std::nullopt;
    // The stay type's settings row picks its price column of the room type's row, in one read;
    // the columns come from the fixed list of price columns, never from the caller.
    QString price = QStringLiteral("CASE c.编号");
    for (int row = settings_rows::kFirstTypeRow; row <= settings_rows::kLastTypeRow; ++row)
        price += QStringLiteral(" WHEN %1 THEN p.%2").arg(row).arg(settings_rows::priceColumn(row));
    price += QStringLiteral(" END");
    // The LEFT JOIN still returns the settings row when the room type is unknown, with a null
    // price.
    const auto row = t.selectOne(QStringLiteral("SELECT %1 AS price FROM 系统设置表 c LEFT JOIN 客房规格表 p ON p.规格名称 = ? "
                                                "WHERE TRIM(c.字串值200) = ? AND c.编号 >= ? AND c.编号 <= ?")
                                     .arg(price),
                                 {roomType.trimmed(), stay, settings_rows::kFirstTypeRow, settings_rows::kLastTypeRow});
    // A null price gives no value, while a stored 0 is returned as a price of zero. A failed read
    // gives no value too, so the result alone does not tell it from a missing price.
    if (t.sqlcode != 0 || !row || row->isNull(QStringLiteral("price")))
        return std::nullopt;
    return row->money(QStringLiteral("price"));
}

bool pricesStayType(Transaction &t, const QString &stayType)
{
    const QString stay = stayType.trimmed();
    // The contract type counts as priced without a read, whether or not the unit has an agreed
    // price.
    if (stay == kContractStayType)
        return true;
    const auto type = settings_rows::stayType(t, stay);
    return type && !type->priceColumn.isEmpty();
}

QString unpricedStayTypeText(const QString &stayType)
{
    return QStringLiteral("入住类型“%1”没有设定房价，房价按0计；请先在系统选项中设好该类型的房价!").arg(stayType.trimmed());
}

bool windowHolds(const QString &from, const QString &to, const QDate &day)
{
    const auto start = monthDay(from);
    const auto end = monthDay(to);
    if (!start || !end || !day.isValid())
        return false;
    // Both ends belong to the window. From 12-20 to 01-10 is 1220 to 110, so the start is the
    // larger: 5 January (105) is within the end and holds, 1 June (601) meets neither side.
    const int today = day.month() * 100 + day.day();
    if (*start <= *end)
        return *start <= today && today <= *end;
    return today >= *start || today <= *end;  // over the new year
}

ContractPrice contractPrice(Transaction &t, const QString &unit, const QString &roomType, Pricing pricing,
                            const QDate &day)
{
    if (unit.trimmed().isEmpty())
        return {std::nullopt, kNoContractUnit};
    const QList<Row> rows = t.select(
        QStringLiteral("SELECT qsrq, cjrq, bzj, zdj FROM u_xyfjb WHERE xydwmc = ? AND gg = ? ORDER BY u_id"),
        {unit.trimmed(), roomType.trimmed()});
    // A failed read gets its own reason, so it is not taken for a unit without a price.
    if (t.sqlcode < 0)
        return {std::nullopt, t.failureReason(kContractReadFailed)};
    const QDate today = day.isValid() ? day : f_getdate().date();
    const QString column = pricing == Pricing::ByDay ? QStringLiteral("bzj") : QStringLiteral("zdj");
    // The first row by u_id whose window holds the day decides. If its price is zero the search
    // stops there, and a later overlapping row is not tried.
    for (const Row &row : rows) {
        if (!windowHolds(row.text(QStringLiteral("qsrq")), row.text(QStringLiteral("cjrq")), today))
            continue;
        const Money price = row.money(column);  // null reads as zero
        if (price.isZero())
            break;
        return {price, {}};
    }
    return {std::nullopt, kNoContractPrice};
}

ContractPrice guestContractPrice(Transaction &t, const QString &guestNumber, const QString &roomType, Pricing pricing,
                                 const QDate &day)
{
    const auto guest = t.selectOne(QStringLiteral("SELECT 协议单位 FROM 客人信息表 WHERE 客人编号 = ?"),
                                   {guestNumber.trimmed()});
    if (t.sqlcode < 0)
        return {std::nullopt, t.failureReason(kContractReadFailed)};
    // A guest who is not found passes an empty unit, which ends in kNoContractUnit without a
    // second read.
    return contractPrice(t, guest ? guest->text(QStringLiteral("协议单位")) : QString(), roomType, pricing, day);
}

QStringList discountItems()
{
    QStringList items;
    for (const DiscountItem &item : kDiscounts)
        items.append(QString::fromUtf8(item.text));
    return items;
}

std::optional<int> discountPercent(const QString &item)
{
    const QString text = item.trimmed();
    for (const DiscountItem &known : kDiscounts) {
        if (text == QString::fromUtf8(known.text))
            return known.percent;
    }
    // An unknown text gives no value rather than 0, because 0 is the real percent of "全免"; callers
    // must test for a value first.
    return std::nullopt;
}

int chargedDays(int plannedDays)
{
    return std::max(plannedDays, 1);
}

PriceQuote quote(const PriceInputs &inputs)
{
    const int days = chargedDays(inputs.days);
    // When not charged by bed, `inputs.beds` is ignored and the factor is 1. By bed, a count of 0
    // or less makes the amount 0.
    const int beds = inputs.byBed ? std::max(inputs.beds, 0) : 1;
    // For 128.88 over 3 days at 85 percent, 386.64 × 0.85 is 328.644 before its one rounding;
    // rounding each day first would triple that day's error.
    PriceQuote result;
    // Whole factors first, exact in cents; the percent is the only rounding.
    result.amountDue = (inputs.price * days * beds).times(inputs.percent, 100);
    result.prePrice = result.amountDue;
    // The extra bed is charged per day, without discount or bed count, and goes into `prePrice`
    // alone: 328.64 with a 50.00 bed for 3 days gives 478.64, while `amountDue` stays 328.64.
    if (inputs.extraBed)
        result.prePrice += inputs.extraBedFee * days;
    if (inputs.byBed && !inputs.room.trimmed().isEmpty())
        result.note = QStringLiteral("零租房号:%1;床位使用数:%2").arg(inputs.room.trimmed()).arg(beds);
    return result;
}

} // namespace room_prices
