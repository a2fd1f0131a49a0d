#include "finance/night_audit/free_sql_data.h"
#include "platform/operation.h"
#include "test_database.h"

#include <QTest>

// The SQL console's change and query below its reader, which refuses these texts first: the
// database itself hands a text of two commands back unrun, so nothing of it is kept even where
// the reader would let it through.
namespace {

const QString kTwoStatements = QStringLiteral("一次只能执行一条SQL语句！");

int probeRows(const TestDatabase &database)
{
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_kfckb WHERE ckmc = 'probe'")).toInt();
}

void twoCommands()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("two inserts") << QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('01', 'probe');"
                                                   " INSERT INTO jd_kfckb (bh, ckmc) VALUES ('02', 'probe')");
    QTest::newRow("a query, then an insert")
        << QStringLiteral("SELECT 1 AS a; INSERT INTO jd_kfckb (bh, ckmc) VALUES ('01', 'probe')");
}

bool onServer()
{
    return TestDatabase::backend() == QLatin1String("postgres");
}

} // namespace

class FreeSqlTest : public QObject {
    Q_OBJECT

private slots:
    // A change kept as a Yes would keep it.
    void changeRunsOneCommand_data() { twoCommands(); }
    void changeRunsOneCommand()
    {
        QFETCH(QString, sql);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        CollectingReporter reporter;
        {
            Operation op(database.sqlca(), QStringLiteral("错误"), &reporter);
            const std::optional<free_sql::Changed> changed = free_sql::change(op, sql);
            if (changed)
                QVERIFY(op.commit());
            QVERIFY(!changed);
        }
        if (onServer())
            QCOMPARE(reporter.texts(), QStringList{kTwoStatements});
        QCOMPARE(reporter.texts().size(), 1);
        QCOMPARE(probeRows(database), 0);
    }

    void queryRunsOneCommand_data() { twoCommands(); }
    void queryRunsOneCommand()
    {
        QFETCH(QString, sql);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        free_sql::Session session(database.sqlca());
        bool stopped = false;
        QString failure;
        const std::optional<free_sql::Rows> rows = session.query(sql, 10, {}, stopped, failure);
        QVERIFY(!rows);
        QVERIFY(!stopped);
        if (onServer())
            QCOMPARE(failure, kTwoStatements);
        QVERIFY(!failure.isEmpty());
        QCOMPARE(probeRows(database), 0);
    }
};

QTEST_MAIN(FreeSqlTest)
#include "tst_free_sql.moc"
