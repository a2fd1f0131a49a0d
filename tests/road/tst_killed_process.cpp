#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/check_in_data.h"
#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "pc_processes.h"
#include "test_database.h"
#include "test_environment.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QTest>
#include <QThread>
#include <dlfcn.h>
#include <sqlite3.h>

// A front-desk PC killed (kill -9) in the middle of an operation on the embedded database: the
// file stays sound and holds nothing of the operation, and the operation can then be done.
namespace {

using pcs::Pcs;
using pcs::Said;

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
// The shift began before the operations (a hand-over at the start would otherwise share their second).
const QDateTime kShiftStart = at(QStringLiteral("2026-05-10 08:00:00"));
const QString kType = QStringLiteral("标准间");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kName = QStringLiteral("赵一");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// --- the PC ------------------------------------------------------------------------------------

// Makes sqlca's connection stop for good, inside its open transaction, right after the statement
// `event` ("INSERT ON main.jd_yjb") has written a row: a temporary trigger calls a function that
// tells the parent "paused" and sleeps until the process is killed. The embedded library is the
// one the Qt driver loaded; its function is looked up there, so nothing links it twice.
bool pauseAfter(const QString &event)
{
    const QVariant handle = db::sqlca().database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    void *library = dlopen("libsqlite3.so.0", RTLD_NOW | RTLD_NOLOAD);
    if (!connection || !library)
        return false;
    const auto createFunction = reinterpret_cast<decltype(&sqlite3_create_function)>(dlsym(library, "sqlite3_create_function"));
    const auto pause = [](sqlite3_context *, int, sqlite3_value **) {
        pcs::tell("paused");
        for (;;)
            QThread::sleep(1);
    };
    if (!createFunction || createFunction(connection, "pause_here", 0, SQLITE_UTF8, nullptr, pause, nullptr, nullptr) != SQLITE_OK)
        return false;
    return db::sqlca().execute(QStringLiteral("CREATE TEMP TRIGGER pause_here AFTER %1 BEGIN SELECT pause_here(); END").arg(event))
           && db::sqlca().commit();
}

Said failedPause()
{
    return {QStringLiteral("no pause"), QString(), db::sqlca().sqlerrtext};
}

// Completes the check-in of the guest's basket with a cash deposit; stops after the statement
// the argument names.
Said checkIn(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    if (!pauseAfter(pcs::argument()))
        return failedPause();
    if (!ready())
        return {};
    check_in::Request request;
    request.guest = kGuest;
    request.deposit = yuan("500");
    const check_in::Outcome outcome = check_in::completeCheckIn(request);
    return {QStringLiteral("ended"), outcome.title, outcome.text};
}

struct YesPrompts final : settlement::Prompts {
    bool confirmRunAway(const QString &, const QString &) override { return true; }
    bool confirmCard(const QString &, const QString &, bool) override { return true; }
};

// The settlement's request as the window makes it of the bill as loaded.
settlement::Request loadedBill(Transaction &t)
{
    settlement::Request request;
    request.guest = kGuest;
    request.guestName = kName;
    const auto stays = bill_data::readUnsettledStays(t, kGuest);
    const auto others = bill_data::readOpenCharges(t, kGuest);
    const auto account = bill_data::readGuest(t, kGuest, kName);
    t.rollback();
    for (const bill_data::Stay &stay : stays.rows.value_or(QList<bill_data::Stay>()))
        request.rooms << settlement::RoomLine{stay.historyId, stay.room, stay.due};
    request.others = others.rows.value_or(QList<settlement::OtherCharges>());
    request.roomsAsLoaded = request.rooms;
    request.othersAsLoaded = request.others;
    request.deposit = account.guest ? account.guest->deposit : Money();
    return request;
}

// Settles the guest in cash; stops after the statement the argument names.
Said settle(const std::function<bool()> &ready)
{
    const pcs::LoggedInPc pc(kNow);
    if (!pauseAfter(pcs::argument()))
        return failedPause();
    const settlement::Request request = loadedBill(db::sqlca());
    if (!ready())
        return {};
    YesPrompts prompts;
    const settlement::Outcome outcome = settlement::settle(request, prompts);
    return {QStringLiteral("ended"), outcome.title, outcome.text};
}

// Commits one department after another, numbered from the argument on, and says each number as
// soon as its commit has returned, until it is killed.
Said commitInALoop(const std::function<bool()> &ready)
{
    if (!ready())
        return {};
    Transaction &t = db::sqlca();
    for (int n = pcs::argument().toInt();; ++n) {
        if (!t.execute(QStringLiteral("INSERT INTO u_rsbm (bh, bmmc) VALUES (?, '部门')"), {QString::number(n)}) || !t.commit())
            return {QStringLiteral("failed"), QString(), t.sqlerrtext};
        pcs::tell("committed " + QByteArray::number(n));
    }
}

const std::map<QString, pcs::Role> kRoles{
    {QStringLiteral("check in"), checkIn}, {QStringLiteral("settle"), settle}, {QStringLiteral("commit in a loop"), commitInALoop}};

// --- the parent --------------------------------------------------------------------------------

struct Fixture {
    TestDatabase database;
    std::optional<fixtures::Hotel> hotel;
    std::optional<pcs::LoggedInPc> pc;  // this process as PC 1 too, to do the operation afterwards

    Fixture()
    {
        pc.emplace(kNow, 1);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(kType, {Money::fromYuan(300)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .terminal(pcs::terminalOf(1), {.onDuty = pcs::clerkOf(1)})
            .shift(pcs::terminalOf(1), {.onDuty = pcs::clerkOf(1), .start = kShiftStart});
    }
    Transaction &t() { return database.sqlca(); }

    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // Every row of every table, as sorted text.
    QStringList everything()
    {
        QStringList lines;
        const auto tables = t().selectTexts(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (const QString &table : tables.value_or(QStringList())) {
            QString quoted = table;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            for (const Row &row : t().select(QStringLiteral("SELECT * FROM \"%1\"").arg(quoted))) {
                QStringList values;
                for (int i = 0; i < row.columnCount(); ++i)
                    values << row.value(i).toString();
                lines << table + QStringLiteral(": ") + values.join(QLatin1Char('|'));
            }
        }
        t().rollback();
        lines.sort();
        if (!tables)
            lines << QStringLiteral("<unreadable: %1>").arg(t().sqlerrtext);
        return lines;
    }

    // Runs the role in a PC of its own and kills it once it has paused; empty, or what went wrong.
    QString killInTheMiddle(const QString &role, const QString &event)
    {
        Pcs running(database.connectionSpec());
        running.start({{role, event}}, std::nullopt);
        const bool paused = running.waitFor(0, "paused", 20000);
        // The PC's writes are under way: its journal is there.
        const QString file = database.connectionSpec().database;
        const bool writing = QFile::exists(file + QStringLiteral("-journal")) || QFile::exists(file + QStringLiteral("-wal"));
        if (paused)
            running.kill(0);
        const QList<Pcs::Result> results = running.finish(5000);
        if (!paused)
            return QStringLiteral("the PC did not pause:\n") + Pcs::describe(results);
        return writing ? QString() : QStringLiteral("the PC paused before it wrote anything");
    }

    // Runs a PC committing departments from `first` on and kills it at a random moment once it
    // has committed some; the last number it said was committed, or 0 with `problem` set.
    int killWhileCommitting(int first, QString *problem)
    {
        Pcs running(database.connectionSpec());
        running.start({{QStringLiteral("commit in a loop"), QString::number(first)}}, std::nullopt);
        const bool committing = running.waitFor(0, "committed " + QByteArray::number(first + 20), 20000);
        if (committing) {
            QThread::msleep(QRandomGenerator::global()->bounded(1, 60));
            running.kill(0);
        }
        // What it said before it died: each line was written after its commit returned.
        const QList<QByteArray> said = running.linesSoFar(0);
        const QList<Pcs::Result> results = running.finish(5000);
        if (!committing) {
            *problem = QStringLiteral("the PC did not commit:\n") + Pcs::describe(results);
            return 0;
        }
        int acknowledged = 0;
        for (const QByteArray &line : said)
            if (line.startsWith("committed "))
                acknowledged = line.mid(10).toInt();
        return acknowledged;
    }
};

} // namespace

class KilledProcessTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        if (TestDatabase::backend() != QLatin1String("sqlite"))
            QSKIP("a killed PC is the embedded database's concern");
    }

    // A PC killed at a random moment while it commits, mostly inside a commit's write to the disk,
    // again and again on the same file: every commit it was told of is in the file when it is
    // opened again, each once, and the file is sound. The commits go through the write-ahead log,
    // which the next opening takes in.
    void acknowledgedCommitsSurviveAKill()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QString file = f.database.connectionSpec().database;
        int committed = 0;
        for (int kill = 1; kill <= 4; ++kill) {
            // The killed PC is the file's only connection: its log is left as the kill found it.
            f.t().disconnect();
            QString problem;
            const int acknowledged = f.killWhileCommitting(committed + 1, &problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QVERIFY2(QFileInfo(file + QStringLiteral("-wal")).size() > 0, "the commits did not go through a write-ahead log");

            QVERIFY(f.t().connect(f.database.connectionSpec()));
            QCOMPARE(f.database.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            const auto held = f.t().selectOne(QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT bh) AS distinct_n, "
                                                             "MAX(CAST(bh AS INTEGER)) AS last FROM u_rsbm"));
            f.t().rollback();
            QVERIFY(held);
            const qint64 last = held->integer(QStringLiteral("last"));
            // The commit the kill met may have reached the disk before it was said.
            QVERIFY2(last == acknowledged || last == acknowledged + 1,
                     qPrintable(QStringLiteral("told of %1 commits, %2 in the file").arg(acknowledged).arg(last)));
            QCOMPARE(held->integer(QStringLiteral("n")), last);
            QCOMPARE(held->integer(QStringLiteral("distinct_n")), last);
            committed = int(last);
        }
    }

    // Killed after the first stay is written, after the deposit's journal row, and after the
    // basket is emptied (the last write before the commit): none of it is in the file, and the
    // same check-in then goes through.
    void checkInKilled_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("first stay") << QStringLiteral("INSERT ON main.客房客人入住表");
        QTest::newRow("deposit journal") << QStringLiteral("INSERT ON main.jd_yjb");
        QTest::newRow("basket emptied") << QStringLiteral("DELETE ON main.入住临时表");
    }
    void checkInKilled()
    {
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(kName, {.number = kGuest, .left = 3});
        for (const QString &room : {QStringLiteral("101"), QStringLiteral("102")}) {
            basket::Entry entry;
            entry.room = room;
            entry.type = kType;
            entry.price = yuan("300");
            entry.guest = kGuest;
            QVERIFY(basket::addRoom(entry));
        }
        const QStringList before = f.everything();

        const QString problem = f.killInTheMiddle(QStringLiteral("check in"), event);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QCOMPARE(f.database.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(f.everything(), before);
        check_in::Request request;
        request.guest = kGuest;
        request.deposit = yuan("500");
        const check_in::Outcome outcome = check_in::completeCheckIn(request);
        QVERIFY2(outcome.kind == check_in::Outcome::Kind::Done, qPrintable(outcome.text));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 2);
        REQUIRE_BOOKS_BALANCE(f.t());
    }

    // Killed after the first stay is settled, after the other charges are settled, and after the
    // shift's takings: the guest, his stays, his charges and the shift are as before, and the
    // settlement then goes through.
    void settlementKilled_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("stay settled") << QStringLiteral("UPDATE ON main.客房客人入住历史表");
        QTest::newRow("charges settled") << QStringLiteral("UPDATE ON main.附加费用表");
        QTest::newRow("shift") << QStringLiteral("UPDATE ON main.u_zbyb");
    }
    void settlementKilled()
    {
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(kName, {.number = kGuest})
            .pastStay(kGuest, QStringLiteral("101"), {.due = yuan("300")})
            .pastStay(kGuest, QStringLiteral("102"), {.due = yuan("200")})
            .deposit(kGuest, yuan("100"));
        // The deposit taken on an earlier shift of PC 1.
        f.hotel->earlierShift(pcs::terminalOf(1), {.deposits = yuan("100"), .guest = kGuest});
        f.exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 100 WHERE 客人编号 = ? AND 房间名称 = '101'"), {kGuest});
        f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                              "VALUES ('101', ?, 10, 50, 0, 0, 0, 0, 0)"),
               {kGuest});
        REQUIRE_BOOKS_BALANCE(f.t());
        const QStringList before = f.everything();

        const QString problem = f.killInTheMiddle(QStringLiteral("settle"), event);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QCOMPARE(f.database.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        QCOMPARE(f.everything(), before);
        YesPrompts prompts;
        const settlement::Outcome outcome = settlement::settle(loadedBill(f.t()), prompts);
        QVERIFY2(outcome.kind == settlement::Outcome::Kind::Settled, qPrintable(outcome.text));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 已结账 = 1")).toInt(), 2);
        REQUIRE_BOOKS_BALANCE(f.t());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (pcs::isChild())
        return pcs::runChild(kRoles);
    KilledProcessTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killed_process.moc"
