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
        // Blocks of seeds, so that a failing block reruns alone and each block stays far inside the
        // test function's time limit on a loaded machine. A sequence takes the server some eight
        // times as long as the embedded database: fewer there keep the run near a minute and a
        // half (the bench runs thousands by hand).
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        const int blocks = server ? 12 : 30;
        const int perBlock = server ? 5 : 10;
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

    // Days with one-card accounts: cards issued, guests paying from their stored-value card at
    // settlement, cards deleted. After every operation each card holds the sums of its journal
    // and the bills the journal names are there, besides the front desk's books.
    void cardAccountsBalanceAfterEveryOperation_data()
    {
        QTest::addColumn<quint64>("firstSeed");
        QTest::addColumn<int>("count");
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        const int blocks = server ? 3 : 4;
        const int perBlock = server ? 2 : 5;
        for (int b = 0; b < blocks; ++b)
            QTest::addRow("seeds %d..%d", b * perBlock + 1, (b + 1) * perBlock) << quint64(b * perBlock + 1) << perBlock;
    }
    void cardAccountsBalanceAfterEveryOperation()
    {
        QFETCH(quint64, firstSeed);
        QFETCH(int, count);
        for (quint64 seed = firstSeed; seed < firstSeed + quint64(count); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            const sequences::Result result = sequences::run(seed, 60, sequences::Faults::None, sequences::Cards::On);
            if (!result.ok())
                qInfo("%s", qPrintable(result.report()));
            QVERIFY2(result.ok(), qPrintable(result.report()));
        }
    }

    // Days on the hotel's clock, the back office at work: each shift handed over when it ends, the
    // night's room fees posted each night, meeting rooms booked, rented and settled, VIP points
    // redeemed, goods received, issued, moved, counted and sold through the sundry fee, the
    // payroll entered and its month closed, with one-card accounts as well. After every operation
    // the books balance.
    void backOfficeBalancesAfterEveryOperation_data()
    {
        QTest::addColumn<quint64>("firstSeed");
        QTest::addColumn<int>("count");
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        const int blocks = server ? 2 : 4;
        const int perBlock = server ? 2 : 5;
        for (int b = 0; b < blocks; ++b)
            QTest::addRow("seeds %d..%d", b * perBlock + 1, (b + 1) * perBlock) << quint64(b * perBlock + 1) << perBlock;
    }
    void backOfficeBalancesAfterEveryOperation()
    {
        QFETCH(quint64, firstSeed);
        QFETCH(int, count);
        for (quint64 seed = firstSeed; seed < firstSeed + quint64(count); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            const sequences::Result result = sequences::run(seed, 60, sequences::Faults::None, sequences::Cards::On, sequences::BackOffice::On);
            if (!result.ok())
                qInfo("%s", qPrintable(result.report()));
            QVERIFY2(result.ok(), qPrintable(result.report()));
        }
    }

    // The operations of a part of the hotel under a fault at every statement, from the states
    // random days reach: the shift's transfers (several terminals, shifts handed over, money up
    // and down, write-offs), the night audit's and finance's operations (under each billing rule),
    // the credit accounts' postings (a unit's payment of its sign bills, the month closed, a
    // commission), the back office's windows and the one-card accounts (meeting rooms, points,
    // stock, sundry sales, payroll, cards issued, topped up, deleted and paid from at charge
    // entry). Each failed run leaves the books as they were and tells the operator; the day then
    // goes on. The seeds reach each kind often enough for the sweep to mean something.
    void operationsFailCleanly_data()
    {
        QTest::addColumn<int>("faults");
        QTest::newRow("shift transfers") << int(sequences::Faults::AtShiftTransfers);
        QTest::newRow("night audit") << int(sequences::Faults::AtNightAudit);
        QTest::newRow("credit accounts") << int(sequences::Faults::AtCreditAccounts);
        QTest::newRow("back office and cards") << int(sequences::Faults::AtBackOffice);
    }
    void operationsFailCleanly()
    {
        QFETCH(int, faults);
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        int swept = 0;
        for (quint64 seed = 1; seed <= (server ? 3u : 8u); ++seed) {
            TestDatabase database;
            REQUIRE_DATABASE(database);
            // The back office's windows and the cards run only on days that have them.
            const bool backOffice = sequences::Faults(faults) == sequences::Faults::AtBackOffice;
            const sequences::Result result = backOffice ? sequences::run(seed, 60, sequences::Faults(faults), sequences::Cards::On,
                                                                         sequences::BackOffice::On)
                                                        : sequences::run(seed, 60, sequences::Faults(faults));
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
