#include "cases.h"

#include "platform/operation.h"

#include <QElapsedTimer>
#include <algorithm>

namespace cases {

namespace {

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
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

Result againstLeastSql(Transaction &t, int rounds, const std::function<void()> &restore, const std::function<bool()> &program,
                       const std::function<bool(bench::LeastSql &)> &least, const std::function<bool(bench::LeastSql &)> &replay)
{
    Result result;
    bench::LeastSql sql(t.database());
    bench::LeastSql replayed(t.database());
    QList<double> programMs, leastMs, replayMs, ratios;
    const auto timed = [](const std::function<void()> &run) {
        QElapsedTimer timer;
        timer.start();
        run();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    for (int round = -1; round < rounds; ++round) {  // round -1 warms up
        restore();
        double ms = 0;
        if (round < 0)
            result.statements = countStatements(t, [&] { result.allDone = program() && result.allDone; });
        else
            ms = timed([&] { result.allDone = program() && result.allDone; });
        restore();
        sql.reset();
        const double floorMs = timed([&] { result.allDone = least(sql) && result.allDone; });
        result.leastStatements = sql.statements();
        restore();
        replayed.reset();
        const double replayedMs = timed([&] { result.allDone = replay(replayed) && result.allDone; });
        result.replayStatements = replayed.statements();
        if (round >= 0) {
            programMs << ms;
            leastMs << floorMs;
            replayMs << replayedMs;
            ratios << ms / floorMs;
        }
    }
    result.medians = {median(programMs), median(leastMs), median(ratios)};
    result.replayMs = median(replayMs);
    return result;
}

QString statementFigures(const Result &result)
{
    QStringList figures;
    if (result.statements > 0 && result.leastStatements > 0)
        figures << QStringLiteral("statements %1/%2").arg(result.statements).arg(result.leastStatements);
    if (result.replayMs > 0)
        figures << QStringLiteral("its %1 statements %2 ms (ratio %3)")
                       .arg(result.replayStatements)
                       .arg(result.replayMs, 0, 'f', 2)
                       .arg(result.medians.firstMs / result.replayMs, 0, 'f', 2);
    return figures.join(QStringLiteral(", "));
}

} // namespace cases
