/*
 * Gives the benches what they share: a Qt application with no visible screen or blocking message
 * boxes, a scratch folder, generated data, timing against bare SQL, and comparison of the rows
 * both sides give. runBackends calls a bench's function once for each backend asked for; that
 * function connects and fills the database with connectAndGenerate, then measures and compares.
 * Bare SQL goes through runBare, which keeps prepared statements for the current driver between
 * calls, so later rounds do not pay for preparing again. A failure reported through sayFailure
 * sets one flag for the whole process, which a bench's main can read with failureSaid to choose
 * its exit code.
 */
#include "bench_support.h"

#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/local_zone.h"
#include "platform/messagebox.h"
#include "platform/money.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "schema/migrations.h"
#include "test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// Every bench starts as the program does: local times converted without a file check per value.
void startAsTheProgram()
{
    local_zone::readOnce();
}

} // namespace

// Qt calls the function while the application object is being constructed, so it takes effect in a
// bench without a call in its main.
Q_COREAPP_STARTUP_FUNCTION(startAsTheProgram)

namespace bench {

// One stream for all output keeps lines in the order they were written. It buffers, so text
// appears when a line ends with Qt::endl.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

namespace {
// Runs inside the initializer of the QApplication base, because Qt picks its platform plugin in
// that constructor and a later change of the variable would have no effect. It hands back the same
// reference, since QApplication keeps argc by reference. A platform set in the environment wins.
int &offscreenUnlessSet(int &argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

// Answers a message box with its default button at once, so a run goes on without anyone to click;
// the text still reaches the output.
class PrintedBoxes final : public msg::Handler {
public:
    int show(const msg::Box &box) override
    {
        out() << "message box: " << box.title << ": " << box.text << Qt::endl;
        return box.defaultButton;
    }
};

// Static, so it outlives the Application that registers its address as the handler.
PrintedBoxes printedBoxes;
} // namespace

// The frame can only be made once the QApplication base exists, as Qt allows no widget before its
// application; as a member it is also destroyed before that base.
Application::Application(int &argc, char **argv)
    : QApplication(offscreenUnlessSet(argc), argv), frame_(std::make_unique<QWidget>())
{
    frame_->setWindowTitle(QStringLiteral("bench"));
    frame_->resize(1024, 768);
    frame_->show();
    msg::setHandler(&printedBoxes);
}

Application::~Application()
{
    msg::setHandler(nullptr);
}

// An option given last, with no value after it, is ignored and the default stays. A round count
// that is no number reads as 0 and is raised to 1, because the medians need at least one round.
Options parseOptions(const QStringList &arguments, int defaultRounds)
{
    Options options;
    options.rounds = defaultRounds;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--rounds")); at >= 0 && at + 1 < arguments.size())
        options.rounds = std::max(1, arguments.at(at + 1).toInt());
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--only")); at >= 0 && at + 1 < arguments.size())
        options.only = arguments.at(at + 1);
    return options;
}

// Follows the same rules as --rounds: a missing value leaves the default, and zero, negative or
// unreadable counts become 1.
int countOption(const QStringList &arguments, const QString &option, int defaultCount)
{
    if (const qsizetype at = arguments.indexOf(option); at >= 0 && at + 1 < arguments.size())
        return std::max(1, arguments.at(at + 1).toInt());
    return defaultCount;
}

// Points settings and program folder into the scratch folder, so a bench neither reads nor changes
// those of an installed program. The section name is set after resetGlobals so that the reset
// cannot undo it.
Workspace::Workspace()
{
    QDir(dir_.path()).mkpath(QStringLiteral("settings"));
    QDir(dir_.path()).mkpath(QStringLiteral("program"));
    registry::setStorageFolder(dir_.filePath(QStringLiteral("settings")));
    paths::setProgramFolder(dir_.filePath(QStringLiteral("program")));
    resetGlobals();
    tavrinel().dirt = kSettingsSection;
}

namespace {

// Rows sent in one INSERT. With 10 columns, 2,000 values gather in pending_ before a statement
// goes out.
constexpr int kBatchRows = 200;

// A generated value as an SQL literal, stored as the same value bound would be.
void appendLiteral(QString &sql, const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr: sql += QLatin1String("NULL"); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool: sql += QString::number(value.toLongLong()); return;
    // Seventeen significant digits are enough for any double to be read back as exactly the same
    // value.
    case QMetaType::Double: sql += QString::number(value.toDouble(), 'g', 17); return;
    default:
        // A variant can carry a type and still be null; its text would be empty, so it is written
        // as NULL here instead of ''.
        if (value.isNull()) {
            sql += QLatin1String("NULL");
            return;
        }
        // A quote inside the text is doubled, so it's becomes 'it''s' and does not end the literal
        // early.
        QString text = value.toString();
        sql += QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
    }
}

} // namespace

// Gives a value the form in which it is stored. BulkInsert and runBare both pass through here, so
// a date bound in a bare read's WHERE compares with the generated rows in the same canonical text.
QVariant boundAsTheProgram(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return Dialect::canonical(value.toDateTime());
    case QMetaType::QDate: return Dialect::canonical(value.toDate());
    default:
        // A custom type's id is assigned at run time, so Money cannot be a case label and is
        // tested here.
        if (value.typeId() == qMetaTypeId<Money>())
            return value.value<Money>().toSql();
        return value;
    }
}

// The head is the INSERT statement up to, but without, VALUES; write appends that and the rows.
// SQLite gets the values as literals, PostgreSQL as bound parameters.
BulkInsert::BulkInsert(Transaction &t, QString head, int columns)
    : t_(t), head_(std::move(head)), columns_(columns), rows_(kBatchRows),
      literals_(t.dialect().backend() == Dialect::Backend::Sqlite), batch_(t.database())
{
    pending_.reserve(rows_ * columns_);
}

// Gathers rows and sends them only when a batch is full, so true may mean no more than "kept".
// After false the values stay pending, and the caller has to stop adding.
bool BulkInsert::add(const QVariantList &row)
{
    Q_ASSERT(row.size() == columns_);
    for (const QVariant &value : row)
        pending_.append(boundAsTheProgram(value));
    if (pending_.size() < rows_ * columns_)
        return true;
    // The full batches share one query: its text is the same each time, so where values are bound
    // it is prepared once.
    return write(batch_, batchPrepared_, rows_);
}

// Must be called after the last add, or the rows of an unfilled batch are lost. Of 450 rows, add
// sends two batches of 200 and flush the remaining 50. A query of its own is used because the
// prepared one has placeholders for exactly 200 rows.
bool BulkInsert::flush()
{
    if (pending_.isEmpty())
        return true;
    QSqlQuery rest(t_.database());
    bool prepared = false;
    return write(rest, prepared, int(pending_.size() / columns_));
}

// Opens a transaction if none is running, so that the batches do not each commit by themselves. It
// is left open: the commit is the caller's.
bool BulkInsert::write(QSqlQuery &query, bool &prepared, int rows)
{
    if (!t_.inTransaction() && !t_.begin())
        return false;
    bool ok = false;
    if (literals_) {
        // The embedded database's driver matches every bound value to its placeholder by name,
        // a cost many times the insert's own: the generated values go in as literals.
        QString sql = head_ + QStringLiteral(" VALUES ");
        // Room for about 12 characters a value, an estimate that only saves reallocations; the
        // string still grows when the values are longer.
        sql.reserve(head_.size() + pending_.size() * 12);
        for (qsizetype i = 0; i < pending_.size(); ++i) {
            // The separator depends on the place in the row. With two columns, values 0 to 3 get
            // "(", ",", "),(" and ",", giving (a,b),(c,d; the last bracket is added after the
            // loop.
            sql += i % columns_ == 0 ? (i == 0 ? QStringLiteral("(") : QStringLiteral("),(")) : QStringLiteral(",");
            appendLiteral(sql, pending_.at(i));
        }
        sql += QLatin1Char(')');
        ok = query.exec(sql);
    } else {
        if (!prepared) {
            // For two columns and three rows the text ends in (?,?),(?,?),(?,?), so value i of
            // pending_, which lies row after row, belongs to placeholder i.
            const QString one =
                QStringLiteral("(") + QStringList(columns_, QStringLiteral("?")).join(QLatin1Char(',')) + QStringLiteral(")");
            prepared = query.prepare(head_ + QStringLiteral(" VALUES ") + QStringList(rows, one).join(QLatin1Char(',')));
        }
        if (prepared) {
            for (qsizetype i = 0; i < pending_.size(); ++i)
                query.bindValue(int(i), pending_.at(i));
        }
        ok = prepared && query.exec();
    }
    if (!ok) {
        // The query ran past the Transaction's own methods, so its error is put into the
        // Transaction by hand; insertRows reads it from there.
        t_.sqlcode = -1;
        t_.sqlerrtext = head_ + QStringLiteral(": ") + query.lastError().text();
        return false;
    }
    written_ += rows;
    pending_.clear();
    return true;
}

// Takes the plain indexes off the tables, so that a bulk load need not maintain them row by row,
// and remembers their definitions for restore. The names are all read before the first drop.
bool IndexesAside::drop()
{
    const bool sqlite = t_.dialect().backend() == Dialect::Backend::Sqlite;
    QStringList names;
    for (const QString &table : std::as_const(tables_)) {
        // Indexes that belong to a constraint are left alone, as neither database lets them be
        // dropped by themselves: SQLite lists its automatic ones with no SQL text, and PostgreSQL
        // names them in pg_constraint.
        const QList<Row> rows =
            sqlite ? t_.select(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                              "AND sql IS NOT NULL"),
                               {table})
                   : t_.select(QStringLiteral("SELECT i.indexname, i.indexdef FROM pg_indexes i WHERE i.schemaname = current_schema() "
                                              "AND i.tablename = ? AND NOT EXISTS (SELECT 1 FROM pg_constraint c "
                                              "WHERE c.conindid = (quote_ident(i.indexname))::regclass)"),
                               {table});
        if (t_.sqlcode == -1)
            return false;
        for (const Row &row : rows) {
            names << row.value(0).toString();
            definitions_ << row.value(1).toString();
        }
    }
    for (const QString &name : std::as_const(names)) {
        if (!t_.execute(QStringLiteral("DROP INDEX \"%1\"").arg(name)))
            return false;
    }
    return true;
}

bool IndexesAside::restore()
{
    // PostgreSQL builds no index on a table whose deferred triggers (the board's change mark)
    // still wait for the commit: they run here instead.
    if (t_.dialect().backend() == Dialect::Backend::Postgres && !definitions_.isEmpty()
        && !t_.execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")))
        return false;
    for (const QString &definition : std::as_const(definitions_)) {
        if (!t_.execute(definition))
            return false;
    }
    // Forgotten only once all are rebuilt, so a further call has nothing left to create.
    definitions_.clear();
    return true;
}

// Asks for rows 0 to count - 1 one at a time, so the generated data need not be held in memory at
// once. On success the transaction is still open; on failure the reason has already been printed.
bool insertRows(Transaction &t, const QString &head, int columns, int count,
                const std::function<QVariantList(int)> &row)
{
    BulkInsert insert(t, head, columns);
    for (int i = 0; i < count; ++i) {
        if (!insert.add(row(i))) {
            sayFailure(QString(), head, t.sqlerrtext);
            return false;
        }
    }
    if (!insert.flush()) {
        sayFailure(QString(), head, t.sqlerrtext);
        return false;
    }
    return true;
}

namespace {

// Needs at least one time. For an even count it takes the upper of the two middle values: 1, 2, 3,
// 4 gives 3. The list is a copy, so sorting leaves the caller's rounds in order.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

// Pairs the two sides round by round and takes the median of the ratios, not the ratio of the
// medians. Rounds of 10, 20, 30 against 10, 10, 30 give ratios 1, 2, 1 and so 1, while the medians
// 20 and 10 would give 2. A slow spell that hits both halves of a round thus hardly moves the
// result.
Medians mediansOf(const QList<double> &firstRounds, const QList<double> &secondRounds)
{
    Medians m;
    m.firstRounds = firstRounds;
    m.secondRounds = secondRounds;
    // If one side has more rounds, the surplus at its end is left out of the medians; with no full
    // pair the default values are returned.
    const qsizetype rounds = std::min(firstRounds.size(), secondRounds.size());
    if (rounds == 0)
        return m;
    QList<double> ratios;
    for (qsizetype i = 0; i < rounds; ++i)
        ratios << firstRounds.at(i) / secondRounds.at(i);
    m.firstMs = median(firstRounds.mid(0, rounds));
    m.secondMs = median(secondRounds.mid(0, rounds));
    m.ratio = median(ratios);
    m.lowestRatio = *std::min_element(ratios.cbegin(), ratios.cend());
    m.highestRatio = *std::max_element(ratios.cbegin(), ratios.cend());
    return m;
}

// Adds the parts within each round and only then takes medians, since medians themselves do not
// add up. Parts of 1, 5 and 4, 1 total 5 and 6, median 6, where the separate medians 5 and 4 would
// give 9. Rounds beyond the shortest part are dropped.
Medians summed(const QList<Medians> &parts)
{
    qsizetype rounds = parts.isEmpty() ? 0 : parts.first().firstRounds.size();
    for (const Medians &part : parts)
        rounds = std::min({rounds, part.firstRounds.size(), part.secondRounds.size()});
    QList<double> first(rounds, 0.0), second(rounds, 0.0);
    for (const Medians &part : parts) {
        for (qsizetype i = 0; i < rounds; ++i) {
            first[i] += part.firstRounds.at(i);
            second[i] += part.secondRounds.at(i);
        }
    }
    return mediansOf(first, second);
}

// Has no warm-up round, so the first call counts as one of the times; rounds must be at least 1.
double medianMs(int rounds, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times << elapsedMs(timer);
    }
    return median(times);
}

// One untimed call of each fills the caches. The two then take turns, so a change in the machine's
// load falls on both instead of on whichever runs last.
Medians interleavedMedians(int rounds, const std::function<void()> &first, const std::function<void()> &second)
{
    first();
    second();
    QList<double> firstTimes, secondTimes;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        first();
        firstTimes << elapsedMs(timer);
        timer.restart();
        second();
        secondTimes << elapsedMs(timer);
    }
    return mediansOf(firstTimes, secondTimes);
}

// For work that changes its data: both sides start from the restored state, and the restoring is
// kept out of the times. Nothing is restored after the last run, so the data stay as the second
// work left them.
Medians restoredMedians(int rounds, const std::function<void()> &restore, const std::function<void()> &first,
                        const std::function<void()> &second)
{
    QList<double> firstTimes, secondTimes;
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        restore();
        QElapsedTimer timer;
        timer.start();
        first();
        const double firstMs = elapsedMs(timer);
        restore();
        timer.restart();
        second();
        const double secondMs = elapsedMs(timer);
        if (round >= 0) {
            firstTimes << firstMs;
            secondTimes << secondMs;
        }
    }
    return mediansOf(firstTimes, secondTimes);
}

// Times several ways of writing the same floor and returns the index of the fastest that did not
// fail, or -1 if none is left. The forms take turns within each round; rounds must be at least 1,
// as each form needs a time for its median.
int fastestForm(const QString &backend, const QString &what, int rounds, const std::function<void()> &restore,
                const QList<FloorForm> &forms)
{
    QList<QList<double>> times(forms.size());
    QList<bool> failed(forms.size(), false);
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        for (qsizetype f = 0; f < forms.size(); ++f) {
            restore();
            QElapsedTimer timer;
            timer.start();
            // The form is run before the old flag is looked at: the other way round, the short
            // circuit would skip a failed form and its recorded time would be that of nothing. One
            // failure, even in the warm-up, rules the form out.
            failed[f] = !forms[f].run() || failed[f];
            if (round >= 0)
                times[f] << elapsedMs(timer);
        }
    }
    // Leaves the data fresh for whatever the bench does next.
    restore();
    int fastest = -1;
    QStringList said;
    for (qsizetype f = 0; f < forms.size(); ++f) {
        const double ms = median(times[f]);
        said << forms[f].name + (failed[f] ? QStringLiteral(" failed") : QStringLiteral(" %1 ms").arg(ms, 0, 'f', 2));
        // Strictly less, so of two equally fast forms the earlier one stays.
        if (!failed[f] && (fastest < 0 || ms < median(times[fastest])))
            fastest = int(f);
    }
    out() << backend << ": forms of " << what << ": " << said.join(QStringLiteral(", ")) << "; the floor: "
          << (fastest < 0 ? QStringLiteral("none") : forms[fastest].name) << Qt::endl;
    for (qsizetype f = 0; f < forms.size(); ++f) {
        if (failed[f])
            sayFailure(backend, QStringLiteral("%1, the floor's form %2").arg(what, forms[f].name),
                       QStringLiteral("it failed in the rounds"));
    }
    if (fastest < 0)
        sayFailure(backend, what, QStringLiteral("every form of the floor failed"));
    return fastest;
}

// The row count is that of the last run of the work, which is called rounds + 1 times with its
// warm-up.
Timing measureAgainstBare(int rounds, const std::function<int()> &work, const std::function<void()> &bare)
{
    int rows = 0;
    const Medians medians = interleavedMedians(rounds, [&] { rows = work(); }, bare);
    return {medians, rows};
}

// Runs the work once to see how long it takes. Above repeatBelowMs that single run is the
// measurement, set against one run of the bare SQL, so the lowest and highest ratios are equal.
// Otherwise the first time is thrown away and the usual rounds follow. A null `once` is allowed.
Timing measureAgainstBareUnlessSlow(int rounds, double repeatBelowMs, const std::function<int()> &work,
                                    const std::function<void()> &bare, bool *once)
{
    QElapsedTimer timer;
    timer.start();
    const int rows = work();
    const double firstMs = elapsedMs(timer);
    const bool slow = firstMs > repeatBelowMs;
    if (once)
        *once = slow;
    if (!slow)
        return measureAgainstBare(rounds, work, bare);
    timer.restart();
    bare();
    return {mediansOf({firstMs}, {elapsedMs(timer)}), rows};
}

void report(const QString &backend, const QString &what, const QString &work, const Timing &t, Covers covers, double boundMs)
{
    // The widths line up the columns of successive lines; a negative one pads on the right. A
    // bound of 0 or less means there is none and prints nothing.
    out() << QStringLiteral("%1: %2 %3 rows, %4 %5 ms, bare SQL %6 ms, ratio %7, rounds %8%9%10")
                 .arg(backend, -10)
                 .arg(what, -24)
                 .arg(t.rows, 6)
                 .arg(work)
                 .arg(t.workMs, 8, 'f', 2)
                 .arg(t.bareMs, 8, 'f', 2)
                 .arg(t.ratio, 0, 'f', 2)
                 .arg(roundsSpan(t.medians))
                 .arg(covers == Covers::OneMonth ? QStringLiteral(", covers 1 month") : QString())
                 .arg(boundMs > 0 ? QStringLiteral(", bound %1 ms").arg(boundMs, 0, 'f', 0) : QString())
          << Qt::endl;
}

QString roundsSpan(const Medians &medians)
{
    return QStringLiteral("%1-%2").arg(medians.lowestRatio, 0, 'f', 2).arg(medians.highestRatio, 0, 'f', 2);
}

// Compares in order and reports the first mismatch, so a row absent from the middle shows up as a
// difference at its place; the counts matter only when one list is the beginning of the other. An
// empty result means equal.
QString difference(const QStringList &program, const QStringList &floor)
{
    for (qsizetype i = 0; i < std::min(program.size(), floor.size()); ++i)
        if (program.at(i) != floor.at(i))
            return QStringLiteral("row %1: the program %2, the floor %3").arg(i + 1).arg(program.at(i), floor.at(i));
    if (program.size() != floor.size())
        return QStringLiteral("the program %1 rows, the floor %2").arg(program.size()).arg(floor.size());
    return {};
}

// A freeform layout shows what is placed on it, where one column may be placed twice but is listed
// once; other styles show their visible columns.
QStringList shownColumns(const dw::Definition &layout)
{
    QStringList shown;
    if (layout.style() == dw::Style::Freeform) {
        for (const dw::Placement &placed : layout.placements()) {
            if (!shown.contains(placed.column))
                shown << placed.column;
        }
        return shown;
    }
    for (const dw::Column &column : layout.columns()) {
        if (column.isVisible)
            shown << column.name;
    }
    return shown;
}

// Brings a value to one text by the column's type, because the program and the driver may hold the
// same figure in different types. Reals agree to four places: 1.00001 and 1.00004 both read
// 1.0000. Spaces around a string do not count.
QString comparable(const QVariant &value, dw::Type type)
{
    switch (type) {
    case dw::Type::Decimal: return Money::fromVariant(value).toPlain();
    case dw::Type::Long: return QString::number(value.toLongLong());
    case dw::Type::Real: return QString::number(value.toDouble(), 'f', 4);
    case dw::Type::DateTime: return Dialect::canonical(Dialect::toDateTime(value));
    case dw::Type::Date: return Dialect::toDateTime(value).date().toString(Qt::ISODate);
    case dw::Type::String: return value.toString().trimmed();
    }
    return value.toString();
}

namespace {

// The cells of two lines ("name=value" joined by "|") that differ, "the program <cell>, the floor
// <cell>" each.
QString cellsDiffering(const QString &program, const QString &floor)
{
    const QStringList a = program.split(QLatin1Char('|')), b = floor.split(QLatin1Char('|'));
    QStringList said;
    for (qsizetype c = 0; c < std::min(a.size(), b.size()); ++c) {
        if (a.at(c) != b.at(c))
            said << QStringLiteral("the program %1, the floor %2").arg(a.at(c), b.at(c));
    }
    return said.join(QStringLiteral("; "));
}

} // namespace

// Compares the shown columns of all lines regardless of order: both sides become texts, are sorted
// and matched one to one, so repeated lines must occur equally often. A caller that cares about
// the order checks it separately. The floor may come in several parts, whose lines are put
// together.
QString difference(const dw::DataStore &program, const QList<FloorLines> &floor)
{
    const dw::Definition &layout = program.definition();
    const QStringList shown = shownColumns(layout);
    if (floor.isEmpty())
        return QStringLiteral("the floor gives no lines");
    QStringList differences;
    QList<QList<int>> columnsOf;  // each part's column of each shown column
    for (const FloorLines &part : floor) {
        QList<int> columns;
        for (const QString &name : shown) {
            // Looked up by name for each part, so the parts may have their columns in different
            // orders. A missing column gives -1, which is not used: the function returns with the
            // message before any line is built.
            const int c = int(part.names.indexOf(name));
            if (c < 0 && !differences.contains(QStringLiteral("the floor gives no column %1").arg(name)))
                differences << QStringLiteral("the floor gives no column %1").arg(name);
            columns << c;
        }
        columnsOf << columns;
    }
    if (!differences.isEmpty())
        return differences.join(QStringLiteral("; "));
    QList<dw::Type> types;
    for (const QString &name : shown) {
        const dw::Column *column = layout.findColumn(name);
        types << (column ? column->type : dw::Type::String);
    }
    // Each line as one text, "name=value" of each shown column joined by "|".
    const auto lineOf = [&](const std::function<QVariant(qsizetype)> &value) {
        QString text;
        for (qsizetype c = 0; c < shown.size(); ++c)
            text += (c == 0 ? QString() : QStringLiteral("|")) + shown.at(c) + QLatin1Char('=') + comparable(value(c), types.at(c));
        return text;
    };
    QStringList programLines, floorLines;
    programLines.reserve(program.rowCount());
    // The store's rows count from 1, the floor's lists from 0.
    for (int row = 1; row <= program.rowCount(); ++row)
        programLines << lineOf([&](qsizetype c) { return program.item(row, shown.at(c)); });
    for (qsizetype p = 0; p < floor.size(); ++p) {
        for (const QVariantList &values : floor.at(p).rows)
            floorLines << lineOf([&](qsizetype c) { return values.value(columnsOf.at(p).at(c)); });
    }
    if (programLines.size() != floorLines.size())
        return QStringLiteral("the program %1 lines, the floor %2").arg(programLines.size()).arg(floorLines.size());
    // After sorting, a differing early column can move a line, so the two lines paired below need
    // not be the same record; the message therefore ends with the program's whole line.
    programLines.sort();
    floorLines.sort();
    for (qsizetype i = 0; i < programLines.size(); ++i) {
        if (programLines.at(i) != floorLines.at(i))
            return QStringLiteral("line %1 of %2 (in the order of their values): %3; the program's line %4")
                .arg(i + 1)
                .arg(programLines.size())
                .arg(cellsDiffering(programLines.at(i), floorLines.at(i)), programLines.at(i));
    }
    return {};
}

namespace {
// Set by sayFailure and not reset, so one failure on the first backend still counts after the
// second has run.
bool &saidOne()
{
    static bool said = false;
    return said;
}
} // namespace

bool failureSaid()
{
    return saidOne();
}

void sayFailure(const QString &backend, const QString &what, const QString &why)
{
    saidOne() = true;
    out() << (backend.isEmpty() ? QString() : backend + QStringLiteral(": ")) << "FAILED: " << what
          << (why.isEmpty() ? QString() : QStringLiteral(": ") + why) << Qt::endl;
}

// Puts one measurement through all the checks, printing each failure, and only ever sets `failed`,
// so one flag can collect many reads. With a bound above 0 the program's time is judged against
// it; without one the ratio limit applies.
void judgeLeast(const QString &backend, const QString &what, const QString &differs, bool ok, const Timing &timing,
                bool &failed, double boundMs)
{
    // The call stands before `||` so that the difference is printed even if an earlier read has
    // failed already.
    failed = saidDifference(backend, what, differs) || failed;
    if (!ok) {
        sayFailure(backend, what, QStringLiteral("the least SQL failed in the rounds"));
        failed = true;
    }
    // The ratio is the list's time over the least SQL's, so a value below 1 means the floor was
    // slower than what it is meant to be the floor of.
    if (timing.ratio < kEqualWorkRatio) {
        sayFailure(backend, what,
                   QStringLiteral("the least SQL is slower than the list at the median (ratio %1 below %2)")
                       .arg(timing.ratio, 0, 'f', 2)
                       .arg(kEqualWorkRatio, 0, 'f', 1));
        failed = true;
    }
    // If even the highest ratio is below 1, there was no round in which the floor was as fast as
    // the list.
    if (timing.medians.highestRatio < 1.0) {
        sayFailure(backend, what, QStringLiteral("the least SQL is slower than the list in every round"));
        failed = true;
    }
    if (boundMs <= 0) {
        failed = !withinLimit(backend, what, timing) || failed;
        return;
    }
    // The median as printed, two places, as the suite's table reads it.
    const QString ms = QString::number(timing.workMs, 'f', 2);
    // The bound itself is limited too, so raising it past an operator's wait cannot make a slow
    // read pass.
    if (boundMs > kOperatorWaitMs) {
        sayFailure(backend, what, QStringLiteral("its bound of %1 ms above an operator's wait of %2 ms").arg(boundMs).arg(kOperatorWaitMs));
        failed = true;
    } else if (ms.toDouble() > boundMs) {
        sayFailure(backend, what, QStringLiteral("%1 ms over its bound of %2 ms").arg(ms).arg(boundMs));
        failed = true;
    }
}

// Returns true when there was something to say; callers or the result into their own flag.
bool saidDifference(const QString &backend, const QString &what, const QString &difference)
{
    if (difference.isEmpty())
        return false;
    sayFailure(backend, what, QStringLiteral("the floor differs from the program: ") + difference);
    return true;
}

bool withinLimit(const QString &backend, const QString &what, const Timing &timing)
{
    // The ratio as printed, two places, as the suite's table reads it.
    const QString ratio = QString::number(timing.ratio, 'f', 2);
    // Rounding comes first: under a limit of 1.5, a ratio of 1.504 counts as 1.50 and passes,
    // while 1.506 counts as 1.51 and fails.
    if (ratio.toDouble() <= kRatioLimit)
        return true;
    sayFailure(backend, what, QStringLiteral("ratio %1 above %2").arg(ratio, QString::number(kRatioLimit, 'f', 1)));
    return false;
}

void reportStatements(int program, int least)
{
    out() << QStringLiteral("statements %1/%2").arg(program).arg(least) << Qt::endl;
}

namespace {

// The statements runBare has prepared, by text, on the connection of `driver`; a new connection
// (its driver gone or another) starts afresh.
struct PreparedBare {
    // Turns null when the driver is deleted, so a new driver at the same address is not taken for
    // the old one, whose statements are gone.
    QPointer<QSqlDriver> driver;
    QHash<QString, QSqlQuery> queries;
};

// On reaching this number all kept statements are dropped together, not just the oldest.
constexpr qsizetype kPreparedBareKept = 500;

} // namespace

QString plantedFault()
{
    // Read once for the process. "bare" leaves the bare SQL without a query, "floor" takes the
    // last row from its result, and "column:" with a name marks the column that plantColumnFault
    // alters.
    static const QString fault = qEnvironmentVariable("HOTEL_BENCH_FAULT");
    return fault;
}

QString plantedColumn()
{
    // The 7 is the length of "column:", so column:kc gives kc.
    return plantedFault().startsWith(QLatin1String("column:")) ? plantedFault().mid(7) : QString();
}

QString plainAmount(const Money &amount)
{
    const qint64 cents = amount.cents();
    // The sign is split off first, as dividing -5 cents by 100 gives 0 and would lose it: -5 reads
    // -0.05 and -1205 reads -12.05.
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString shortAmount(const Money &amount)
{
    // Trailing zeros go only as far as the point, which plainAmount is sure to write: 12.50
    // becomes 12.5, and 100.00 becomes 100, not 1.
    QString text = plainAmount(amount);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Changes one cell of the planted column, and returns whether it did. It takes the first row with
// a value there, or the first row if all are empty.
bool plantColumnFault(const QStringList &names, QList<QVariantList> &rows)
{
    const qsizetype c = plantedColumn().isEmpty() ? -1 : names.indexOf(plantedColumn());
    if (c < 0 || rows.isEmpty())
        return false;
    const auto found = std::find_if(rows.begin(), rows.end(), [c](const QVariantList &row) { return !row.value(c).toString().isEmpty(); });
    QVariant &value = (found == rows.end() ? rows.first() : *found)[c];
    // A time moves by a minute; anything else gets a 7 at its end, so 12 becomes 127.
    value = value.typeId() == QMetaType::QDateTime ? QVariant(value.toDateTime().addSecs(60)) : QVariant(value.toString() + QStringLiteral("7"));
    return true;
}

// The pointer leads into the kept hash, where a later call may insert or clear, so it is to be
// used before the next statement is asked for. Null means the statement could not be prepared.
QSqlQuery *preparedBare(QSqlDatabase &db, const QString &sql)
{
    if (plantedFault() == QLatin1String("bare"))
        return nullptr;
    // Never destroyed: at exit the drivers are gone before the statics.
    static PreparedBare &kept = *new PreparedBare;
    if (kept.driver != db.driver() || kept.queries.size() >= kPreparedBareKept) {
        kept.queries.clear();
        kept.driver = db.driver();
    }
    if (const auto found = kept.queries.find(sql); found != kept.queries.end())
        return &found.value();
    QSqlQuery query(db);
    // Has to be set before the query is executed; the rows are read once from first to last, so
    // the driver need not keep them for going back.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return nullptr;
    return &kept.queries.insert(sql, query).value();
}

// `ok` goes in as well as out: when it is already false nothing is run, so a caller can chain
// several reads and look at it once at the end.
QList<QVariantList> runBare(QSqlDatabase &db, const QString &sql, const QVariantList &binds, bool &ok)
{
    QSqlQuery *query = ok ? preparedBare(db, sql) : nullptr;
    ok = ok && query;
    if (!ok)
        return {};
    for (qsizetype i = 0; i < binds.size(); ++i)
        query->bindValue(int(i), boundAsTheProgram(binds.at(i)));
    ok = query->exec();
    if (!ok) {
        // The query stays in the hash for the next call, so its result is released here; after a
        // success readAllRows does the same.
        query->finish();
        return {};
    }
    QList<QVariantList> rows = readAllRows(*query);
    if (plantedFault() == QLatin1String("floor") && !rows.isEmpty())
        rows.removeLast();
    return rows;
}

// On PostgreSQL now() stands still within a transaction, while clock_timestamp() gives the moment
// of the call; timestamp(0) brings it to whole seconds.
QDateTime serverClock(Transaction &t)
{
    QSqlDatabase db = t.database();
    bool ok = true;
    const QString now = t.dialect().backend() == Dialect::Backend::Postgres ? QStringLiteral("CAST(clock_timestamp() AS timestamp(0))")
                                                                           : t.dialect().now();
    return Dialect::toDateTime(runBare(db, QStringLiteral("SELECT ") + now, {}, ok).value(0).value(0));
}

// `room` may be an earlier result whose rows are overwritten, saving their allocation anew. With
// 10 old rows and 7 read, the last 3 are cut off; with more read than there is room, rows are
// appended.
QList<QVariantList> readAllRows(QSqlQuery &query, QList<QVariantList> room)
{
    QList<QVariantList> rows = std::move(room);
    // The record is asked for once: the PostgreSQL driver builds it anew, with its types, on each call.
    const int columns = query.isSelect() ? query.record().count() : 0;
    qsizetype read = 0;
    while (query.next()) {
        if (read == rows.size())
            rows.emplaceBack().reserve(columns);
        QVariantList &row = rows[read++];
        row.resize(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = query.value(c);
    }
    rows.resize(read);
    query.finish();
    return rows;
}

// On SQLite, raises the page cache for the life of the object and keeps the old size. A negative
// cache_size is in KiB, so -262144 is 256 MiB.
LargePageCache::LargePageCache(Transaction &t) : pragma_(t.database())
{
    if (t.dialect().backend() == Dialect::Backend::Sqlite && pragma_.exec(QStringLiteral("PRAGMA cache_size")) && pragma_.next()) {
        cache_ = pragma_.value(0);
        pragma_.exec(QStringLiteral("PRAGMA cache_size = -262144"));
    }
}

LargePageCache::~LargePageCache()
{
    // Set only where the constructor read an old size, so on PostgreSQL nothing is run. The sign
    // goes back with the number, as it tells pages from KiB.
    if (cache_.isValid())
        pragma_.exec(QStringLiteral("PRAGMA cache_size = ") + QString::number(cache_.toLongLong()));
}

void printTable(const QList<Measured> &rows, const QString &whatHeading, const QString &workHeading, int decimals)
{
    out() << Qt::endl
          << "| " << whatHeading << " | backend | " << workHeading << " | bare ms | ratio | rows |" << Qt::endl
          << "|---|---|---:|---:|---:|---:|" << Qt::endl;
    for (const Measured &r : rows) {
        out() << "| " << r.what << " | " << r.backend << " | " << QString::number(r.timing.workMs, 'f', decimals) << " | "
              << QString::number(r.timing.bareMs, 'f', decimals) << " | " << QString::number(r.timing.ratio, 'f', 2)
              << " | " << r.timing.rows << " |" << Qt::endl;
    }
}

// Asks for the plan without running the statement. SQLite has the readable text in its fourth
// column, PostgreSQL in its only one; if the query fails the plan is empty.
QString planOf(Transaction &t, const QString &sql)
{
    const bool sqlite = t.dialect().backend() == Dialect::Backend::Sqlite;
    QSqlQuery q(t.database());
    q.exec((sqlite ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + sql);
    QStringList lines;
    while (q.next())
        lines << q.value(sqlite ? 3 : 0).toString().trimmed();
    return lines.join(QStringLiteral(" | "));
}

QString planOf(Transaction &t, QString sql, const QStringList &values)
{
    // Each value takes the place of the first ? left, so values go in the order of the
    // placeholders. There must be no more values than placeholders, and no value may hold a ? or a
    // quote.
    for (const QString &value : values)
        sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + value + QLatin1Char('\''));
    return planOf(t, sql);
}

void Results::measure(const QString &backend, int rounds, const QString &operation, const std::function<int()> &work,
                      const std::function<void()> &bare, Covers covers)
{
    // The line is printed as soon as it is measured, and kept for the table that print writes at
    // the end.
    const Timing timing = measureAgainstBare(rounds, work, bare);
    report(backend, operation, QStringLiteral("program"), timing, covers);
    rows_ << Measured{operation, backend, timing};
}

void Results::print(const QString &whatHeading, const QString &workHeading, int decimals) const
{
    printTable(rows_, whatHeading, workHeading, decimals);
    out() << Qt::endl;
    for (const QString &line : plans_)
        out() << "- " << line << Qt::endl;
}

// On true the connection stays open and the caller disconnects it; on false the reason is printed
// and nothing is left connected.
bool connectAndGenerate(const Backend &backend, const QString &doing, const std::function<bool(Transaction &)> &generate)
{
    Transaction &sqlca = db::sqlca();
    if (!sqlca.connect(backend.target)) {
        sayFailure(backend.name, QStringLiteral("cannot connect"), sqlca.sqlerrtext);
        return false;
    }
    QString error;
    // The schema comes first, since generate needs its tables; if the upgrade fails, generate is
    // not called.
    if (!schema::upgrade(sqlca, &error) || !generate(sqlca)) {
        sayFailure(backend.name, QStringLiteral("cannot ") + doing, error + sqlca.sqlerrtext);
        sqlca.disconnect();
        return false;
    }
    // The program's login measures the tables it owns; the server's shared ones it passes over
    // without a word.
    if (backend.target.driver == QLatin1String("QPSQL"))
        sqlca.execute(QStringLiteral("SET LOCAL client_min_messages TO error")) && sqlca.execute(QStringLiteral("ANALYZE"))
            && sqlca.commit();
    return true;
}

namespace {

// `run` on SQLite, then on PostgreSQL: the tests' server, or one that `start` (arguments of
// pg-test-server.sh after the state folder's) starts and stop stops.
void runOn(const Workspace &work, const QString &only, const QStringList &start, const std::function<void(const Backend &)> &run)
{
    Backend sqlite{QStringLiteral("SQLite"), {}};
    sqlite.target.driver = QStringLiteral("QSQLITE");
    sqlite.target.database = work.filePath(QStringLiteral("bench.db"));
    // An empty `only` runs both backends, "sqlite" this one alone, and any other word goes past it
    // to PostgreSQL.
    if (only.isEmpty() || only == QLatin1String("sqlite"))
        run(sqlite);
    if (only == QLatin1String("sqlite"))
        return;

    // PostgreSQL: the tests' server, or one of our own.
    QString state = qEnvironmentVariable("HOTEL_TEST_STATE");
    bool started = false;
    if (state.isEmpty() || !QFile::exists(state + QStringLiteral("/postgres.env"))) {
        state = work.filePath(QStringLiteral("pg"));
        // The state folder goes in after the first word: {"start"} runs "start <state>", and
        // {"open", folder} runs "open <state> <folder>".
        QProcess::execute(QStringLiteral(HOTEL_SOURCE_DIR "/scripts/pg-test-server.sh"), QStringList{start.first(), state} + start.mid(1));
        started = true;
    }
    if (const auto server = test_server::connection(state)) {
        // The process id in the name keeps benches running at once on the same server apart.
        const QString database = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
        if (test_server::runOnServer(*server, QStringLiteral("CREATE DATABASE ") + database)) {
            // A server that writes each commit to disk (pg-test-server.sh ... synced) is named apart.
            const bool synced = QFile::exists(state + QStringLiteral("/postgres.synced"));
            Backend postgres{synced ? QStringLiteral("PostgreSQL durable") : QStringLiteral("PostgreSQL"), *server};
            postgres.target.database = database;
            run(postgres);
            // FORCE ends connections still open to the database, which would otherwise block the
            // drop.
            test_server::runOnServer(*server, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
        } else {
            sayFailure(QStringLiteral("PostgreSQL"), QStringLiteral("cannot create the database"), database);
        }
    } else {
        sayFailure(QStringLiteral("PostgreSQL"), QStringLiteral("the server"), QStringLiteral("no server could be started"));
    }
    // A server that was already running is left running; only one started here is stopped.
    if (started)
        QProcess::execute(QStringLiteral(HOTEL_SOURCE_DIR "/scripts/pg-test-server.sh"), {QStringLiteral("stop"), state});
}

} // namespace

void runBackends(const Workspace &work, const QString &only, const std::function<void(const Backend &)> &run)
{
    runOn(work, only, {QStringLiteral("start")}, run);
}

int backendsAsked(const QString &only)
{
    // Must agree with runOn, which runs both backends only when `only` is empty.
    return only.isEmpty() ? 2 : 1;
}

// Keeps the PostgreSQL data under `folder` instead of the scratch folder. That applies only when a
// server is started here: with a tests' server at hand it is used and the folder stays unused. The
// SQLite file is in the workspace either way.
void runKeptBackends(const Workspace &work, const QString &only, const QString &folder, const std::function<void(const Backend &)> &run)
{
    QDir().mkpath(folder);
    runOn(work, only, {QStringLiteral("open"), QDir(folder).absoluteFilePath(QStringLiteral("pg"))}, run);
}

} // namespace bench
