#include "reports/occupancy/occupancy_days.h"

#include "hotel/behaviour.h"
#include "hotel/room_charge_settings.h"
#include "platform/dialect.h"
#include "platform/transaction.h"

#include <QStringList>
#include <QVector>
#include <algorithm>
#include <utility>

namespace occupancy_days {

namespace {

const QString kGroup = QStringLiteral("团体");
const QTime kLeaveByFallback(12, 0);
const QTime kLateUntilFallback(18, 0);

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

// The stays overlapping the span, a row each: arrival and departure (`moment` gives a stored
// moment as the statement reads it; none for a stay in the house), the room's type now and, with
// the guests counted, whether the guest is of a group. Binds: the span end, its start, its end.
// COALESCE keeps the embedded database on the 退房时间 index: of a span near the present few
// stays left after its start, while nearly all arrived before its end.
QString staysSelect(const Dialect &dialect, Guests guests, const std::function<QString(const QString &)> &moment)
{
    const auto select = [&](QChar s, const QString &table, const QString &departed, const QString &where) {
        QString columns = QStringLiteral("SELECT %1 AS arrived, %2 AS departed, r.规格名称 AS type")
                              .arg(moment(QStringLiteral("%1.入住时间").arg(s)), departed);
        QString joins;
        if (guests == Guests::Counted) {
            const auto [group, guestJoin] = groupFlag(dialect, s);
            columns += QStringLiteral(", %1 AS grp").arg(group);
            joins = guestJoin;
        }
        return QStringLiteral("%1 FROM %2 %3%4 LEFT JOIN 客房信息表 r ON r.房间名称 = %3.房间名称 WHERE %5")
            .arg(columns, table, s, joins, where);
    };
    return select(QLatin1Char('h'), QStringLiteral("客房客人入住历史表"), moment(QStringLiteral("h.退房时间")),
                  QStringLiteral("COALESCE(h.入住时间, h.入住时间) < ? AND h.退房时间 > ?"))
           + QStringLiteral(" UNION ALL ")
           + select(QLatin1Char('s'), QStringLiteral("客房客人入住表"), QStringLiteral("NULL"), QStringLiteral("s.入住时间 < ?"));
}

// PostgreSQL walks the stays itself, by how their days and times of day compare with each other
// and with the span's bounds, and counts those alike: the walk's first day (the later of the
// arrival and the span start; days after the span start's) and its last (the earlier of the
// departure and the span end, LEAST passing over a stay in house's none; a day before when its
// time of day is earlier than the walk start's; never before the first), the second of the day
// the guest left when the last day is the departure day of a stay that began on an earlier day
// (else -1), the type and the guest's group. Binds: those of staysSelect, then the span start and
// its end. The embedded database is given each stay instead: it sorts to group, and the sort costs
// it more than handing over every stay.
QString walksSelect(const Dialect &dialect, Guests guests)
{
    const QString stays = staysSelect(dialect, guests, [](const QString &column) { return column; });
    const QString group = guests == Guests::Counted ? QStringLiteral(", grp") : QString();
    return QStringLiteral(
               "SELECT first_day, last_day, CASE WHEN last_day = d AND last_day <> a THEN left_at ELSE -1 END AS departure, type,"
               " COUNT(*) AS n%2"
               " FROM (SELECT a, d, first_day, GREATEST(first_day, w - early) AS last_day, left_at, type%2 FROM ("
               "SELECT CAST(x.arrived AS DATE) - CAST(p.s AS DATE) AS a, CAST(x.departed AS DATE) - CAST(p.s AS DATE) AS d,"
               " CAST(GREATEST(x.arrived, p.s) AS DATE) - CAST(p.s AS DATE) AS first_day,"
               " CAST(LEAST(x.departed, p.e) AS DATE) - CAST(p.s AS DATE) AS w,"
               " CASE WHEN CAST(LEAST(x.departed, p.e) AS TIME) < CAST(GREATEST(x.arrived, p.s) AS TIME) THEN 1 ELSE 0 END AS early,"
               " CAST(FLOOR(EXTRACT(EPOCH FROM CAST(x.departed AS TIME))) AS INTEGER) AS left_at, x.type%2"
               " FROM (%1) x CROSS JOIN (SELECT CAST(? AS TIMESTAMP) AS s, CAST(? AS TIMESTAMP) AS e) p) q) z"
               " GROUP BY first_day, last_day, departure, type%2")
        .arg(stays, group);
}

// The columns of a row of staysSelect and of walksSelect, in order; the group's only where the
// guests are counted.
enum StayColumn { kArrived, kDeparted, kStayType, kStayGroup };
enum WalkColumn { kFirstDay, kLastDay, kLeftAt, kWalkType, kWalks, kWalkGroup };

// A moment as the walk compares it: the day (a julian day number) and the second of the day.
struct Moment {
    qint64 day = 0;
    int second = 0;
};

bool operator<(const Moment &a, const Moment &b)
{
    return a.day != b.day ? a.day < b.day : a.second < b.second;
}

Moment momentOf(const QDate &day, const QTime &time)
{
    return {day.toJulianDay(), time.msecsSinceStartOfDay() / 1000};
}

Moment momentOf(const QDateTime &value)
{
    return momentOf(value.date(), value.time());
}

// A stored moment as the walk compares it (the stored text is read without building a
// date-time: the long reads are most of a run). None for null or what is no moment.
std::optional<Moment> momentOf(const QVariant &value)
{
    const std::optional<std::pair<QDate, QTime>> read = Dialect::toDayAndTime(value);
    if (!read)
        return std::nullopt;
    return momentOf(read->first, read->second);
}

// The stays walked, counted by room type and day of the span: per day the walks that begin on
// it, those that end on it and the halves of their last days; the days in between count 2.
class Tally {
public:
    Tally(const reports::Span &cut, const CheckOutSettings &settings)
        : m_start(momentOf(cut.start)), m_end(momentOf(cut.end)), m_days(std::max<qint64>(m_end.day - m_start.day, 0) + 1),
          m_settings(settings)
    {
    }

    // A stay by its stored moments.
    void addStay(const Moment &arrived, const std::optional<Moment> &departed, const QString &type, bool group)
    {
        const Moment walkStart = std::max(m_start, arrived);
        const Moment walkEnd = departed ? std::min(m_end, *departed) : m_end;
        // The walk keeps its start's time of day: the walk end's date is visited only when its
        // time of day is not earlier; the first date always.
        const qint64 last = std::max(walkEnd.day - (walkEnd.second < walkStart.second ? 1 : 0), walkStart.day);
        const bool departureDay = departed && last == departed->day && last != arrived.day;
        addWalks(walkStart.day - m_start.day, last - m_start.day, departureDay ? departed->second : -1, type, group, 1);
    }

    // `count` walks from the day `first` to the day `last` (days after the span start's); `leftAt`:
    // the second of the day the guest left when the last day is a departure day, its share
    // decided walk by walk, else -1.
    void addWalks(qint64 first, qint64 last, int leftAt, const QString &type, bool group, qint64 count)
    {
        if (leftAt < 0) {
            addShares(first, last, 2, type, group, count);
            return;
        }
        for (qint64 walk = 0; walk < count; ++walk)
            addShares(first, last, departureShare(leftAt), type, group, 1);
    }

    // `count` walks from the day `first` to the day `last`, the last day's share `lastShare`.
    void addShares(qint64 first, qint64 last, qint64 lastShare, const QString &type, bool group, qint64 count)
    {
        // The statement compares the stored text; a text of another form could read as a moment
        // outside the span.
        if (first < 0 || last < first || last >= m_days)
            return;
        QVector<Day> &days = daysOf(type);
        days[first].starts += count;
        Day &end = days[last];
        end.ends += count;
        end.endHalves += lastShare * count;
        (group ? m_groupDays : m_otherDays) += (last - first + (lastShare == 2 ? 1 : 0)) * count;
    }

    Occupancy result() const
    {
        Occupancy out;
        out.groupDays = m_groupDays;
        out.otherDays = m_otherDays;
        const QDate first = QDate::fromJulianDay(m_start.day);
        for (auto type = m_types.cbegin(); type != m_types.cend(); ++type) {
            const QVector<Day> &days = m_byType.at(type.value());
            qint64 walking = 0;
            for (qint64 d = 0; d < m_days; ++d) {
                walking += days.at(d).starts;
                if (walking > 0)
                    out.halves[first.addDays(d)][type.key()] = 2 * (walking - days.at(d).ends) + days.at(d).endHalves;
                walking -= days.at(d).ends;
            }
        }
        return out;
    }

private:
    struct Day {
        qint64 starts = 0;
        qint64 ends = 0;
        qint64 endHalves = 0;
    };

    QVector<Day> &daysOf(const QString &type)
    {
        auto known = m_types.constFind(type);
        if (known == m_types.cend()) {
            known = m_types.insert(type, int(m_byType.size()));
            m_byType.append(QVector<Day>(m_days));
        }
        return m_byType[known.value()];
    }

    // The departure day's halves by the second the guest left: 0 up to leavetime, 1 up to
    // moreleavetime, else 2; both read at each decision, leavetime first.
    qint64 departureShare(int second)
    {
        const std::optional<QTime> leaveBy = m_settings.leaveBy();
        if (!leaveBy)
            m_settings.unreadable(room_charge::kLeaveByUnreadable);
        const std::optional<QTime> lateUntil = m_settings.lateUntil();
        if (!lateUntil)
            m_settings.unreadable(room_charge::kLateUntilUnreadable);
        if (second <= secondOfDay(leaveBy.value_or(kLeaveByFallback)))
            return 0;
        return second <= secondOfDay(lateUntil.value_or(kLateUntilFallback)) ? 1 : 2;
    }

    static int secondOfDay(const QTime &time) { return time.msecsSinceStartOfDay() / 1000; }

    const Moment m_start;
    const Moment m_end;
    const qint64 m_days;
    const CheckOutSettings &m_settings;
    QHash<QString, int> m_types;
    QList<QVector<Day>> m_byType;
    qint64 m_groupDays = 0;
    qint64 m_otherDays = 0;
};

std::optional<QTime> timeSetting(const char *name)
{
    const std::optional<QString> text = behaviour::stored(QString::fromLatin1(name));
    if (!text)
        return std::nullopt;
    return room_charge::settingTime(*text);
}

} // namespace

CheckOutSettings pcSettings(std::function<void(const QString &text)> unreadable)
{
    return {[] { return timeSetting("leavetime"); }, [] { return timeSetting("moreleavetime"); }, std::move(unreadable)};
}

CheckOutSettings givenSettings(const CheckOutTimes &times, QStringList *told)
{
    return {[times] { return times.leaveBy; }, [times] { return times.lateUntil; },
            [told](const QString &text) {
                if (told)
                    told->append(text);
            }};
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
                              const CheckOutSettings &settings, Guests guests)
{
    reports::Span cut = span;
    if (cut.end > serverNow)
        cut.end = serverNow;
    Tally tally(cut, settings);
    const Dialect &dialect = t.dialect();
    const QString start = Dialect::canonical(cut.start);
    const QString end = Dialect::canonical(cut.end);
    const bool counted = guests == Guests::Counted;
    bool read = false;
    if (dialect.backend() == Dialect::Backend::Postgres) {
        read = t.selectEach(walksSelect(dialect, guests), {end, start, end, start, end},
                            [&](const QStringList &, QVector<QVariant> &values) {
                                tally.addWalks(values.at(kFirstDay).toLongLong(), values.at(kLastDay).toLongLong(),
                                               values.at(kLeftAt).toInt(), values.at(kWalkType).toString(),
                                               counted && values.at(kWalkGroup).toLongLong() == 1, values.at(kWalks).toLongLong());
                            });
    } else {
        const auto asText = [&dialect](const QString &column) { return dialect.dateTimeText(column); };
        read = t.selectEach(staysSelect(dialect, guests, asText), {end, start, end}, [&](const QStringList &, QVector<QVariant> &values) {
            const std::optional<Moment> arrived = momentOf(values.at(kArrived));
            const bool history = !values.at(kDeparted).isNull();
            const std::optional<Moment> departed = momentOf(values.at(kDeparted));
            if (arrived && (!history || departed))
                tally.addStay(*arrived, departed, values.at(kStayType).toString(), counted && values.at(kStayGroup).toLongLong() == 1);
        });
    }
    if (!read)
        return std::nullopt;
    return tally.result();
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
