// What the benchmarks share: the command line, the temporary folders and globals, the rows
// generator, the medians, and the SQLite and PostgreSQL backends they run on.
#pragma once

#include "platform/money.h"
#include "platform/transaction.h"

#include <QApplication>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

namespace dw {
class DataStore;
class Definition;
enum class Type;
} // namespace dw

namespace bench {

QTextStream &out();

// The application object of every benchmark: a QApplication, as the program has, with a shown
// main window standing for the program's frame, so that what the window machinery costs (the
// busy cursor over every window) counts. The windows draw offscreen, as in the tests, unless
// QT_QPA_PLATFORM says otherwise. A message box is not shown (nobody would close it): its title
// and text are printed and its default button taken.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    ~Application() override;

private:
    std::unique_ptr<QWidget> frame_;
};

// --rounds N (at least 1) and --only sqlite|postgres.
struct Options {
    int rounds = 0;
    QString only;
};
Options parseOptions(const QStringList &arguments, int defaultRounds);
// The number after `option` (e.g. --guests 2000000, at least 1), or `defaultCount`.
int countOption(const QStringList &arguments, const QString &option, int defaultCount);

// Settings and program folders in a temporary folder, the globals reset; it lives as long as
// the benchmark.
class Workspace {
public:
    Workspace();
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

// A small, fast generator whose sequence depends on the seed alone (splitmix64).
class Random {
public:
    explicit Random(quint64 seed) : state_(seed) {}
    quint64 next()
    {
        quint64 z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    qint64 below(qint64 n) { return n <= 1 ? 0 : qint64(next() % quint64(n)); }
    bool percent(int p) { return below(100) < p; }
    // An index below n, the small ones far more often (a regular's visits, an item's sales).
    qint64 skewed(qint64 n) { return below(below(n) + 1); }
    // A value from `weights`: index i with weight weights[i].
    int pick(std::initializer_list<int> weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        qint64 r = below(total);
        int i = 0;
        for (int w : weights) {
            if (r < w)
                return i;
            r -= w;
            ++i;
        }
        return i - 1;
    }

private:
    quint64 state_;
};

// Rows of one table written in multi-row inserts through statements prepared once, in the
// transaction of `t` (begun here when none is open); add() collects a row and writes a full batch,
// flush() writes what is left. Values bind as the program binds them (date-times and Money in
// their canonical text); on SQLite they go into the statement as literals of the same values.
// On a failure sqlcode is -1 with the driver's text in sqlerrtext.
class BulkInsert {
public:
    // `head` is "INSERT INTO table (columns...)".
    BulkInsert(Transaction &t, QString head, int columns);
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    bool add(const QVariantList &row);
    bool flush();
    qint64 written() const { return written_; }

private:
    bool write(QSqlQuery &query, bool &prepared, int rows);

    Transaction &t_;
    QString head_;
    int columns_;
    int rows_;
    bool literals_;
    QVariantList pending_;
    QSqlQuery batch_;
    bool batchPrepared_ = false;
    qint64 written_ = 0;
};

// The indexes of `tables` taken away for a bulk load in the open transaction of `t` (begun here
// when none is open) and built again from their own definitions by restore(), in the same
// transaction: building an index once over the rows is many times faster than keeping it up to
// date row by row. Keys of constraints stay. False, with the driver's text in sqlerrtext, when a
// statement failed.
class IndexesAside {
public:
    IndexesAside(Transaction &t, const QStringList &tables) : t_(t), tables_(tables) {}
    bool drop();
    bool restore();

private:
    Transaction &t_;
    QStringList tables_;
    QStringList definitions_;
};

// While it lives, the embedded database of `t` has a large page cache, for writing millions of
// rows into many indexes (with its small default cache it would spend most of the time reading
// index pages back); the cache is put back afterwards, so that what is measured later runs as
// the program does. Nothing on other servers.
class LargePageCache {
public:
    explicit LargePageCache(Transaction &t);
    ~LargePageCache();
    LargePageCache(const LargePageCache &) = delete;
    LargePageCache &operator=(const LargePageCache &) = delete;

private:
    QSqlQuery pragma_;
    QVariant cache_;
};

// Rows in batches of multi-row inserts, all in one transaction.
bool insertRows(Transaction &t, const QString &head, int columns, int count,
                const std::function<QVariantList(int)> &row);

// The median time of `rounds` runs of `work`.
double medianMs(int rounds, const std::function<void()> &work);

// Two works timed round by round. The ratio of `first` to `second` is the median of each round's
// first ÷ second, the one ratio every benchmark gives: both halves of a round see the same
// moment of the machine, so a burst of load on it moves both and not their ratio, where the
// ratio of the medians may set a quiet run of one against a busy one of the other.
struct Medians {
    double firstMs = 0;
    double secondMs = 0;
    double ratio = 0;
    // The lowest and the highest round's ratio: the median ratio, and the ratio of the medians
    // (each median the same round's place of its rounds), lie between them.
    double lowestRatio = 0;
    double highestRatio = 0;
    QList<double> firstRounds;   // each round's time, in the order run
    QList<double> secondRounds;
};
// The medians of rounds timed in pairs (as many of each).
Medians mediansOf(const QList<double> &firstRounds, const QList<double> &secondRounds);
// Works run one after another in each round, as one: round i of the whole the sum of round i of
// each (as many rounds as the shortest has).
Medians summed(const QList<Medians> &parts);

// `first` and `second` once each to warm up, then interleaved, so that both see the same
// machine; their medians.
Medians interleavedMedians(int rounds, const std::function<void()> &first, const std::function<void()> &second);

// `first` and `second` each on the state `restore` puts back before it, outside the timing:
// once each to warm up, then interleaved; their medians.
Medians restoredMedians(int rounds, const std::function<void()> &restore, const std::function<void()> &first,
                        const std::function<void()> &second);

// A floor written by hand in several forms: each run on the state `restore` puts back before it,
// outside the timing, once to warm up and then interleaved with the others; their medians said
// on one line ("<backend>: forms of <what>: <name> <ms> ms, ...; the floor: <name>") and the
// index of the fastest. A form that fails (gives false) is never the floor and is a failure,
// said; -1 when all fail (a failure, said).
struct FloorForm {
    QString name;
    std::function<bool()> run;
};
int fastestForm(const QString &backend, const QString &what, int rounds, const std::function<void()> &restore,
                const QList<FloorForm> &forms);

// An operation against the bare SQL it needs: the medians of `work` (which gives the rows it
// showed) and of `bare`, interleaved.
struct Timing {
    Timing() = default;
    Timing(const Medians &of, int shown) : workMs(of.firstMs), bareMs(of.secondMs), ratio(of.ratio), rows(shown), medians(of) {}
    double workMs = 0;
    double bareMs = 0;
    double ratio = 0;
    int rows = 0;
    Medians medians;  // with the rounds, for a sum of works (summed)
};
Timing measureAgainstBare(int rounds, const std::function<int()> &work, const std::function<void()> &bare);
// The same, unless the first run of `work` takes longer than `repeatBelowMs`: that one time is then
// given with one of `bare` (a single round), so that an operation gone slow still gives its
// figure in reasonable time; `once` (when given) tells which.
Timing measureAgainstBareUnlessSlow(int rounds, double repeatBelowMs, const std::function<int()> &work,
                                    const std::function<void()> &bare, bool *once = nullptr);

// What a row covers, for the suite's judge (bench/run_all): a row of one month is held to the
// month's time limit, whatever its label says.
enum class Covers { Other, OneMonth };

// One line: "<backend>: <what> <rows> rows, <work> <ms> ms, bare SQL <ms> ms, ratio <r>, rounds
// <lowest>-<highest>" (roundsSpan), ", covers 1 month" after it for a row of one month, and
// ", bound <ms> ms" last for a row held to a bound of its own (boundMs above 0: judgeLeast).
void report(const QString &backend, const QString &what, const QString &work, const Timing &timing,
            Covers covers = Covers::Other, double boundMs = 0);
// The rounds' ratios from the lowest to the highest, two places: "<lowest>-<highest>". The
// suite's judge sets each printed ratio and the ratio of the printed medians against it.
QString roundsSpan(const Medians &medians);

// Where the rows of a floor differ from the program's, empty when they are the same, in order:
// the first row that differs, or the counts.
QString difference(const QStringList &program, const QStringList &floor);

// The columns a report's layout shows, under its own names in its order: the visible columns of
// a grid, the placed ones of a free-form layout.
QStringList shownColumns(const dw::Definition &layout);

// A value as a report's line and its floor's are compared, by its column's type: money for a
// decimal, a whole number, a real to four places, a time in its canonical text, a date, a text
// trimmed (an empty value the same as 0 or "").
QString comparable(const QVariant &value, dw::Type type);

// Lines a floor gives, each value under the name of the report's column it stands for.
struct FloorLines {
    QStringList names;
    QList<QVariantList> rows;
};

// Where a report's lines differ from its floor's (the lines of `floor` after one another), empty
// when they are the same: each column the layout shows that a part of the floor does not give,
// the counts of lines, or the first line that differs on any column the layout shows (in any
// order: a floor needs no ORDER BY). Columns the layout does not show are not compared.
QString difference(const dw::DataStore &program, const QList<FloorLines> &floor);

// The one way a benchmark says that something failed, on a line the suite's judge (bench/run_all)
// fails on by itself: "<backend>: FAILED: <what>: <why>" ("FAILED: ..." when no backend is named;
// no ": <why>" when it is empty).
void sayFailure(const QString &backend, const QString &what, const QString &why = QString());
// Whether the benchmark has said a failure: it then ends with status 1.
bool failureSaid();
// The same for a floor that differs from the program, unless `difference` (difference()) is empty:
// "<backend>: FAILED: <what>: the floor differs from the program: <difference>"; whether it said it.
bool saidDifference(const QString &backend, const QString &what, const QString &difference);

// The most an operation may take over its least SQL: a row above it fails its benchmark.
constexpr double kRatioLimit = 1.5;
// Whether the row of `timing` holds: its ratio (work ÷ bare, as report() prints it, two places)
// at most kRatioLimit. When not it says so (sayFailure: "ratio <r> above 1.5").
bool withinLimit(const QString &backend, const QString &what, const Timing &timing);

// A list that spends its time in the database's own work stands at its floor: their ratio
// wanders around 1 by this much with equal work.
constexpr double kEqualWorkRatio = 0.9;

// The most an operator waits after a key without seeing it: a row whose cost is a fixed part
// of a millisecond that no ratio to a floor of hundredths can judge (a narrow search) is held to
// a bound of its own well under it.
constexpr double kOperatorWaitMs = 100;

// Judges a floor written as the least SQL of a list: one that read other rows than the list
// (`differs`, empty when it read the same), failed in the rounds (`ok` false), is slower than the
// list at the median beyond the noise of equal work (ratio below kEqualWorkRatio) or in every
// round (it is then no least SQL), or a row above the limit, is a failure, said; `failed` is set.
// With `boundMs` above 0 the row is held to it in place of the limit: its work's median at most
// `boundMs` ("<ms> ms over its bound of <bound> ms"), the bound at most kOperatorWaitMs.
void judgeLeast(const QString &backend, const QString &what, const QString &differs, bool ok, const Timing &timing,
                bool &failed, double boundMs = 0);

// The statements an operation runs and those of its least SQL, one line: "statements <program>/<least>".
// The suite's table (bench/run_all) shows it beside the operation it was printed for: in
// bench_run_all's output before the line "  <operation> done".
void reportStatements(int program, int least);

// An amount as the front desk writes it in its texts and boxes, typed here for the floors: plain,
// two decimals, no grouping ("100.00", "-3.50"); short, without the trailing zeros and point
// ("3.5", "100", "0").
QString plainAmount(const Money &amount);
QString shortAmount(const Money &amount);

// A value as the program binds it: date-times and dates in their canonical text (the driver
// would write a QDateTime with a "T", which sorts after the stored times of that day), Money in
// its SQL text, anything else as it is.
QVariant boundAsTheProgram(const QVariant &value);

// The fault the judge's tests plant in a benchmark (HOTEL_BENCH_FAULT), empty when none:
//  - "floor": a bare read that gives rows gives one fewer (runBare);
//  - "bare": no statement of a floor runs (preparedBare gives none; the room board's sent as they
//    stand fail too);
//  - "column:<name>": a floor gives a wrong value in its column <name> (plantedColumn);
//  - others, named by the benchmark that plants them.
QString plantedFault();
// The <name> of "column:<name>", empty when no such fault is planted.
QString plantedColumn();
// With HOTEL_BENCH_FAULT=column:<name>, the first of a floor's `rows` with a value in the column
// <name> (its place in `names`; the first row when none has one) gets a wrong one: a time a
// minute later, anything else its text with "7" after it. Whether it planted one.
bool plantColumnFault(const QStringList &names, QList<QVariantList> &rows);

// Runs a statement through the driver alone, every value of every row read; `ok` turns false
// when it fails. Each text is prepared once on a connection and bound anew on each run, its
// values as the program binds them.
QList<QVariantList> runBare(QSqlDatabase &db, const QString &sql, const QVariantList &binds, bool &ok);
// The statement of that text prepared on `db`'s connection, kept for the next run of it (bare_sql.h
// runs through it too); null when it does not prepare.
QSqlQuery *preparedBare(QSqlDatabase &db, const QString &sql);
// Every value of every row a statement that ran has left, and the statement finished. The rows
// are read into `room`, the rows of a read spent before: each row's storage is taken again, as
// the program's lists read again take theirs, and what is left over let go.
QList<QVariantList> readAllRows(QSqlQuery &query, QList<QVariantList> room = {});
// The server's clock now, to the second as the program's times are (on PostgreSQL not the start of
// a transaction left open): a time a run wrote as its moment lies between the clock before it and
// after it.
QDateTime serverClock(Transaction &t);

// One operation measured on one backend; the closing table of them all in Markdown, one line
// each: what, backend, work ms and bare ms with `decimals`, their ratio, rows.
struct Measured {
    QString what;
    QString backend;
    Timing timing;
};
void printTable(const QList<Measured> &rows, const QString &whatHeading, const QString &workHeading, int decimals);

// The plan of a statement on the connection of `t`, one line (EXPLAIN QUERY PLAN on SQLite,
// EXPLAIN elsewhere). Its values are written into `sql` by the caller: constants of the
// benchmark, written in only to ask for the plan.
QString planOf(Transaction &t, const QString &sql);
// The same with the statement's `?` replaced by `values` in quotes, in order.
QString planOf(Transaction &t, QString sql, const QStringList &values);

// What a benchmark measured, for its closing table, and the plans of its reads.
class Results {
public:
    // `work` against `bare` (measureAgainstBare), its line said (report) and kept.
    void measure(const QString &backend, int rounds, const QString &operation, const std::function<int()> &work,
                 const std::function<void()> &bare, Covers covers = Covers::Other);
    void plan(const QString &line) { plans_ << line; }
    // The table of all (printTable), then the plans, one line each.
    void print(const QString &whatHeading, const QString &workHeading, int decimals) const;

private:
    QList<Measured> rows_;
    QStringList plans_;
};

struct Backend {
    QString name;
    ConnectionSpec target;
};

// Connects db::sqlca() to the backend, brings the schema up to date and fills it with
// `generate`; ANALYZE on PostgreSQL. On failure it says so ("<backend>: cannot <doing>: ...")
// and leaves sqlca disconnected.
bool connectAndGenerate(const Backend &backend, const QString &doing, const std::function<bool(Transaction &)> &generate);

// `run` on a SQLite file in the workspace, then on a fresh database of the tests' PostgreSQL
// server ($HOTEL_TEST_STATE/postgres.env; "PostgreSQL durable" when that server was started
// "synced"), or of a throwaway one started and stopped here; `only` picks one of them.
void runBackends(const Workspace &work, const QString &only, const std::function<void(const Backend &)> &run);

// The backends runBackends runs for `only`: both, or the one it names. A benchmark that ran fewer
// (a server that could not be started, a database not made) fails.
int backendsAsked(const QString &only);

// The same, PostgreSQL on a server whose databases outlive the run: the tests' server when one is
// running, else one on a cluster kept in `folder`/pg (made on first use), started for the run and
// shut down after it.
void runKeptBackends(const Workspace &work, const QString &only, const QString &folder, const std::function<void(const Backend &)> &run);

} // namespace bench
