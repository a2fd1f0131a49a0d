#include "cases.h"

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

// Whether `side` left the rows the operation left; the first rows that differ told when not.
bool sameRows(const QString &side, const QStringList &program, const QStringList &other)
{
    if (program == other)
        return true;
    bench::out() << "  " << side << " leaves other rows than the operation:" << Qt::endl;
    int told = 0;
    const auto tell = [&](const QString &who, const QStringList &rows, const QStringList &against) {
        int shown = 0;
        for (const QString &row : rows) {
            if (!against.contains(row) && shown++ < 5)
                bench::out() << "    " << who << ": " << row << Qt::endl;
        }
        told += shown;
    };
    tell(QStringLiteral("operation"), program, other);
    tell(side, other, program);
    if (told == 0)
        bench::out() << "    (the same rows, " << program.size() << " against " << other.size() << ")" << Qt::endl;
    return false;
}

} // namespace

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
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        restore();
        double ms = 0;
        if (round < 0)
            result.statements = countStatements(t, [&] { result.allDone = sides.program() && result.allDone; });
        else
            ms = timed([&] { result.allDone = sides.program() && result.allDone; });
        const QStringList programRows = round < 0 && sides.written ? sides.written() : QStringList();
        restore();
        least.start();
        const double floorMs = timed([&] { result.allDone = sides.least(least) && result.allDone; });
        result.leastStatements = least.statements();
        if (round < 0 && sides.written)
            result.sameWrites = sameRows(QStringLiteral("least SQL"), programRows, sides.written()) && result.sameWrites;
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
        for (const QVariant &value : row)
            values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
        texts << values.join(QLatin1Char('|'));
    }
    if (!ok)
        texts << QStringLiteral("(the read failed: %1)").arg(sql);
    texts.sort();
    return texts;
}

void report(const QString &backend, const QString &what, const Result &result)
{
    const bench::Medians &m = result.medians;
    bench::out() << QStringLiteral("%1: %2 %3 ms, %4 %5 ms, ratio %6, rounds %7%8")
                        .arg(backend, -10)
                        .arg(what)
                        .arg(m.firstMs, 0, 'f', 2)
                        .arg(result.leastStatements > 0 ? QStringLiteral("least SQL") : QStringLiteral("bare SQL"))
                        .arg(m.secondMs, 0, 'f', 2)
                        .arg(m.ratio, 0, 'f', 2)
                        .arg(bench::roundsSpan(m))
                        .arg(result.allDone ? QString() : QStringLiteral(" (a run did not complete!)"))
                 << Qt::endl;
    reportFigures(result);
}

void reportFigures(const Result &result)
{
    if (result.statements > 0 || result.leastStatements > 0)
        bench::reportStatements(result.statements, result.leastStatements);
    if (!result.sameWrites)
        bench::out() << "  the least SQL left other rows than the operation!" << Qt::endl;
}

} // namespace cases
