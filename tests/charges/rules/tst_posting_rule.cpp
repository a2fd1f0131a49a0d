/*
 * Checks the posting-rule window w_jfgz and the posting_rule functions against a real test
 * database: the mode and time kept in jd_jfgz, what the window shows of them, and what a save
 * writes. Most tests build a Fixture, seed the table with ruleRows, open the window by calling
 * onOpen, and work its controls by name. Results are then read from three places: the recorded
 * message boxes, the table, and tavrinel().g_gff, the mode in force. The global outlives a single
 * test, so the tests that save set it first. Both clocks are faked to different days, which shows
 * where a stored time came from.
 */
#include "app/all_windows.h"
#include "charges/rules/names.h"
#include "charges/rules/posting_rule_data.h"
#include "charges/rules/w_jfgz.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QRadioButton>
#include <QTest>

using driver::child;
using driver::click;

namespace {

const QString kServerNow = QStringLiteral("2025-03-07 10:15:42");

// A fresh database whose server clock says kServerNow while the PC's says another day, with
// every message box recorded.
struct Fixture {
    // Members are built in this order and destroyed in reverse, so the temporary settings are in
    // place before the database opens and outlast it.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    FakeServerClock server{at(kServerNow)};
    FakePcClock pc{at(QStringLiteral("2030-01-01 08:00:00"))};

    Transaction &t() { return database.sqlca(); }
    // Stops at the first refused statement and commits only when all of them ran. On false nothing
    // is rolled back here; callers wrap the call in QVERIFY, which ends the test.
    bool run(const QStringList &statements)
    {
        for (const QString &sql : statements) {
            if (!t().execute(sql))
                return false;
        }
        return t().commit();
    }
    // toLongLong gives 0 for a value that is no number, so the checks made with it expect at least
    // 1.
    qint64 count(const QString &sql) const { return database.scalar(sql).toLongLong(); }
};

// The rule rows a test starts with: "none", "null", or "mode@yssj" per row.
QStringList ruleRows(const QStringList &rows)
{
    // Emptying the table first makes the outcome independent of rows the database came with; an
    // empty list leaves just this statement, the "no row" case.
    QStringList statements{QStringLiteral("DELETE FROM jd_jfgz")};
    for (const QString &row : rows) {
        // "3@2025-01-02 23:30:00" splits into mode 3 and the whole timestamp. A row without "@",
        // such as "3", has an empty second section, which becomes NULL below.
        const QString mode = row.section(QLatin1Char('@'), 0, 0);
        const QString time = row.section(QLatin1Char('@'), 1);
        statements << QStringLiteral("INSERT INTO jd_jfgz (gffgz, yssj) VALUES (%1, %2)")
                          .arg(mode == QLatin1String("null") ? QStringLiteral("NULL") : mode,
                               time.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + time + QLatin1Char('\''));
    }
    return statements;
}

// Gives the name of the first checked button, or an empty string when none is checked, which then
// fails the comparison with an expected name.
QString checkedMode(const w_jfgz &window)
{
    for (const char *name : {"rb_1", "rb_2", "rb_3"}) {
        if (child<QRadioButton>(window, QLatin1String(name))->isChecked())
            return QLatin1String(name);
    }
    return QString();
}

} // namespace

class PostingRuleTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAreRegistered()
    {
        registerAllWindows();
        for (const char *name : {names::w_jfgz, names::w_zdfjfgz})
            QVERIFY2(windows::isAvailable(QLatin1String(name)), name);
    }

    // The maintenance operator reaches the window from its menu item, which is shown.
    void reachedFromItsMenuItem()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        registerAllWindows();
        session::logIn(QStringLiteral("维护员"), QStringLiteral("维护"), QString(), at(kServerNow));
        const frame_drive::Frame frame(QList<int>{5});
        QVERIFY(frame.frame);
        QVERIFY(frame_drive::fromMenu<w_jfgz>(QStringLiteral("m_计费规则"), names::w_jfgz));
        // The menu opened this window, so no local variable here ends its life; it is closed while
        // the frame still exists.
        driver::closeWorkWindows();
    }

    // What start-up puts in g_gff and what the window shows when it opens; a time box left
    // unfilled shows 00:00, the midnight it counts as.
    void storedRuleIsReadAndShown_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<QString>("time");
        QTest::newRow("no row") << QStringList{} << 1 << "rb_1" << "00:00";
        // The stored 23:30 is not shown, because the time box takes the stored time in mode 3
        // alone.
        QTest::newRow("null mode") << QStringList{"null@2025-01-02 23:30:00"} << 1 << "rb_1" << "00:00";
        QTest::newRow("mode 2") << QStringList{"2@2025-01-02 23:30:00"} << 2 << "rb_2" << "00:00";
        QTest::newRow("mode 3 shows its time") << QStringList{"3@2025-01-02 23:30:00"} << 3 << "rb_3" << "23:30";
        QTest::newRow("mode 3 without time") << QStringList{"3"} << 3 << "rb_3" << "00:00";
        // readMode hands an unknown mode on as it is stored, 7, while the window falls back to the
        // first button.
        QTest::newRow("unknown mode") << QStringList{"7@2025-01-02 23:30:00"} << 7 << "rb_1" << "00:00";
    }
    void storedRuleIsReadAndShown()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, mode);
        QFETCH(QString, checked);
        QFETCH(QString, time);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(ruleRows(rows)));

        QCOMPARE(posting_rule::readMode(f.t()), mode);
        w_jfgz window;
        window.onOpen();
        QCOMPARE(checkedMode(window), checked);
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), time);
        // Reading must stay silent, even with no row or a NULL mode.
        QCOMPARE(f.recorder.count(), 0);
    }

    // A failed read gives the same answer as an empty table.
    void missingTableReadsAsModeOne()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run({QStringLiteral("DROP TABLE jd_jfgz")}));
        QCOMPARE(posting_rule::readMode(f.t()), 1);
    }

    // 确定 writes the chosen mode with its night-audit time into the one row (inserted when the
    // table is empty, else set in every row), puts the mode in force, and the next opening
    // shows it.
    void saveStoresModeAndNightAuditTime_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("yssj");
        QTest::addColumn<QString>("shownAfter");
        // The typed 2330 has no effect in mode 1: the server's current time is stored, and the
        // next opening shows 00:00.
        QTest::newRow("mode 1 into an empty table")
            << QStringList{} << "rb_1" << "2330" << kServerNow << "00:00";
        QTest::newRow("mode 2 over a row") << QStringList{"3@2025-01-02 23:30:00"} << "rb_2" << "" << kServerNow << "00:00";
        QTest::newRow("mode 3 over two rows")
            << QStringList{"1@2025-01-02 01:00:00", "null"} << "rb_3" << "2330" << "2025-03-07 23:30:00" << "23:30";
        QTest::newRow("mode 3 with no time") << QStringList{"1"} << "rb_3" << "" << "2025-03-07 00:00:00" << "00:00";
        // A lone "2" is no complete time, so it is stored as midnight, like an empty box.
        QTest::newRow("mode 3 with a time cut short")
            << QStringList{"1"} << "rb_3" << "2" << "2025-03-07 00:00:00" << "00:00";
    }
    void saveStoresModeAndNightAuditTime()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, choice);
        QFETCH(QString, typed);
        QFETCH(QString, yssj);
        QFETCH(QString, shownAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.run(ruleRows(rows)));
        // Starting from 1 lets the rows that choose rb_2 and rb_3 prove that the save changed the
        // mode in force.
        tavrinel().g_gff = 1;
        // The button's last digit is the stored mode: "rb_3" gives 3.
        const int mode = choice.right(1).toInt();

        w_jfgz window;
        window.onOpen();
        QVERIFY(click(window, choice));
        auto *em_1 = child<nvo_color_editmask>(window, "em_1");
        // The box opens with a time in it. Emptying it and pressing Home puts the typed digits at
        // the hour, so "2330" becomes 23:30.
        em_1->setText(QString());
        QTest::keyClick(em_1, Qt::Key_Home);
        QVERIFY(driver::type(em_1, typed));
        QVERIFY(click(window, "cb_1"));

        QCOMPARE(f.recorder.texts(), QStringList{posting_rule::kSaved});
        // Other PCs take the rule at their next start, and the message says so.
        QCOMPARE(f.recorder.last().text, QStringLiteral("操作成功!\n本机立即生效，其他电脑在下次启动系统后生效。"));
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
        QCOMPARE(tavrinel().g_gff, mode);
        // An empty table gains one row, so 0 becomes 1; two seeded rows stay two, and both must
        // carry the new mode and time.
        const qint64 expectedRows = qMax<qint64>(1, rows.size());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_jfgz")), expectedRows);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_jfgz WHERE gffgz = %1").arg(mode)), expectedRows);
        const QList<Row> stored = f.t().select(QStringLiteral("SELECT yssj FROM jd_jfgz"));
        QCOMPARE(stored.size(), int(expectedRows));
        for (const Row &row : stored)
            QCOMPARE(row.dateTime(QStringLiteral("yssj")), at(yssj));

        // A second window has to take its state from the database, not from the controls of the
        // first.
        w_jfgz again;
        again.onOpen();
        QCOMPARE(checkedMode(again), choice);
        QCOMPARE(child<nvo_color_editmask>(again, "em_1")->text(), shownAfter);
    }

    // Without a fake server clock the time still comes from the server, not the PC.
    void nightAuditTimeComesFromTheServer()
    {
        // Fixture is not used here because it would install the fake server clock.
        TemporarySettings settings;
        TestDatabase database;
        REQUIRE_DATABASE(database);
        FakePcClock pc(at(QStringLiteral("2030-01-01 08:00:00")));
        const QDateTime now = posting_rule::nightAuditTime(posting_rule::AtCheckOut, QTime(23, 30));
        // currentDateTime is the machine's real time, years away from the faked PC clock. The 300
        // seconds allow for a small difference between the server and this machine.
        QVERIFY2(qAbs(now.secsTo(QDateTime::currentDateTime())) < 300, qPrintable(now.toString(Qt::ISODate)));
        // The seconds are dropped, 23:30:59 becoming 23:30:00, and the date is the server's.
        const QDateTime audit = posting_rule::nightAuditTime(posting_rule::AtNightAudit, QTime(23, 30, 59));
        QCOMPARE(audit.time(), QTime(23, 30));
        QCOMPARE(audit.date(), now.date());
    }

    // A save the database refuses changes nothing, and the mode in force stays.
    void failedSaveKeepsTheRuleAndTheModeInForce()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The rebuilt table accepts the seeded mode 1, but its CHECK refuses mode 2, so the save
        // itself fails while opening the window still works.
        QVERIFY(f.run({QStringLiteral("DROP TABLE jd_jfgz"),
                       QStringLiteral("CREATE TABLE jd_jfgz (gffgz SMALLINT CHECK (gffgz <> 2), yssj TIMESTAMP(0))"),
                       QStringLiteral("INSERT INTO jd_jfgz (gffgz, yssj) VALUES (1, '2025-01-02 23:30:00')")}));
        tavrinel().g_gff = 1;

        w_jfgz window;
        window.onOpen();
        QVERIFY(click(window, "rb_2"));
        QVERIFY(click(window, "cb_1"));

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        // The database's text alone.
        const QString told = f.recorder.last().text;
        QVERIFY2(told.contains(QLatin1String("check"), Qt::CaseInsensitive), qPrintable(told));
        // Neither a sentence of the program's own nor the line break that would follow one may
        // precede the database's text.
        QVERIFY2(!told.contains(QStringLiteral("保存数据不成功!")) && !told.startsWith(QLatin1Char('\n')),
                 qPrintable(told));
        QCOMPARE(tavrinel().g_gff, 1);
        // Mode and time are checked together, so a half-done update would be noticed as well.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_jfgz WHERE gffgz = 1 AND yssj = '2025-01-02 23:30:00'")), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM jd_jfgz")), 1);
        // The window keeps the operator's choice after the failure, though the mode in force is
        // still 1.
        QCOMPARE(checkedMode(window), QStringLiteral("rb_2"));
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(PostingRuleTest)
#include "tst_posting_rule.moc"
