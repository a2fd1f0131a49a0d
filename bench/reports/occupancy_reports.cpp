// The occupancy reports against their floors: the occupancy analysis over the month and the
// occupancy rate (by month and type) over the twelve months before the end, their room-days
// walked here from the stays the floor read; the occupancy revenue (by month and type) over the
// twelve months, and the multi-store summary over the month on three stores each reached at the
// history's own database.
#include "report_families.h"
#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "history_extension.h"
#include "reports/occupancy/occupancy_days.h"
#include "reports/occupancy/occupancy_rate_data.h"
#include "reports/occupancy/room_fee_revenue_data.h"
#include "reports/occupancy/room_occupancy_data.h"
#include "reports/occupancy/store_link.h"
#include "reports/occupancy/store_summary_data.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace report_floor {

namespace {

using bench::out;

// The first line where two lists differ, as a difference of `what` ("what: <line>, bare <line>"),
// or none when they are the same.
QStringList firstDifference(const QString &what, const QStringList &program, const QStringList &bare)
{
    if (program == bare)
        return {};
    qsizetype i = 0;
    while (i < program.size() && i < bare.size() && program.at(i) == bare.at(i))
        ++i;
    return {QStringLiteral("%1 (%2 lines, bare %3): %4, bare %5")
                .arg(what)
                .arg(program.size())
                .arg(bare.size())
                .arg(program.value(i, QStringLiteral("(none)")), bare.value(i, QStringLiteral("(none)")))};
}

// The occupancy reports' stays, bare, in two forms of one statement each over the history rows
// and the stays in house overlapping the span, each with its room's type and, for the analysis,
// whether its guest is of a group (the guests joined on the embedded database and looked up stay
// by stay on PostgreSQL, where a join hashes the whole guest table; the rates read no guest;
// COALESCE keeps the embedded database on the 退房时间 index). "rows": a row a stay, its arrival
// and departure (none for a stay in house). "walks": the stays counted by what their walks visit,
// as the server reckons it from how their days and times of day compare with each other and with
// the span's bounds: the walk's first and last day (days after the span start's), the last day's
// halves (by leavetime and moreleavetime on the departure day of a stay that began on an earlier
// day, else 2), the type and the group. Then the rooms in service by type and the room types.
enum class StaysForm { Rows, Walks };

Reads bareOccupiedStays(Transaction &t, const reports::Span &span, StaysForm form, const occupancy_days::CheckOutTimes &times,
                        occupancy_days::Guests guests)
{
    const bool postgres = t.dialect().backend() == Dialect::Backend::Postgres;
    const bool counted = guests == occupancy_days::Guests::Counted;
    const QString group = !counted ? QString()
                          : postgres ? QStringLiteral(", (SELECT CASE WHEN g.客人类别 = '团体' THEN 1 ELSE 0 END FROM 客人信息表 g "
                                                      "WHERE g.客人编号 = x.客人编号) AS grp")
                                     : QStringLiteral(", CASE WHEN g.客人类别 = '团体' THEN 1 ELSE 0 END AS grp");
    const QString joins = QStringLiteral("%1 LEFT JOIN 客房信息表 r ON r.房间名称 = x.房间名称")
                              .arg(counted && !postgres ? QStringLiteral(" LEFT JOIN 客人信息表 g ON g.客人编号 = x.客人编号") : QString());
    const QString end = Dialect::canonical(span.end);
    const QVariantList binds{end, Dialect::canonical(span.start), end};
    const QString rows = QStringLiteral("SELECT x.入住时间 AS arrived, x.退房时间 AS departed, r.规格名称 AS type%1 FROM 客房客人入住历史表 x%2 "
                                        "WHERE COALESCE(x.入住时间, x.入住时间) < ? AND x.退房时间 > ? UNION ALL "
                                        "SELECT x.入住时间, NULL, r.规格名称%1 FROM 客房客人入住表 x%2 WHERE x.入住时间 < ?")
                             .arg(group, joins);
    Reads stays;
    if (form == StaysForm::Rows) {
        stays = bare(t, rows, binds);
    } else {
        // Days after the span start's, times of day, and the span's bounds with the two settings.
        const auto day = [&](const QString &e) {
            return postgres ? QStringLiteral("(CAST(%1 AS DATE) - CAST(p.s AS DATE))").arg(e)
                            : QStringLiteral("(CAST(julianday(%1) + 0.5 AS INTEGER) - CAST(julianday(p.s) + 0.5 AS INTEGER))").arg(e);
        };
        const auto timeOf = [&](const QString &e) {
            return postgres ? QStringLiteral("CAST(%1 AS TIME)").arg(e) : QStringLiteral("substr(%1, 12, 8)").arg(e);
        };
        const QString bounds = postgres ? QStringLiteral("SELECT CAST(? AS TIMESTAMP) AS s, CAST(? AS TIMESTAMP) AS e, "
                                                         "CAST(? AS TIME) AS lb, CAST(? AS TIME) AS lu")
                                        : QStringLiteral("SELECT ? AS s, ? AS e, ? AS lb, ? AS lu");
        // PostgreSQL's LEAST passes over a null (a stay in house); the embedded database's min() does not.
        const QString walkStart = postgres ? QStringLiteral("GREATEST(x.arrived, p.s)") : QStringLiteral("max(x.arrived, p.s)");
        const QString walkEnd = postgres ? QStringLiteral("LEAST(x.departed, p.e)")
                                         : QStringLiteral("CASE WHEN x.departed IS NULL OR x.departed > p.e THEN p.e ELSE x.departed END");
        const QString grp = counted ? QStringLiteral(", grp") : QString();
        const QString sql = filledIn(
            QStringLiteral("SELECT first_day, last_day, CASE WHEN departed_day = last_day AND arrived_day <> last_day THEN part ELSE 2 END "
                           "AS share, type, COUNT(*) AS n{grp} FROM (SELECT arrived_day, departed_day, first_day, "
                           "{greatest}(first_day, end_day - early) AS last_day, part, type{grp} FROM (SELECT {arrivedDay} AS arrived_day, "
                           "{departedDay} AS departed_day, {firstDay} AS first_day, {endDay} AS end_day, "
                           "CASE WHEN {endTime} < {startTime} THEN 1 ELSE 0 END AS early, "
                           "CASE WHEN {departedTime} <= p.lb THEN 0 WHEN {departedTime} <= p.lu THEN 1 ELSE 2 END AS part, x.type{grp} "
                           "FROM ({stays}) x CROSS JOIN ({bounds}) p) q) z GROUP BY first_day, last_day, share, type{grp}"),
            {{QStringLiteral("grp"), grp},
             {QStringLiteral("greatest"), postgres ? QStringLiteral("GREATEST") : QStringLiteral("max")},
             {QStringLiteral("arrivedDay"), day(QStringLiteral("x.arrived"))},
             {QStringLiteral("departedDay"), day(QStringLiteral("x.departed"))},
             {QStringLiteral("firstDay"), day(walkStart)},
             {QStringLiteral("endDay"), day(walkEnd)},
             {QStringLiteral("endTime"), timeOf(walkEnd)},
             {QStringLiteral("startTime"), timeOf(walkStart)},
             {QStringLiteral("departedTime"), timeOf(QStringLiteral("x.departed"))},
             {QStringLiteral("stays"), rows},
             {QStringLiteral("bounds"), bounds}});
        const QTime leaveBy = times.leaveBy.value_or(QTime(12, 0)), lateUntil = times.lateUntil.value_or(QTime(18, 0));
        stays = bare(t, sql,
                     binds + QVariantList{Dialect::canonical(span.start), end, leaveBy.toString(QStringLiteral("HH:mm:ss")),
                                          lateUntil.toString(QStringLiteral("HH:mm:ss"))});
    }
    const Reads rooms = bare(t, QStringLiteral("SELECT 规格名称, COUNT(*) FROM 客房信息表 WHERE 当前状态 IN (0, 1, 2) GROUP BY 规格名称"), {});
    const Reads types = bare(t, QStringLiteral("SELECT 规格名称 FROM 客房规格表"), {});
    return stays + rooms + types;
}

// The occupied room-days of the stays the bare SQL read, walked here (the halves of each day by
// room type; the whole days of groups and of the others), one line each that is not 0, for the
// span cut to the server's time: "day|type|halves", "group|days", "others|days".
struct Days {
    QMap<QDate, QMap<QString, qint64>> halves;
    qint64 groupDays = 0;
    qint64 otherDays = 0;
};

QStringList linesOf(const Days &days)
{
    QStringList lines;
    for (auto day = days.halves.cbegin(); day != days.halves.cend(); ++day) {
        for (auto type = day->cbegin(); type != day->cend(); ++type) {
            if (type.value() != 0)
                lines << QStringLiteral("%1|%2|%3").arg(day.key().toString(Qt::ISODate), type.key()).arg(type.value());
        }
    }
    return lines << QStringLiteral("group|%1").arg(days.groupDays) << QStringLiteral("others|%1").arg(days.otherDays);
}

// A time of day to the second, as PostgreSQL gives it or as the embedded database's text holds it.
QTime secondOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    const QTime time = value.typeId() == QMetaType::QTime ? value.toTime()
                                                          : QTime::fromString(value.toString().left(8), QStringLiteral("HH:mm:ss"));
    return QTime(time.hour(), time.minute(), time.second());
}

// "rows": each stay walked from its first moment in the cut a day at a time, at that moment's
// time of day, while the moment is not after the stay's end in the cut (at least its first day).
// "walks": each count of walks from its first day to its last, 2 halves a day but the last.
Days walkedDays(const Read &stays, StaysForm form, const reports::Span &cut, const occupancy_days::CheckOutTimes &times)
{
    const QTime leaveBy = times.leaveBy.value_or(QTime(12, 0)), lateUntil = times.lateUntil.value_or(QTime(18, 0));
    Days days;
    for (const QVariantList &row : stays.rows) {
        const QString type = row.at(form == StaysForm::Rows ? 2 : 3).toString();
        const qsizetype groupColumn = form == StaysForm::Rows ? 3 : 5;
        const bool group = row.size() > groupColumn && row.at(groupColumn).toLongLong() == 1;
        qint64 &wholeDays = group ? days.groupDays : days.otherDays;
        if (form == StaysForm::Walks) {
            const QDate first = cut.start.date().addDays(row.at(0).toLongLong()), last = cut.start.date().addDays(row.at(1).toLongLong());
            const qint64 lastDay = row.at(2).toLongLong(), count = row.at(4).toLongLong();
            for (QDate day = first; day <= last; day = day.addDays(1)) {
                const qint64 share = day == last ? lastDay : 2;
                days.halves[day][type] += share * count;
                if (share == 2)
                    wholeDays += count;
            }
            continue;
        }
        const QDateTime at = Dialect::toDateTime(row.at(0)), left = Dialect::toDateTime(row.at(1));
        const QDateTime arrived(at.date(), secondOf(at.time()));
        QDateTime departed;
        qint64 lastDay = 2;
        if (left.isValid()) {
            departed = QDateTime(left.date(), secondOf(left.time()));
            lastDay = left.time() <= leaveBy ? 0 : left.time() <= lateUntil ? 1 : 2;
        }
        const QDateTime until = departed.isValid() ? std::min(cut.end, departed) : cut.end;
        QDateTime moment = std::max(cut.start, arrived);
        do {
            const QDate day = moment.date();
            const qint64 share = departed.isValid() && day == departed.date() && day != arrived.date() ? lastDay : 2;
            days.halves[day][type] += share;
            if (share == 2)
                ++wholeDays;
            moment = moment.addDays(1);
        } while (moment <= until);
    }
    return days;
}

// The same lines of the program's reckoning.
QStringList linesOf(const occupancy_days::Occupancy &occupancy)
{
    Days days;
    for (auto day = occupancy.halves.cbegin(); day != occupancy.halves.cend(); ++day) {
        for (auto type = day->cbegin(); type != day->cend(); ++type)
            days.halves[day.key()][type.key()] = type.value();
    }
    days.groupDays = occupancy.groupDays;
    days.otherDays = occupancy.otherDays;
    return linesOf(days);
}

// halves / 2 of `rooms` over `days`, in hundredths of a percent, half up; 0 without rooms.
qint64 ratePercentCents(qint64 halves, qint64 rooms, qint64 days)
{
    const qint64 of = rooms * days;
    return of == 0 ? 0 : (2 * halves * 5000 + of) / (2 * of);
}

// What the occupancy floor read of the rooms: in service by type.
QHash<QString, qint64> roomsByType(const Reads &reads)
{
    QHash<QString, qint64> rooms;
    for (const QVariantList &row : reads.reads.value(1).rows)
        rooms[row.at(0).toString()] += row.at(1).toLongLong();
    return rooms;
}

QStringList roomTypes(const Reads &reads)
{
    QStringList types;
    for (const QVariantList &row : reads.reads.value(2).rows)
        types << row.at(0).toString();
    types.sort();
    return types;
}

// The stays' room-days walked from the floor's read (in `form`) against those the program
// reckons over the same span; the walked days, for the report's own figures.
Days checkedDays(const Reads &reads, StaysForm form, const reports::Span &span, const occupancy_days::CheckOutTimes &times,
                 occupancy_days::Guests guests, QStringList &differences)
{
    reports::Span cut = span;
    cut.end = std::min(cut.end, f_getdate());
    const Days days = walkedDays(reads.reads.value(0), form, cut, times);
    const auto program = occupancy_days::read(db::sqlca(), span, f_getdate(), occupancy_days::givenSettings(times), guests);
    differences += firstDifference(QStringLiteral("room-days"), program ? linesOf(*program) : QStringList{QStringLiteral("(not read)")},
                                   linesOf(days));
    return days;
}

// The room occupancy analysis, bare: the stays with their guests as above, and the fees and
// stays of the span by room type and by guest category.
Reads bareOccupancyAnalysis(Transaction &t, const reports::Span &span, StaysForm form, const occupancy_days::CheckOutTimes &times)
{
    const QVariantList bounds = spanBinds(span);
    const QStringList grouped{
        QStringLiteral("SELECT gg, SUM(ff) AS f_cyf FROM jd_gffb WHERE rzrq BETWEEN ? AND ? GROUP BY gg"),
        QStringLiteral("SELECT g.客人类别, SUM(f.ff) AS f_cyf FROM jd_gffb f, 客人信息表 g WHERE g.客人编号 = f.krbh "
                       "AND f.rzrq BETWEEN ? AND ? GROUP BY g.客人类别"),
        QStringLiteral("SELECT r.规格名称, COUNT(*) AS f_hcf FROM 客房客人入住历史表 h, 客房信息表 r WHERE r.房间名称 = h.房间名称 "
                       "AND h.退房时间 BETWEEN ? AND ? GROUP BY r.规格名称"),
        QStringLiteral("SELECT g.客人类别, COUNT(*) AS f_hcf FROM 客房客人入住历史表 h, 客人信息表 g WHERE g.客人编号 = h.客人编号 "
                       "AND h.退房时间 BETWEEN ? AND ? GROUP BY g.客人类别"),
    };
    Reads reads = bareOccupiedStays(t, span, form, times, occupancy_days::Guests::Counted);
    for (const QString &sql : grouped) {
        reads = reads + bare(t, sql, bounds);
    }
    for (const QString &sql : {QStringLiteral("SELECT r.规格名称, COUNT(*) AS f_hcf FROM 客房客人入住表 s, 客房信息表 r "
                                              "WHERE r.房间名称 = s.房间名称 GROUP BY r.规格名称"),
                               QStringLiteral("SELECT g.客人类别, COUNT(*) AS f_hcf FROM 客房客人入住表 s, 客人信息表 g "
                                              "WHERE g.客人编号 = s.客人编号 GROUP BY g.客人类别")}) {
        reads = reads + bare(t, sql, {});
    }
    return reads;
}

// The analysis' lines as the floor's reads give them over the span's `dayCount` days: a line of
// each type and of each category, its room-days, rate, stays (closed and open), room fees and
// their average a room-day.
Read analysisLines(const Reads &reads, const Days &days, int dayCount)
{
    const QHash<QString, qint64> rooms = roomsByType(reads);
    qint64 allRooms = 0;
    for (const qint64 n : rooms)
        allRooms += n;
    // The grouped reads after the stays, the rooms and the types: fees by type and by category,
    // closed stays by type and by category, open stays by type and by category.
    const auto byKey = [&](int read) {
        QHash<QString, Money> sums;
        for (const QVariantList &row : reads.reads.value(read).rows)
            sums[row.at(0).toString()] += Money::fromVariant(row.at(1));
        return sums;
    };
    const QHash<QString, Money> typeFees = byKey(3), categoryFees = byKey(4), typeClosed = byKey(5),
                                categoryClosed = byKey(6), typeOpen = byKey(7), categoryOpen = byKey(8);
    Read mapped;
    mapped.names = QStringLiteral("lb zff dhf hcf cyf zf").split(QLatin1Char(' '));
    const auto line = [&](const QString &label, qint64 halves, qint64 roomCount, Money stays, Money fees) {
        const Money average = halves == 0 ? Money() : fees.times(2, halves);
        mapped.rows << QVariantList{label, moneyValue(Money::fromCents(halves * 50)),
                                    moneyValue(Money::fromCents(ratePercentCents(halves, roomCount, dayCount))), moneyValue(stays),
                                    moneyValue(fees), moneyValue(average)};
    };
    for (const QString &type : roomTypes(reads)) {
        qint64 halves = 0;
        for (const QMap<QString, qint64> &day : days.halves)
            halves += day.value(type);
        line(type, halves, rooms.value(type), typeClosed.value(type) + typeOpen.value(type), typeFees.value(type));
    }
    for (const QString &category : {QStringLiteral("团体"), QStringLiteral("散客")}) {
        const qint64 halves = 2 * (category == QStringLiteral("团体") ? days.groupDays : days.otherDays);
        line(category, halves, allRooms, categoryClosed.value(category) + categoryOpen.value(category), categoryFees.value(category));
    }
    return mapped;
}

// The rates by month and type as the floor's reads give them: a month's halves over its rooms
// and its whole length.
Read rateLines(const Reads &reads, const Days &days, const reports::Span &span)
{
    const QHash<QString, qint64> rooms = roomsByType(reads);
    Read mapped;
    mapped.names = QStringLiteral("rq gg rzl").split(QLatin1Char(' '));
    for (QDate month(span.start.date().year(), span.start.date().month(), 1); month <= span.end.date(); month = month.addMonths(1)) {
        for (const QString &type : roomTypes(reads)) {
            qint64 halves = 0;
            for (QDate day = std::max(month, span.start.date()); day <= span.end.date() && day.month() == month.month();
                 day = day.addDays(1))
                halves += days.halves.value(day).value(type);
            mapped.rows << QVariantList{month.toString(QStringLiteral("yyMM")), type,
                                        moneyValue(Money::fromCents(ratePercentCents(halves, rooms.value(type), month.daysInMonth())))};
        }
    }
    return mapped;
}

// The occupancy analysis for a month and the occupancy rate by month over a year split by room
// type, each with its reading of the stays (with their guests for the analysis): the floor's form
// of the stays the fastest on its span; every form's room-days checked against the program's.
void measureOccupancy(const QString &backend, int rounds, const QDateTime &end, const reports::Heading &heading)
{
    using occupancy_days::Guests;
    Transaction &sqlca = db::sqlca();
    const occupancy_days::CheckOutTimes times{kLeaveBy, kLateUntil};
    const occupancy_days::CheckOutSettings settings = occupancy_days::givenSettings(times);
    reports::Span year = yearBefore(end);
    year.end = std::min(year.end, f_getdate());
    reports::Span month = monthBefore(end);
    month.end = std::min(month.end, f_getdate());
    if (!QStringLiteral("occupancy analysis, 1 month").contains(reportFilter())
        && !QStringLiteral("occupancy rate, 1 year by month by type").contains(reportFilter()))
        return;
    const QList<std::pair<QString, StaysForm>> forms{{QStringLiteral("rows"), StaysForm::Rows},
                                                     {QStringLiteral("walks"), StaysForm::Walks}};
    const QList<std::pair<reports::Span, Guests>> checked{{month, Guests::Counted}, {year, Guests::NotCounted}};
    for (const auto &[name, form] : forms) {
        for (const auto &[span, guests] : checked) {
            QStringList differences;
            checkedDays(bareOccupiedStays(sqlca, span, form, times, guests), form, span, times, guests, differences);
            if (bench::saidDifference(backend, QStringLiteral("the occupied stays (%1)").arg(name), differences.join(QStringLiteral("; "))))
                anyFailed() = true;
        }
    }
    const auto fastestOn = [&](const QString &what, const reports::Span &span, Guests guests) {
        QList<bench::FloorForm> timed;
        for (const auto &[name, form] : forms)
            timed << bench::FloorForm{name, [&, form] { return !bareOccupiedStays(sqlca, span, form, times, guests).failed; }};
        const int fastest = bench::fastestForm(backend, what, rounds, [] {}, timed);
        anyFailed() = anyFailed() || fastest < 0;
        return forms.value(std::max(fastest, 0)).second;
    };
    {
        const StaysForm form = fastestOn(QStringLiteral("the occupied stays and their guests, 1 month"), month, Guests::Counted);
        const int dayCount = int(month.start.date().daysTo(month.end.date())) + 1;
        dw::DataStore store(room_occupancy::d_kfhzb5());
        measureReport(backend, rounds, QStringLiteral("occupancy analysis, 1 month"), store,
                      [&] {
                          const auto days = occupancy_days::read(sqlca, month, f_getdate(), settings, Guests::Counted);
                          return days && room_occupancy::build(sqlca, month, dayCount, *days, heading, store);
                      },
                      [&] { return bareOccupancyAnalysis(sqlca, month, form, times); }, bench::Covers::OneMonth,
                      [&](const dw::DataStore &, const Reads &reads) {
                          QStringList differences;
                          const Days days = checkedDays(reads, form, month, times, Guests::Counted, differences);
                          return Checked{differences, analysisLines(reads, days, dayCount)};
                      });
    }
    {
        const StaysForm form = fastestOn(QStringLiteral("the occupied stays, 1 year"), year, Guests::NotCounted);
        dw::DataStore store(occupancy_rate::d_jyfxrzl());
        measureReport(backend, rounds, QStringLiteral("occupancy rate, 1 year by month by type"), store,
                      [&] {
                          const auto days = occupancy_days::read(sqlca, year, f_getdate(), settings, Guests::NotCounted);
                          return days
                                 && occupancy_rate::build(sqlca, year, *days, period_walk::Breakdown::Month, true, store);
                      },
                      [&] { return bareOccupiedStays(sqlca, year, form, times, Guests::NotCounted); }, bench::Covers::Other,
                      [&](const dw::DataStore &, const Reads &reads) {
                          QStringList differences;
                          const Days days = checkedDays(reads, form, year, times, Guests::NotCounted, differences);
                          return Checked{differences, rateLines(reads, days, year)};
                      });
    }
}

// The occupancy revenue, bare: the history rows settled in the span, their charges summed in SQL
// by month and by their room's current type (on the embedded database by month and room first,
// each room's type then looked up once), each sum in ten-thousandths (the four places as they
// are: a sum of them is exact to far below one); and the room types. The lines reckoned from them
// (roomFeeRevenueLines).
Reads bareRoomFeeRevenue(Transaction &t, const reports::Span &span)
{
    const bool sqlite = t.dialect().backend() == Dialect::Backend::Sqlite;
    const QString sums =
        sqlite ? QStringLiteral("SELECT g.m, r.规格名称, CAST(ROUND(SUM(g.s) * 10000) AS INTEGER) FROM (SELECT substr(h.结帐时间, 1, 7) AS m, "
                                "h.房间名称 AS room, SUM(h.应付价格) AS s FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ? "
                                "GROUP BY 1, 2) g LEFT JOIN 客房信息表 r ON r.房间名称 = g.room GROUP BY 1, 2")
               : QStringLiteral("SELECT to_char(m, 'YYYY-MM'), gg, exact FROM (SELECT date_trunc('month', h.结帐时间) AS m, r.规格名称 AS gg, "
                                "CAST(ROUND(SUM(h.应付价格) * 10000) AS BIGINT) AS exact FROM 客房客人入住历史表 h "
                                "LEFT JOIN 客房信息表 r ON r.房间名称 = h.房间名称 WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY 1, 2) s");
    return bareAll(t, {{sums, spanBinds(span)}, {QStringLiteral("SELECT 规格名称 FROM 客房规格表"), {}}});
}

// The occupancy revenue's lines by month and type as the floor's reads give them: the months a
// walk from the span's start meets (a month on at a time while not after its end), each with
// every room type of 客房规格表: the month's takings of the type over the month's full length, to
// the cent half away from zero, under "yyMM".
Read roomFeeRevenueLines(const Reads &reads, const reports::Span &span)
{
    QHash<QString, qint64> takings;  // "yyyy-MM|type"
    for (const QVariantList &row : reads.reads.value(0).rows)
        takings[row.at(0).toString() + QLatin1Char('|') + row.at(1).toString()] += row.at(2).toLongLong();
    Read lines;
    lines.names = QStringLiteral("sy rq gg").split(QLatin1Char(' '));
    QDateTime month = span.start;
    do {
        const QDate first(month.date().year(), month.date().month(), 1);
        for (const QVariantList &type : reads.reads.value(1).rows) {
            const qint64 total = takings.value(first.toString(QStringLiteral("yyyy-MM")) + QLatin1Char('|') + type.at(0).toString());
            lines.rows << QVariantList{moneyValue(Money::fromCents(halfAwayFromZero(total, 100 * first.daysInMonth()))),
                                       first.toString(QStringLiteral("yyMM")), type.at(0)};
        }
        month.setDate(first.addMonths(1));
    } while (month <= span.end);
    return lines;
}

// The chain's stores the multi-store summary reads, kept in the history: each reached at the
// history's own database (the connector the benchmark plugs in).
const QStringList kStores{QStringLiteral("总店"), QStringLiteral("城南店"), QStringLiteral("城北店")};

bool storesKept(const bench::Backend &backend)
{
    const history_extension::Extension extension{
        QStringLiteral("the chain's stores"), QStringLiteral("bench_store_list_history"), kStores, QStringLiteral("jd_mdmc"),
        [](Transaction &t, const QJsonObject &summary) {
            const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM jd_mdmc"));
            return row && row->integer(QStringLiteral("n")) == history_extension::count(summary, "stores");
        },
        [](Transaction &t) -> std::optional<QJsonObject> {
            if (!t.execute(QStringLiteral("DELETE FROM jd_mdmc")))
                return std::nullopt;
            for (qsizetype i = 0; i < kStores.size(); ++i) {
                if (!t.execute(QStringLiteral("INSERT INTO jd_mdmc (bh, mdmc, ip, zd_flag) VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), kStores.at(i),
                                QStringLiteral("store%1").arg(i + 1), i == 0 ? QStringLiteral("总店") : QStringLiteral("分店")}))
                    return std::nullopt;
            }
            return QJsonObject{{QStringLiteral("stores"), double(kStores.size())}};
        }};
    return history_extension::ensureOn(backend, extension).has_value();
}

// The multi-store summary, bare: the store list, then for each store a connection of its own to
// `store` (made for it and dropped after it, as each store is reached apart) and one statement
// reading what its figures are made of, each part tagged: the stays checked in (in house, then in
// the history) and checked out, counted; the room fees of the stays settled in the span that are
// settled (已结账 1), and the three fees of the extras settled in it that are settled (结账 1),
// summed. The benchmark makes the figures of them (storeSummaryLines).
Reads bareStoreSummary(Transaction &t, const ConnectionSpec &store, const reports::Span &span)
{
    Reads all = bare(t, QStringLiteral("SELECT mdmc FROM jd_mdmc"), {});
    // The summed part first: its typed columns type the parts that give none.
    const QString sql = QStringLiteral(
        "SELECT 5 AS part, COUNT(*) AS n, SUM(CASE WHEN 结账 = 1 THEN 电话费 END) AS a, SUM(CASE WHEN 结账 = 1 THEN 餐饮费 END) AS b, "
        "SUM(CASE WHEN 结账 = 1 THEN 杂费 END) AS c FROM 附加费用表 WHERE 结账日期 BETWEEN ? AND ? "
        "UNION ALL SELECT 4, COUNT(*), SUM(CASE WHEN 已结账 = 1 THEN 应付价格 END), NULL, NULL FROM 客房客人入住历史表 "
        "WHERE 结帐时间 BETWEEN ? AND ? "
        "UNION ALL SELECT 3, COUNT(*), NULL, NULL, NULL FROM 客房客人入住历史表 WHERE 退房时间 BETWEEN ? AND ? "
        "UNION ALL SELECT 2, COUNT(*), NULL, NULL, NULL FROM 客房客人入住历史表 WHERE 入住时间 BETWEEN ? AND ? "
        "UNION ALL SELECT 1, COUNT(*), NULL, NULL, NULL FROM 客房客人入住表 WHERE 入住时间 BETWEEN ? AND ?");
    const QVariantList bounds = spanBinds(span);
    const QString connection = QStringLiteral("bench_store");
    for (qsizetype s = 0; !all.failed && s < all.reads.first().rows.size(); ++s) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(store.driver, connection);
            db.setDatabaseName(store.database);
            db.setHostName(store.host);
            if (store.port > 0)
                db.setPort(store.port);
            db.setUserName(store.user);
            db.setPassword(store.password);
            QSqlQuery query(db);
            query.setForwardOnly(true);
            if (store.driver != QLatin1String("QSQLITE"))
                query.setNumericalPrecisionPolicy(QSql::HighPrecision);
            bool read = db.open() && query.prepare(sql);
            for (int i = 0; read && i < 10; ++i)
                query.bindValue(i, bounds.at(i % 2));
            read = read && query.exec();
            all.reads << Read{{}, read ? bench::readAllRows(query) : QList<QVariantList>{}, false};
            all.failed = !read;
        }
        QSqlDatabase::removeDatabase(connection);
    }
    return all;
}

// The multi-store summary's lines as the floor's reads give them: a line a store, its check-ins
// the stays in house and in the history checked in, its check-outs every stay checked out
// (settled or not), its room fees and its telephone, dining and sundry fees the settled sums read;
// a sum of no rows 0.
Read storeSummaryLines(const Reads &reads)
{
    enum Source { inHouseIn = 1, historyIn, historyOut, settledStays, settledExtras };
    Read lines;
    lines.names = QStringLiteral("mdmc kfs tfs kff dhf cyf zf").split(QLatin1Char(' '));
    const QList<QVariantList> &stores = reads.reads.value(0).rows;
    for (qsizetype s = 0; s < stores.size(); ++s) {
        qint64 checkIns = 0, checkOuts = 0;
        Money roomFees, phone, dining, sundry;
        for (const QVariantList &row : reads.reads.value(int(s) + 1).rows) {
            const qint64 source = row.at(0).toLongLong(), count = row.at(1).toLongLong();
            if (source == inHouseIn || source == historyIn) {
                checkIns += count;
            } else if (source == historyOut) {
                checkOuts += count;
            } else if (source == settledStays) {
                roomFees += Money::fromVariant(row.at(2));
            } else if (source == settledExtras) {
                phone += Money::fromVariant(row.at(2));
                dining += Money::fromVariant(row.at(3));
                sundry += Money::fromVariant(row.at(4));
            }
        }
        lines.rows << QVariantList{stores.at(s).at(0), checkIns, checkOuts, moneyValue(roomFees), moneyValue(phone), moneyValue(dining),
                                   moneyValue(sundry)};
    }
    return lines;
}

// The occupancy revenue over the twelve months before the end by month and type, and the
// multi-store summary of the month on the chain's stores, each store the history itself.
void measureOccupancyRevenueAndStores(const bench::Backend &backend, int rounds, const QDateTime &end, const reports::Heading &heading)
{
    Transaction &sqlca = db::sqlca();
    const QString name = backend.name;
    {
        const reports::Span year = yearBefore(end);
        dw::DataStore chart(room_fee_revenue::d_jyfxsy());
        measureReport(name, rounds, QStringLiteral("occupancy revenue, 1 year by month by type"), chart,
                      [&] { return room_fee_revenue::build(sqlca, year, period_walk::Breakdown::Month, true, chart); },
                      [&] { return bareRoomFeeRevenue(sqlca, year); }, bench::Covers::Other,
                      [&](const dw::DataStore &, const Reads &reads) { return Checked{roomFeeRevenueLines(reads, year)}; });
    }
    const QString stores = QStringLiteral("store summary, %1 stores, 1 month").arg(kStores.size());
    if (!stores.contains(reportFilter()) || !storesKept(backend))
        return;
    const reports::Span month = monthBefore(end);
    const ConnectionSpec history = sqlca.connectionSpec();
    store_link::setConnector([history](const QString &) { return std::optional<ConnectionSpec>(history); });
    dw::DataStore store(store_summary::d_mdyycx());
    measureReport(name, rounds, stores, store,
                  [&] {
                      store_summary::build(sqlca, month, store, [](const QString &) { return true; });
                      store_summary::setHeader(store, heading, month);
                      return store.rowCount() == kStores.size();
                  },
                  [&] { return bareStoreSummary(sqlca, history, month); }, bench::Covers::OneMonth,
                  [&](const dw::DataStore &, const Reads &reads) { return Checked{storeSummaryLines(reads)}; });
    store_link::setConnector(nullptr);
}

} // namespace

void measureOccupancyReports(const ReportRun &run)
{
    measureOccupancy(run.backend.name, run.rounds, run.end, run.heading);
    measureOccupancyRevenueAndStores(run.backend, run.rounds, run.end, run.heading);
}

} // namespace report_floor
