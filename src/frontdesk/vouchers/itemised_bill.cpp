/*
 * Builds the lines of one room's bill from its stays, charge totals and sundries, and derives the
 * sums from those lines. The order in which build appends is the order of the bill. The sums read
 * nothing but the lines, so a charge counts only once it has a line, and amounts settled midway
 * are entered as negative lines to take them off again.
 */
#include "frontdesk/vouchers/itemised_bill.h"

#include <cmath>

namespace itemised {
namespace {

// numerator / denominator to the nearest integer, halves away from zero; denominator > 0.
qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    const qint64 magnitude = numerator < 0 ? -numerator : numerator;
    // Adding half the denominator before the truncating division rounds halves up, and working on
    // the magnitude mirrors this below zero: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3.
    const qint64 rounded = (2 * magnitude + denominator) / (2 * denominator);
    return numerator < 0 ? -rounded : rounded;
}

Line stayLine(LineKind kind, const Segment &s, const std::optional<Money> &amount)
{
    Line line;
    line.kind = kind;
    line.item = stayItem(s.room);
    line.date = s.checkIn;
    // Worked out from the segment's own due, not from amount, so a typed room fee leaves the unit
    // price unchanged.
    line.unitPrice = unitPriceText(s.due, s.days);
    line.amount = amount;
    line.deposit = s.deposit;
    return line;
}

// A total's line, only for a total that is not 0.
void appendTotal(QList<Line> &lines, LineKind kind, const char *item, Money amount)
{
    if (amount.isZero())
        return;
    Line line;
    line.kind = kind;
    line.item = QString::fromUtf8(item);
    line.amount = amount;
    lines.append(line);
}

} // namespace

Money RoomBill::total() const
{
    Money sum;
    for (const Line &line : lines)
        sum += line.amount.value_or(Money());
    return sum;
}

Money RoomBill::netPayment() const
{
    // Goes below zero when the deposits exceed the charges: a total of 300 with a deposit of 500
    // gives -200.
    Money net = total();
    for (const Line &line : lines)
        net -= line.deposit.value_or(Money());
    return net;
}

RoomBill build(const RoomSources &sources, std::optional<Money> printedRoomFee)
{
    RoomBill bill;
    bill.room = sources.room;
    if (!sources.own.isEmpty()) {
        const Segment &first = sources.own.first();
        bill.arrival = first.checkIn;
        bill.departure = first.checkOut;
        bill.rate = first.due;
    }
    QList<Line> &lines = bill.lines;
    for (const Segment &s : sources.own)
        lines.append(stayLine(LineKind::Stay, s, printedRoomFee ? printedRoomFee : s.due));
    for (const Segment &s : sources.earlier)
        lines.append(stayLine(LineKind::EarlierStay, s, s.due));

    const ChargeTotals &t = sources.totals;
    appendTotal(lines, LineKind::Telephone, "电话费", t.telephone);
    appendTotal(lines, LineKind::Dining, "餐饮费", t.dining);
    appendTotal(lines, LineKind::InterimTelephone, "中途结电话费", -t.interimTelephone);
    appendTotal(lines, LineKind::InterimDining, "中途结餐饮费", -t.interimDining);
    // Unlike the totals, a sundry keeps its line even when its amount is 0.
    for (const SundryLine &s : sources.sundries) {
        Line line;
        line.kind = LineKind::Sundry;
        line.item = s.item;
        line.date = s.when;
        line.unitPrice = s.unitPrice.value_or(Money()).toShortText();
        line.amount = s.amount;
        lines.append(line);
    }
    appendTotal(lines, LineKind::InterimSundry, "中途结杂费", -t.interimSundry);
    return bill;
}

std::optional<Money> printedRoomFee(const QString &typed)
{
    const std::optional<Money> fee = Money::parse(typed);
    // A typed 0 counts as nothing typed, so build falls back to the due of each stay.
    if (!fee || fee->isZero())
        return std::nullopt;
    return fee;
}

QString unitPriceText(const std::optional<Money> &due, const std::optional<double> &days)
{
    if (!due || !days)
        return QString();
    // 实住天数 holds tenths at most: whole tenths keep the division exact.
    const qint64 tenths = std::llround(*days * 10);
    // Tested after rounding, so 0.04 days also ends here and the division below never meets a zero
    // denominator.
    if (tenths == 0)
        return QString();
    // Cents times 10 over tenths times 100 gives whole yuan per day: 268.00 for 1.5 days is 268000
    // / 1500, printed as 179.
    const qint64 numerator = due->cents() * 10;
    const qint64 denominator = tenths * 100;
    // roundedQuotient needs a positive denominator, so for negative days both signs are flipped,
    // which leaves the quotient the same.
    const qint64 yuan = denominator < 0 ? roundedQuotient(-numerator, -denominator) : roundedQuotient(numerator, denominator);
    return QString::number(yuan);
}

QString stayItem(const QString &room)
{
    return room + QStringLiteral("房费");
}

} // namespace itemised
