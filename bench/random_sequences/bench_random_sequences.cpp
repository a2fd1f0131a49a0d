// Random hotel days, run by hand: `count` seeded sequences (default 10,000) of 40 operations
// each on a fresh database, the books checked after every operation. The days run on the hotel's
// clock with the back office and one-card accounts at work; --front-desk runs the front desk's
// days alone. Prints the sequences and operations run, the violations found (target 0) and the
// steps of every seed that broke the books.
//
//     bench_random_sequences [count] [--first-seed N] [--steps N] [--front-desk] [--print]
//
// --print prints the steps of every sequence, not only of those that broke the books.
// The backend is the tests' ($HOTEL_TEST_BACKEND sqlite or postgres, on the server of
// $HOTEL_TEST_STATE).

#include "bench_support.h"
#include "operation_sequences.h"
#include "test_database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>

int main(int argc, char **argv)
{
    bench::Application app(argc, argv);
    bench::Workspace workspace;
    QStringList args = app.arguments().mid(1);
    const auto option = [&](const QString &name, qint64 fallback) {
        const qsizetype i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size())
            return fallback;
        const qint64 value = args.at(i + 1).toLongLong();
        args.remove(i, 2);
        return value;
    };
    const quint64 firstSeed = quint64(option(QStringLiteral("--first-seed"), 1));
    const int steps = int(option(QStringLiteral("--steps"), 40));
    const bool print = args.removeAll(QStringLiteral("--print")) > 0;
    const bool frontDesk = args.removeAll(QStringLiteral("--front-desk")) > 0;
    const int count = args.isEmpty() ? 10000 : args.first().toInt();

    QTextStream &out = bench::out();
    out << "random sequences on " << TestDatabase::backend() << ": " << count << " of " << steps
        << " operations from seed " << firstSeed << (frontDesk ? ", the front desk alone" : ", with the back office and cards")
        << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    int run = 0;
    qint64 operations = 0;
    int violations = 0;
    QStringList broken;
    // What the operations came to: operation and outcome kind, counted.
    QMap<QString, int> outcomes;
    for (quint64 seed = firstSeed; seed < firstSeed + quint64(count); ++seed) {
        TestDatabase database;
        if (!database.isReady()) {
            bench::sayFailure(TestDatabase::backend(), QStringLiteral("no database"), database.problem());
            return 2;
        }
        const sequences::Result result = frontDesk ? sequences::run(seed, steps)
                                                   : sequences::run(seed, steps, sequences::Faults::None, sequences::Cards::On,
                                                                    sequences::BackOffice::On);
        ++run;
        operations += result.steps.size();
        for (const sequences::Step &step : result.steps) {
            const QString operation = step.operation.section(QLatin1Char(' '), 0, 0);
            const QString kind = step.outcome.section(QLatin1Char(':'), 0, 0);
            ++outcomes[operation + QLatin1Char(' ') + (kind.isEmpty() ? QStringLiteral("(nothing to do)") : kind)];
        }
        if (!result.ok()) {
            violations += std::max<int>(1, int(result.violations.size()));
            broken << result.report();
            bench::sayFailure(TestDatabase::backend(), QStringLiteral("the sequence of seed %1").arg(seed),
                              QStringLiteral("%1 violations, told below").arg(std::max<qsizetype>(1, result.violations.size())));
            out << result.report() << Qt::endl << Qt::endl;
        } else if (print) {
            out << result.report() << Qt::endl << Qt::endl;
        }
        if (run % 500 == 0)
            out << run << " sequences, " << operations << " operations, " << violations << " violations, "
                << timer.elapsed() / 1000 << " s" << Qt::endl;
    }
    out << "outcomes:" << Qt::endl;
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << Qt::endl;
    out << "sequences run: " << run << Qt::endl
        << "operations run: " << operations << Qt::endl
        << "violations found: " << violations << " (in " << broken.size() << " sequences)" << Qt::endl
        << "time: " << timer.elapsed() / 1000 << " s" << Qt::endl;
    return violations == 0 ? 0 : 1;
}
