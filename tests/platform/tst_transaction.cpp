#include "message_recorder.h"
#include "other_pc.h"
#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/embedded.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/worker_transaction.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTest>

#include <atomic>
#include <ctime>
#include <memory>

namespace {

// A second PC: its own connection to the same database.
struct SecondPc {
    explicit SecondPc(const ConnectionSpec &target) : transaction(QStringLiteral("pc2")) { transaction.connect(target); }
    Transaction transaction;
};

qint64 count(const TestDatabase &database, const QString &table, const QString &where = {}, const QVariantList &binds = {})
{
    return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                           binds).toLongLong();
}

// The file made immutable (not even its owner may write it) while the object lives; false when
// the file system or the user cannot do that.
struct Unwritable {
    explicit Unwritable(const QString &file) : path(file) { on = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0; }
    ~Unwritable() { end(); }
    void end()
    {
        if (on)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        on = false;
    }
    QString path;
    bool on = false;
};

void addRoom(Transaction &t, const QString &room, int state)
{
    QVERIFY2(t.execute(QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 楼层名称, 当前状态, 床位数) VALUES (?, '标准间', '一楼', ?, 2)"),
                       {room, state}), qPrintable(t.sqlerrtext));
}

// A running total kept by addOrInsert: one row per (krbh, fjh) under a unique index.
const QString kAddToTotal = QStringLiteral("UPDATE jd_gffzb SET zff = round(zff + ?, 2), gfcs = gfcs + 1 WHERE krbh = ? AND fjh = ?");
const QString kInsertTotal = QStringLiteral("INSERT INTO jd_gffzb (krbh, fjh, zff, gfcs) VALUES (?, ?, ?, 1)");
const QString kTotalGuest = QStringLiteral("26-05-10001");
const QString kTotalRoom = QStringLiteral("101");

bool addToTotal(Operation &op, const char *amount, bool *inserted = nullptr)
{
    const QString sum = QString::fromLatin1(amount);
    return op.addOrInsert(kAddToTotal, {sum, kTotalGuest, kTotalRoom}, kInsertTotal, {kTotalGuest, kTotalRoom, sum},
                          QStringLiteral("写入出错!"), inserted);
}

// The totals as another PC sees them: "krbh fjh zff/gfcs" per row.
QStringList totals(const TestDatabase &database)
{
    Transaction reader(QStringLiteral("totals_reader"));
    if (!reader.connect(database.connectionSpec()))
        return {reader.sqlerrtext};
    QStringList rows;
    for (const Row &row : reader.select(QStringLiteral("SELECT krbh, fjh, zff, gfcs FROM jd_gffzb ORDER BY krbh, fjh")))
        rows << QStringLiteral("%1 %2 %3/%4").arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("fjh")),
                                                  row.money(QStringLiteral("zff")).toPlain(),
                                                  QString::number(row.integer(QStringLiteral("gfcs"))));
    return rows;
}

// From now on every insert into `table` makes the embedded database roll the whole transaction
// back itself, as a full disk or an I/O error can (a trigger's RAISE(ROLLBACK), committed here).
bool rollBackWholeTransactionOnInsert(Transaction &t, const QString &table)
{
    return t.execute(QStringLiteral("CREATE TRIGGER roll_back_all BEFORE INSERT ON %1 "
                                    "BEGIN SELECT RAISE(ROLLBACK, 'rolled back'); END")
                         .arg(table))
        && t.commit();
}

const QString kInsertFloor = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)");

} // namespace

class TransactionTest : public QObject {
    Q_OBJECT
private slots:
    // Times the embedded database gives as text, in the forms it stores.
    void timesReadFromText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("read");
        QTest::newRow("date and time") << "2026-12-18 09:05:07" << QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7));
        QTest::newRow("date only") << "2026-02-28" << QDateTime(QDate(2026, 2, 28), QTime(0, 0));
        QTest::newRow("with T and fraction") << "2026-12-18T09:05:07.250" << QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7));
        QTest::newRow("no seconds") << "2026-12-18 09:05" << QDateTime(QDate(2026, 12, 18), QTime(9, 5));
        QTest::newRow("no such day") << "2026-02-30 10:00:00" << QDateTime();
        QTest::newRow("no such hour") << "2026-02-28 24:00:00" << QDateTime();
        QTest::newRow("not a time") << "2026-1x-18 10:00:00" << QDateTime();
        QTest::newRow("not a year") << "abcd-05-06 10:00:00" << QDateTime();
    }
    void timesReadFromText()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, read);
        QCOMPARE(Dialect::toDateTime(stored), read);
    }

    // A time read again after the machine's zone changed is the wall-clock time of the new zone;
    // a time the clocks skip is none, and one they pass twice is one of the two, the same each
    // time it is read. So are the other times of its day, read as a long list reads them, in
    // each zone in turn.
    void timesReadAgainInAnotherZone_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QList<int>>("offsets");  // none: no such time
        QTest::newRow("China") << "2026-07-01 12:00:00" << QByteArray("Asia/Shanghai") << QList<int>{8 * 3600};
        QTest::newRow("Berlin summer") << "2026-07-01 12:00:00" << QByteArray("Europe/Berlin") << QList<int>{2 * 3600};
        QTest::newRow("China, a date") << "2026-07-01" << QByteArray("Asia/Shanghai") << QList<int>{8 * 3600};
        QTest::newRow("Berlin, a date") << "2026-07-01" << QByteArray("Europe/Berlin") << QList<int>{2 * 3600};
        QTest::newRow("New York winter") << "2026-01-15 23:59:59" << QByteArray("America/New_York") << QList<int>{-5 * 3600};
        QTest::newRow("Berlin, clocks forward") << "2026-03-29 02:30:00" << QByteArray("Europe/Berlin") << QList<int>{};
        QTest::newRow("Berlin, clocks back") << "2026-10-25 02:30:00" << QByteArray("Europe/Berlin") << QList<int>{3600, 7200};
    }
    void timesReadAgainInAnotherZone()
    {
        QFETCH(QString, stored);
        QFETCH(QByteArray, zone);
        QFETCH(QList<int>, offsets);
        const QByteArray before = qgetenv("TZ");
        const bool wasSet = qEnvironmentVariableIsSet("TZ");
        const auto backToTheFirstZone = [&] {
            if (wasSet)
                qputenv("TZ", before);
            else
                qunsetenv("TZ");
            tzset();
        };
        const auto restore = qScopeGuard(backToTheFirstZone);
        // Each time of the day on the hour but two o'clock (the hour of the changes in the rows),
        // read three times: each is the one QDateTime(date, time) builds in the zone of the day.
        const QDate day = QDate::fromString(stored.left(10), Qt::ISODate);
        const auto readTheDay = [&] {
            for (int reading = 0; reading < 3; ++reading) {
                for (int hour = 0; hour < 24; ++hour) {
                    if (hour == 2)
                        continue;
                    const QTime time(hour, 17, 30);
                    const QDateTime read = Dialect::toDateTime(day.toString(Qt::ISODate) + time.toString(QStringLiteral(" HH:mm:ss")));
                    const QDateTime built(day, time);
                    const QByteArray at = (day.toString(Qt::ISODate) + time.toString(QStringLiteral(" HH:mm:ss"))).toUtf8();
                    QVERIFY2(read.date() == day && read.time() == time && read.timeSpec() == Qt::LocalTime, at.constData());
                    QVERIFY2(read.offsetFromUtc() == built.offsetFromUtc(), at.constData());
                    QVERIFY2(read.isDaylightTime() == built.isDaylightTime(), at.constData());
                }
            }
        };
        readTheDay();
        if (QTest::currentTestFailed())
            return;
        const QDateTime first = Dialect::toDateTime(stored);
        QVERIFY(first.isValid());
        qputenv("TZ", zone);
        tzset();
        readTheDay();
        if (QTest::currentTestFailed())
            return;
        const QDateTime again = Dialect::toDateTime(stored);
        QCOMPARE(again.isValid(), !offsets.isEmpty());
        if (again.isValid()) {
            QCOMPARE(again.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).left(stored.size()), stored);
            QVERIFY2(offsets.contains(again.offsetFromUtc()), qPrintable(QString::number(again.offsetFromUtc())));
            QCOMPARE(again.timeSpec(), Qt::LocalTime);
        }
        const QDateTime third = Dialect::toDateTime(stored);
        QCOMPARE(third, again);
        QCOMPARE(third.offsetFromUtc(), again.offsetFromUtc());
        backToTheFirstZone();
        QCOMPARE(Dialect::toDateTime(stored), first);
        QCOMPARE(Dialect::toDateTime(stored).offsetFromUtc(), first.offsetFromUtc());
        readTheDay();
    }

    // Every time of a day on which the clocks change, read as stored text (each several times, as
    // long lists read them), is the local date-time QDateTime(date, time) builds: the same moment,
    // offset, daylight time and validity, a skipped time none. A time the clocks pass twice is one
    // of the two, the same each time.
    void timesReadAroundAChangeOfTheClocks_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("twiceFrom");  // the times passed twice, to the hour's end; none: no such times
        QTest::newRow("Berlin, clocks forward") << QByteArray("Europe/Berlin") << QDate(2026, 3, 29) << QTime();
        QTest::newRow("Berlin, clocks back") << QByteArray("Europe/Berlin") << QDate(2026, 10, 25) << QTime(2, 0);
        QTest::newRow("Lord Howe, half an hour back") << QByteArray("Australia/Lord_Howe") << QDate(2026, 4, 5) << QTime(1, 30);
        QTest::newRow("Lord Howe, half an hour forward") << QByteArray("Australia/Lord_Howe") << QDate(2026, 10, 4) << QTime();
        QTest::newRow("China, an ordinary day") << QByteArray("Asia/Shanghai") << QDate(2026, 4, 15) << QTime();
    }
    void timesReadAroundAChangeOfTheClocks()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        QFETCH(QTime, twiceFrom);
        const QByteArray before = qgetenv("TZ");
        const bool wasSet = qEnvironmentVariableIsSet("TZ");
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("TZ", before);
            else
                qunsetenv("TZ");
            tzset();
        });
        qputenv("TZ", zone);
        tzset();
        // The day before read in turn with it: each time is of its own day.
        for (int reading = 0; reading < 3; ++reading) {
            for (int second = 0; second < 86'400; second += 29) {
                for (const QDate &date : {day.addDays(-1), day}) {
                    const QTime time = QTime(0, 0).addSecs(second);
                    const QString stored = date.toString(QStringLiteral("yyyy-MM-dd ")) + time.toString(QStringLiteral("HH:mm:ss"));
                    const QDateTime read = Dialect::toDateTime(stored);
                    const QDateTime built(date, time);
                    const QByteArray at = stored.toUtf8();
                    QVERIFY2(read.isValid() == built.isValid(), at.constData());
                    if (!built.isValid())
                        continue;
                    QVERIFY2(read.date() == date && read.time() == time && read.timeSpec() == Qt::LocalTime, at.constData());
                    if (date == day && twiceFrom.isValid() && time >= twiceFrom && time.hour() == twiceFrom.hour()) {
                        QVERIFY2(Dialect::toDateTime(stored) == read, at.constData());
                        continue;
                    }
                    QVERIFY2(read == built, at.constData());
                    QVERIFY2(read.toMSecsSinceEpoch() == built.toMSecsSinceEpoch(), at.constData());
                    QVERIFY2(read.offsetFromUtc() == built.offsetFromUtc(), at.constData());
                    QVERIFY2(read.isDaylightTime() == built.isDaylightTime(), at.constData());
                    QVERIFY2(read.addSecs(1) == built.addSecs(1), at.constData());
                }
            }
        }
    }

    // Date-times are bound and shown in one text form, four digits of year and whole seconds.
    void timesWrittenInTheCanonicalForm_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary") << QDateTime(QDate(2026, 12, 18), QTime(9, 5, 7)) << "2026-12-18 09:05:07";
        QTest::newRow("last second of a year") << QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)) << "2025-12-31 23:59:59";
        QTest::newRow("milliseconds dropped") << QDateTime(QDate(2026, 2, 28), QTime(0, 0, 0, 999)) << "2026-02-28 00:00:00";
        QTest::newRow("a year of three digits") << QDateTime(QDate(999, 1, 2), QTime(3, 4, 5)) << "0999-01-02 03:04:05";
        QTest::newRow("none") << QDateTime() << "";
    }
    void timesWrittenInTheCanonicalForm()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, text);
        QCOMPARE(Dialect::canonical(value), text);
        if (value.isValid())
            QCOMPARE(Dialect::canonical(value.date()), text.left(10) + QStringLiteral(" 00:00:00"));
    }

    // Only a write begins a transaction: a read, however it is written, leaves none open.
    void onlyWritesBeginATransaction_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("begins");
        QTest::newRow("select") << "SELECT COUNT(*) FROM 房间楼层表" << false;
        QTest::newRow("lower case after blank lines") << "\n\t  select 1" << false;
        QTest::newRow("with") << "WITH f AS (SELECT 楼层名称 FROM 房间楼层表) SELECT COUNT(*) FROM f" << false;
        QTest::newRow("insert") << "INSERT INTO 房间楼层表 (楼层名称) VALUES ('九楼')" << true;
        QTest::newRow("update") << "  update 房间楼层表 SET 楼层名称 = 楼层名称" << true;
        QTest::newRow("behind comments") << "/* count; */ -- the floors\n  SELECT COUNT(*) FROM 房间楼层表" << false;
        QTest::newRow("with, its parts named and materialized")
            << "with recursive \"f\"(n) as materialized (select 1 union all select n + 1 from \"f\" where n < 3),"
               " g as not materialized (select n from \"f\") select count(*) from g"
            << false;
        QTest::newRow("with, a write behind it") << "WITH f AS (SELECT 1) DELETE FROM 房间楼层表" << true;
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            QTest::newRow("bracketed") << "(SELECT 1) UNION (SELECT 2)" << false;
            QTest::newRow("with, a search clause")
                << "WITH RECURSIVE t(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM t WHERE n < 3)"
                   " SEARCH DEPTH FIRST BY n SET ord SELECT n FROM t ORDER BY ord"
                << false;
        }
    }
    void onlyWritesBeginATransaction()
    {
        QFETCH(QString, sql);
        QFETCH(bool, begins);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY2(t.execute(sql), qPrintable(t.sqlerrtext));
        QCOMPARE(t.inTransaction(), begins);
        t.rollback();
    }

    // A statement that begins with WITH but writes is a write like any other: it runs in the
    // transaction, a rollback takes it back, and an update or delete of no row says so.
    void writesBehindWithAreTakenBack_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("sqlcode");
        QTest::newRow("insert") << "WITH f(n) AS (SELECT '九楼') INSERT INTO 房间楼层表 (楼层名称) SELECT n FROM f" << 0;
        QTest::newRow("update") << "with f as (select '一楼' as n) update 房间楼层表 set 楼层名称 = '二楼'"
                                   " where 楼层名称 in (select n from f)"
                                << 0;
        QTest::newRow("delete, recursive, behind a comment")
            << "-- the first floor\nWITH RECURSIVE f(n) AS (SELECT '一楼') DELETE FROM 房间楼层表"
               " WHERE 楼层名称 IN (SELECT n FROM f)"
            << 0;
        QTest::newRow("update of no row") << "WITH f AS (SELECT '七楼' AS n) UPDATE 房间楼层表 SET 楼层名称 = '八楼'"
                                             " WHERE 楼层名称 IN (SELECT n FROM f)"
                                          << 100;
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            QTest::newRow("a part that deletes")
                << "WITH d AS (DELETE FROM 房间楼层表 RETURNING 楼层名称) SELECT COUNT(*) FROM d" << 0;
        }
    }
    void writesBehindWithAreTakenBack()
    {
        QFETCH(QString, sql);
        QFETCH(int, sqlcode);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')")));
        QVERIFY(t.commit());
        QVERIFY2(t.execute(sql), qPrintable(t.sqlerrtext));
        QCOMPARE(t.sqlcode, sqlcode);
        QVERIFY(t.inTransaction());
        QVERIFY(t.rollback());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
        QCOMPARE(count(database, QStringLiteral("房间楼层表"), QStringLiteral("楼层名称 = '一楼'")), 1);
    }

    // The rows a statement changed are its own: a statement that changes none counts none,
    // whatever changed before it on the connection.
    void rowsChangedAreTheStatementsOwn()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼'), ('二楼'), ('三楼')")));
        QCOMPARE(t.sqlnrows, 3);
        QVERIFY2(t.execute(QStringLiteral("CREATE TABLE scratch_rows (a INTEGER)")), qPrintable(t.sqlerrtext));
        QCOMPARE(t.sqlnrows, 0);
        QVERIFY2(t.execute(QStringLiteral("DROP TABLE scratch_rows")), qPrintable(t.sqlerrtext));
        QCOMPARE(t.sqlnrows, 0);
        t.rollback();
    }

    // A text of several commands never runs: the server reads it as more than one without running
    // any, the embedded driver refuses it; one command is read as one, and a fault of the text is
    // the statement's own failure.
    void severalCommandsNeverRun_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("one");
        QTest::addColumn<bool>("runs");
        QTest::newRow("two inserts") << "INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼'); INSERT INTO 房间楼层表 (楼层名称) VALUES ('二楼')"
                                     << false << false;
        QTest::newRow("a definition and a commit") << "CREATE TABLE scratch_rows (a INTEGER); COMMIT" << false << false;
        QTest::newRow("one insert, its semicolon") << "INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼');" << true << true;
        QTest::newRow("a fault of the text") << "INSERT INTO 房间楼层表 (楼层名称) VALUS ('一楼')" << false << false;
    }
    void severalCommandsNeverRun()
    {
        QFETCH(QString, text);
        QFETCH(bool, one);
        QFETCH(bool, runs);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const bool server = t.dialect().backend() == Dialect::Backend::Postgres;
        bool several = false;
        const bool read = t.isOneCommand(text, several);
        if (server) {
            QCOMPARE(read, one);
            QCOMPARE(several, !one && text.contains(QLatin1Char(';')));
            QCOMPARE(t.sqlcode, read ? 0 : -1);
        }
        const bool ran = read && t.execute(text);
        QCOMPARE(ran, runs);
        QVERIFY(t.commit() || !ran);
        t.rollback();
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), runs ? 1 : 0);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE lower(%2) = 'scratch_rows'")
                                     .arg(server ? QStringLiteral("pg_catalog.pg_class") : QStringLiteral("sqlite_master"),
                                          server ? QStringLiteral("relname") : QStringLiteral("name")))
                     .toInt(),
                 0);
    }

    void statusModel()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        addRoom(t, QStringLiteral("101"), 0);
        addRoom(t, QStringLiteral("102"), 0);
        QCOMPARE(t.sqlcode, 0);
        QCOMPARE(t.sqlnrows, 1);

        QVERIFY(t.selectOne(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {QStringLiteral("101")}));
        QCOMPARE(t.sqlcode, 0);
        QVERIFY(!t.selectOne(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {QStringLiteral("999")}));
        QCOMPARE(t.sqlcode, 100);
        QVERIFY(!t.selectOne(QStringLiteral("SELECT 当前状态 FROM 客房信息表")));
        QCOMPARE(t.sqlcode, -1);  // more than one row for a single-row select

        QVERIFY(t.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = ?"), {QStringLiteral("999")}));
        QCOMPARE(t.sqlcode, 100);
        QCOMPARE(t.sqlnrows, 0);
        QVERIFY(t.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 2")));
        QCOMPARE(t.sqlcode, 0);
        QCOMPARE(t.sqlnrows, 2);
        QVERIFY(t.execute(QStringLiteral("DELETE FROM 房间楼层表 WHERE 楼层名称 = ?"), {QStringLiteral("九楼")}));
        QCOMPARE(t.sqlcode, 100);

        QCOMPARE(t.select(QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 = 9")).size(), 0);
        QCOMPARE(t.sqlcode, 100);
        QCOMPARE(t.select(QStringLiteral("SELECT 房间名称 FROM 客房信息表 ORDER BY 房间名称")).size(), 2);
        QCOMPARE(t.sqlnrows, 2);

        QVERIFY(!t.execute(QStringLiteral("UPDATE 客房信息表 SET no_such_column = 1")));
        QCOMPARE(t.sqlcode, -1);
        QVERIFY(t.sqlerrtext.contains(QStringLiteral("no_such_column")));
        t.rollback();
    }

    void rowsReadByNameInAnyCase()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh, zby, jyf) VALUES (?, ?, ?)"),
                          {QStringLiteral("总台一号机"), QStringLiteral("系统管理员"), QVariant::fromValue(Money::fromCents(12345))}));
        const auto row = t.selectOne(QStringLiteral("SELECT ZDH, zby, jyf, qyf, jbsj FROM u_zbyb"));
        QVERIFY(row);
        QCOMPARE(row->text(QStringLiteral("zdh")), QStringLiteral("总台一号机"));
        QCOMPARE(row->text(QStringLiteral("ZBY")), QStringLiteral("系统管理员"));
        QCOMPARE(row->money(QStringLiteral("jyf")), Money::fromCents(12345));
        QCOMPARE(row->money(QStringLiteral("qyf")), Money());  // default 0
        QVERIFY(row->isNull(QStringLiteral("jbsj")));
        QVERIFY(!row->dateTime(QStringLiteral("jbsj")).isValid());
        t.rollback();
    }

    // Every row of a long list read by name gives, in any case, the first column of that name,
    // also where two columns differ only in case.
    void longListsReadByNameInAnyCase()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('1', '饮料'), ('2', '香烟'), ('3', NULL), ('4', '水果')")));
        const QList<Row> rows = t.select(QStringLiteral("SELECT bh AS Code, xmlb AS CODE, xmlb AS 类别 FROM u_xmlb ORDER BY bh"));
        QCOMPARE(rows.size(), 4);
        const QStringList codes{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        const QStringList kinds{QStringLiteral("饮料"), QStringLiteral("香烟"), QString(), QStringLiteral("水果")};
        for (int i = 0; i < rows.size(); ++i) {
            for (const QString &name : {QStringLiteral("CODE"), QStringLiteral("code"), QStringLiteral("Code"), QStringLiteral("cOdE")})
                QCOMPARE(rows.at(i).text(name), codes.at(i));
            QCOMPARE(rows.at(i).text(QStringLiteral("类别")), kinds.at(i));
            QCOMPARE(rows.at(i).isNull(QStringLiteral("类别")), kinds.at(i).isNull());
            QTest::ignoreMessage(QtWarningMsg, "Row: the query has no column nothing");
            QVERIFY(!rows.at(i).value(QStringLiteral("nothing")).isValid());
            QVERIFY(!rows.at(i).hasColumn(QStringLiteral("类别二")));
        }
        t.rollback();
    }

    // A list of texts: the first column in the order read, a null as empty text; none when the
    // select fails, and no row is an empty list.
    void textsOfTheFirstColumn()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('1', '饮料'), ('2', NULL), ('3', ' 香烟 ')")));
        QCOMPARE(t.selectTexts(QStringLiteral("SELECT xmlb, bh FROM u_xmlb ORDER BY bh")),
                 std::optional<QStringList>(QStringList{QStringLiteral("饮料"), QString(), QStringLiteral(" 香烟 ")}));
        QCOMPARE(t.selectTexts(QStringLiteral("SELECT xmlb FROM u_xmlb WHERE bh = ?"), {QStringLiteral("9")}),
                 std::optional<QStringList>(QStringList()));
        QVERIFY(!t.selectTexts(QStringLiteral("SELECT nothing FROM no_such_table")));
        QCOMPARE(t.sqlcode, -1);
        t.rollback();
    }

    // Another PC sees nothing of an operation until it commits, and nothing after a rollback.
    void writesShowOnlyAfterCommit()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {QStringLiteral("一楼")}));
        QVERIFY(t.inTransaction());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
        QVERIFY(t.commit());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
        QVERIFY(t.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {QStringLiteral("二楼")}));
        QVERIFY(t.rollback());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
        QVERIFY(!t.inTransaction());
    }

    void operationRollsBackOnFirstFailure()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        {
            Operation op(database.sqlca());
            QVERIFY(op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {QStringLiteral("一楼")},
                               QStringLiteral("写入楼层出错!")));
            QVERIFY(!op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {QStringLiteral("一楼")},
                                QStringLiteral("写入楼层出错!")));
            QVERIFY(op.failed());
            // After the first failure nothing more runs, and there is nothing to commit.
            QVERIFY(!op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {QStringLiteral("三楼")},
                                QStringLiteral("x")));
            QVERIFY(!op.commit());
        }
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().title, QStringLiteral("错误"));
        QVERIFY(recorder.last().text.startsWith(QStringLiteral("写入楼层出错!\n")));
        QVERIFY(recorder.last().text.size() > QStringLiteral("写入楼层出错!\n").size());  // the database's own text
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
        QVERIFY(!database.sqlca().inTransaction());
    }

    void operationGoingOutOfScopeRollsBack()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        {
            Operation op(database.sqlca());
            QVERIFY(op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {QStringLiteral("一楼")}, {}));
        }
        QVERIFY(!database.sqlca().inTransaction());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
    }

    // Two PCs take the same vacant room: the guarded update lets only the first one have it.
    void guardedStateChangeRefusesTheSecondPc()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        addRoom(database.sqlca(), QStringLiteral("101"), 0);
        QVERIFY(database.sqlca().commit());
        SecondPc pc2(database.connectionSpec());
        MessageRecorder recorder;
        const QString take = QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = ? AND 当前状态 = 0");

        Operation first(database.sqlca());
        QVERIFY(first.executeChanging(take, {QStringLiteral("101")}, QStringLiteral("出错"), QStringLiteral("房间已被占用!")));
        QVERIFY(first.commit());

        Operation second(pc2.transaction);
        QVERIFY(!second.executeChanging(take, {QStringLiteral("101")}, QStringLiteral("出错"), QStringLiteral("房间已被占用!")));
        QCOMPARE(recorder.texts(), QStringList{QStringLiteral("房间已被占用!")});
        QCOMPARE(database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = '101'")).toInt(), 1);
    }

    // A commit the database refuses is a failed operation: rolled back, shown, nothing kept.
    // Batch work collects its failures instead of showing them; the operation still rolls back.
    void operationReportsThroughItsReporter()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        CollectingReporter collected;
        Transaction &t = database.sqlca();
        {
            Operation op(t, QStringLiteral("错误"), &collected);
            addRoom(t, QStringLiteral("101"), 0);
            QVERIFY(!op.execute(QStringLiteral("INSERT INTO 无此表 (a) VALUES (1)"), {}, QStringLiteral("写入出错!")));
            QVERIFY(op.failed());
            QVERIFY(op.failureText().startsWith(QStringLiteral("写入出错!\n")));
            QVERIFY(!op.fail(QStringLiteral("second")));  // one failure is reported once
        }
        QCOMPARE(collected.texts().size(), 1);
        QCOMPARE(recorder.count(), 0);
        QCOMPARE(count(database, QStringLiteral("客房信息表")), 0);
    }

    // Another PC holding the lock is said plainly, instead of the cause a text guesses.
    void busyDatabaseIsSaidPlainly()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        addRoom(database.sqlca(), QStringLiteral("101"), 0);
        QVERIFY(database.sqlca().commit());

        ConnectionSpec target = database.connectionSpec();
        if (target.driver == QLatin1String("QSQLITE"))
            target.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=100");
        Transaction waiting(QStringLiteral("waiting"));
        QVERIFY(waiting.connect(target));
        if (waiting.dialect().backend() == Dialect::Backend::Postgres)
            QVERIFY(waiting.execute(QStringLiteral("SET lock_timeout = '200ms'")));

        SecondPc holder(database.connectionSpec());
        QVERIFY(holder.transaction.execute(QStringLiteral("UPDATE 客房信息表 SET 说明 = 'x' WHERE 房间名称 = '101'")));

        Operation op(waiting);
        QVERIFY(!op.execute(QStringLiteral("UPDATE 客房信息表 SET 说明 = 'y' WHERE 房间名称 = '101'"), {},
                            QStringLiteral("添加新楼层出错！\n原因可能因为该楼层名已经存在！")));
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(recorder.last().text, QStringLiteral("添加新楼层出错！\n") + Transaction::failureText(Transaction::Failure::Busy));
        QVERIFY(holder.transaction.rollback());
    }

    // A database that cannot be written, or is no longer connected, is said plainly too.
    void readOnlyOrGoneDatabaseIsSaidPlainly()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        const QString failText = QStringLiteral("添加新楼层出错！\n原因可能因为该楼层名已经存在！");

        ConnectionSpec target = database.connectionSpec();
        Transaction readOnly(QStringLiteral("read_only"));
        QVERIFY(readOnly.connect(target));
        if (readOnly.dialect().backend() == Dialect::Backend::Postgres) {
            QVERIFY(readOnly.execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")));
            QVERIFY(readOnly.commit());
        } else {
            target.options = QStringLiteral("QSQLITE_OPEN_READONLY");
            QVERIFY(readOnly.connect(target));
        }
        {
            Operation op(readOnly);
            QVERIFY(!op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')"), {}, failText));
        }
        QCOMPARE(recorder.last().text,
                 QStringLiteral("添加新楼层出错！\n") + Transaction::failureText(Transaction::Failure::ReadOnly));

        Transaction gone(QStringLiteral("gone"));
        {
            Operation op(gone);
            QVERIFY(!op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')"), {}, failText));
        }
        QCOMPARE(recorder.last().text,
                 QStringLiteral("添加新楼层出错！\n") + Transaction::failureText(Transaction::Failure::Unreachable));
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
    }

    // The server's states are read as the server's: a right the login was refused says so in
    // words of its own, and states whose number would read as an embedded database's busy or
    // read-only code are faults of the statement, shown with the server's text.
    void serverStatesReadAsTheServers_data()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the server's states");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("revoked");  // the superuser has taken the login's right to insert
        QTest::addColumn<Transaction::Failure>("failure");
        QTest::newRow("permission denied (42501)") << QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('九楼')")
                                                   << true << Transaction::Failure::NoRight;
        QTest::newRow("invalid byte sequence (22021)")
            << QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) SELECT pg_catalog.convert_from('\\xff'::bytea, 'UTF8')")
            << false << Transaction::Failure::Statement;
        QTest::newRow("more than one row (21000)")
            << QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ((SELECT '九楼' UNION ALL SELECT '十楼'))") << false
            << Transaction::Failure::Statement;
    }
    void serverStatesReadAsTheServers()
    {
        QFETCH(QString, statement);
        QFETCH(bool, revoked);
        QFETCH(Transaction::Failure, failure);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        if (revoked) {
            Transaction superuser(QStringLiteral("superuser"));
            QVERIFY(superuser.connect(database.superuserTarget()));
            QVERIFY2(superuser.execute(QStringLiteral("REVOKE INSERT ON 房间楼层表 FROM \"%1\"").arg(database.connectionSpec().user))
                         && superuser.commit(),
                     qPrintable(superuser.sqlerrtext));
        }
        const QString failText = QStringLiteral("添加新楼层出错！\n原因可能因为该楼层名已经存在！");
        Operation save(database.sqlca());
        QVERIFY(!save.execute(statement, {}, failText));
        QCOMPARE(save.failureKind(), failure);
        QCOMPARE(recorder.count(), 1);
        const QString shown = recorder.last().text;
        if (failure == Transaction::Failure::NoRight)
            QCOMPARE(shown, QStringLiteral("添加新楼层出错！\n") + Transaction::failureText(failure));
        else
            QVERIFY2(shown.startsWith(failText + QLatin1Char('\n')) && shown.size() > failText.size() + 1, qPrintable(shown));
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
    }

    // The embedded database holds operator digests and guests' documents: a new file is readable
    // by its owner only.
    void newEmbeddedFileIsTheOwnersOnly()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("new.db"));
        Transaction t(QStringLiteral("new_file"));
        ConnectionSpec target;
        target.database = file;
        QVERIFY(t.connect(target));
        QVERIFY(t.execute(QStringLiteral("CREATE TABLE t (a INTEGER)")) && t.commit());
        QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The embedded file is written through a write-ahead log synced at every commit, on every
    // connection to it, one of a thread of its own too: a new file, and one an earlier start kept
    // with a rollback journal.
    void embeddedFileKeepsASyncedWriteAheadLog_data()
    {
        QTest::addColumn<bool>("rollbackJournalBefore");
        QTest::newRow("new file") << false;
        QTest::newRow("file of a rollback journal") << true;
    }
    void embeddedFileKeepsASyncedWriteAheadLog()
    {
        QFETCH(bool, rollbackJournalBefore);
        QTemporaryDir folder;
        ConnectionSpec target;
        target.database = folder.filePath(QStringLiteral("hotel.db"));
        Transaction t(QStringLiteral("journal"));
        if (rollbackJournalBefore) {
            QVERIFY(t.connect(target));
            QCOMPARE(t.selectTexts(QStringLiteral("PRAGMA journal_mode = DELETE")).value_or(QStringList()), QStringList{QStringLiteral("delete")});
            QVERIFY(t.execute(QStringLiteral("CREATE TABLE t (a INTEGER)")) && t.commit());
            t.disconnect();
        }
        const auto journalAndSync = [](Transaction &on) {
            return on.selectTexts(QStringLiteral("PRAGMA journal_mode")).value_or(QStringList()).join(QLatin1Char(','))
                 + QLatin1Char('/') + on.selectTexts(QStringLiteral("PRAGMA synchronous")).value_or(QStringList()).join(QLatin1Char(','));
        };
        const QString expected = QStringLiteral("wal/2");
        QVERIFY(t.connect(target));
        QCOMPARE(journalAndSync(t), expected);
        SecondPc other(target);
        QCOMPARE(journalAndSync(other.transaction), expected);
        QString aside;
        WorkerTransaction worker(QStringLiteral("worker"), t);
        QVERIFY(worker.run([&](Transaction &own) {
            if (!own.connect(target))
                return false;
            aside = journalAndSync(own);
            return true;
        }));
        QCOMPARE(aside, expected);
    }

    // An embedded file that another connection holds as it is opened keeps its rollback journal
    // for now, and the log says so with the file; the next connection alone switches it.
    void embeddedFileKeptInItsRollbackJournalIsLogged_data()
    {
        QTest::addColumn<bool>("writing");
        QTest::newRow("another connection reading") << false;
        QTest::newRow("another connection writing") << true;
    }
    void embeddedFileKeptInItsRollbackJournalIsLogged()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("an embedded file only");
        QFETCH(bool, writing);
        QTemporaryDir folder;
        ConnectionSpec target;
        target.database = folder.filePath(QStringLiteral("hotel.db"));
        Transaction holder(QStringLiteral("holder"));
        QVERIFY(holder.connect(target));
        QCOMPARE(holder.selectTexts(QStringLiteral("PRAGMA journal_mode = DELETE")).value_or(QStringList()), QStringList{QStringLiteral("delete")});
        QVERIFY(holder.execute(QStringLiteral("CREATE TABLE t (a INTEGER)")) && holder.commit());
        ConnectionSpec impatient = target;
        impatient.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=0");
        Transaction opened(QStringLiteral("opened"));
        const auto journal = [](Transaction &on) {
            return on.selectTexts(QStringLiteral("PRAGMA journal_mode")).value_or(QStringList()).join(QLatin1Char(','));
        };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^embedded database %1 keeps its rollback journal: .+")
                                                                  .arg(QRegularExpression::escape(target.database))));
        const auto open = [&] {
            QVERIFY(opened.connect(impatient));
            QCOMPARE(journal(opened), QStringLiteral("delete"));
        };
        if (writing) {
            QVERIFY(holder.execute(QStringLiteral("INSERT INTO t VALUES (1)")));
            open();
            QVERIFY(holder.commit());
        } else {
            QVERIFY(holder.readOnly([&] {
                holder.selectOne(QStringLiteral("SELECT COUNT(*) FROM t"));
                open();
                return true;
            }));
        }
        opened.disconnect();
        holder.disconnect();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("keeps its rollback journal")));
        QVERIFY(opened.connect(impatient));
        QCOMPARE(journal(opened), QStringLiteral("wal"));
    }

    // What a statement can do to an embedded file stops short of its schema: with the schema
    // made writable, a definition rewritten, added or taken away is refused on the program's
    // connection, and the file opens and reads whole afterwards.
    void embeddedSchemaCannotBeWritten_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("a definition rewritten") << QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE TABLE t (' WHERE name = 't'");
        QTest::newRow("a broken definition added")
            << QStringLiteral("INSERT INTO sqlite_master VALUES ('table', 'u', 'u', 0, 'CREATE TABLE u (')");
        QTest::newRow("a definition taken away") << QStringLiteral("DELETE FROM sqlite_master WHERE name = 't'");
    }
    void embeddedSchemaCannotBeWritten()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("an embedded file only");
        QFETCH(QString, write);
        QTemporaryDir folder;
        ConnectionSpec target;
        target.database = folder.filePath(QStringLiteral("hotel.db"));
        Transaction t(QStringLiteral("schema"));
        QVERIFY(t.connect(target));
        QVERIFY(t.execute(QStringLiteral("CREATE TABLE t (a INTEGER)")) && t.execute(QStringLiteral("INSERT INTO t VALUES (7)"))
                && t.commit());
        QVERIFY(t.execute(QStringLiteral("PRAGMA writable_schema = 1")));
        const bool written = t.execute(write) && t.commit();
        t.rollback();
        t.disconnect();
        Transaction later(QStringLiteral("later"));
        QVERIFY(later.connect(target));
        QCOMPARE(later.selectTexts(QStringLiteral("PRAGMA integrity_check")).value_or(QStringList{later.sqlerrtext}),
                 QStringList{QStringLiteral("ok")});
        QCOMPARE(later.selectTexts(QStringLiteral("SELECT a FROM t")).value_or(QStringList{later.sqlerrtext}),
                 QStringList{QStringLiteral("7")});
        QVERIFY(!written);
    }

    // An embedded file that could not be written when it was opened is written once it can be
    // again, without a restart: the action after the refused one opens it anew.
    void embeddedFileWritableAgainIsWritten()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("an embedded file only");
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        Transaction &t = database.sqlca();
        const ConnectionSpec target = database.connectionSpec();
        t.disconnect();
        Unwritable locked(target.database);
        if (!locked.on)
            QSKIP("this file system cannot make a file unwritable");
        QVERIFY(t.connect(target));
        const QString insert = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')");
        {
            Operation op(t);
            QVERIFY(!op.execute(insert, {}, QStringLiteral("添加新楼层出错！")));
        }
        QCOMPARE(recorder.last().text,
                 QStringLiteral("添加新楼层出错！\n") + Transaction::failureText(Transaction::Failure::ReadOnly));
        locked.end();
        {
            Operation op(t);
            QVERIFY(op.execute(insert, {}, QStringLiteral("添加新楼层出错！")));
            QVERIFY(op.commit());
        }
        QCOMPARE(recorder.count(), 1);
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
    }

    void failedCommitRollsBack()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("CREATE TABLE t_parent (id INTEGER PRIMARY KEY)")));
        QVERIFY(t.execute(QStringLiteral("CREATE TABLE t_child (pid INTEGER REFERENCES t_parent(id) DEFERRABLE INITIALLY DEFERRED)")));
        QVERIFY(t.commit());
        if (t.dialect().backend() == Dialect::Backend::Sqlite)
            QVERIFY(t.execute(QStringLiteral("PRAGMA foreign_keys = ON")) && t.commit());

        MessageRecorder recorder;
        {
            Operation op(t);
            QVERIFY(op.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')"), {}, QStringLiteral("x")));
            QVERIFY(op.execute(QStringLiteral("INSERT INTO t_child (pid) VALUES (42)"), {}, QStringLiteral("x")));
            QVERIFY(!op.commit(QStringLiteral("提交失败!")));
            QVERIFY(op.failed());
        }
        QCOMPARE(recorder.count(), 1);
        QVERIFY(recorder.last().text.startsWith(QStringLiteral("提交失败!\n")));
        QVERIFY(!t.inTransaction());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
        QCOMPARE(count(database, QStringLiteral("t_child")), 0);

        // The connection is usable again at once.
        Operation next(t);
        QVERIFY(next.execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('二楼')"), {}, QStringLiteral("x")));
        QVERIFY(next.commit());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
    }

    // Collect every failure, decide at the end: one failed statement does not spoil the others
    // (on every server), and the decision covers all of them.
    void failureLogDecidesAtTheEnd()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        {
            FailureLog log(t);
            QVERIFY(log.run(QStringLiteral("1 "), QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')")));
            QVERIFY(!log.run(QStringLiteral("2 "), QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')")));
            QVERIFY(log.run(QStringLiteral("3 "), QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('三楼')")));
            QVERIFY(!log.run(QStringLiteral("4 "), QStringLiteral("UPDATE 系统设置表 SET 整型值 = 1 WHERE 编号 = 99"), {}, true));
            QCOMPARE(log.failures().size(), 2);
            QCOMPARE(log.failures().at(0).label, QStringLiteral("2 "));
            QVERIFY(!log.failures().at(0).databaseText.isEmpty());
            QCOMPARE(log.failures().at(1).label, QStringLiteral("4 "));
            QVERIFY(!log.commitIfClean());
        }
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
        {
            FailureLog log(t);
            QVERIFY(log.run(QStringLiteral("1 "), QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')")));
            QVERIFY(log.run(QStringLiteral("2 "), QStringLiteral("DELETE FROM 房间楼层表 WHERE 楼层名称 = '九楼'")));
            QVERIFY(log.commitIfClean());
        }
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
    }

    // The collecting form runs on after a failure: every failure is listed, one per line, the
    // statements after it still run and read, nothing is shown, and nothing is kept.
    void collectingOperationListsEveryFailureAndKeepsNothing()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        MessageRecorder recorder;
        Transaction &t = database.sqlca();
        const QString floorText = QStringLiteral("写入楼层出错!");
        const QString insertFloor = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)");
        {
            FailureLog log(t);
            Operation op(log);
            QVERIFY(op.execute(insertFloor, {QStringLiteral("一楼")}, floorText));
            QVERIFY(!op.failed());
            QVERIFY(!op.execute(insertFloor, {QStringLiteral("一楼")}, floorText));
            QVERIFY(op.failed());
            QVERIFY(!op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = ?"),
                                        {QStringLiteral("999")}, QStringLiteral("x"), QStringLiteral("房间不存在!")));
            QVERIFY(op.execute(insertFloor, {QStringLiteral("二楼")}, floorText));
            QVERIFY(!op.selectOne(QStringLiteral("SELECT a FROM 无此表"), {}, QStringLiteral("读取出错!")));
            QVERIFY(!op.fail(QStringLiteral("押金不能为负数!")));
            // A read after the failures still gives its rows: those of the statements that ran.
            const QList<Row> floors = op.select(QStringLiteral("SELECT 楼层名称 FROM 房间楼层表 ORDER BY 楼层名称"), {}, floorText);
            QCOMPARE(floors.size(), 2);
            QVERIFY(op.failed());
            QCOMPARE(log.failures().size(), 4);

            const QStringList lines = op.failureText().split(QLatin1Char('\n'));
            QCOMPARE(lines.size(), 4);
            QVERIFY2(lines[0].startsWith(floorText + QLatin1Char(' ')) && lines[0].size() > floorText.size() + 1, qPrintable(lines[0]));
            QCOMPARE(lines[1], QStringLiteral("房间不存在!"));
            QVERIFY2(lines[2].startsWith(QStringLiteral("读取出错! ")) && lines[2].contains(QStringLiteral("无此表")), qPrintable(lines[2]));
            QCOMPARE(lines[3], QStringLiteral("押金不能为负数!"));

            QVERIFY(!op.commit());
            QVERIFY(!op.committed());
            // Once decided, nothing more runs or is recorded.
            QVERIFY(!op.execute(insertFloor, {QStringLiteral("三楼")}, floorText));
            QVERIFY(!op.fail(QStringLiteral("late")));
            QCOMPARE(log.failures().size(), 4);
        }
        QCOMPARE(recorder.count(), 0);
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
        QVERIFY(!t.inTransaction());
    }

    // A clean collecting run commits; one left without commit() keeps nothing; a commit the
    // database refuses is listed under the commit's text.
    void collectingOperationCommitsOnlyAClean()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString insertFloor = QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)");
        {
            FailureLog log(t);
            Operation op(log);
            QVERIFY(op.execute(insertFloor, {QStringLiteral("一楼")}, QStringLiteral("x")));
            QVERIFY(addToTotal(op, "10.10"));
            QVERIFY(op.commit());
            QVERIFY(op.committed());
            QVERIFY(!op.failed());
            QCOMPARE(op.failureText(), QString());
            QVERIFY(!log.commitIfClean());  // decided once
        }
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
        QCOMPARE(totals(database), QStringList{QStringLiteral("26-05-10001 101 10.10/1")});
        {
            FailureLog log(t);
            {
                Operation op(log);
                QVERIFY(op.execute(insertFloor, {QStringLiteral("二楼")}, QStringLiteral("x")));
            }
            // The log outlives its operation: it is over, and can never be found clean.
            QVERIFY(log.finished());
            QVERIFY(log.hasFailures());
            QVERIFY(!log.run(QStringLiteral("late "), insertFloor, {QStringLiteral("四楼")}));
            QVERIFY(!log.commitIfClean());
        }
        QVERIFY(!t.inTransaction());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);

        QVERIFY(t.execute(QStringLiteral("CREATE TABLE t_parent (id INTEGER PRIMARY KEY)")));
        QVERIFY(t.execute(QStringLiteral("CREATE TABLE t_child (pid INTEGER REFERENCES t_parent(id) DEFERRABLE INITIALLY DEFERRED)")));
        QVERIFY(t.commit());
        if (t.dialect().backend() == Dialect::Backend::Sqlite)
            QVERIFY(t.execute(QStringLiteral("PRAGMA foreign_keys = ON")) && t.commit());
        {
            FailureLog log(t);
            Operation op(log);
            QVERIFY(op.execute(insertFloor, {QStringLiteral("三楼")}, QStringLiteral("x")));
            QVERIFY(op.execute(QStringLiteral("INSERT INTO t_child (pid) VALUES (42)"), {}, QStringLiteral("x")));
            QVERIFY(!op.commit(QStringLiteral("提交失败!")));
            QVERIFY(op.failed());
            QVERIFY2(op.failureText().startsWith(QStringLiteral("提交失败! ")), qPrintable(op.failureText()));
        }
        QVERIFY(!t.inTransaction());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
        QCOMPARE(count(database, QStringLiteral("t_child")), 0);
    }

    // A transaction the database ended itself (or whose savepoint is gone) is not carried on as
    // if it were open: every statement and the commit fail until rollback(), so nothing after it
    // is written outside it; then the connection works again.
    void transactionEndedByTheDatabaseRefusesUntilRolledBack_data()
    {
        QTest::addColumn<bool>("databaseRollsBack");
        QTest::newRow("the database rolled it back") << true;
        QTest::newRow("savepoint gone") << false;
    }
    void transactionEndedByTheDatabaseRefusesUntilRolledBack()
    {
        QFETCH(bool, databaseRollsBack);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        if (databaseRollsBack) {
            if (TestDatabase::backend() == QLatin1String("postgres"))
                QSKIP("the server rolls back only the failed statement");
            QVERIFY(rollBackWholeTransactionOnInsert(t, QStringLiteral("jd_gffzb")));
        }
        QVERIFY(t.execute(kInsertFloor, {QStringLiteral("一楼")}));
        QVERIFY(t.savepoint(QStringLiteral("step")));
        if (databaseRollsBack) {
            QVERIFY(!t.execute(kInsertTotal, {kTotalGuest, kTotalRoom, QStringLiteral("1.00")}));
            QVERIFY(t.sqlerrtext.contains(QStringLiteral("rolled back")));
        }
        QVERIFY(!t.rollbackToSavepoint(databaseRollsBack ? QStringLiteral("step") : QStringLiteral("no_such_step")));
        QCOMPARE(t.sqlcode, -1);

        QVERIFY(t.inTransaction());
        QVERIFY(!t.execute(kInsertFloor, {QStringLiteral("二楼")}));
        QVERIFY(!t.selectOne(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表")));
        QCOMPARE(t.sqlcode, -1);
        QVERIFY(!t.commit());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);

        QVERIFY(t.rollback());
        QVERIFY(!t.inTransaction());
        QVERIFY(t.execute(kInsertFloor, {QStringLiteral("三楼")}));
        QVERIFY(t.commit());
        QCOMPARE(database.scalar(QStringLiteral("SELECT 楼层名称 FROM 房间楼层表")).toString(), QStringLiteral("三楼"));
    }

    // A statement that takes the whole transaction with it ends the collecting run there: its
    // failure is listed, nothing after it runs or is kept, and the connection works again.
    void collectingEndsWhenTheDatabaseRollsEverythingBack_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("statement") << "statement";
        QTest::newRow("insert of an addition") << "addition";
        QTest::newRow("failure log") << "log";
    }
    void collectingEndsWhenTheDatabaseRollsEverythingBack()
    {
        QFETCH(QString, step);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() == QLatin1String("postgres"))
            QSKIP("the server rolls back only the failed statement");
        Transaction &t = database.sqlca();
        QVERIFY(rollBackWholeTransactionOnInsert(t, QStringLiteral("jd_gffzb")));
        MessageRecorder recorder;
        {
            FailureLog log(t);
            if (step == QLatin1String("log")) {
                QVERIFY(log.run(QStringLiteral("1 "), kInsertFloor, {QStringLiteral("一楼")}));
                QVERIFY(!log.run(QStringLiteral("写入出错!"), kInsertTotal, {kTotalGuest, kTotalRoom, QStringLiteral("1.00")}));
                QVERIFY(log.finished());
                QVERIFY(!log.run(QStringLiteral("3 "), kInsertFloor, {QStringLiteral("二楼")}));
                QVERIFY(!log.commitIfClean());
            } else {
                Operation op(log);
                QVERIFY(op.execute(kInsertFloor, {QStringLiteral("一楼")}, QStringLiteral("x")));
                if (step == QLatin1String("addition"))
                    QVERIFY(!addToTotal(op, "1.00"));
                else
                    QVERIFY(!op.execute(kInsertTotal, {kTotalGuest, kTotalRoom, QStringLiteral("1.00")}, QStringLiteral("写入出错!")));
                QVERIFY(log.finished());
                QVERIFY(!op.execute(kInsertFloor, {QStringLiteral("二楼")}, QStringLiteral("x")));
                QVERIFY(!op.commit());
                QVERIFY(!op.committed());
            }
            QCOMPARE(log.failures().size(), 1);
            QCOMPARE(log.text(), QStringLiteral("写入出错! rolled back"));
        }
        QCOMPARE(recorder.count(), 0);
        QVERIFY(!t.inTransaction());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);

        FailureLog next(t);
        QVERIFY(next.run(QStringLiteral("x"), kInsertFloor, {QStringLiteral("三楼")}));
        QVERIFY(next.commitIfClean());
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 1);
    }

    // A commit refused because another PC holds the database is listed in plain words under the
    // first line of the commit's text, as the other form shows it.
    void collectingFailedCommitSaysThePlainReason()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
        ConnectionSpec target = database.connectionSpec();
        Transaction reader(QStringLiteral("reader"));
        if (postgres) {
            // Refused at the commit as a lock that is not to be had.
            Transaction &t = database.sqlca();
            QVERIFY(t.execute(QStringLiteral("CREATE FUNCTION refuse_busy() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                             "'lock not available' USING ERRCODE = '55P03'; END $$ LANGUAGE plpgsql")));
            QVERIFY(t.execute(QStringLiteral("CREATE CONSTRAINT TRIGGER refuse_busy AFTER INSERT ON 房间楼层表 DEFERRABLE "
                                             "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_busy()")));
            QVERIFY(t.commit());
        } else {
            // Another PC's open read keeps the commit from writing a file kept with a rollback
            // journal (its read also keeps the writer from switching the file to a write-ahead log).
            database.sqlca().disconnect();
            target.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=100");
            QVERIFY(reader.connect(database.connectionSpec()));
            QCOMPARE(reader.selectTexts(QStringLiteral("PRAGMA journal_mode = DELETE")).value_or(QStringList()),
                     QStringList{QStringLiteral("delete")});
            QSqlQuery hold(reader.database());
            QVERIFY(hold.exec(QStringLiteral("BEGIN")));
            QVERIFY(hold.exec(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表")) && hold.next());
        }
        Transaction writer(QStringLiteral("writer"));
        QVERIFY(writer.connect(target));
        {
            FailureLog log(writer);
            Operation op(log);
            QVERIFY(op.execute(kInsertFloor, {QStringLiteral("一楼")}, QStringLiteral("x")));
            QVERIFY(!op.commit(QStringLiteral("提交数据出错!\n原因可能是网络故障!")));
            QCOMPARE(op.failureText(),
                     QStringLiteral("提交数据出错! ") + Transaction::failureText(Transaction::Failure::Busy));
        }
        QVERIFY(!writer.inTransaction());
        reader.disconnect();
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), 0);
    }

    // Add to the row of the key, or make it; a refused statement fails with its text and leaves
    // the total as it was, in both forms (the collecting one goes on after it).
    void addOrInsert_data()
    {
        QTest::addColumn<bool>("collecting");
        QTest::addColumn<bool>("rowBefore");  // 5.00/1 is there
        QTest::addColumn<QString>("refused");  // the statement the table refuses
        QTest::addColumn<QStringList>("after");
        const QStringList none;
        const QStringList before{QStringLiteral("26-05-10001 101 5.00/1")};
        for (const bool collecting : {false, true}) {
            const char *form = collecting ? "collecting: " : "first failure ends: ";
            QTest::addRow("%smakes the row", form) << collecting << false << QString() << QStringList{"26-05-10001 101 10.10/1"};
            QTest::addRow("%sadds to the row", form) << collecting << true << QString() << QStringList{"26-05-10001 101 15.10/2"};
            QTest::addRow("%sinsert refused", form) << collecting << false << QStringLiteral("INSERT") << none;
            QTest::addRow("%saddition refused", form) << collecting << true << QStringLiteral("UPDATE") << before;
        }
    }
    void addOrInsert()
    {
        QFETCH(bool, collecting);
        QFETCH(bool, rowBefore);
        QFETCH(QString, refused);
        QFETCH(QStringList, after);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        if (rowBefore) {
            QVERIFY(t.execute(kInsertTotal, {kTotalGuest, kTotalRoom, QStringLiteral("5.00")}));
            QVERIFY(t.commit());
        }
        if (!refused.isEmpty())
            QVERIFY(fixtures::refuseStatements(t, QStringLiteral("jd_gffzb"), refused));

        CollectingReporter reporter;
        FailureLog log(t);
        std::optional<Operation> op;
        if (collecting)
            op.emplace(log);
        else
            op.emplace(t, QStringLiteral("错误"), &reporter);
        bool inserted = true;
        QCOMPARE(addToTotal(*op, "10.10", &inserted), refused.isEmpty());
        // Told apart, so that a caller moving a row deletes its source only after an addition.
        QCOMPARE(inserted, refused.isEmpty() && !rowBefore);
        if (!refused.isEmpty()) {
            const QString text = op->failureText();
            QVERIFY2(text.startsWith(QStringLiteral("写入出错!")) && text.contains(QStringLiteral("refused")), qPrintable(text));
        }
        if (collecting) {
            // The transaction is still usable after the refused statement.
            QVERIFY(op->execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES ('一楼')"), {}, QStringLiteral("x")));
        }
        QCOMPARE(op->commit(), refused.isEmpty());
        op.reset();
        QCOMPARE(totals(database), after);
        QCOMPARE(count(database, QStringLiteral("房间楼层表")), collecting && refused.isEmpty() ? 1 : 0);
    }

    // Another PC makes the row between this PC's addition (which finds none) and its insert: the
    // insert waits for the other's commit, the unique key refuses it, and the amount is added to
    // the other's row. One row holds both. When that second addition is refused, its own text
    // says why (not the insert's) and the other's row stays as it made it.
    void addOrInsertAddsToTheRowAnotherPcMade_data()
    {
        QTest::addColumn<bool>("collecting");
        QTest::addColumn<bool>("additionRefused");
        QTest::newRow("first failure ends") << false << false;
        QTest::newRow("collecting") << true << false;
        QTest::newRow("first failure ends: addition refused") << false << true;
        QTest::newRow("collecting: addition refused") << true << true;
    }
    void addOrInsertAddsToTheRowAnotherPcMade()
    {
        QFETCH(bool, collecting);
        QFETCH(bool, additionRefused);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        // An update of no row fires no trigger: only the addition to the other's row is refused.
        if (additionRefused)
            QVERIFY(fixtures::refuseUpdates(database.sqlca(), QStringLiteral("jd_gffzb")));
        OtherPc other(database.connectionSpec(), [](Operation &op) { return addToTotal(op, "30.30"); });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        CollectingReporter reporter;
        FailureLog log(database.sqlca());
        std::optional<Operation> op;
        if (collecting)
            op.emplace(log);
        else
            op.emplace(database.sqlca(), QStringLiteral("错误"), &reporter);
        bool inserted = true;
        const bool added = addToTotal(*op, "12.12", &inserted) && op->commit();
        QVERIFY2(other.finish(), "this PC's insert did not wait for the other PC's row");
        QVERIFY2(!inserted, "the insert the unique key refused was told as made");
        if (additionRefused) {
            QVERIFY(!added);
            const QString text = op->failureText();
            QVERIFY2(text.startsWith(QStringLiteral("写入出错!")) && text.contains(QStringLiteral("refused")), qPrintable(text));
        } else {
            QVERIFY2(added, qPrintable(op->failureText()));
        }
        op.reset();
        QCOMPARE(totals(database), QStringList{additionRefused ? QStringLiteral("26-05-10001 101 30.30/1")
                                                               : QStringLiteral("26-05-10001 101 42.42/2")});
    }

    // Balances change relatively and stay exact to the cent on every server.
    void relativeMoneyUpdatesStayExact()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(QStringLiteral("INSERT INTO u_zbyb (zdh) VALUES ('总台一号机')")));
        for (int i = 0; i < 10; ++i)
            QVERIFY(t.execute(QStringLiteral("UPDATE u_zbyb SET qyf = round(qyf + ?, 2) WHERE zdh = '总台一号机'"),
                              {QVariant::fromValue(Money::parseOrZero(QStringLiteral("0.10")))}));
        QVERIFY(t.execute(QStringLiteral("UPDATE u_zbyb SET qyy = round(qyy - ?, 2) WHERE zdh = '总台一号机'"),
                          {QVariant::fromValue(Money::parseOrZero(QStringLiteral("0.30")))}));
        QVERIFY(t.commit());
        const auto row = t.selectOne(QStringLiteral("SELECT qyf, qyy FROM u_zbyb WHERE qyf = ?"),
                                     {QVariant::fromValue(Money::fromYuan(1))});
        QVERIFY2(row, "an amount reached by adding is equal to the same amount bound");
        QCOMPARE(row->money(QStringLiteral("qyf")), Money::fromYuan(1));
        QCOMPARE(row->money(QStringLiteral("qyy")), -Money::fromCents(30));
        const auto total = t.selectOne(QStringLiteral("SELECT SUM(qyf) + SUM(qyy) AS total FROM u_zbyb"));
        QCOMPARE(total->money(QStringLiteral("total")), Money::fromCents(70));
    }

    // Date-times are stored in one canonical form: ranges across midnight, month ends and a leap
    // day give the same rows on every server, and values read back as they were bound.
    void datesCompareAcrossMidnightAndMonthEnds()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QStringList times = {QStringLiteral("2026-01-31 23:59:59"), QStringLiteral("2026-02-01 00:00:00"),
                                   QStringLiteral("2026-02-28 23:59:59"), QStringLiteral("2026-03-01 00:00:00"),
                                   QStringLiteral("2024-02-29 12:00:00")};
        for (int i = 0; i < times.size(); ++i) {
            QVERIFY2(t.execute(QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 客人编号, 入住时间) VALUES (?, ?, ?)"),
                               {QStringLiteral("R%1").arg(i), QStringLiteral("26-02-01%1").arg(i, 3, 10, QLatin1Char('0')), at(times[i])}),
                     qPrintable(t.sqlerrtext));
        }
        QVERIFY(t.commit());
        auto roomsBetween = [&](const QVariant &from, const QVariant &to) {
            QStringList rooms;
            for (const Row &row : t.select(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE 入住时间 >= ? AND 入住时间 < ? ORDER BY 入住时间"), {from, to}))
                rooms << row.text(QStringLiteral("房间名称"));
            return rooms;
        };
        QCOMPARE(roomsBetween(QDate(2026, 2, 1), QDate(2026, 3, 1)), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
        QCOMPARE(roomsBetween(at(QStringLiteral("2026-01-31 23:59:59")), at(QStringLiteral("2026-02-01 00:00:01"))),
                 (QStringList{QStringLiteral("R0"), QStringLiteral("R1")}));
        QCOMPARE(roomsBetween(QDate(2024, 2, 29), QDate(2024, 3, 1)), QStringList{QStringLiteral("R4")});
        QCOMPARE(roomsBetween(QDate(2026, 2, 28), QDate(2026, 3, 1)), QStringList{QStringLiteral("R2")});

        const auto back = t.selectOne(QStringLiteral("SELECT 入住时间 FROM 客房客人入住表 WHERE 房间名称 = 'R2'"));
        QCOMPARE(back->dateTime(QStringLiteral("入住时间")), at(times[2]));

        const Dialect &d = t.dialect();
        const auto parts = t.selectOne(QStringLiteral("SELECT %1 AS y, %2 AS m, %3 AS d, %4 AS h, %5 AS day, %6 AS secs, %7 AS days, "
                                                      "%8 AS back FROM 客房客人入住表 WHERE 房间名称 = 'R0'")
                                           .arg(d.datePart(Dialect::DatePart::Year, QStringLiteral("入住时间")),
                                                d.datePart(Dialect::DatePart::Month, QStringLiteral("入住时间")),
                                                d.datePart(Dialect::DatePart::Day, QStringLiteral("入住时间")),
                                                d.datePart(Dialect::DatePart::Hour, QStringLiteral("入住时间")),
                                                d.dateText(QStringLiteral("入住时间")),
                                                d.secondsBetween(QStringLiteral("入住时间"), QStringLiteral("?")),
                                                d.daysBetween(QStringLiteral("入住时间"), QStringLiteral("?")),
                                                d.daysBetween(QStringLiteral("?"), QStringLiteral("入住时间"))),
                                       {at(QStringLiteral("2026-02-01 00:00:00")), at(QStringLiteral("2026-02-01 00:00:00")),
                                        at(QStringLiteral("2026-03-01 23:59:59"))});
        QVERIFY2(parts, qPrintable(t.sqlerrtext));
        QCOMPARE(parts->integer(QStringLiteral("y")), 2026);
        QCOMPARE(parts->integer(QStringLiteral("m")), 1);
        QCOMPARE(parts->integer(QStringLiteral("d")), 31);
        QCOMPARE(parts->integer(QStringLiteral("h")), 23);
        QCOMPARE(parts->text(QStringLiteral("day")), QStringLiteral("2026-01-31"));
        QCOMPARE(parts->integer(QStringLiteral("secs")), 1);
        // Days between the days, whatever the times: one second over midnight is a day.
        QCOMPARE(parts->integer(QStringLiteral("days")), 1);
        QCOMPARE(parts->integer(QStringLiteral("back")), -29);
        // Text found by characters, with its letters as they are.
        const auto places = t.selectOne(QStringLiteral("SELECT %1 AS found, %2 AS wide, %3 AS absent, %4 AS cased FROM 客房客人入住表 "
                                                       "WHERE 房间名称 = 'R0'")
                                            .arg(d.position(QStringLiteral("'0;'"), QStringLiteral("房间名称 || ';'")),
                                                 d.position(QStringLiteral("'楼'"), QStringLiteral("'一楼' || 房间名称")),
                                                 d.position(QStringLiteral("'R1'"), QStringLiteral("房间名称")),
                                                 d.position(QStringLiteral("'r0'"), QStringLiteral("房间名称"))));
        QVERIFY2(places, qPrintable(t.sqlerrtext));
        QCOMPARE((QList<qint64>{places->integer(QStringLiteral("found")), places->integer(QStringLiteral("wide")),
                                places->integer(QStringLiteral("absent")), places->integer(QStringLiteral("cased"))}),
                 (QList<qint64>{2, 2, 0, 0}));

        // Rooms among texts bound as one value: each text as it stands, quotes, commas and
        // letter case included; an empty list holds none.
        const auto roomsAmong = [&](const QStringList &texts) {
            QStringList rooms;
            for (const Row &row : t.select(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 WHERE %1 ORDER BY 房间名称")
                                               .arg(d.inBoundTexts(QStringLiteral("房间名称"))),
                                           {Dialect::boundTexts(texts)}))
                rooms << row.text(QStringLiteral("房间名称"));
            return rooms;
        };
        QCOMPARE(roomsAmong({QStringLiteral("R3"), QStringLiteral("R0"), QStringLiteral("R9")}),
                 (QStringList{QStringLiteral("R0"), QStringLiteral("R3")}));
        QCOMPARE(roomsAmong({QStringLiteral("r1"), QStringLiteral("R1 "), QStringLiteral("\"R1\""), QStringLiteral("R1,R2"),
                             QStringLiteral("'R4'")}),
                 QStringList());
        QCOMPARE(roomsAmong({}), QStringList());

        const auto first = t.selectOne(d.topN(QStringLiteral("SELECT 房间名称 FROM 客房客人入住表 ORDER BY 入住时间 DESC"), 1));
        QCOMPARE(first->text(QStringLiteral("房间名称")), QStringLiteral("R3"));
    }

    void newKeysComeFromTheInsert()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString insert = QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES (?, '否') RETURNING u_id");
        const auto a = t.selectOne(insert, {QStringLiteral("总台二号机")});
        const auto b = t.selectOne(insert, {QStringLiteral("总台三号机")});
        QVERIFY2(a && b, qPrintable(t.sqlerrtext));
        QVERIFY(b->integer(QStringLiteral("u_id")) > a->integer(QStringLiteral("u_id")));
        QVERIFY(t.commit());
    }

    // A statement with values is prepared once per text and connection: each run reads and writes
    // with its own values, also after a failure, inside a row sink running the same text, and
    // after the connection was opened anew.
    void boundStatementsRunWithTheirOwnValues()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString floorsBut = QStringLiteral("SELECT 楼层名称 FROM 房间楼层表 WHERE 楼层名称 <> ? ORDER BY 楼层名称");
        const auto floors = [&](const QString &but) {
            QStringList names;
            for (const Row &row : t.select(floorsBut, {but}))
                names << row.text(QStringLiteral("楼层名称"));
            return names.join(QLatin1Char(' '));
        };
        for (const char *floor : {"一楼", "三楼"})
            QVERIFY2(t.execute(kInsertFloor, {QString::fromUtf8(floor)}), qPrintable(t.sqlerrtext));
        QVERIFY(t.commit());
        QCOMPARE(floors(QStringLiteral("一楼")), QStringLiteral("三楼"));
        QCOMPARE(floors(QStringLiteral("三楼")), QStringLiteral("一楼"));
        QCOMPARE(t.sqlnrows, 1);

        // Refused once (the floor exists), then run with another value.
        QVERIFY(!t.execute(kInsertFloor, {QStringLiteral("一楼")}));
        QCOMPARE(t.sqlcode, -1);
        QVERIFY(!t.sqlerrtext.isEmpty());
        QVERIFY(t.rollback());
        QVERIFY2(t.execute(kInsertFloor, {QStringLiteral("二楼")}), qPrintable(t.sqlerrtext));
        QCOMPARE(t.sqlcode, 0);
        QCOMPARE(t.sqlnrows, 1);
        QVERIFY(t.commit());

        // The server's driver reads rows as they come and runs nothing else meanwhile.
        if (t.dialect().backend() == Dialect::Backend::Sqlite) {
            QStringList pairs;
            QVERIFY(t.selectEach(floorsBut, {QStringLiteral("二楼")}, [&](const QStringList &, QVector<QVariant> &values) {
                pairs << values.first().toString() + QLatin1Char('/') + floors(values.first().toString());
            }));
            QCOMPARE(pairs, QStringList({QStringLiteral("一楼/三楼 二楼"), QStringLiteral("三楼/一楼 二楼")}));
            QCOMPARE(t.sqlnrows, 2);
        }

        QVERIFY(t.connect(database.connectionSpec()));
        QCOMPARE(floors(QStringLiteral("二楼")), QStringLiteral("一楼 三楼"));
        t.disconnect();
        QVERIFY(t.connect(database.connectionSpec()));
        QCOMPARE(floors(QStringLiteral("一楼")), QStringLiteral("三楼 二楼"));
    }

    // A read leaves nothing open on the embedded database: another PC writes at once, and the
    // next read sees what it wrote.
    void readsHoldNoLock()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("the embedded database's locks only");
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        QVERIFY(t.execute(kInsertFloor, {QStringLiteral("一楼")}) && t.commit());
        const QString floorsLike = QStringLiteral("SELECT COUNT(*) AS n FROM 房间楼层表 WHERE 楼层名称 LIKE ?");
        QCOMPARE(t.selectOne(floorsLike, {QStringLiteral("%楼")})->integer(QStringLiteral("n")), 1);

        ConnectionSpec target = database.connectionSpec();
        target.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=100");
        SecondPc other(target);
        QVERIFY2(other.transaction.execute(kInsertFloor, {QStringLiteral("二楼")}), qPrintable(other.transaction.sqlerrtext));
        QVERIFY2(other.transaction.commit(), qPrintable(other.transaction.sqlerrtext));
        QCOMPARE(t.selectOne(floorsLike, {QStringLiteral("%楼")})->integer(QStringLiteral("n")), 2);
    }

    // Reads that belong together run in the open transaction when there is one (they see its
    // own writes, and it stays open), else in a read-only one that refuses a write and ends.
    void readsTogetherInTheOpenTransactionOrAReadOnlyOne()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const QString floors = QStringLiteral("SELECT COUNT(*) AS n FROM 房间楼层表");
        QVERIFY(t.execute(kInsertFloor, {QStringLiteral("一楼")}));
        qint64 seen = -1;
        QVERIFY(t.readTogether([&] {
            seen = t.selectOne(floors)->integer(QStringLiteral("n"));
            return true;
        }));
        QCOMPARE(seen, 1);
        QVERIFY(t.inTransaction());
        QVERIFY(t.commit());

        QVERIFY(!t.readTogether([&] { return t.execute(kInsertFloor, {QStringLiteral("二楼")}); }));
        QVERIFY(!t.inTransaction());
        QCOMPARE(t.selectOne(floors)->integer(QStringLiteral("n")), 1);
    }

    // Reads that belong together see one moment: what another PC commits between them is seen
    // by neither, and by the next read after them.
    void readsTogetherSeeOneMoment_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("after");
        QTest::newRow("a row added") << "INSERT INTO 房间楼层表 (楼层名称) VALUES ('二楼')" << "一楼 三楼 二楼";
        QTest::newRow("a row changed") << "UPDATE 房间楼层表 SET 楼层名称 = '五楼' WHERE 楼层名称 = '一楼'" << "三楼 五楼";
        QTest::newRow("a row deleted") << "DELETE FROM 房间楼层表 WHERE 楼层名称 = '三楼'" << "一楼";
    }
    void readsTogetherSeeOneMoment()
    {
        QFETCH(QString, change);
        QFETCH(QString, after);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        for (const char *floor : {"一楼", "三楼"})
            QVERIFY(t.execute(kInsertFloor, {QString::fromUtf8(floor)}));
        QVERIFY(t.commit());
        const auto floors = [&t] {
            const auto names = t.selectTexts(QStringLiteral("SELECT 楼层名称 FROM 房间楼层表 ORDER BY 楼层名称"));
            return names ? names->join(QLatin1Char(' ')) : t.sqlerrtext;
        };
        SecondPc other(database.connectionSpec());
        QString first, second;
        QVERIFY(t.readTogether([&] {
            first = floors();
            if (!other.transaction.execute(change) || !other.transaction.commit())
                return false;
            second = floors();
            return true;
        }));
        QCOMPARE(first, QStringLiteral("一楼 三楼"));
        QCOMPARE(second, first);
        QCOMPARE(floors(), after);
    }

    // Closing a connection has the embedded database measure the tables the connection read for
    // its planner; while another PC holds the write lock the close does not wait for it.
    void closingMeasuresTheTablesReadWithoutWaiting()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("the embedded database's statistics only");
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const auto roomsMeasured = [&] {
            return database.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")).toInt() > 0
                && database.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = '客房信息表'")).toInt() > 0;
        };
        Transaction &t = database.sqlca();
        for (int room = 101; room <= 120; ++room)
            addRoom(t, QString::number(room), room % 3);
        QVERIFY(t.commit());
        QVERIFY(!roomsMeasured());
        const QString vacantRooms = QStringLiteral("SELECT 房间名称 FROM 客房信息表 WHERE 当前状态 = 0");

        SecondPc writer(database.connectionSpec());
        SecondPc reader(database.connectionSpec());
        QCOMPARE(reader.transaction.select(vacantRooms).size(), 7);
        QVERIFY(writer.transaction.execute(QStringLiteral("UPDATE 客房信息表 SET 说明 = 'x' WHERE 房间名称 = '101'")));
        QElapsedTimer closing;
        closing.start();
        reader.transaction.disconnect();
        QVERIFY2(closing.elapsed() < 3000, "the close waited for the other PC's lock");
        QVERIFY(writer.transaction.rollback());
        QVERIFY(!roomsMeasured());

        QVERIFY(reader.transaction.connect(database.connectionSpec()));
        QCOMPARE(reader.transaction.select(vacantRooms).size(), 7);
        reader.transaction.disconnect();
        QVERIFY(roomsMeasured());
    }

    // On the server the program sets what its session relies on as it connects: no default of
    // its login or of the database (set as the database's owner may) changes where it finds its
    // tables, whether it writes, what it reads, how long it waits for a lock or whether a
    // statement or an open transaction is cut off.
    void serverSessionIsTheProgramsOwn()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the server's session");
        const ConnectionSpec target = database.connectionSpec();
        Transaction &owner = database.sqlca();
        for (const QString &setting :
             {QStringLiteral("search_path = pg_catalog"), QStringLiteral("default_transaction_read_only = on"),
              QStringLiteral("default_transaction_isolation = serializable"), QStringLiteral("lock_timeout = 1"),
              QStringLiteral("statement_timeout = 20"), QStringLiteral("idle_in_transaction_session_timeout = 20"),
              QStringLiteral("standard_conforming_strings = off")})
            QVERIFY2(owner.execute(QStringLiteral("ALTER DATABASE \"%1\" SET %2").arg(target.database, setting)), qPrintable(owner.sqlerrtext));
        QVERIFY2(owner.execute(QStringLiteral("ALTER ROLE CURRENT_USER IN DATABASE \"%1\" SET search_path = \"$user\", public").arg(target.database)),
                 qPrintable(owner.sqlerrtext));
        // A schema of the login's name, first in that path, with a table of the program's name.
        QVERIFY(owner.execute(QStringLiteral("CREATE SCHEMA \"%1\"").arg(target.user)));
        QVERIFY(owner.execute(QStringLiteral("CREATE TABLE \"%1\".房间楼层表 (LIKE public.房间楼层表 INCLUDING ALL)").arg(target.user)));
        QVERIFY(owner.commit());

        Transaction t(QStringLiteral("program"));
        QVERIFY2(t.connect(target), qPrintable(t.sqlerrtext));
        QStringList settings;
        for (const char *name : {"search_path", "default_transaction_read_only", "default_transaction_isolation", "lock_timeout",
                                 "statement_timeout", "idle_in_transaction_session_timeout", "standard_conforming_strings"})
            settings << t.selectOne(QStringLiteral("SELECT pg_catalog.current_setting(?) AS v"), {QString::fromLatin1(name)})
                            ->text(QStringLiteral("v"));
        QCOMPARE(settings, (QStringList{"public", "off", "read committed", "10s", "0", "0", "on"}));
        QVERIFY(t.execute(kInsertFloor, {QStringLiteral("九楼")}));
        QThread::msleep(100);  // idle in the transaction
        QVERIFY2(t.selectOne(QStringLiteral("SELECT pg_catalog.pg_sleep(0.1)")), qPrintable(t.sqlerrtext));
        QVERIFY2(t.commit(), qPrintable(t.sqlerrtext));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM public.房间楼层表 WHERE 楼层名称 = ?"), {QStringLiteral("九楼")}).toInt(), 1);
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\".房间楼层表").arg(target.user)).toInt(), 0);
    }

    // A login's default that would end the program's session, cut off its work, or change how it
    // writes or reads a value leaves a fresh connection of the program as it is: it idles past
    // the default's limits, outlives a failed statement, reads an interval as written and saves.
    void serverSessionOutlastsTheLoginsDefaults_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("loginsDefault");
        QTest::addColumn<QString>("programs");
        QTest::newRow("idle sessions ended") << "idle_session_timeout" << "'500ms'" << "0";
        QTest::newRow("transactions ended") << "transaction_timeout" << "'500ms'" << "0";
        QTest::newRow("any error ends the session") << "exit_on_error" << "on" << "off";
        QTest::newRow("commits before the disk has them") << "synchronous_commit" << "off" << "on";
        QTest::newRow("intervals in ISO 8601") << "IntervalStyle" << "iso_8601" << "postgres";
    }
    void serverSessionOutlastsTheLoginsDefaults()
    {
        QFETCH(QString, setting);
        QFETCH(QString, loginsDefault);
        QFETCH(QString, programs);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the server's session");
        const ConnectionSpec target = database.connectionSpec();
        Transaction &owner = database.sqlca();
        if (!owner.selectOne(QStringLiteral("SELECT 1 AS known FROM pg_catalog.pg_settings WHERE lower(name) = lower(?)"), {setting}))
            QSKIP("a setting this server does not have");
        QVERIFY2(owner.execute(QStringLiteral("ALTER ROLE CURRENT_USER IN DATABASE \"%1\" SET %2 = %3").arg(target.database, setting, loginsDefault)),
                 qPrintable(owner.sqlerrtext));
        QVERIFY(owner.commit());

        Transaction t(QStringLiteral("program"));
        QVERIFY2(t.connect(target), qPrintable(t.sqlerrtext));
        QCOMPARE(t.selectOne(QStringLiteral("SELECT pg_catalog.current_setting(?) AS v"), {setting})->text(QStringLiteral("v")), programs);
        QThread::msleep(700);  // idle
        QVERIFY(!t.execute(kInsertFloor, {QVariant()}));
        QCOMPARE(t.failure, Transaction::Failure::Statement);
        QVERIFY(t.rollback());
        QCOMPARE(t.selectOne(QStringLiteral("SELECT INTERVAL '1 day 02:03:04' AS v"))->text(QStringLiteral("v")), QStringLiteral("1 day 02:03:04"));
        QVERIFY2(t.execute(kInsertFloor, {QStringLiteral("九楼")}), qPrintable(t.sqlerrtext));
        QThread::msleep(700);  // in the transaction
        QVERIFY2(t.commit(), qPrintable(t.sqlerrtext));
        QCOMPARE(database.scalar(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表 WHERE 楼层名称 = ?"), {QStringLiteral("九楼")}).toInt(), 1);
    }

    // Every PC of a hotel reads one clock: the time zone kept with the database, the zone of the
    // session that made it, whatever default of the login or of the database (set by the server's
    // superuser) a fresh connection would start with.
    void serverSessionReadsTheDatabasesClock_data()
    {
        QTest::addColumn<QString>("defaultZone");  // %1: the database, %2: the login
        QTest::newRow("the login's") << "ALTER ROLE \"%2\" IN DATABASE \"%1\" SET TimeZone = 'Pacific/Kiritimati'";
        QTest::newRow("the database's") << "ALTER DATABASE \"%1\" SET TimeZone = 'Pacific/Kiritimati'";
    }
    void serverSessionReadsTheDatabasesClock()
    {
        QFETCH(QString, defaultZone);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the server's session");
        const ConnectionSpec target = database.connectionSpec();
        const QString clock = QStringLiteral("SELECT pg_catalog.current_setting('TimeZone') AS zone, %1 AS now, "
                                             "(SELECT reset_val FROM pg_catalog.pg_settings WHERE name = 'TimeZone') AS started")
                                  .arg(Dialect::forDriver(target.driver).now());
        const auto before = database.sqlca().selectOne(clock);
        QVERIFY(before);
        const QString stored = database.scalar(QStringLiteral("SELECT value FROM db_session_settings WHERE name = 'TimeZone'")).toString();
        QCOMPARE(before->text(QStringLiteral("zone")), stored);
        QVERIFY(stored != QLatin1String("Pacific/Kiritimati"));

        Transaction superuser(QStringLiteral("superuser"));
        QVERIFY2(superuser.connect(database.superuserTarget()), qPrintable(superuser.sqlerrtext));
        QVERIFY2(superuser.execute(defaultZone.replace(QStringLiteral("%1"), target.database).replace(QStringLiteral("%2"), target.user))
                     && superuser.commit(),
                 qPrintable(superuser.sqlerrtext));
        superuser.disconnect();

        Transaction t(QStringLiteral("program"));
        QVERIFY2(t.connect(target), qPrintable(t.sqlerrtext));
        const auto after = t.selectOne(clock);
        QVERIFY(after);
        QCOMPARE(after->text(QStringLiteral("started")), QStringLiteral("Pacific/Kiritimati"));
        QCOMPARE(after->text(QStringLiteral("zone")), stored);
        const qint64 apart = before->dateTime(QStringLiteral("now")).secsTo(after->dateTime(QStringLiteral("now")));
        QVERIFY2(apart >= 0 && apart < 60, qPrintable(QString::number(apart)));
    }

    // The server's time of each row a statement reads, as text, reads back as the server's time;
    // on PostgreSQL a row read a second after the first in the same transaction reads a later
    // time, where now() keeps the transaction's.
    void nowOfEachRow()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        const Dialect &dialect = t.dialect();
        const bool server = dialect.backend() == Dialect::Backend::Postgres;
        const QString rows = server ? QStringLiteral("(SELECT 1 AS n UNION ALL SELECT 2 FROM pg_catalog.pg_sleep(1.1)) v")
                                    : QStringLiteral("(SELECT 1 AS n UNION ALL SELECT 2) v");
        const QList<Row> read = t.select(QStringLiteral("SELECT v.n, %1 AS row_now, %2 AS now FROM %3")
                                             .arg(dialect.dateTimeText(dialect.nowOfRow()), dialect.dateTimeText(dialect.now()), rows));
        QVERIFY2(t.sqlcode == 0 && read.size() == 2, qPrintable(t.sqlerrtext));
        QCOMPARE(read.at(1).integer(QStringLiteral("n")), 2);
        const QDateTime first = Dialect::toDateTime(read.at(0).value(1)), second = Dialect::toDateTime(read.at(1).value(1));
        const QDateTime statement = Dialect::toDateTime(read.at(0).value(2));
        QVERIFY(first.isValid() && second.isValid());
        QVERIFY2(qAbs(statement.secsTo(first)) <= 1, qPrintable(first.toString(Qt::ISODate)));
        QCOMPARE(Dialect::toDateTime(read.at(1).value(2)), statement);
        if (server)
            QVERIFY2(first.secsTo(second) >= 1, qPrintable(second.toString(Qt::ISODate)));
    }

    // No statement waits on a lock without end: it fails as Busy once the embedded database's
    // busy wait has passed, and a periodic read waits only as long as it asks, the usual wait
    // coming back after it.
    void lockWaitsEnd()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const bool server = TestDatabase::backend() == QLatin1String("postgres");
        Transaction &t = database.sqlca();
        const QString wait = server ? QStringLiteral("SELECT pg_catalog.current_setting('lock_timeout') AS v")
                                    : QStringLiteral("PRAGMA busy_timeout");
        const QString usual = server ? QStringLiteral("10s") : QString::number(Transaction::kLockWaitMs);
        QCOMPARE(t.selectOne(wait)->value(0).toString(), usual);

        SecondPc holder(database.connectionSpec());
        // On the server the table itself is locked; the embedded database has one write lock.
        QVERIFY(holder.transaction.execute(server ? QStringLiteral("LOCK TABLE 房间楼层表 IN ACCESS EXCLUSIVE MODE")
                                                  : QStringLiteral("UPDATE 房间楼层表 SET 楼层名称 = 楼层名称")));
        QElapsedTimer took;
        took.start();
        QString during;
        const bool read = t.withLockWait(200, [&] {
            during = t.selectOne(wait)->value(0).toString();
            return t.execute(kInsertFloor, {QStringLiteral("十楼")});
        });
        QVERIFY(!read);
        QCOMPARE(t.failure, Transaction::Failure::Busy);
        QVERIFY2(took.elapsed() < Transaction::kLockWaitMs, qPrintable(QString::number(took.elapsed())));
        QCOMPARE(during, server ? QStringLiteral("200ms") : QStringLiteral("200"));
        QVERIFY(t.rollback());
        QCOMPARE(t.selectOne(wait)->value(0).toString(), usual);
        QVERIFY(holder.transaction.rollback());
    }

    // A worker destroyed from an event handled while its call waits stops the statement, waits for
    // it and ends the call, which returns false at once.
    void workerDestroyedWhileItsCallWaits()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const ConnectionSpec target = database.connectionSpec();
        const QString endless = TestDatabase::backend() == QLatin1String("postgres")
                                    ? QStringLiteral("SELECT COUNT(*) FROM pg_sleep(300)")
                                    : QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                                                     " WHERE i < 5000000000) SELECT COUNT(*) FROM n");
        auto worker = std::make_unique<WorkerTransaction>(QStringLiteral("worker"), database.sqlca());
        bool statementEnded = false;
        QTimer later;
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, [&] { worker.reset(); });
        const bool returned = worker->run(
            [&](Transaction &own) {
                const bool ran = own.connect(target) && own.selectOne(endless).has_value();
                statementEnded = true;
                return ran;
            },
            [&](const Transaction::Stop &) { later.start(300); });
        QVERIFY(!returned);
        QVERIFY(!worker);
        QVERIFY(statementEnded);
        // The program's own connection goes on.
        QVERIFY(database.sqlca().selectOne(QStringLiteral("SELECT 1 AS one")));
    }

    // A worker destroyed before a statement of its work starts (while the work connects, or
    // between two of its statements) returns at once: the later statement never starts, however
    // long it would run, and what it would write is never seen.
    void workerDestroyedBeforeAStatementStarts_data()
    {
        QTest::addColumn<bool>("connectedFirst");
        QTest::newRow("while the work connects") << false;
        QTest::newRow("between two statements") << true;
    }
    void workerDestroyedBeforeAStatementStarts()
    {
        QFETCH(bool, connectedFirst);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const ConnectionSpec target = database.connectionSpec();
        // A floor written after some seconds.
        const QString slowWrite =
            TestDatabase::backend() == QLatin1String("postgres")
                ? QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) SELECT '九楼' FROM pg_catalog.pg_sleep(5)")
                : QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) SELECT '九楼' FROM (WITH RECURSIVE n(i) AS (SELECT 1"
                                 " UNION ALL SELECT i + 1 FROM n WHERE i < 20000000) SELECT COUNT(*) FROM n)");
        auto worker = std::make_unique<WorkerTransaction>(QStringLiteral("worker"), database.sqlca());
        std::atomic<bool> destroying{false};
        qint64 destructionTook = -1;
        QTimer later;
        later.setSingleShot(true);
        QObject::connect(&later, &QTimer::timeout, [&] {
            destroying = true;
            QElapsedTimer took;
            took.start();
            worker.reset();
            destructionTook = took.elapsed();
        });
        const bool returned = worker->run(
            [&](Transaction &own) {
                if (connectedFirst && !(own.connect(target) && own.selectOne(QStringLiteral("SELECT 1 AS one"))))
                    return false;
                // The destruction's stop lands here, where no statement runs.
                while (!destroying)
                    QThread::msleep(1);
                QThread::msleep(100);
                return (connectedFirst || own.connect(target)) && own.execute(slowWrite) && own.commit();
            },
            [&](const Transaction::Stop &) { later.start(0); });
        QVERIFY(!returned);
        QVERIFY(!worker);
        QVERIFY2(destructionTook >= 0 && destructionTook < 2000, qPrintable(QString::number(destructionTook)));
        QCOMPARE(count(database, QStringLiteral("房间楼层表"), QStringLiteral("楼层名称 = '九楼'")), 0);
        // The program's own connection goes on.
        QVERIFY(database.sqlca().selectOne(QStringLiteral("SELECT 1 AS one")));
    }

    // The embedded file is refused on a network or other shared file system, also where a link
    // of the file or of its folder leads; a local folder, tmpfs and a link to a local file stay.
    void sharedFoldersAreFoundThroughLinks_data()
    {
        QTest::addColumn<QString>("layout");  // how the file is reached
        QTest::addColumn<quint32>("shareType");
        QTest::addColumn<bool>("refused");
        QTest::newRow("FUSE share") << "in the share" << 0x65735546u << true;
        QTest::newRow("9p") << "in the share" << 0x01021997u << true;
        QTest::newRow("Ceph") << "in the share" << 0x00C36400u << true;
        QTest::newRow("AFS") << "in the share" << 0x5346414Fu << true;
        QTest::newRow("Lustre") << "in the share" << 0x0BD00BD0u << true;
        QTest::newRow("a link of the file into an NFS share") << "file link" << 0x6969u << true;
        QTest::newRow("a link of the folder into a SMB share") << "folder link" << 0x517Bu << true;
        QTest::newRow("tmpfs") << "in the share" << 0x01021994u << false;
        QTest::newRow("a link to a local file") << "file link" << 0xEF53u << false;
    }
    void sharedFoldersAreFoundThroughLinks()
    {
        QFETCH(QString, layout);
        QFETCH(quint32, shareType);
        QFETCH(bool, refused);
        QTemporaryDir local;
        QTemporaryDir share;
        QVERIFY(local.isValid() && share.isValid());
        const QString sharePath = QFileInfo(share.path()).canonicalFilePath();
        embedded::setFileSystemType([&](const QString &folder) { return folder.startsWith(sharePath) ? shareType : 0xEF53u; });
        const auto back = qScopeGuard([] { embedded::setFileSystemType(nullptr); });
        QString file = share.filePath(QStringLiteral("hotel.db"));
        if (layout == QLatin1String("file link")) {
            QFile made(file);
            QVERIFY(made.open(QIODevice::WriteOnly));
            made.close();
            QVERIFY(QFile::link(file, local.filePath(QStringLiteral("hotel.db"))));
            file = local.filePath(QStringLiteral("hotel.db"));
        } else if (layout == QLatin1String("folder link")) {
            QVERIFY(QFile::link(share.path(), local.filePath(QStringLiteral("data"))));
            file = local.filePath(QStringLiteral("data/hotel.db"));
        }
        QCOMPARE(!embedded::networkFolder(file).isEmpty(), refused);
        ConnectionSpec target;
        target.database = file;
        Transaction t(QStringLiteral("shared"));
        QCOMPARE(t.connect(target), !refused);
        if (refused)
            QVERIFY2(t.sqlerrtext.contains(QDir::toNativeSeparators(sharePath)), qPrintable(t.sqlerrtext));
    }

    void serverClockAndItsFallback()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const QDateTime server = f_getdate();
        QVERIFY(server.isValid());
        QVERIFY(qAbs(server.secsTo(QDateTime::currentDateTime())) < 300);

        FakePcClock pc(at(QStringLiteral("2009-06-20 07:30:00")));
        QVERIFY(database.sqlca().execute(QStringLiteral("DELETE FROM 系统设置表 WHERE 编号 = 1")));
        QVERIFY(database.sqlca().commit());
        QCOMPARE(f_getdate(), at(QStringLiteral("2009-06-20 07:30:00")));  // row 1 missing: the PC clock
        database.sqlca().disconnect();
        QCOMPARE(f_getdate(), at(QStringLiteral("2009-06-20 07:30:00")));  // no connection: the PC clock

        FakeServerClock fake(at(QStringLiteral("2026-12-31 23:59:59")));
        QCOMPARE(f_getdate(), at(QStringLiteral("2026-12-31 23:59:59")));
    }

    void namedTransactions()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        QCOMPARE(&db::sqlhy(), &db::sqlca());
        Transaction headOffice(QStringLiteral("sqlhy"));
        db::setMemberTransaction(&headOffice);
        QCOMPARE(&db::sqlhy(), &headOffice);
        db::setMemberTransaction(nullptr);
        QCOMPARE(&db::sqlhy(), &db::sqlca());

        // The restaurant transaction may stay unconnected: its statements fail quietly.
        MessageRecorder recorder;
        QVERIFY(!db::sqlcy().isConnected());
        QVERIFY(db::sqlcy().select(QStringLiteral("SELECT 1")).isEmpty());
        QCOMPARE(db::sqlcy().sqlcode, -1);
        QVERIFY(!db::sqlcy().execute(QStringLiteral("DELETE FROM x")));
        QCOMPARE(recorder.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TransactionTest)
#include "tst_transaction.moc"
