#include "frontdesk/extend_stay/extend_form.h"

#include "frontdesk/extend_stay/extension_figures.h"
#include "platform/text.h"

namespace extend_form {

namespace {

using extend_stay::amountOf;
using extend_stay::amountText;

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString trimmed(const QString &text)
{
    return text::trimSpaces(text);
}

// A money field's amount, or the message naming its label.
std::optional<Money> amountIn(const Edition &e, const QString &text, const char *label, Request &stop)
{
    if (const std::optional<Money> amount = amountOf(text))
        return amount;
    stop.title = e.badFieldTitle;
    stop.text = e.badAmount.arg(trimmed(e.caption(QLatin1String(label))));
    return std::nullopt;
}

} // namespace

Access access(Mode mode, bool priceRight, bool onDuty)
{
    Access a;
    a.deposit = onDuty;
    if (mode == Mode::SamePrice) {
        a.charge = priceRight;
    } else {
        a.fee = priceRight;
        a.newPrice = priceRight;
    }
    return a;
}

GuestPanel guestPanel(const QString &number, const extend_stay::GuestAccount &account)
{
    GuestPanel p;
    p.number = number;
    p.name = trimmed(account.name);
    p.nativePlace = trimmed(account.nativePlace);
    p.ethnicGroup = trimmed(account.ethnicGroup);
    p.guestType = trimmed(account.guestType);
    p.idType = trimmed(account.idType);
    p.idNumber = trimmed(account.idNumber);
    p.companions = QString::number(account.companions);
    p.registered = account.registered.isValid() ? account.registered.toString(kTimeFormat) : QString();
    p.payment = extend_stay::paymentText(account.payment);
    p.deposit = amountText(account.deposit);
    p.signBill = account.payment == 2;
    if (p.signBill) {
        p.signUnit = trimmed(account.signUnit);
        p.signer = trimmed(account.signer);
    }
    return p;
}

RoomPanel roomPanel(const extend_stay::StayLine &line, const std::optional<extend_stay::RoomPlace> &place,
                    const QDate &today, bool marked)
{
    RoomPanel p;
    p.room = trimmed(line.room);
    if (place) {
        p.type = trimmed(place->type);
        p.floor = trimmed(place->floor);
    }
    p.plannedDays = QString::number(line.plannedDays);
    p.booked = amountText(line.booked);
    p.stayed = extend_stay::daysStayed(line.checkIn, today);
    p.daysStayed = QString::number(p.stayed);
    p.discount = QString::number(line.discount);
    p.checkIn = line.checkIn.isValid() ? line.checkIn.toString(kTimeFormat) : QString();
    p.beds = QString::number(line.bedsUsed);
    p.remark = trimmed(line.note);
    if (marked && remarkCharacters(p.remark + extend_edition::kNewPriceMark) <= kRemarkCharacters)
        p.remark += extend_edition::kNewPriceMark;
    p.unitPrice = extend_stay::unitPrice(line.booked, line.plannedDays);
    return p;
}

qsizetype remarkCharacters(const QString &remark)
{
    return remark.toUcs4().size();
}

QString cutRemark(const QString &remark)
{
    qsizetype end = 0;
    for (int kept = 0; kept < kRemarkCharacters && end < remark.size(); ++kept) {
        const bool pair =
            remark.at(end).isHighSurrogate() && end + 1 < remark.size() && remark.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return remark.left(end);
}

Money charge(const QString &days, const std::optional<Money> &price)
{
    if (!price)
        return Money();
    return extend_stay::chargeFor(extend_stay::daysOf(days), *price);
}

Request request(const Edition &e, const std::optional<Shown> &shown, const Typed &typed)
{
    Request r;
    if (!shown || trimmed(shown->guest).isEmpty() || trimmed(shown->name).isEmpty()
        || trimmed(shown->line.room).isEmpty()) {
        r.title = e.chooseFirstTitle;
        r.text = e.chooseFirst;
        return r;
    }
    const int days = extend_stay::daysOf(typed.days);
    const extend_stay::StayRef stay{shown->line.id, shown->guest, shown->name, trimmed(shown->line.room)};
    std::optional<extend_stay::Outcome> refused;
    Money charged;
    std::optional<Money> deposit;
    if (e.mode == Mode::SamePrice) {
        const std::optional<Money> typedCharge = amountIn(e, typed.charge, "st_25", r);
        if (!typedCharge)
            return r;
        deposit = amountIn(e, typed.deposit, "st_50", r);
        if (!deposit)
            return r;
        extend_stay::Extension x;
        x.stay = stay;
        x.days = days;
        x.charge = *typedCharge;
        x.deposit = *deposit;
        x.remark = trimmed(typed.remark);
        charged = x.charge;
        refused = extend_stay::refusal(x);
        if (!refused)
            r.samePrice = x;
    } else {
        // em_2 only shows days × new price: the extension computes it again.
        deposit = amountIn(e, typed.deposit, "st_50", r);
        if (!deposit)
            return r;
        std::optional<Money> fee;
        if (typed.fee) {
            fee = amountIn(e, *typed.fee, "st_31", r);
            if (!fee)
                return r;
        }
        const std::optional<Money> newPrice = amountIn(e, typed.newPrice, "st_33", r);
        if (!newPrice)
            return r;
        extend_stay::NewPriceExtension x;
        x.stay = stay;
        x.days = days;
        x.newPrice = *newPrice;
        x.feeSoFar = fee;
        x.deposit = *deposit;
        x.remark = trimmed(typed.remark);
        x.oldPriceText = amountText(shown->unitPrice);
        x.newPriceText = amountText(*newPrice);
        x.historyKeepsBookedPrice = e.historyKeepsBookedPrice;
        charged = extend_stay::newBookedTotal(x);
        refused = extend_stay::refusal(x);
        if (!refused)
            r.newPrice = x;
    }
    if (refused) {
        r.title = refused->title;
        r.text = refused->text;
        return r;
    }
    r.confirmation = {stay.room, days, charged, trimmed(shown->guest), trimmed(shown->name), *deposit};
    return r;
}

QString samePriceReport(const Edition &e, const Shown &shown, const extend_stay::Extension &done,
                        const extend_stay::Outcome &committed)
{
    extend_edition::SamePriceReport r;
    r.room = trimmed(shown.line.room);
    r.days = done.days;
    r.totalDays = committed.plannedDays;
    r.daysStayed = QString::number(shown.stayed);
    r.booked = committed.booked;
    r.guest = trimmed(shown.guest);
    r.name = trimmed(shown.name);
    r.deposit = done.deposit;
    return extend_edition::reportText(e, r);
}

QString newPriceReport(const Shown &shown, const extend_stay::NewPriceExtension &done,
                       const extend_stay::Outcome &committed)
{
    extend_edition::NewPriceReport r;
    r.room = trimmed(shown.line.room);
    r.days = committed.plannedDays;
    r.daysStayed = QString::number(committed.daysCharged);
    r.fee = committed.feePosted;
    r.newPrice = done.newPrice;
    r.guest = trimmed(shown.guest);
    r.name = trimmed(shown.name);
    r.deposit = done.deposit;
    return extend_edition::reportText(r);
}

} // namespace extend_form
