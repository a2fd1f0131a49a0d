#include "operation_sequences.h"
#include "test_database.h"

#include <QTest>

// Seeded random front-desk days: after every operation of every sequence the books balance, and
// the shift's transfers, the night audit's and finance's operations and the credit accounts'
// postings fail cleanly under a fault at each statement. A failure names the seed
// and lists its steps, so the day can be run again (sequences::run).
class RandomSequencesTest : public QObject {
    Q_OBJECT
private slots:
    void booksBalanceAfterEveryOperation_data()
    {
        QTest::addColumn<quint64>("firstSeed");
        QTest::addColumn<int>("count");
        // Blocks of seeds, so that a failing block reruns alone. A sequence takes the server some
        // eight times as long as the embedded database: fewer there keep the run near a minute
        // and a half (the bench runs thousands by hand).
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        const int blocks = server ? 4 : 10;
        const int perBlock = server ? 15 : 30;
        for (int b = 0; b < blocks; ++b)
            QTest::addRow("seeds %d..%d", b * perBlock + 1, (b + 1) * perBlock) << quint64(b * perBlock + 1) << perBlock;
    }
    void booksBalanceAfterEveryOperation()
    {
        QFETCH(quint64, firstSeed);
        QFETCH(int, count);
        for (quint64 seed = firstSeed; seed < firstSeed + quint64(count); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            const sequences::Result result = sequences::run(seed, 40);
            if (!result.ok())  // the failure message is cut short: the whole report to the log
                qInfo("%s", qPrintable(result.report()));
            QVERIFY2(result.ok(), qPrintable(result.report()));
        }
    }

    // The shift's transfers under a fault at every statement, from the states random days reach
    // (several terminals, shifts handed over, money up and down, write-offs): each failed run
    // leaves the books as they were and tells the operator; the day then goes on.
    void shiftTransfersFailCleanly()
    {
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        int swept = 0;
        for (quint64 seed = 1; seed <= (server ? 3u : 8u); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            const sequences::Result result = sequences::run(seed, 60, sequences::Faults::AtShiftTransfers);
            if (!result.ok())  // the failure message is cut short: the whole report to the log
                qInfo("%s", qPrintable(result.report()));
            QVERIFY2(result.ok(), qPrintable(result.report()));
            swept += int(result.swept.size());
        }
        // The seeds reach every kind of transfer often enough for the sweep to mean something.
        QVERIFY2(swept >= 4, qPrintable(QStringLiteral("only %1 transfers swept").arg(swept)));
    }

    // The night audit's and finance's operations under a fault at every statement, from the states
    // random days reach under each billing rule: each failed run leaves the books as they were
    // and tells the operator; the day then goes on.
    void nightAuditFailsCleanly()
    {
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        int swept = 0;
        for (quint64 seed = 1; seed <= (server ? 3u : 8u); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            const sequences::Result result = sequences::run(seed, 60, sequences::Faults::AtNightAudit);
            if (!result.ok())  // the failure message is cut short: the whole report to the log
                qInfo("%s", qPrintable(result.report()));
            QVERIFY2(result.ok(), qPrintable(result.report()));
            swept += int(result.swept.size());
        }
        QVERIFY2(swept >= 4, qPrintable(QStringLiteral("only %1 operations swept").arg(swept)));
    }

    // The credit accounts under a fault at every statement: a unit's payment of its sign bills,
    // the month closed and a commission posted, from the states random days reach (sign bills of
    // settlements and interim settlements, stays of salespersons' guests, the month turning): each
    // failed run leaves the books as they were and tells the operator; the day then goes on.
    void creditAccountsFailCleanly()
    {
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        int swept = 0;
        for (quint64 seed = 1; seed <= (server ? 3u : 8u); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            const sequences::Result result = sequences::run(seed, 60, sequences::Faults::AtCreditAccounts);
            if (!result.ok())  // the failure message is cut short: the whole report to the log
                qInfo("%s", qPrintable(result.report()));
            QVERIFY2(result.ok(), qPrintable(result.report()));
            swept += int(result.swept.size());
        }
        QVERIFY2(swept >= 4, qPrintable(QStringLiteral("only %1 operations swept").arg(swept)));
    }
};

QTEST_MAIN(RandomSequencesTest)
#include "tst_random_sequences.moc"
