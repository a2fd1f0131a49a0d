#include "report_floor.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "hotel/behaviour.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace report_floor {

namespace {

// The rows of the floor's reads of the round before, in their order: the next round reads into
// them (bench::readAllRows), as the program's store reads into the room of its last list.
QList<QList<QVariantList>> &spentRows()
{
    static QList<QList<QVariantList>> spent;
    return spent;
}

void spend(Reads &reads)
{
    for (Read &read : reads.reads)
        spentRows() << std::move(read.rows);
    reads = Reads();
}

QList<QVariantList> spentRoom()
{
    return spentRows().isEmpty() ? QList<QVariantList>() : spentRows().takeFirst();
}

using bench::comparable;

// The totals of a report's columns its lines are checked by besides. The bare SQL gives a total
// by naming a column "f_<the report's column>": its values over all the rows of every statement
// are added up.
struct Figures {
    QMap<QString, Money> totals;
};

Figures figuresOf(const Reads &bareReads)
{
    Figures figures;
    for (const Read &read : bareReads.reads) {
        for (qsizetype c = 0; c < read.names.size(); ++c) {
            if (!read.names.at(c).startsWith(QLatin1String("f_")))
                continue;
            Money &total = figures.totals[read.names.at(c).mid(2)];
            for (const QVariantList &row : read.rows)
                total += Money::fromVariant(row.at(c));
        }
    }
    return figures;
}

// The same figures of the report's rows; a column the report does not have is said.
Figures figuresOf(const dw::DataStore &store, const Figures &asked, QStringList &unknown)
{
    Figures figures;
    for (auto it = asked.totals.cbegin(); it != asked.totals.cend(); ++it) {
        if (store.columnNumber(it.key()) == 0) {
            unknown << it.key();
            continue;
        }
        Money &total = figures.totals[it.key()];
        for (int row = 1; row <= store.rowCount(); ++row)
            total += store.itemMoney(row, it.key());
    }
    return figures;
}

// A read's rows as lines of the report: each column under the report's name (less "f_").
bench::FloorLines floorLines(const Read &read)
{
    bench::FloorLines lines{{}, read.rows};
    for (const QString &name : read.names)
        lines.names << (name.startsWith(QLatin1String("f_")) ? name.mid(2) : name);
    return lines;
}

// With HOTEL_BENCH_FAULT=column:<name> in the environment the floor's first line that gives the
// column <name> has a wrong value in it: the judge's tests make a shown column differ with it.
void plantColumnFault(QList<bench::FloorLines> &parts)
{
    for (bench::FloorLines &part : parts) {
        if (bench::plantColumnFault(part.names, part.rows))
            return;
    }
}

// A run that takes longer than this is not repeated: its one time is reported with one of the
// bare SQL, so that a report gone slow still gives its figure in reasonable time.
constexpr qint64 kRepeatBelowMs = 20000;

} // namespace

QList<bench::Measured> &table()
{
    static QList<bench::Measured> rows;
    return rows;
}

QString &reportFilter()
{
    static QString text;
    return text;
}

bool &anyFailed()
{
    static bool failed = false;
    return failed;
}

Reads operator+(Reads a, const Reads &b)
{
    a.reads += b.reads;
    a.failed = a.failed || b.failed;
    return a;
}

Reads bare(Transaction &t, const QString &sql, const QVariantList &binds, bool lines)
{
    QSqlDatabase db = t.database();
    QSqlQuery *query = bench::preparedBare(db, sql);
    if (!query)
        return Reads{{}, true};
    // A server's decimal is read as its text, as the program reads it: turning it into a double
    // is work no floor needs.
    if (t.dialect().backend() != Dialect::Backend::Sqlite)
        query->setNumericalPrecisionPolicy(QSql::HighPrecision);
    for (qsizetype i = 0; i < binds.size(); ++i)
        query->bindValue(int(i), bench::boundAsTheProgram(binds.at(i)));
    if (!query->exec()) {
        query->finish();
        return Reads{{}, true};
    }
    Read read;
    read.lines = lines;
    // The names while the statement is active: a finished one has none.
    const QSqlRecord record = query->record();
    for (int c = 0; c < record.count(); ++c)
        read.names << record.fieldName(c).toLower();
    read.rows = bench::readAllRows(*query, spentRoom());
    return Reads{{read}, false};
}

Reads bareAll(Transaction &t, const QList<Statement> &statements)
{
    Reads all;
    for (const Statement &statement : statements) {
        all = all + bare(t, statement.sql, statement.binds, statement.lines);
        if (all.failed)
            break;
    }
    return all;
}

QVariant moneyValue(Money m)
{
    return QVariant::fromValue(m);
}

qint64 halfAwayFromZero(qint64 n, qint64 d)
{
    const qint64 whole = (2 * (n < 0 ? -n : n) + d) / (2 * d);
    return n < 0 ? -whole : whole;
}

void writeCheckOutTimes()
{
    behaviour::write(QStringLiteral("leavetime"), kLeaveBy.toString(QStringLiteral("hh:mm")));
    behaviour::write(QStringLiteral("moreleavetime"), kLateUntil.toString(QStringLiteral("hh:mm")));
    const bool otherRules = bench::plantedFault() == QLatin1String("rules");
    behaviour::write(QStringLiteral("ifstarttime"), otherRules ? QStringLiteral("1") : QStringLiteral("0"));
    if (otherRules)
        behaviour::write(QStringLiteral("starttime"), QStringLiteral("23:59:59"));
}

std::optional<Money> roomFeeSoFar(const QVariantList &stay, qsizetype first, const QDateTime &now)
{
    const QVariant &plannedDays = stay.at(first), &price = stay.at(first + 1), &checkIn = stay.at(first + 2), &pricing = stay.at(first + 3);
    if (price.isNull() || checkIn.isNull())
        return std::nullopt;
    const qint64 planned = plannedDays.toLongLong();
    const Money unit = planned >= 1 ? Money::fromVariant(price).times(1, planned) : Money();
    const QDateTime from = Dialect::toDateTime(checkIn);
    const qint64 days = from.date().daysTo(now.date());
    const auto second = [](const QTime &time) { return qint64(time.msecsSinceStartOfDay() / 1000); };
    qint64 halves = 0;
    if (!pricing.isNull() && pricing.toString() == kByTheDay) {
        halves = 2 * (days == 0 ? 1 : days);
        if (days != 0 && second(now.time()) > second(kLateUntil))
            halves += 2;
        else if (days != 0 && second(now.time()) > second(kLeaveBy))
            halves += 1;
    } else {
        const qint64 seconds = second(now.time()) - second(from.time());
        const qint64 begun = seconds / 3600 + (seconds % 3600 > 0 ? 1 : 0);
        halves = 2 * (24 * days + begun);
    }
    return unit.times(halves, 2);
}

QStringList sameLines(const dw::DataStore &store, const QList<Read> &lines)
{
    QList<bench::FloorLines> parts;
    for (const Read &read : lines)
        parts << floorLines(read);
    plantColumnFault(parts);
    const QString differs = bench::difference(store, parts);
    return differs.isEmpty() ? QStringList{} : QStringList{QStringLiteral("the lines: ") + differs};
}

Read atEitherTime(const dw::DataStore &shown, const QString &column, const std::function<Read(const QDateTime &)> &reckon,
                  const QDateTime &before)
{
    const Read atStart = reckon(before);
    Read lines = reckon(f_getdate());
    const qsizetype c = lines.names.indexOf(column);
    const dw::Column *type = shown.definition().findColumn(column);
    for (qsizetype row = 0; type && row < std::min<qsizetype>({lines.rows.size(), atStart.rows.size(), shown.rowCount()}); ++row) {
        if (comparable(shown.item(int(row) + 1, column), type->type) == comparable(atStart.rows.at(row).at(c), type->type))
            lines.rows[row] = atStart.rows.at(row);
    }
    return lines;
}

bool sameFigures(const QString &backend, const QString &report, const dw::DataStore &store, const Reads &bareReads,
                 const Check &check)
{
    const Figures fromBare = figuresOf(bareReads);
    QStringList unknown;
    const Figures fromReport = figuresOf(store, fromBare, unknown);
    QStringList differences;
    for (const QString &column : unknown)
        differences << QStringLiteral("the report has no column %1").arg(column);
    for (auto it = fromReport.totals.cbegin(); it != fromReport.totals.cend(); ++it)
        if (it.value() != fromBare.totals.value(it.key()))
            differences << QStringLiteral("%1 %2, bare %3")
                               .arg(it.key(), it.value().toPlain(), fromBare.totals.value(it.key()).toPlain());
    QList<Read> lines;
    for (const Read &read : bareReads.reads) {
        if (read.lines)
            lines << read;
    }
    if (check) {
        const Checked checked = check(store, bareReads);
        lines += checked.lines;
        differences += checked.differences;
    }
    differences += sameLines(store, lines);
    if (!bench::saidDifference(backend, report, differences.join(QStringLiteral("; "))))
        return true;
    anyFailed() = true;
    return false;
}

QVariantList spanBinds(const reports::Span &span)
{
    return {Dialect::canonical(span.start), Dialect::canonical(span.end)};
}

reports::Span monthBefore(const QDateTime &end)
{
    const QDate first(end.date().addMonths(-1).year(), end.date().addMonths(-1).month(), 1);
    return {QDateTime(first, QTime(0, 0)), QDateTime(first.addMonths(1).addDays(-1), QTime(23, 59))};
}

reports::Span yearBefore(const QDateTime &end)
{
    const reports::Span last = monthBefore(end);
    return {QDateTime(last.start.date().addMonths(-11), QTime(0, 0)), last.end};
}

reports::Span dayBefore(const QDateTime &end)
{
    const QDate day = end.date().addDays(-1);
    return {QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59))};
}

void measureReport(const QString &backend, int rounds, const QString &report, dw::DataStore &store,
                   const std::function<bool()> &build, const std::function<Reads()> &bareWork,
                   bench::Covers covers, const Check &check)
{
    if (!report.contains(reportFilter()))
        return;
    bool failed = false;
    Reads bareReads;
    const bench::Timing timing = bench::measureAgainstBareUnlessSlow(
        rounds, kRepeatBelowMs,
        [&] {
            failed = !build() || failed;
            return int(store.rowCount());
        },
        [&] {
            spend(bareReads);
            bareReads = bareWork();
        });
    spentRows().clear();
    bench::report(backend, report, QStringLiteral("build"), timing, covers);
    if (failed)
        bench::sayFailure(backend, report, QStringLiteral("the report's build failed: ") + db::sqlca().sqlerrtext);
    if (bareReads.failed)
        bench::sayFailure(backend, report, QStringLiteral("the bare SQL failed"));
    if (!failed && !bareReads.failed)
        sameFigures(backend, report, store, bareReads, check);
    else
        anyFailed() = true;
    table() << bench::Measured{report, backend, timing};
}

QString filledIn(QString sql, const QList<std::pair<QString, QString>> &parts)
{
    for (const auto &[name, text] : parts)
        sql.replace(QLatin1Char('{') + name + QLatin1Char('}'), text);
    return sql;
}

} // namespace report_floor
