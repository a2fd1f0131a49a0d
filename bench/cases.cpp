/*
 * Runs an operation and its least SQL in turn and gives median times, statement counts and whether
 * both left the same rows. againstLeastSql drives this: an unmeasured warm-up round counts the
 * operation's statements and compares the rows, and the rounds after it supply the times. A
 * restore step, where given, runs before either side so that both start alike. The Result it fills
 * is what report and reportFigures print.
 */
#include "cases.h"

#include "platform/dialect.h"
#include "platform/operation.h"

#include <QElapsedTimer>

namespace cases {

namespace {

double timed(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Where the rows `side` left differ from the operation's, empty when they are the same: the
// first rows of each side the other did not leave, or the counts.
QString otherRows(const QString &side, const QStringList &program, const QStringList &other)
{
    // The lists compare in order, so both must arrive sorted, as rowTexts leaves them.
    if (program == other)
        return {};
    QStringList told;
    const auto tell = [&](const QString &who, const QStringList &rows, const QStringList &against) {
        QStringList shown;
        for (const QString &row : rows) {
            if (!against.contains(row) && shown.size() < 5)
                shown << row;
        }
        if (!shown.isEmpty())
            told << who + QStringLiteral(" ") + shown.join(QStringLiteral(", "));
    };
    tell(QStringLiteral("the operation"), program, other);
    tell(side, other, program);
    // The search above ignores how often a row occurs: {a, a, b} against {a, b} names no row on
    // either side, so the sizes, 3 against 2, tell the difference.
    if (told.isEmpty())
        told << QStringLiteral("the same rows, %1 against %2").arg(program.size()).arg(other.size());
    return side + QStringLiteral(" left other rows than the operation: ") + told.join(QStringLiteral("; "));
}

} // namespace

QVariantList Run::span() const
{
    return {Dialect::canonical(from), Dialect::canonical(to)};
}

// Whether the run succeeded is not returned; a caller keeps that in its own lambda, as
// againstLeastSql does with allDone.
int countStatements(Transaction &t, const std::function<void()> &run)
{
    t.armFaults({});
    {
        // The counter counts inside an operation: this one holds the reads made before the
        // operation's own (a server-time read) too. It writes and commits nothing itself.
        CollectingReporter silent;
        Operation around(t, QString(), &silent);
        run();
    }
    const int counted = t.countedStatements();
    t.disarmFaults();
    return counted;
}

Result againstLeastSql(Transaction &t, int rounds, const Sides &sides)
{
    Result result;
    bench::BareSql least(t);
    QList<double> programMs, leastMs;
    const auto restore = [&] {
        if (sides.restore)
            sides.restore();
    };
    // The rows the side just run left, in the warm-up (its clock read around it, outside the rounds).
    const auto written = [&](const QDateTime &from) { return sides.written(Run{from, bench::serverClock(t)}); };
    const bool compared = bool(sides.written);
    // With rounds = 3 each side runs four times, and the medians come from the last three.
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        restore();
        double ms = 0;
        QDateTime from = round < 0 && compared ? bench::serverClock(t) : QDateTime();
        // The call stands before && so that it still runs after an earlier failure; once false,
        // allDone stays false.
        if (round < 0)
            result.statements = countStatements(t, [&] { result.allDone = sides.program() && result.allDone; });
        else
            ms = timed([&] { result.allDone = sides.program() && result.allDone; });
        const QStringList programRows = round < 0 && compared ? written(from) : QStringList();
        // The operation's rows are read before this, since restoring may take them away again.
        restore();
        least.start();
        from = round < 0 && compared ? bench::serverClock(t) : QDateTime();
        const double floorMs = timed([&] { result.allDone = sides.least(least) && result.allDone; });
        // Overwritten each round, so the last round's count remains, while the operation's count
        // comes from the warm-up.
        result.leastStatements = least.statements();
        if (round < 0 && compared) {
            result.otherWrites = otherRows(QStringLiteral("the least SQL"), programRows, written(from));
            result.sameWrites = result.otherWrites.isEmpty();
        }
        if (round >= 0) {
            programMs << ms;
            leastMs << floorMs;
        }
    }
    result.medians = bench::mediansOf(programMs, leastMs);
    return result;
}

QStringList rowTexts(Transaction &t, const QString &sql, const QVariantList &binds)
{
    QSqlDatabase db = t.database();
    bool ok = true;
    QStringList texts;
    for (const QVariantList &row : bench::runBare(db, sql, binds, ok)) {
        QStringList values;
        // A null would turn into an empty text, so it is spelled out: 7, null and an empty text
        // give "7|NULL|".
        for (const QVariant &value : row)
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        texts << values.join(QLatin1Char('|'));
    }
    if (!ok)
        texts << QStringLiteral("(the read failed: %1)").arg(sql);
    texts.sort();
    return texts;
}

// The rule is the yuan for one point: 99.99 yuan under "10" is 9999 / 1000 = 9 points, the
// remainder dropped. A rule that is no number, is negative or rounds to zero cents earns nothing,
// which also keeps the division from a zero divisor.
qint64 pointsEarned(const Money &amount, const QVariant &rule)
{
    bool number = false;
    const double yuan = rule.toString().trimmed().toDouble(&number);
    // Rounded, not cut: 0.29 * 100 falls just below 29 in a double.
    const qint64 cents = number ? qRound64(yuan * 100) : 0;
    return cents > 0 ? amount.cents() / cents : 0;
}

void report(const QString &backend, const QString &what, const Result &result)
{
    const bench::Medians &m = result.medians;
    bench::out() << QStringLiteral("%1: %2 %3 ms, %4 %5 ms, ratio %6, rounds %7")
                        .arg(backend, -10)
                        .arg(what)
                        .arg(m.firstMs, 0, 'f', 2)
                        .arg(result.leastStatements > 0 ? QStringLiteral("least SQL") : QStringLiteral("bare SQL"))
                        .arg(m.secondMs, 0, 'f', 2)
                        .arg(m.ratio, 0, 'f', 2)
                        .arg(bench::roundsSpan(m))
                 << Qt::endl;
    reportFigures(backend, what, result);
}

void reportFigures(const QString &backend, const QString &what, const Result &result)
{
    if (result.statements > 0 || result.leastStatements > 0)
        bench::reportStatements(result.statements, result.leastStatements);
    if (!result.allDone)
        bench::sayFailure(backend, what, QStringLiteral("a run did not complete"));
    if (!result.sameWrites)
        bench::sayFailure(backend, what, result.otherWrites);
}

} // namespace cases
