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

// The guest's category of the stay rows `s` as the select's column and the join it needs:
// PostgreSQL looks it up stay by stay (a join has it hash the whole guest table), the embedded
// database joins.
std::pair<QString, QString> guestCategory(const Dialect &dialect, QChar s)
{
    if (dialect.backend() == Dialect::Backend::Postgres)
        return {QStringLiteral("(SELECT g.客人类别 FROM 客人信息表 g WHERE g.客人编号 = %1.客人编号)").arg(s), QString()};
    return {QStringLiteral("g.客人类别"), QStringLiteral(" LEFT JOIN 客人信息表 g ON g.客人编号 = %1.客人编号").arg(s)};
}

// The stays overlapping the span, with the guest's category and the room's type now. COALESCE
// keeps the embedded database on the 退房时间 index: of a span near the present few stays left
// after its start, while nearly all arrived before its end.
QString historySelect(const Dialect &dialect)
{
    const auto [category, guestJoin] = guestCategory(dialect, QLatin1Char('h'));
    return QStringLiteral("SELECT h.入住时间 AS arrived, h.退房时间 AS departed, %1 AS category, r.规格名称 AS type"
                          " FROM 客房客人入住历史表 h%2"
                          " LEFT JOIN 客房信息表 r ON r.房间名称 = h.房间名称"
                          " WHERE COALESCE(h.入住时间, h.入住时间) < ? AND h.退房时间 > ?")
        .arg(category, guestJoin);
}

QString currentSelect(const Dialect &dialect)
{
    const auto [category, guestJoin] = guestCategory(dialect, QLatin1Char('s'));
    return QStringLiteral("SELECT s.入住时间 AS arrived, %1 AS category, r.规格名称 AS type"
                          " FROM 客房客人入住表 s%2"
                          " LEFT JOIN 客房信息表 r ON r.房间名称 = s.房间名称"
                          " WHERE s.入住时间 < ?")
        .arg(category, guestJoin);
}

struct Stay {
    QDateTime arrived;
    QDateTime departed;  // invalid: still in the house
    QString category;
    QString type;
};

class Walk {
public:
    Walk(const reports::Span &span, const CheckOutTimes &times, Occupancy &out) : m_span(span), m_times(times), m_out(out) {}

    void add(const Stay &stay)
    {
        const QDateTime walkStart = std::max(m_span.start, stay.arrived);
        const QDateTime walkEnd = stay.departed.isValid() ? std::min(m_span.end, stay.departed) : m_span.end;
        const QDate first = walkStart.date();
        const QDate last = std::max(first, walkEnd.date());
        for (QDate d = first; d <= last; d = d.addDays(1)) {
            const qint64 share = stay.departed.isValid() ? historyShare(d, stay) : 2;
            m_out.halves[d][stay.type] += share;
            if (share == 2)
                ++(stay.category == kGroup ? m_out.groupDays : m_out.otherDays);
        }
    }

private:
    qint64 historyShare(const QDate &day, const Stay &stay)
    {
        const QDate out = stay.departed.date();
        if (day != out || day == stay.arrived.date())
            return 2;
        const QTime left = stay.departed.time();
        const QTime leaveBy = setting(m_times.leaveBy, QTime(12, 0), room_charge::kLeaveByUnreadable, m_leaveWarned);
        const QTime lateUntil = setting(m_times.lateUntil, QTime(18, 0), room_charge::kLateUntilUnreadable, m_lateWarned);
        if (left <= leaveBy)
            return 0;
        return left <= lateUntil ? 1 : 2;
    }

    QTime setting(const std::optional<QTime> &value, const QTime &fallback, const QString &warning, bool &warned)
    {
        if (value)
            return *value;
        if (!warned) {
            m_out.warnings << warning;
            warned = true;
        }
        return fallback;
    }

    const reports::Span &m_span;
    const CheckOutTimes &m_times;
    Occupancy &m_out;
    bool m_leaveWarned = false;
    bool m_lateWarned = false;
};

bool readStays(Transaction &t, const QString &sql, const QVariantList &binds, bool history, Walk &walk)
{
    return t.selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &values) {
        Stay stay;
        int i = 0;
        stay.arrived = Dialect::toDateTime(values.at(i++));
        if (history)
            stay.departed = Dialect::toDateTime(values.at(i++));
        stay.category = values.at(i++).toString();
        stay.type = values.at(i++).toString();
        if (stay.arrived.isValid() && (!history || stay.departed.isValid()))
            walk.add(stay);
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

qint64 Occupancy::halvesOfType(const QString &type) const
{
    qint64 sum = 0;
    for (const QHash<QString, qint64> &day : halves)
        sum += day.value(type);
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
    if (cut.isEmpty())
        return out;
    Walk walk(cut, times, out);
    const QString start = Dialect::canonical(cut.start);
    const QString end = Dialect::canonical(cut.end);
    if (!readStays(t, historySelect(t.dialect()), {end, start}, true, walk)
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
