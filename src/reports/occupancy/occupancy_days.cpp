#include "reports/occupancy/occupancy_days.h"

#include "hotel/behaviour.h"
#include "hotel/room_charge_settings.h"
#include "platform/dialect.h"
#include "platform/transaction.h"

#include <algorithm>
#include <utility>

namespace occupancy_days {

namespace {

const QString kGroup = QStringLiteral("团体");

// Whether the guest of the stay rows `s` is of category "团体" (1, else 0) as the select's column,
// and the join it needs: PostgreSQL looks the category up stay by stay (a join has it hash the
// whole guest table), the embedded database joins.
std::pair<QString, QString> groupFlag(const Dialect &dialect, QChar s)
{
    const bool lookedUp = dialect.backend() == Dialect::Backend::Postgres;
    const QString category = lookedUp ? QStringLiteral("(SELECT g.客人类别 FROM 客人信息表 g WHERE g.客人编号 = %1.客人编号)").arg(s)
                                      : QStringLiteral("g.客人类别");
    return {QStringLiteral("CASE WHEN %1 = '%2' THEN 1 ELSE 0 END").arg(category, kGroup),
            lookedUp ? QString() : QStringLiteral(" LEFT JOIN 客人信息表 g ON g.客人编号 = %1.客人编号").arg(s)};
}

// The stays overlapping the span, counted by arrival and departure (day and time of day), the
// departure day's share by its time of day (`?` leavetime, `?` moreleavetime as "HH:mm:ss"),
// whether the guest is of a group, and the room's type now. COALESCE keeps the embedded database on the 退房时间
// index: of a span near the present few stays left after its start, while nearly all arrived
// before its end.
QString historySelect(const Dialect &dialect)
{
    const auto [group, guestJoin] = groupFlag(dialect, QLatin1Char('h'));
    const QString leftAt = dialect.timeOfDayText(QStringLiteral("h.退房时间"));
    return QStringLiteral("SELECT %3 AS arrived, %6 AS arrived_at, %4 AS departed, %5 AS departed_at,"
                          " CASE WHEN %5 <= ? THEN 0 WHEN %5 <= ? THEN 1 ELSE 2 END AS part,"
                          " %1 AS grp, r.规格名称 AS type, COUNT(*) AS n"
                          " FROM 客房客人入住历史表 h%2"
                          " LEFT JOIN 客房信息表 r ON r.房间名称 = h.房间名称"
                          " WHERE COALESCE(h.入住时间, h.入住时间) < ? AND h.退房时间 > ? GROUP BY 1, 2, 3, 4, 5, 6, 7")
        .arg(group, guestJoin, dialect.dayOf(QStringLiteral("h.入住时间")), dialect.dayOf(QStringLiteral("h.退房时间")), leftAt,
             dialect.timeOfDayText(QStringLiteral("h.入住时间")));
}

QString currentSelect(const Dialect &dialect)
{
    const auto [group, guestJoin] = groupFlag(dialect, QLatin1Char('s'));
    return QStringLiteral("SELECT %3 AS arrived, %4 AS arrived_at, %1 AS grp, r.规格名称 AS type, COUNT(*) AS n"
                          " FROM 客房客人入住表 s%2"
                          " LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称"
                          " WHERE s.入住时间 < ? GROUP BY 1, 2, 3, 4")
        .arg(group, guestJoin, dialect.dayOf(QStringLiteral("s.入住时间")), dialect.timeOfDayText(QStringLiteral("s.入住时间")));
}

// Stays alike in everything the walk reads, and how many.
struct Stays {
    QDateTime arrived;
    QDateTime departed;    // invalid: still in the house
    qint64 lastDayShare;   // the departure day's halves by its time of day (leavetime, moreleavetime)
    bool group;
    QString type;
    qint64 count;
};

class Walk {
public:
    Walk(const reports::Span &span, const CheckOutTimes &times, Occupancy &out) : m_span(span), m_times(times), m_out(out) {}

    // The walk visits its start's date, then moves on a day at a time at the start's time of
    // day for as long as that moment is not after the walk end.
    void add(const Stays &stays)
    {
        const QDateTime walkEnd = stays.departed.isValid() ? std::min(m_span.end, stays.departed) : m_span.end;
        QDateTime moment = std::max(m_span.start, stays.arrived);
        do {
            const QDate d = moment.date();
            const qint64 share = stays.departed.isValid() ? historyShare(d, stays) : 2;
            m_out.halves[d][stays.type] += share * stays.count;
            if (share == 2)
                (stays.group ? m_out.groupDays : m_out.otherDays) += stays.count;
            moment = moment.addDays(1);
        } while (moment <= walkEnd);
    }

private:
    qint64 historyShare(const QDate &day, const Stays &stays)
    {
        if (day != stays.departed.date() || day == stays.arrived.date())
            return 2;
        // The share was reckoned with 12:00:00 and 18:00:00 for a setting not read: named at
        // each stay's departure-day decision, leavetime's first.
        for (qint64 stay = 0; stay < stays.count; ++stay) {
            if (!m_times.leaveBy)
                m_out.warnings << room_charge::kLeaveByUnreadable;
            if (!m_times.lateUntil)
                m_out.warnings << room_charge::kLateUntilUnreadable;
        }
        return stays.lastDayShare;
    }

    const reports::Span &m_span;
    const CheckOutTimes &m_times;
    Occupancy &m_out;
};

QTime timeOfDay(const QVariant &value)
{
    return QTime::fromString(value.toString().left(8), QStringLiteral("HH:mm:ss"));
}

bool readStays(Transaction &t, const QString &sql, const QVariantList &binds, bool history, Walk &walk)
{
    return t.selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &values) {
        int i = 0;
        Stays stays;
        const QDate arrivedOn = Dialect::toDay(values.at(i++));
        stays.arrived = QDateTime(arrivedOn, timeOfDay(values.at(i++)));
        if (history) {
            const QDate departedOn = Dialect::toDay(values.at(i++));
            stays.departed = QDateTime(departedOn, timeOfDay(values.at(i++)));
        }
        stays.lastDayShare = history ? values.at(i++).toLongLong() : 2;
        stays.group = values.at(i++).toLongLong() == 1;
        stays.type = values.at(i++).toString();
        stays.count = values.at(i++).toLongLong();
        if (stays.arrived.isValid() && (!history || stays.departed.isValid()))
            walk.add(stays);
    });
}

} // namespace

CheckOutTimes readCheckOutTimes()
{
    const auto time = [](const char *name) -> std::optional<QTime> {
        const std::optional<QString> text = behaviour::stored(QString::fromLatin1(name));
        if (!text)
            return std::nullopt;
        return room_charge::settingTime(*text);
    };
    return {time("leavetime"), time("moreleavetime")};
}

qint64 Occupancy::halvesOfType(const QString &type, const QDate &first, const QDate &last) const
{
    qint64 sum = 0;
    for (auto day = halves.lowerBound(first); day != halves.cend() && day.key() <= last; ++day)
        sum += day.value().value(type);
    return sum;
}

qint64 Occupancy::halvesOn(const QDate &day) const
{
    qint64 sum = 0;
    for (const qint64 value : halves.value(day))
        sum += value;
    return sum;
}

qint64 Occupancy::halvesOn(const QDate &day, const QString &type) const
{
    return halves.value(day).value(type);
}

std::optional<Occupancy> read(Transaction &t, const reports::Span &span, const QDateTime &serverNow,
                              const CheckOutTimes &times)
{
    Occupancy out;
    reports::Span cut = span;
    if (cut.end > serverNow)
        cut.end = serverNow;
    Walk walk(cut, times, out);
    const QString start = Dialect::canonical(cut.start);
    const QString end = Dialect::canonical(cut.end);
    const QString leaveBy = times.leaveBy.value_or(QTime(12, 0)).toString(QStringLiteral("HH:mm:ss"));
    const QString lateUntil = times.lateUntil.value_or(QTime(18, 0)).toString(QStringLiteral("HH:mm:ss"));
    if (!readStays(t, historySelect(t.dialect()), {leaveBy, lateUntil, end, start}, true, walk)
        || !readStays(t, currentSelect(t.dialect()), {end}, false, walk))
        return std::nullopt;
    return out;
}

qint64 roundedQuotient(qint64 numerator, qint64 denominator)
{
    if (denominator == 0)
        return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const qint64 whole = (2 * (numerator < 0 ? -numerator : numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -whole : whole;
}

} // namespace occupancy_days
