/*
 * Runs check_out::commit against a real test database and checks the rows, cards, police files and
 * notices it leaves behind. Each test builds a Fixture with two guests in three rooms, changes
 * what the case needs, sends a Request and compares the Outcome and the tables. For failures a
 * text snapshot is taken after the set-up and compared with one taken after the commit, so partial
 * work shows up. Cases with two PCs hold a second connection open on the same room, and the
 * chain-mode cases put a second Transaction in place as the member connection.
 */
#include "other_pc.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "hotel/door_locks.h"
#include "hotel/police_reports.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "refused_updates.h"
#include "schema/migrations.h"
#include "test_database.h"
#include "test_environment.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Committing a check-out: the stays move into the history in one operation with the member and
// one-card bookings, or nothing is written at all; cards and police records follow a commit only.
using check_out::Outcome;
using Kind = check_out::Outcome::Kind;
using check_out::Language;

// QFETCH and addColumn carry values in a QVariant, which needs these two types declared to the
// meta-type system at global scope before their first use.
Q_DECLARE_METATYPE(Outcome::Kind)
Q_DECLARE_METATYPE(check_out::Language)

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 11:20:00"));
// One minute later than the server's time, so a test can tell which clock was used: the history
// rows carry 11:20, the police records 11:21.
const QDateTime kPcTime = at(QStringLiteral("2026-05-10 11:21:00"));
const QDateTime kCheckIn = at(QStringLiteral("2026-05-08 14:00:00"));
const QString kClerk = QStringLiteral("王五");      // logged in: checks the guest out
const QString kGuest = QStringLiteral("26-05-08001");  // 赵一: rooms 101 and 102 leave, 103 stays
const QString kOther = QStringLiteral("26-05-08002");  // 钱二: shares 102
const QString kMemberCard = QStringLiteral("M001");
const QString kOneCard = QStringLiteral("K001");

// Amounts are written as text so that cents, as in 450.50, never pass through a floating-point
// literal.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The length of the stay is counted in half days: 3 halves are stored in the history as 1.5 days,
// and the default of 2 halves as 1 day.
check_out::LeavingRoom leaving(const QString &room, const char *amount, qint64 halves = 2,
                               const QString &type = QStringLiteral("标准间"))
{
    return {room, type, room_charge::Count{halves}, yuan(amount)};
}

// Notes which kind of cancellation was called: a check-out leaves the bare room name, a cancelled
// check-in the name with a prefix. A call of the wrong kind therefore makes the comparison with
// "101" fail.
class RecordingLocks final : public door_locks::DoorLocks {
public:
    QStringList calls;
    QStringList writeCheckInCards(const QString &, const QStringList &) override { return {}; }
    QStringList renewCard(const QString &, const QString &) override { return {}; }
    QStringList cancelCard(const QString &room) override
    {
        calls << room;
        return {};
    }
    QStringList cancelCheckInCard(const QString &room) override
    {
        calls << QStringLiteral("check-in ") + room;
        return {};
    }
    QStringList changeRoomCard(const QString &, const QString &, const QString &) override { return {}; }
    QStringList writeGuestCards(const QString &, const QStringList &) override { return {}; }
};

// Members are destroyed in reverse order, so the settings, whose folder holds the police files,
// outlive the database and the recorders. The hotel stays empty when the database is not ready.
struct Fixture {
    TemporarySettings settings;  // the police folder lies in its program folder
    TestDatabase database;
    FakeServerClock clock{kNow};
    FakePcClock pcClock{kPcTime};
    MessageRecorder messages;  // the action shows nothing
    RecordingLocks locks;
    std::optional<fixtures::Hotel> hotel;

    // The globals are reset first and the login and the two switches set afterwards, so that the
    // reset cannot undo them.
    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        door_locks::setDriver(&locks);
        tavrinel().g_mk = 1;
        tavrinel().g_gajk = 1;
        // Leaves the tables unseeded; each test that uses the fixture stops at REQUIRE_DATABASE
        // before it touches them.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        // The stay in 101 has a value of its own in nearly every field (price, discount, deposit,
        // note, clerk), so a column copied to the wrong place is noticed. In 102 both guests take
        // one bed each, which is what makes the room partly let once one of them leaves.
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(300)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.beds = 1})
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"))
            .guest(QStringLiteral("赵一"), {.number = kGuest})
            .guest(QStringLiteral("钱二"), {.number = kOther})
            .stay(kGuest, QStringLiteral("101"),
                  {.checkIn = kCheckIn, .days = 2, .price = yuan("600"), .discount = 90, .deposit = yuan("300.50"),
                   .note = QStringLiteral("加床一张"), .clerk = QStringLiteral("张三"), .occupy = true})
            .stay(kGuest, QStringLiteral("102"), {.checkIn = kCheckIn, .beds = 1, .occupy = true})
            .stay(kOther, QStringLiteral("102"), {.checkIn = kCheckIn, .beds = 1, .occupy = true})
            .stay(kGuest, QStringLiteral("103"), {.checkIn = kCheckIn, .occupy = true});
        // Wake-up calls of both guests, 101 audited, a member and a one-card discount card.
        exec(QStringLiteral("INSERT INTO u_krhx (krbh, xm, fjh, bz) VALUES (?, '赵一', '101', ''), (?, '赵一', '102', ''), "
                            "(?, '赵一', '103', ''), (?, '钱二', '102', '')"),
             {kGuest, kGuest, kGuest, kOther});
        // 101 alone is flagged, so the history must show "1" for it and "0" for 102.
        exec(QStringLiteral("UPDATE 客房客人入住表 SET ys_flag = '1' WHERE 房间名称 = '101'"));
        // The two bands meet at 5000, which belongs to the upper one: a spend of exactly 5000
        // gives 二星. Nothing is set up here for a spend above 10000, the case in which the level is
        // kept.
        exec(QStringLiteral("UPDATE u_xjb SET je1 = 0, je2 = 5000 WHERE xjmc = '一星'"));
        exec(QStringLiteral("UPDATE u_xjb SET je1 = 5000, je2 = 10000 WHERE xjmc = '二星'"));
        exec(QStringLiteral("INSERT INTO u_hyb (kh, xm, ljxf, hyjb) VALUES (?, '赵一', 4800, '一星')"), {kMemberCard});
        // Starts at 7 points, 1000 yuan and 3 uses, none of them zero, so that adding to a value
        // can be told from overwriting it.
        exec(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, dqjf, xfje, xfcs) VALUES (?, '折扣卡', 7, 1000, 3)"), {kOneCard});
        // One point per 10 yuan; oneCardBooking replaces this rule for its own rows.
        exec(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')"));
    }
    // The driver is taken back while locks still exists; members are destroyed after this body.
    ~Fixture()
    {
        door_locks::setDriver(nullptr);
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // Commits each statement by itself, so the data is there for other connections and a later
    // rollback cannot remove it. QFAIL marks the test as failed and returns from this function.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // Builds a request of 赵一 without any card. Tests for the other guest or with a member card or
    // one-card change the returned value.
    check_out::Request request(const QList<check_out::LeavingRoom> &rooms, Language language = Language::Chinese)
    {
        check_out::Request r;
        r.language = language;
        r.guest = kGuest;
        r.guestName = QStringLiteral("赵一");
        r.leaving = rooms;
        return r;
    }

    Outcome commit(const check_out::Request &request) { return check_out::commit(request); }

    // The rows are fetched before the rollback, which ends the transaction the SELECT may have
    // opened, so that a check does not hold locks against a following commit. It would also drop
    // uncommitted work on this connection.
    QList<Row> rows(const QString &sql, const QVariantList &binds = {})
    {
        const QList<Row> result = t().select(sql, binds);
        t().rollback();
        return result;
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    int state(const QString &room) const
    {
        return scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
    // Turns each row into one string with its fields joined by a bar, such as "102|26-05-08002",
    // so whole result sets can be compared as lists and a mismatch can be read in the test log.
    QStringList column(const QString &sql, const QVariantList &binds = {})
    {
        QStringList values;
        for (const Row &row : rows(sql, binds)) {
            QStringList fields;
            for (int i = 0; i < row.columnCount(); ++i)
                fields << row.value(i).toString();
            values << fields.join(QLatin1Char('|'));
        }
        return values;
    }

    // Everything a check-out may change, as text, to compare before and after.
    QStringList snapshot()
    {
        // Each query's text goes in front of its rows, so a row missing from one table cannot be
        // made up for by an extra one in the next. The history, the undo copies and the card
        // journal gain rows in a check-out and are compared by count.
        QStringList lines;
        const auto dump = [&](const QString &sql) { lines << sql << column(sql); };
        dump(QStringLiteral("SELECT 房间名称, 当前状态 FROM 客房信息表 ORDER BY 房间名称"));
        dump(QStringLiteral("SELECT 房间名称, 客人编号 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号"));
        dump(QStringLiteral("SELECT krbh, fjh FROM u_krhx ORDER BY krbh, fjh"));
        dump(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表"));
        dump(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表备份"));
        dump(QStringLiteral("SELECT kh, ljxf, hyjb FROM u_hyb"));
        dump(QStringLiteral("SELECT hybh, dqjf, xfje, xfcs FROM xy_hygl"));
        dump(QStringLiteral("SELECT COUNT(*) FROM xy_hyxf"));
        return lines;
    }

    // Sorted by name, so the result does not depend on the file system's order. A folder that does
    // not exist gives an empty list.
    QStringList policeFiles() const
    {
        return QDir(police_reports::folder()).entryList(QDir::Files, QDir::Name);
    }
    // Lines end in CR LF; dropping empty parts removes the piece after the last line end. A file
    // that cannot be opened gives an empty list, which fails the comparison.
    QStringList policeLines(const QString &file) const
    {
        QFile in(QDir(police_reports::folder()).filePath(file));
        if (!in.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(in.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

// A history row as text, the same on every server.
QStringList historyOf(const Row &row)
{
    // Numbers and amounts are formatted here instead of by the database, because drivers return
    // them in different types: 1.5 days becomes "1.5" and one day "1", and amounts keep two
    // decimals. The last two fields go through isNull so that NULL is told apart from an empty
    // value.
    return {row.text(QStringLiteral("房间名称")),
            row.text(QStringLiteral("规格名称")),
            QString::number(row.integer(QStringLiteral("床位使用数"))),
            row.dateTime(QStringLiteral("入住时间")).toString(Qt::ISODate),
            row.dateTime(QStringLiteral("退房时间")).toString(Qt::ISODate),
            QString::number(row.integer(QStringLiteral("预住天数"))),
            QString::number(row.value(QStringLiteral("实住天数")).toDouble()),
            row.text(QStringLiteral("客人编号")),
            row.text(QStringLiteral("姓名")),
            QString::number(row.integer(QStringLiteral("折扣"))),
            row.money(QStringLiteral("预定价格")).toPlain(),
            row.money(QStringLiteral("应付价格")).toPlain(),
            QString::number(row.integer(QStringLiteral("已结账"))),
            row.text(QStringLiteral("开房处理服务员")),
            row.text(QStringLiteral("退房处理服务员")),
            row.text(QStringLiteral("说明")),
            QString::number(row.integer(QStringLiteral("已提成"))),
            row.money(QStringLiteral("预付款")).toPlain(),
            row.text(QStringLiteral("记价方式")),
            row.text(QStringLiteral("czflag")) + QLatin1Char('/') + row.text(QStringLiteral("czsm")) + QLatin1Char('/')
                + row.text(QStringLiteral("hffj")),
            row.isNull(QStringLiteral("ys_flag")) ? QStringLiteral("<null>") : row.text(QStringLiteral("ys_flag")),
            row.isNull(QStringLiteral("结帐时间")) ? QStringLiteral("<null>") : QStringLiteral("settled")};
}

// Has to name each column that historyOf reads. The fields are fetched by name, so their order
// here does not matter.
const QString kHistoryColumns = QStringLiteral(
    "房间名称, 规格名称, 床位使用数, 入住时间, 退房时间, 预住天数, 实住天数, 客人编号, 姓名, 折扣, 预定价格, 应付价格, 已结账, "
    "开房处理服务员, 退房处理服务员, 说明, 已提成, 预付款, 记价方式, czflag, czsm, hffj, ys_flag, 结帐时间");

// Another PC checks the same room out with the same steps and holds its work.
bool checkOutElsewhere(Operation &op, const check_out::LeavingRoom &room)
{
    // The room is locked before the stays are read. Read the other way round, the stay could be
    // gone by the time the lock is granted.
    if (!check_out::lockRooms(op, {room.room}))
        return false;
    // The result may be empty after a failed read, and the list may be empty too. The chain below
    // tests both before it calls first(), and nothing is committed here: that is left to the
    // caller that holds the operation.
    const auto stays = check_out::readLeavingStays(op, kGuest, {room.room});
    return stays && stays->stays.size() == 1 && check_out::moveStay(op, room, stays->stays.first(), kNow);
}

} // namespace

// A slot ending in _data runs before the test of the same name and fills its table; the test is
// then called once per row, each time with a new Fixture.
class CheckOutCommitTest : public QObject {
    Q_OBJECT
private slots:
    // Rooms 101 (the guest's alone) and 102 (shared) leave, 103 stays: a history row and an undo
    // copy per leaving room with the stay's values and the check-out's type, days and amount;
    // the guest's stays and wake-up calls of those rooms gone, the other guest's kept; 101 to be
    // cleaned, 102 still partly let.
    void movesTheLeavingStays()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);

        // The type 豪华间 differs from the 标准间 of the stay, and 450.50 from its price of 600, so the
        // history shows which value came from the check-out and which from the stay.
        const Outcome outcome = f.commit(f.request({leaving(QStringLiteral("101"), "450.50", 3, QStringLiteral("豪华间")),
                                                    leaving(QStringLiteral("102"), "300")}));

        QCOMPARE(outcome.kind, Kind::Committed);
        QVERIFY(outcome.notices.size() == 1);  // 101's check-in note
        QCOMPARE(f.messages.count(), 0);
        const QList<Row> history = f.rows(QStringLiteral("SELECT %1 FROM 客房客人入住历史表 ORDER BY 房间名称").arg(kHistoryColumns));
        QCOMPARE(history.size(), 2);
        const QString checkIn = kCheckIn.toString(Qt::ISODate);
        const QString checkOut = kNow.toString(Qt::ISODate);
        // Booked days are "2" and days stayed "1.5"; the booked price is 600.00 and the amount due
        // 450.50. 退房时间 is the server's time, the check-in clerk is the stay's 张三 and the check-out
        // clerk the operator logged in. The row is not settled yet, so its settling time is NULL.
        QCOMPARE(historyOf(history[0]),
                 (QStringList{"101", "豪华间", "1", checkIn, checkOut, "2", "1.5", kGuest, "赵一", "90", "600.00", "450.50",
                              "0", "张三", kClerk, "加床一张", "0", "300.50", "1", "//", "1", "<null>"}));
        QCOMPARE(historyOf(history[1]),
                 (QStringList{"102", "标准间", "1", checkIn, checkOut, "1", "1", kGuest, "赵一", "100", "300.00", "300.00",
                              "0", fixtures::kSeededOperator, kClerk, "", "0", "0.00", "1", "//", "0", "<null>"}));
        // Unlike the history, the undo copy keeps the stay as it was, without the type, days or
        // amount of the check-out.
        QCOMPARE(f.column(QStringLiteral("SELECT 房间名称, 床位使用数, 预住天数, 客人编号, 姓名, 折扣, 入住处理服务员, 入住说明, "
                                         "记价方式 FROM 客房客人入住表备份 ORDER BY 房间名称")),
                 (QStringList{QStringLiteral("101|1|2|%1|赵一|90|张三|加床一张|1").arg(kGuest),
                              QStringLiteral("102|1|1|%1|赵一|100|%2||1").arg(kGuest, fixtures::kSeededOperator)}));
        // Read as typed values and not through column(), as the text of times and amounts can
        // differ between database backends.
        const QList<Row> copies = f.rows(QStringLiteral("SELECT 入住时间, 预定价格, 预付款 FROM 客房客人入住表备份 ORDER BY 房间名称"));
        QCOMPARE(copies[0].dateTime(QStringLiteral("入住时间")), kCheckIn);
        QCOMPARE(copies[0].money(QStringLiteral("预定价格")), yuan("600"));
        QCOMPARE(copies[0].money(QStringLiteral("预付款")), yuan("300.50"));
        QCOMPARE(f.column(QStringLiteral("SELECT 房间名称, 客人编号 FROM 客房客人入住表 ORDER BY 房间名称, 客人编号")),
                 (QStringList{QStringLiteral("102|") + kOther, QStringLiteral("103|") + kGuest}));
        QCOMPARE(f.column(QStringLiteral("SELECT krbh, fjh FROM u_krhx ORDER BY krbh, fjh")),
                 (QStringList{kGuest + QStringLiteral("|103"), kOther + QStringLiteral("|102")}));
        // 101 has no stay left, 102 still has 钱二, and 103 was not part of the request, so its
        // state must not change.
        QCOMPARE(f.state(QStringLiteral("101")), int(room_state::ToClean));
        QCOMPARE(f.state(QStringLiteral("102")), int(room_state::PartlyOccupied));
        QCOMPARE(f.state(QStringLiteral("103")), int(room_state::Occupied));
    }

    // The last stay of a shared room leaving makes it a room to clean.
    void lastStayOfASharedRoomLeavesItToClean()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QCOMPARE(f.commit(f.request({leaving(QStringLiteral("102"), "300")})).kind, Kind::Committed);
        QCOMPARE(f.state(QStringLiteral("102")), int(room_state::PartlyOccupied));

        // The same room is left a second time, now by the other guest, so this commit finds 钱二's
        // stay and no other in 102.
        check_out::Request other = f.request({leaving(QStringLiteral("102"), "300")});
        other.guest = kOther;
        QCOMPARE(f.commit(other).kind, Kind::Committed);

        QCOMPARE(f.state(QStringLiteral("102")), int(room_state::ToClean));
    }

    // A statement that fails, wherever it is, leaves every table as it was, and neither a card
    // is cancelled nor a police record written.
    void faultAtAnyStatementLeavesNothing_data()
    {
        // Each row names one table and the kind of statement to be refused there. The cases run
        // from the room lock, the first step, to the deletes, so the amount of work to be undone
        // differs from row to row.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("locking the room") << "客房信息表" << "UPDATE";
        QTest::newRow("member spend") << "u_hyb" << "UPDATE";
        QTest::newRow("undo copy") << "客房客人入住表备份" << "INSERT";
        QTest::newRow("history row") << "客房客人入住历史表" << "INSERT";
        QTest::newRow("stay delete") << "客房客人入住表" << "DELETE";
        QTest::newRow("wake-up delete") << "u_krhx" << "DELETE";
    }
    void faultAtAnyStatementLeavesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Registers the guest in 101, a leaving room, so that a successful check-out would write a
        // police record; otherwise the empty file list below would prove nothing.
        f.exec(QStringLiteral("UPDATE 客人信息表 SET fj = '101', gb = '中国' WHERE 客人编号 = ?"), {kGuest});
        const QStringList before = f.snapshot();
        // Installed after the snapshot and before the commit, so the set-up itself is not refused.
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        check_out::Request request = f.request({leaving(QStringLiteral("101"), "450"), leaving(QStringLiteral("102"), "300")});
        // Both cards are given so that member spend, points and the journal are part of the work
        // that has to be undone.
        request.memberCard = kMemberCard;
        request.oneCard = kOneCard;

        const Outcome outcome = f.commit(request);

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.title, QStringLiteral("错误"));
        QVERIFY2(outcome.text.startsWith(QStringLiteral("退房操作出现错误！\n\n")), qPrintable(outcome.text));
        QVERIFY2(outcome.text.contains(QStringLiteral("refused")), qPrintable(outcome.text));
        // The number of failures stands right behind the last text, here 1: the check-out stops at
        // the first refused statement.
        QVERIFY(outcome.text.endsWith(QLatin1Char('1')));
        QVERIFY(outcome.notices.isEmpty());
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.locks.calls, QStringList());
        QCOMPARE(f.policeFiles(), QStringList());
        QCOMPARE(f.messages.count(), 0);
    }

    // The room state is the last statement of a room: a room missing from the room table fails
    // the check-out after the stay was moved, and the move is undone.
    void roomWithoutItsRowFailsTheCheckOut()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Done before the snapshot, so the missing room row belongs to the state that has to be
        // found again afterwards.
        f.exec(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '101'"));
        const QStringList before = f.snapshot();

        const Outcome outcome = f.commit(f.request({leaving(QStringLiteral("101"), "450")}));

        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.text, check_out::failureMessage({QStringLiteral("房间 101 不在客房信息表中!")}));
        QCOMPARE(f.snapshot(), before);
    }

    // Stays checked out elsewhere meanwhile: every such room is listed, with their count, and
    // nothing of the check-out remains.
    void staysGoneMeanwhileAreAllReported_data()
    {
        QTest::addColumn<QStringList>("gone");
        QTest::newRow("one of two") << QStringList{"102"};
        QTest::newRow("both") << QStringList{"101", "102"};
    }
    void staysGoneMeanwhileAreAllReported()
    {
        QFETCH(QStringList, gone);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Names the guest as well as the room, so that 钱二's stay in 102 remains: a room that still
        // has somebody else's stay must be reported too.
        for (const QString &room : gone)
            f.exec(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?"), {room, kGuest});
        const QStringList before = f.snapshot();

        const Outcome outcome = f.commit(f.request({leaving(QStringLiteral("101"), "450"), leaving(QStringLiteral("102"), "300")}));

        QStringList texts;
        // Built in the order of the request. With both rooms gone, the message lists the text for
        // 101, then the one for 102, and ends in 2.
        for (const QString &room : gone)
            texts << QStringLiteral("房间 %1 没有该客人的入住记录（可能已在其他电脑退房）!").arg(room);
        QCOMPARE(outcome.kind, Kind::Failed);
        QCOMPARE(outcome.text, check_out::failureMessage(texts));
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.locks.calls, QStringList());
    }

    // Two PCs check the same room out: the second fails and the room has one history row. On the
    // server the other PC holds its work until this PC waits for the room.
    void twoPcsOnOneRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const check_out::LeavingRoom room = leaving(QStringLiteral("101"), "450");
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            // The other connection has moved the stay but not committed when this PC starts. This
            // commit then waits for the room lock, and once the other PC has finished it finds no
            // stay left and fails.
            OtherPc other(f.database.connectionSpec(), [&](Operation &op) { return checkOutElsewhere(op, room); });
            QVERIFY2(other.hold(), qPrintable(other.failure()));
            const Outcome second = f.commit(f.request({room}));
            QVERIFY(other.finish());
            QCOMPARE(second.kind, Kind::Failed);
        } else {
            // Without a server the two check-outs run one after the other, which leads to the same
            // end: the first succeeds and the second finds the stay gone.
            QCOMPARE(f.commit(f.request({room})).kind, Kind::Committed);
            QCOMPARE(f.commit(f.request({room})).kind, Kind::Failed);
        }
        // One row each in the history and the undo table: a second one would charge the guest
        // twice for the same stay.
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 房间名称 = '101'")).toInt(), 1);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表备份 WHERE 房间名称 = '101'")).toInt(), 1);
        QCOMPARE(f.state(QStringLiteral("101")), int(room_state::ToClean));
    }

    // Two guests of one room leave at the same time on two PCs: the room ends to be cleaned.
    void sharedRoomLeftOnTwoPcsAtOnce()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs working at the same moment need the server");
        const check_out::LeavingRoom room = leaving(QStringLiteral("102"), "300");
        // Moves 钱二's stay while this PC moves 赵一's. The room lock makes one wait for the other, so
        // the later one sees that no stay is left. Without it, both could still see the other's
        // stay and leave the room as partly let.
        OtherPc other(f.database.connectionSpec(), [&](Operation &op) {
            if (!check_out::lockRooms(op, {room.room}))
                return false;
            const auto stays = check_out::readLeavingStays(op, kOther, {room.room});
            return stays && stays->stays.size() == 1 && check_out::moveStay(op, room, stays->stays.first(), kNow);
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        const Outcome mine = f.commit(f.request({room}));
        QVERIFY(other.finish());

        QCOMPARE(mine.kind, Kind::Committed);
        QCOMPARE(f.state(QStringLiteral("102")), int(room_state::ToClean));
    }

    // The member's spend grows by the confirmation's total (two rooms: 120 + 180) and the level
    // follows the band that holds it, the lower bound included.
    void memberSpendAndLevel_data()
    {
        // The two rooms add 300: 4800 becomes 5100 and lies in the second band, 4700 becomes
        // exactly 5000 and is in it as well, 4400 becomes 4700 and stays in the first. 9900
        // becomes 10200, which no band holds. An unknown card changes nothing, but the check-out
        // still succeeds.
        QTest::addColumn<QString>("spendBefore");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("spendAfter");
        QTest::addColumn<QString>("level");
        QTest::newRow("into the next band") << "4800" << "M001" << "5100.00" << "二星";
        QTest::newRow("exactly on the lower bound") << "4700" << "M001" << "5000.00" << "二星";
        QTest::newRow("still below it") << "4400" << "M001" << "4700.00" << "一星";
        QTest::newRow("above every band: level kept") << "9900" << "M001" << "10200.00" << "一星";
        QTest::newRow("blanks around the card") << "4800" << " M001 " << "5100.00" << "二星";
        QTest::newRow("no such member") << "4800" << "M999" << "4800.00" << "一星";
    }
    void memberSpendAndLevel()
    {
        QFETCH(QString, spendBefore);
        QFETCH(QString, card);
        QFETCH(QString, spendAfter);
        QFETCH(QString, level);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // No WHERE is needed, as the fixture has a single member.
        f.exec(QStringLiteral("UPDATE u_hyb SET ljxf = ?"), {spendBefore});
        check_out::Request request = f.request({leaving(QStringLiteral("101"), "120"), leaving(QStringLiteral("102"), "180")});
        request.memberCard = card;

        QCOMPARE(f.commit(request).kind, Kind::Committed);

        const QList<Row> member = f.rows(QStringLiteral("SELECT ljxf, hyjb FROM u_hyb"));
        QCOMPARE(member[0].money(QStringLiteral("ljxf")).toPlain(), spendAfter);
        QCOMPARE(member[0].text(QStringLiteral("hyjb")), level);
    }

    // A discount card earns a point per jfjf yuan of the total (fraction dropped), its spend and
    // use count grow and one journal row names the operator; other cards book nothing.
    void oneCardBooking_data()
    {
        // The total is 155 + 100 = 255 yuan. At 10 yuan a point that gives 25 points, so 7 becomes
        // 32, the spend 1000 becomes 1255 and the uses 3 become 4. An empty use count counts as 0
        // and becomes 1. Without a rule no points are earned, but spend, count and journal are
        // still booked.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("perPoint");
        QTest::addColumn<QVariant>("useCount");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("account");  // dqjf|xfje|xfcs after
        QTest::addColumn<int>("journalPoints");  // -1: no journal row
        QTest::newRow("discount card") << "折扣卡" << "10" << QVariant(3) << "K001" << "32|1255.00|4" << 25;
        QTest::newRow("empty use count") << "折扣卡" << "10" << QVariant() << "K001" << "32|1255.00|1" << 25;
        QTest::newRow("no points rule") << "折扣卡" << "" << QVariant(3) << "K001" << "7|1255.00|4" << 0;
        QTest::newRow("blanks around the card") << "折扣卡" << "10" << QVariant(3) << " K001 " << "32|1255.00|4" << 25;
        QTest::newRow("stored-value card") << "储值卡" << "10" << QVariant(3) << "K001" << "7|1000.00|3" << -1;
        QTest::newRow("count card") << "计次卡" << "10" << QVariant(3) << "K001" << "7|1000.00|3" << -1;
        QTest::newRow("no such card") << "折扣卡" << "10" << QVariant(3) << "K999" << "7|1000.00|3" << -1;
    }
    void oneCardBooking()
    {
        QFETCH(QString, kind);
        QFETCH(QString, perPoint);
        QFETCH(QVariant, useCount);
        QFETCH(QString, card);
        QFETCH(QString, account);
        QFETCH(int, journalPoints);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Set after the fixture has logged the operator in; the journal row must carry this store
        // name.
        session::setStore(QStringLiteral("城南店"));
        // Changes the fixture's single account. An invalid QVariant is bound as NULL, which is how
        // the row with the empty use count gets its start value.
        f.exec(QStringLiteral("UPDATE xy_hygl SET hyklx = ?, xfcs = ?"), {kind, useCount});
        f.exec(QStringLiteral("UPDATE xy_hysz_hyzc SET jfjf = ?"), {perPoint});
        check_out::Request request = f.request({leaving(QStringLiteral("101"), "155"), leaving(QStringLiteral("102"), "100")});
        request.oneCard = card;

        QCOMPARE(f.commit(request).kind, Kind::Committed);

        const QList<Row> cards = f.rows(QStringLiteral("SELECT dqjf, xfje, xfcs FROM xy_hygl"));
        QCOMPARE(QStringList({QString::number(cards[0].integer(QStringLiteral("dqjf"))),
                              cards[0].money(QStringLiteral("xfje")).toPlain(),
                              QString::number(cards[0].integer(QStringLiteral("xfcs")))})
                     .join(QLatin1Char('|')),
                 account);
        const QList<Row> journal = f.rows(QStringLiteral("SELECT hykh, zj, rq, xfze, czy, czd, mdmc, bcjf, dh, zk FROM xy_hyxf"));
        // A journal row with 0 points is not the same as no row: -1 expects an empty journal, 0
        // expects one row.
        QCOMPARE(journal.size(), journalPoints < 0 ? 0 : 1);
        if (journalPoints < 0)
            return;
        // Holds for the case with blanks too: the journal gets the trimmed card number.
        QCOMPARE(journal[0].text(QStringLiteral("hykh")), kOneCard);
        QCOMPARE(journal[0].money(QStringLiteral("zj")), yuan("255"));
        QCOMPARE(journal[0].money(QStringLiteral("xfze")), yuan("255"));
        // The server's time is booked, not the PC's, which is a minute ahead.
        QCOMPARE(journal[0].dateTime(QStringLiteral("rq")), kNow);
        QCOMPARE(journal[0].text(QStringLiteral("czy")), kClerk);
        QCOMPARE(journal[0].text(QStringLiteral("czd")), QStringLiteral("客房中心"));
        QCOMPARE(journal[0].text(QStringLiteral("mdmc")), QStringLiteral("城南店"));
        QCOMPARE(journal[0].integer(QStringLiteral("bcjf")), journalPoints);
        QVERIFY(journal[0].isNull(QStringLiteral("dh")) && journal[0].isNull(QStringLiteral("zk")));
    }

    void pointsOfASpend_data()
    {
        // Calls the rule by itself, without a database. The amount is divided by the rule and the
        // fraction dropped: 255 / 10 gives 25, 19.99 / 10 gives 1, 10 / 2.5 gives 4. A rule that
        // is empty, zero, negative or not a number gives 0 points, so there is never a division by
        // zero.
        QTest::addColumn<QString>("perPoint");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<qint64>("points");
        QTest::newRow("fraction dropped") << "10" << yuan("255") << qint64(25);
        QTest::newRow("cents count") << "10" << yuan("19.99") << qint64(1);
        QTest::newRow("as typed, with blanks") << " 10 " << yuan("30") << qint64(3);
        QTest::newRow("a rule with decimals") << "2.5" << yuan("10") << qint64(4);
        QTest::newRow("empty rule") << "" << yuan("255") << qint64(0);
        QTest::newRow("zero rule") << "0" << yuan("255") << qint64(0);
        QTest::newRow("negative rule") << "-5" << yuan("255") << qint64(0);
        QTest::newRow("not a number") << "ten" << yuan("255") << qint64(0);
        // Five thousand million does not fit into 32 bits, so an intermediate int would change the
        // result.
        QTest::newRow("beyond 16 and 32 bits") << "1" << Money::fromYuan(5'000'000'000) << qint64(5'000'000'000);
    }
    void pointsOfASpend()
    {
        QFETCH(QString, perPoint);
        QFETCH(Money, amount);
        QFETCH(qint64, points);
        QCOMPARE(stored_value::pointsFor(amount, perPoint), points);
    }

    // The one-card booking fails: the check-out stops with the database's reason, nothing of it
    // (member spend included) is written, no card, no record.
    void oneCardFailureWritesNothing_data()
    {
        // The two writes of a booking: the account itself, then its journal row. When the second
        // is refused, the first has to be undone as well.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("event");
        QTest::newRow("card update") << "xy_hygl" << "UPDATE";
        QTest::newRow("journal row") << "xy_hyxf" << "INSERT";
    }
    void oneCardFailureWritesNothing()
    {
        QFETCH(QString, table);
        QFETCH(QString, event);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET fj = '101' WHERE 客人编号 = ?"), {kGuest});
        const QStringList before = f.snapshot();
        QVERIFY(fixtures::refuseStatements(f.t(), table, event));
        check_out::Request request = f.request({leaving(QStringLiteral("101"), "450")});
        // Given so that the snapshot, which contains the member's spend, would show a member
        // booking left behind.
        request.memberCard = kMemberCard;
        request.oneCard = kOneCard;

        const Outcome outcome = f.commit(request);

        // A kind and a wording of its own, different from the Failed of a refused room statement,
        // so the caller can tell the two apart.
        QCOMPARE(outcome.kind, Kind::CardRefused);
        QCOMPARE(outcome.title, QStringLiteral("错误"));
        QVERIFY2(outcome.text.startsWith(QStringLiteral("退房发生错误,错误原因")) && outcome.text.contains(QStringLiteral("refused")),
                 qPrintable(outcome.text));
        QCOMPARE(f.snapshot(), before);
        QCOMPARE(f.locks.calls, QStringList());
        QCOMPARE(f.policeFiles(), QStringList());
    }

    // Luggage left in a leaving room under the stay's name and the stay's check-in note are
    // returned for after the commit, room by room; the English dialog words the luggage notice.
    void noticesForAfterTheCommit_data()
    {
        // Within a room the luggage notice comes before the note, as the 101 case shows. In the
        // English case the luggage is in 102, so its notice follows the note of 101. The title and
        // text of the note are the same in both languages.
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("luggage");  // 房间号|寄存者姓名|已取回 of one deposit, or empty
        QTest::addColumn<QStringList>("notices");  // title|text
        QTest::newRow("note only") << Language::Chinese << "" << QStringList{"提示|加床一张"};
        QTest::newRow("luggage in the room") << Language::Chinese << "101|赵一|0"
                                             << QStringList{"提示：|该客人有寄存物品未取!", "提示|加床一张"};
        QTest::newRow("luggage collected") << Language::Chinese << "101|赵一|1" << QStringList{"提示|加床一张"};
        QTest::newRow("luggage of another name") << Language::Chinese << "101|钱二|0" << QStringList{"提示|加床一张"};
        QTest::newRow("luggage in another room") << Language::Chinese << "103|赵一|0" << QStringList{"提示|加床一张"};
        QTest::newRow("English") << Language::English << "102|赵一|0"
                                 << QStringList{"提示|加床一张", "Information：|The guest has goods not to take!"};
    }
    void noticesForAfterTheCommit()
    {
        QFETCH(Language, language);
        QFETCH(QString, luggage);
        QFETCH(QStringList, notices);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (!luggage.isEmpty()) {
            // The parts stand as room, name, collected, while the INSERT takes the name first;
            // hence d[1] before d[0].
            const QStringList d = luggage.split(QLatin1Char('|'));
            f.exec(QStringLiteral("INSERT INTO 物品寄存表 (寄存者姓名, 房间号, 寄存物品, 已取回) VALUES (?, ?, '行李箱', ?)"),
                   {d[1], d[0], d[2].toInt()});
        }

        const Outcome outcome =
            f.commit(f.request({leaving(QStringLiteral("101"), "450"), leaving(QStringLiteral("102"), "300")}, language));

        QCOMPARE(outcome.kind, Kind::Committed);
        QStringList shown;
        for (const check_out::Notice &notice : outcome.notices)
            shown << notice.title + QLatin1Char('|') + notice.text;
        QCOMPARE(shown, notices);
        QCOMPARE(f.messages.count(), 0);
    }

    // After a commit each leaving room's card is cancelled; the Chinese front desk writes a
    // check-out record for the guest (whose room is 101) and for each group member registered in
    // a leaving room; the English one writes none.
    void cardsAndPoliceRecordsAfterTheCommit_data()
    {
        // A file is named after the guest number, then the member's number if there is one, then
        // C.TXT. The list is in the name order of policeFiles: "12C" before "3C" before "C".
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("Chinese") << Language::Chinese
                                 << QStringList{kGuest + "12C.TXT", kGuest + "3C.TXT", kGuest + "C.TXT"};
        QTest::newRow("English") << Language::English << QStringList{};
    }
    void cardsAndPoliceRecordsAfterTheCommit()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, files);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE 客人信息表 SET fj = '101', gb = '中国' WHERE 客人编号 = ?"), {kGuest});
        // Members 3 and 12 are registered in the leaving rooms. Member 4 is in 103, which is kept,
        // so no file may appear for that one.
        f.exec(QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, xm, fjh, gb) VALUES (?, '3', 'Smith', '101', '美国'), "
                              "(?, '12', '孙三', '102', '中国'), (?, '4', '李四', '103', '中国')"),
               {kGuest, kGuest, kGuest});

        const Outcome outcome =
            f.commit(f.request({leaving(QStringLiteral("101"), "450"), leaving(QStringLiteral("102"), "300")}, language));

        QCOMPARE(outcome.kind, Kind::Committed);
        // Called once per room and in the order of the request, in either language.
        QCOMPARE(f.locks.calls, (QStringList{"101", "102"}));
        QCOMPARE(f.policeFiles(), files);
        QCOMPARE(outcome.policeFiles.size(), files.size());
        if (files.isEmpty())
            return;
        // The first line differs with the nationality: CC for the two registered with 中国, JC for
        // the one with 美国. The second is the file name without its ending, the third the PC's time
        // down to the minute, 2026-05-10 11:21.
        QCOMPARE(f.policeLines(kGuest + "C.TXT"), (QStringList{"CC", kGuest, "202605101121"}));
        QCOMPARE(f.policeLines(kGuest + "3C.TXT"), (QStringList{"JC", kGuest + "3", "202605101121"}));
        QCOMPARE(f.policeLines(kGuest + "12C.TXT"), (QStringList{"CC", kGuest + "12", "202605101121"}));
    }

    // With the switches off neither cards nor records are touched.
    void switchesOffTouchNoCardNorRecord()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Both are switched on by the fixture, so they are turned off after it is built.
        tavrinel().g_mk = 0;
        tavrinel().g_gajk = 0;
        // With the guest registered in a leaving room a record would be due, so its absence is the
        // effect of the switch.
        f.exec(QStringLiteral("UPDATE 客人信息表 SET fj = '101' WHERE 客人编号 = ?"), {kGuest});

        QCOMPARE(f.commit(f.request({leaving(QStringLiteral("101"), "450")})).kind, Kind::Committed);

        QCOMPARE(f.locks.calls, QStringList());
        QCOMPARE(f.policeFiles(), QStringList());
    }

    // In chain mode the one-card tables are at the head office, behind a connection of their own:
    // both connections commit together, and a failure on either side leaves nothing on both.
    void separateMemberConnection_data()
    {
        // Either column may name one refused statement as table|event; with both empty the commit
        // goes through. The middle row is refused at the head office, the last one in this hotel's
        // own database.
        QTest::addColumn<QString>("refusedAtHeadOffice");  // table|event, or empty
        QTest::addColumn<QString>("refusedHere");
        QTest::addColumn<Outcome::Kind>("kind");
        QTest::newRow("both committed") << "" << "" << Kind::Committed;
        QTest::newRow("card refused") << "xy_hygl|UPDATE" << "" << Kind::CardRefused;
        QTest::newRow("a room fails") << "" << "客房客人入住历史表|INSERT" << Kind::Failed;
    }
    void separateMemberConnection()
    {
        QFETCH(QString, refusedAtHeadOffice);
        QFETCH(QString, refusedHere);
        QFETCH(Outcome::Kind, kind);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QTemporaryDir folder;
        // A database file of its own in a temporary folder, brought to the current schema by the
        // upgrade below. It shares nothing with the fixture's database, so a booking made on the
        // wrong connection is seen.
        Transaction headOffice(QStringLiteral("head_office"));
        ConnectionSpec headOfficeAt;
        headOfficeAt.database = folder.filePath(QStringLiteral("head_office.db"));
        QVERIFY(headOffice.connect(headOfficeAt));
        QString error;
        QVERIFY2(schema::upgrade(headOffice, &error), qPrintable(error));
        QVERIFY(headOffice.execute(QStringLiteral("INSERT INTO xy_hygl (hybh, hyklx, dqjf, xfje, xfcs) VALUES (?, '折扣卡', 0, 0, 0)"),
                                   {kOneCard}));
        // 100 yuan a point here against 10 in the fixture's database: the total of 750 gives 7
        // points by this rule and would give 75 by the other.
        QVERIFY(headOffice.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('100', '0')")));
        QVERIFY(headOffice.commit());
        if (!refusedAtHeadOffice.isEmpty()) {
            const QStringList what = refusedAtHeadOffice.split(QLatin1Char('|'));
            // The trigger is in SQLite's syntax, which suits the file opened above whichever
            // backend the fixture runs on. Its message ends up as the reason for the refusal.
            QVERIFY(headOffice.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE %2 ON %1 BEGIN SELECT "
                                                      "RAISE(ABORT, 'refused'); END")
                                           .arg(what[0], what[1]))
                    && headOffice.commit());
        }
        if (!refusedHere.isEmpty()) {
            const QStringList what = refusedHere.split(QLatin1Char('|'));
            QVERIFY(fixtures::refuseStatements(f.t(), what[0], what[1]));
        }
        db::setMemberTransaction(&headOffice);
        // Declared after headOffice and so destroyed before it: the global pointer is cleared
        // while the connection still exists, even when a check leaves the test early.
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        const QStringList before = f.snapshot();
        check_out::Request request = f.request({leaving(QStringLiteral("101"), "450"), leaving(QStringLiteral("102"), "300")});
        request.memberCard = kMemberCard;
        request.oneCard = kOneCard;

        const Outcome outcome = f.commit(request);

        QCOMPARE(outcome.kind, kind);
        // Reads the account and the number of journal rows in one query through the head office's
        // own connection; the rollback after it ends that read.
        const auto account = headOffice.selectOne(QStringLiteral("SELECT dqjf, xfje, xfcs, (SELECT COUNT(*) FROM xy_hyxf) AS n "
                                                                 "FROM xy_hygl"));
        headOffice.rollback();
        QVERIFY(account);
        const bool committed = kind == Kind::Committed;
        // 750 / 100 with the fraction dropped is 7, added to a start of 0. In the two refused
        // cases the account must still be at its zeros.
        QCOMPARE(account->integer(QStringLiteral("dqjf")), committed ? 7 : 0);
        QCOMPARE(account->money(QStringLiteral("xfje")), committed ? yuan("750") : Money());
        QCOMPARE(account->integer(QStringLiteral("xfcs")), committed ? 1 : 0);
        QCOMPARE(account->integer(QStringLiteral("n")), committed ? 1 : 0);
        if (committed) {
            QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表")).toInt(), 2);
            // 4800 before plus 450 + 300 makes 5550: the member's spend is booked in this hotel's
            // own database, not at the head office.
            QCOMPARE(Money::fromVariant(f.scalar(QStringLiteral("SELECT ljxf FROM u_hyb"))), yuan("5550"));
            QCOMPARE(f.scalar(QStringLiteral("SELECT xfcs FROM xy_hygl")).toInt(), 3);  // the main one untouched
        } else {
            QCOMPARE(f.snapshot(), before);
        }
    }

    // A commit the server refuses (a deferred check at commit time) leaves nothing and touches
    // no card; one refused by the head office after the main commit keeps the check-out and
    // says that the card booking was lost.
    void refusedCommits_data()
    {
        // Decides which of the two connections has its commit refused. The statements themselves
        // succeed in both cases, unlike in the tests above, so the failure comes at the very last
        // step.
        QTest::addColumn<bool>("atHeadOffice");
        QTest::newRow("main connection") << false;
        QTest::newRow("member connection") << true;
    }
    void refusedCommits()
    {
        QFETCH(bool, atHeadOffice);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("a check deferred to the commit needs the server");
        Transaction headOffice(QStringLiteral("head_office"));
        // A second connection to the same database, so f's queries see what either of them has
        // committed.
        QVERIFY(headOffice.connect(f.database.connectionSpec()));
        Transaction &refusing = atHeadOffice ? headOffice : f.t();
        QVERIFY(fixtures::refuseCommitsAfterInsert(
            refusing, atHeadOffice ? QStringLiteral("xy_hyxf") : QStringLiteral("客房客人入住历史表")));
        // Set in both cases, so the main connection's refusal is also tested with a member
        // connection that has work pending.
        db::setMemberTransaction(&headOffice);
        const auto restore = qScopeGuard([] { db::setMemberTransaction(nullptr); });
        const QStringList before = f.snapshot();
        check_out::Request request = f.request({leaving(QStringLiteral("101"), "450")});
        request.oneCard = kOneCard;

        const Outcome outcome = f.commit(request);

        if (atHeadOffice) {
            // The main connection commits first and cannot be taken back afterwards, so the
            // outcome stays Committed: the history row is there, the card is cancelled, and the
            // lost booking is reported as an error notice.
            QCOMPARE(outcome.kind, Kind::Committed);
            QCOMPARE(outcome.notices.size(), 2);  // the check-in note, then the lost booking
            QVERIFY(outcome.notices[1].error && outcome.notices[1].text.contains(QStringLiteral("refused at commit")));
            QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表")).toInt(), 1);
            QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hyxf")).toInt(), 0);
            QCOMPARE(f.locks.calls, QStringList{"101"});
        } else {
            QCOMPARE(outcome.kind, Kind::Failed);
            QVERIFY2(outcome.text.contains(QStringLiteral("refused at commit")), qPrintable(outcome.text));
            // The snapshot includes the card account, so it also proves that the pending booking
            // on the member connection was dropped together with the check-out.
            QCOMPARE(f.snapshot(), before);
            QCOMPARE(f.locks.calls, QStringList());
        }
    }

    void failureMessageListsEachTextAndTheCount_data()
    {
        // The texts are joined by a line break and their number follows the last one without a
        // space: A and B give "A", a new line, then "B2".
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << QStringList{"A"} << "退房操作出现错误！\n\nA1";
        QTest::newRow("two") << QStringList{"A", "B"} << "退房操作出现错误！\n\nA\nB2";
    }
    void failureMessageListsEachTextAndTheCount()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        QCOMPARE(check_out::failureMessage(texts), message);
    }

    // No room to check out: nothing happens.
    void noRoomsDoNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        const QStringList before = f.snapshot();
        check_out::Request request = f.request({});
        // Set so that the snapshot would show a member booking made for a check-out without rooms.
        request.memberCard = kMemberCard;

        // An outcome of its own, neither Committed nor Failed, so an empty request can be told
        // from an error.
        QCOMPARE(f.commit(request).kind, Kind::NoRooms);
        QCOMPARE(f.snapshot(), before);
    }
};

// Supplies main() for the test program. The class is declared in a .cpp file, so its generated
// meta-object code has to be included below it.
QTEST_MAIN(CheckOutCommitTest)
#include "tst_check_out_commit.moc"
