#include "hotel/room_charge.h"

namespace room_charge {

namespace {

// Rounding towards minus infinity, and towards plus infinity, for a positive divisor.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

qint64 ceilDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a > 0) ? q + 1 : q;
}

// Times of day are counted to the second.
int secondOfDay(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 1000;
}

// A time of day as the deadlines compare it: to the millisecond, or to the whole second.
int deadlineTime(const QTime &time, bool exact)
{
    return exact ? time.msecsSinceStartOfDay() : secondOfDay(time) * 1000;
}

Count partHour(const QString &text)
{
    if (text == kHalfHour)
        return Count{1};
    if (text == kWholeHour)
        return Count::whole(1);
    return Count{};  // kNoPartHour and any other text
}

struct DayCount {
    Count count;
    bool halfDay = false;
    bool fullDay = false;
};

// The days of a stay priced by the day. The three deadline tests run one after the other, a
// later one overriding an earlier one (which matters only when M lies before L).
DayCount countDays(const Inputs &in, qint64 days)
{
    const Settings &s = in.settings;
    const auto at = [&in](const QTime &time) { return deadlineTime(time, in.exactTimes); };
    const int now = at(in.now.time());
    const bool early = s.earlyUntil && at(in.stay.checkIn.time()) <= at(*s.earlyUntil);
    // On the check-in date the deadlines count only for an early check-in.
    const bool deadlinesCount = days != 0 || early;
    const Count base = Count::whole(days == 0 ? 1 : days);

    DayCount result{base};
    if (deadlinesCount) {
        if (now > at(s.leaveBy) && now <= at(s.lateUntil)) {
            result.count = Count{base.halves + 1};
            result.halfDay = true;
        }
        if (now > at(s.lateUntil)) {
            result.count = Count{base.halves + 2};
            result.fullDay = true;
        }
    }
    if (days != 0 && early)
        result.count.halves += 2;
    return result;
}

// Amount × count to the cent, half away from zero.
Money times(Money amount, Count count)
{
    return amount.times(count.halves, 2);
}

} // namespace

QString Count::toText() const
{
    const qint64 magnitude = halves < 0 ? -halves : halves;
    QString text = QString::number(magnitude / 2);
    if (magnitude % 2 != 0)
        text += QStringLiteral(".5");
    return halves < 0 ? QStringLiteral("-") + text : text;
}

Result compute(const Inputs &in, Form form)
{
    const Stay &stay = in.stay;
    const bool checkOut = form == Form::CheckOut;
    const bool byDay = stay.pricing == kByDay;

    Result r;
    r.mode = byDay ? Mode::Day : Mode::Hour;
    if (stay.plannedDays >= 1)
        r.unitPrice = stay.price.times(1, stay.plannedDays);
    const Money unit = r.unitPrice.value_or(Money());
    r.days = stay.checkIn.date().daysTo(in.now.date());

    if (byDay) {
        const DayCount day = countDays(in, r.days);
        r.count = day.count;
        r.halfDay = day.halfDay;
        r.fullDay = day.fullDay;
        r.charge = times(unit, r.count);
    } else {
        const qint64 seconds = secondOfDay(in.now.time()) - secondOfDay(stay.checkIn.time());
        if (!checkOut) {
            r.count = Count::whole(24 * r.days + ceilDiv(seconds, 3600));
            r.charge = times(unit, r.count);
            return r;
        }
        const qint64 hours = floorDiv(seconds, 3600);
        const qint64 minutes = floorDiv(seconds - 3600 * hours, 60);
        r.count = Count::whole(24 * r.days + hours);
        const HourlyRule &rule = in.hourly;
        // A null 记价方式 skips the part hour and the scheme check and is priced per hour.
        const bool schemeApplies = stay.pricing.has_value();
        if (schemeApplies) {
            Count part;  // none for a stay ending on the whole hour
            if (minutes != 0 && minutes > rule.fz1)
                part = partHour(rule.xs1);
            else if (minutes != 0 && minutes > rule.fz2)
                part = partHour(rule.xs2);
            if (rule.scheme != kPerHour && rule.scheme != kBaseFee) {
                r.stopped = true;
                r.count = Count{};
                r.notices.append({Notice::Kind::NotAnHourlyRoom, kErrorTitle, kNotAnHourlyRoom});
                return r;
            }
            r.count.halves += part.halves;
        }
        if (schemeApplies && rule.scheme == kBaseFee) {
            const Count beyond{r.count.halves - 2 * rule.jbfxs};
            r.charge = beyond.halves > 0 ? rule.jbf + times(rule.bj, beyond) : rule.jbf;
        } else {
            r.charge = times(unit, r.count);
        }
    }
    if (!checkOut)
        return r;

    if (stay.guestType.contains(kMonthlyGuest)) {
        const QDate from = stay.checkIn.date();
        const QDate to = in.now.date();
        const qint64 months = 12 * (to.year() - from.year()) + (to.month() - from.month()) + 1;
        r.mode = Mode::Month;
        r.count = Count::whole(months);
        r.charge = unit * months;
    }

    if (in.g_gff != 1 && byDay) {
        Money due = in.posted;
        if (due.isZero() && r.days == 0) {
            due = unit;
        } else {
            if (r.halfDay) {
                r.notices.append({Notice::Kind::HalfDayAdded, kNoticeTitle, kHalfDayAdded});
                due += unit.times(1, 2);
            }
            if (r.fullDay) {
                r.notices.append({Notice::Kind::FullDayAdded, kNoticeTitle, kFullDayAdded});
                due += unit;
            }
        }
        r.charge = due;
    }
    return r;
}

} // namespace room_charge
