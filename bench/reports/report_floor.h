// What the report benchmarks share: the floor's reads through the driver alone, the report's lines
// and columns' totals compared with what the floor read or reckoned from it, the measurement of
// one report against its floor, the spans the reports are asked for, and the room fee so far of a
// stay as the floors reckon it.
#pragma once

#include "bench_support.h"
#include "platform/money.h"
#include "platform/report_span.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantList>
#include <functional>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

namespace report_floor {

// Every report measured, for the closing table.
QList<bench::Measured> &table();
// --report: the text a measured report's name must hold (empty: every report).
QString &reportFilter();
// Set when something failed (said by bench::sayFailure: a bare SQL that read other figures than
// its report, a read that failed): the run then fails.
bool &anyFailed();

// What one statement of the bare SQL read: its columns' names (as the server gives them, in lower
// case) and every value of every row; `lines` when each row is a line of the report.
struct Read {
    QStringList names;
    QList<QVariantList> rows;
    bool lines = false;
};

// The bare SQL's reads in order; `failed` when a statement failed.
struct Reads {
    QList<Read> reads;
    bool failed = false;
};

Reads operator+(Reads a, const Reads &b);

// The statement through the driver alone, every value of every row read.
Reads bare(Transaction &t, const QString &sql, const QVariantList &binds, bool lines = false);

// A statement of the bare SQL: its text, its values, and whether its rows are the report's lines.
struct Statement {
    QString sql;
    QVariantList binds;
    bool lines = false;
};

// Several statements, bare, in order; it stops at one that fails.
Reads bareAll(Transaction &t, const QList<Statement> &statements);

QVariant moneyValue(Money m);

// n ÷ d (d above 0) to a whole number, halves away from zero.
qint64 halfAwayFromZero(qint64 n, qint64 d);

// The check-out times the history's stays are reckoned by, written for the program as the desk's
// PC holds them (writeCheckOutTimes) and given to the occupancy reports: leaving after 12:00 adds
// half a day, after 18:00 a whole day; no early check-in rule.
inline const QTime kLeaveBy(12, 0), kLateUntil(18, 0);

// The settings those are, written before the reports run. HOTEL_BENCH_FAULT=rules writes the early
// check-in rule on besides (a check-in up to 23:59:59 counts from the night before), so that the
// program reckons the fees by other rules than the history's.
void writeCheckOutTimes();

// 记价方式 of a stay priced by the day.
inline const QString kByTheDay = QStringLiteral("1");

// A stay's room fee so far at `now` as the reports reckon it, by hand from its 预住天数, 预定价格,
// 入住时间 and 记价方式 (`stay` from `first` on): none without a price or a check-in time. The
// price of a unit is the booked price over the planned days, to the cent half away from zero (0
// below a day). By the day: the calendar days from the check-in's to today's (one on the day of
// the check-in, when the times of day do not count), half a day more when it is now later than
// kLeaveBy up to kLateUntil, a whole day more when later than that. By the hour: every hour begun
// since the check-in. The fee is the unit's price times the count, to the cent half away from zero.
std::optional<Money> roomFeeSoFar(const QVariantList &stay, qsizetype first, const QDateTime &now);

// The report's lines against the floor's, on every column its layout shows (bench::difference):
// the rows of the floor's statements read as lines, after one another, and the lines a check
// reckoned from its reads. With HOTEL_BENCH_FAULT=column:<name> the floor's first line that gives
// the column <name> has a wrong value in it (the judge's tests).
QStringList sameLines(const dw::DataStore &store, const QList<Read> &lines);

// What a check makes of the floor's reads beyond its statements' lines and its columns' totals:
// the report's lines as it reckons them from the reads (named by the report's columns), and the
// differences it found itself.
struct Checked {
    Checked(Read reckoned) : lines{std::move(reckoned)} {}
    Checked(QStringList found, Read reckoned) : lines{std::move(reckoned)}, differences(std::move(found)) {}
    QList<Read> lines;
    QStringList differences;
};
using Check = std::function<Checked(const dw::DataStore &, const Reads &)>;

// Lines whose open stays' room fees run on with the server's clock, as `reckon` gives them at a
// time: each line as at `before` (the start of the measurement) where the report's `column` there
// is as then, else as now (the last build lies between), in the report's order.
Read atEitherTime(const dw::DataStore &shown, const QString &column, const std::function<Read(const QDateTime &)> &reckon,
                  const QDateTime &before);

// Says where the bare SQL's figures and the report's differ; true when they agree. Every report's
// lines are compared: a floor that gives none differs. Besides the lines, the bare SQL gives a
// total of a report's column by naming a column "f_<the report's column>": its values over all
// the rows of every statement are added up and set against the report's.
bool sameFigures(const QString &backend, const QString &report, const dw::DataStore &store, const Reads &bareReads,
                 const Check &check);

QVariantList spanBinds(const reports::Span &span);

// The last whole month before the end, 00:00 of its first day to 23:59 of its last.
reports::Span monthBefore(const QDateTime &end);
// The twelve whole months before the end, 00:00 of the first day to 23:59 of the last.
reports::Span yearBefore(const QDateTime &end);
// The last whole day before the end, 00:00 to 23:59.
reports::Span dayBefore(const QDateTime &end);

// One report: its builder filling `store` (false on a failed read) against its bare SQL, whose
// figures must be the report's (and pass `check`, when given); nothing when --report leaves it out.
void measureReport(const QString &backend, int rounds, const QString &report, dw::DataStore &store,
                   const std::function<bool()> &build, const std::function<Reads()> &bareWork,
                   bench::Covers covers = bench::Covers::Other, const Check &check = {});

// A statement's text with each "{name}" in it replaced by the text given for that name.
QString filledIn(QString sql, const QList<std::pair<QString, QString>> &parts);

} // namespace report_floor
