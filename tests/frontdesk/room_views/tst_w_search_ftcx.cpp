/*
 * Drives the real-time room status window against a test database holding rooms 101 to 111, chosen
 * so that each state and guest rule has a room of its own. A test builds a Fixture, which seeds
 * the hotel and fixes both clocks, opens the window through it and then reads the DataStore behind
 * dw_1 instead of the painted table. Slots ending in _data supply the rows that the slot of the
 * same name fetches. Expected codes, guests and row counts rest on the seeding in the Fixture
 * constructor, so a room added there has to be followed up in several tests.
 */
#include "app/all_windows.h"
#include "frontdesk/room_views/ftcx_data.h"
#include "frontdesk/room_views/names.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// 实时房态表 as the operator meets it: each room's code with its current or last guest, the
// title and report time, a code choice that replaces the previous one, and the preview and the
// saved file holding only the rooms shown.
using driver::child;
using namespace fixtures;

namespace {

// The server's time and the base for the dated check-ins. The PC clock in Fixture stands at 09:05
// on the same day, so the report time in the header shows which of the two clocks was used.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
// The departure time shared by rooms 104, 106 and 107. Room 106 needs two guests with exactly this
// value to make a tie.
const QDateTime kLeft = at(QStringLiteral("2026-05-10 11:00:00"));
const QString kNo = QStringLiteral("否");

struct Fixture {
    TestDatabase database;
    TemporarySettings settings;
    FakeServerClock serverClock{kNow};
    FakePcClock pcClock{at(QStringLiteral("2026-05-10 09:05:41"))};
    MessageRecorder messages;

    // With withRooms false no hotel is seeded and ready() stays false, so such a test must not
    // check ready().
    explicit Fixture(bool withRooms = true)
    {
        // Windows and globals outlast a single Fixture, so they are cleared here as well as in the
        // destructor. The hotel name is set after the reset, which therefore cannot undo it.
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        tavrinel().hotel_name = QStringLiteral("金星宾馆");
        if (!database.isReady() || !withRooms)
            return;
        Hotel h(database.sqlca());
        // 清洁 separates OD from OC among the occupied rooms: 否 on 101 gives OD, while 是 on 102 and
        // the default on 103 both give OC. Room 107 has 否 too but is vacant and must still read
        // VC. Room 103 holds two guests with one bed each, and 105 has no stay at all, present or
        // past.
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied, .cleaned = kNo})
            .room(QStringLiteral("102"), {.state = room_state::Occupied, .cleaned = QStringLiteral("是")})
            .room(QStringLiteral("103"), {.state = room_state::Occupied})
            .room(QStringLiteral("104"), {.state = room_state::ToClean})
            .room(QStringLiteral("105"), {.state = room_state::ToClean})
            .room(QStringLiteral("106"), {.state = room_state::ToClean})
            .room(QStringLiteral("107"), {.state = room_state::Vacant, .cleaned = kNo})
            .room(QStringLiteral("108"), {.state = room_state::HouseUse})
            .room(QStringLiteral("109"), {.state = room_state::OutOfOrder})
            .room(QStringLiteral("110"), {.state = room_state::Held})
            .room(QStringLiteral("111"), {.state = room_state::PartlyOccupied})
            .guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"))
            .guest(QStringLiteral("孙三"))
            .guest(QStringLiteral("李四"))
            .guest(QStringLiteral("周五"))
            .guest(QStringLiteral("吴六"))
            .guest(QStringLiteral("郑七"))
            .guest(QStringLiteral("王八"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkIn = kNow.addDays(-1)})
            .stay(QStringLiteral("钱二"), QStringLiteral("102"), {.checkIn = kNow.addDays(-2)})
            .stay(QStringLiteral("孙三"), QStringLiteral("103"), {.beds = 1})
            .stay(QStringLiteral("李四"), QStringLiteral("103"), {.beds = 1})
            .stay(QStringLiteral("王八"), QStringLiteral("111"))
            // 104: the later of two departures is its last guest.
            .pastStay(QStringLiteral("周五"), QStringLiteral("104"), {.checkOut = kLeft.addDays(-3)})
            .pastStay(QStringLiteral("吴六"), QStringLiteral("104"), {.checkOut = kLeft, .checkIn = kLeft.addDays(-2)})
            // 106: two guests left at the same latest time.
            .pastStay(QStringLiteral("郑七"), QStringLiteral("106"), {.checkOut = kLeft})
            .pastStay(QStringLiteral("王八"), QStringLiteral("106"), {.checkOut = kLeft})
            .pastStay(QStringLiteral("周五"), QStringLiteral("107"), {.checkOut = kLeft});
        // The outcome is read once, after the whole chain. Tests check it through ready() before
        // they rely on the rooms.
        m_ready = h.ok();
    }
    ~Fixture()
    {
        // A destructor's body runs before the members are destroyed, so the windows close while
        // the database, the clocks and the recorder still exist.
        driver::closeWorkWindows();
        resetGlobals();
    }
    bool ready() const { return m_ready; }

    QPointer<SheetWindow> open()
    {
        // The QPointer turns null by itself when the window is destroyed, so QVERIFY(w) in a test
        // catches a window that never opened as well as one that went away while events settled.
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_search_ftcx));
        driver::settle();
        return w;
    }

private:
    bool m_ready = false;
};

dw::DataStore &rowsOf(QWidget &w)
{
    // Returns the window's own store, not a copy. A reference taken once therefore follows later
    // choices, which aNewChoiceReplacesTheOld relies on, but it must not be used after the window
    // is gone.
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"))->store();
}

// The code shown for a row.
QString shownCode(const dw::DataStore &rows, int row)
{
    // The item holds the stored state, and the column's code table turns it into the text on
    // screen, such as "OD".
    return rows.definition().findColumn(QStringLiteral("state"))->codes.display(rows.item(row, QStringLiteral("state")));
}

QStringList shownRooms(const dw::DataStore &rows)
{
    QStringList rooms;
    // Rows are numbered from 1 up to and including rowCount(). Rows that a choice has hidden are
    // counted by filteredCount() instead, so they are left out here.
    for (int row = 1; row <= rows.rowCount(); ++row)
        rooms << rows.itemString(row, QStringLiteral("fjh"));
    return rooms;
}

int rowOf(const dw::DataStore &rows, const QString &room)
{
    // Turns an index from 0 into a row number from 1. A room that is not shown gives -1 + 1 = 0,
    // which callers reject with row > 0.
    return int(shownRooms(rows).indexOf(room)) + 1;
}

} // namespace

class RealTimeRoomStatusTest : public QObject {
    Q_OBJECT
private slots:
    void codesAndGuests_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QDateTime>("checkIn");
        QTest::addColumn<QDateTime>("checkOut");

        // An invalid date, expected wherever no guest is shown.
        const QDateTime none;
        QTest::newRow("occupied, not cleaned") << "101" << "OD" << "赵一" << kNow.addDays(-1) << none;
        QTest::newRow("occupied, cleaned") << "102" << "OC" << "钱二" << kNow.addDays(-2) << none;
        QTest::newRow("occupied, shared, 清洁 empty") << "103" << "OC" << "" << none << none;
        // 周五 left on 2026-05-07 and 吴六 on 2026-05-10, so 吴六 is named, with the check-in two days
        // before that departure, 2026-05-08 11:00.
        QTest::newRow("to clean, last guest") << "104" << "VD" << "吴六" << kLeft.addDays(-2) << kLeft;
        QTest::newRow("to clean, no history") << "105" << "VD" << "" << none << none;
        // 郑七 and 王八 share the latest departure, so neither is preferred and the name and both
        // dates stay empty.
        QTest::newRow("to clean, two latest departures") << "106" << "VD" << "" << none << none;
        // 周五 did stay here, but a vacant room names no last guest as a room to clean does.
        QTest::newRow("vacant with history, 清洁 否") << "107" << "VC" << "" << none << none;
        QTest::newRow("house use") << "108" << "HU" << "" << none << none;
        QTest::newRow("out of order") << "109" << "OO" << "" << none << none;
        QTest::newRow("held") << "110" << "预留" << "" << none << none;
        // 王八 is staying here, yet a partly occupied room names nobody.
        QTest::newRow("partly occupied with a stay") << "111" << "未满" << "" << none << none;
    }
    void codesAndGuests()
    {
        QFETCH(QString, room);
        QFETCH(QString, code);
        QFETCH(QString, guest);
        QFETCH(QDateTime, checkIn);
        QFETCH(QDateTime, checkOut);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        const dw::DataStore &rows = rowsOf(*w);
        QCOMPARE(rows.rowCount(), 11);
        const int row = rowOf(rows, room);
        QVERIFY(row > 0);
        QCOMPARE(rows.itemString(row, QStringLiteral("gg")), QStringLiteral("标准间"));
        QCOMPARE(shownCode(rows, row), code);
        QCOMPARE(rows.itemString(row, QStringLiteral("krxm")), guest);
        // krbh has to be empty exactly when the name is, so the two cannot come from different
        // decisions.
        QCOMPARE(rows.itemString(row, QStringLiteral("krbh")).isEmpty(), guest.isEmpty());
        QCOMPARE(rows.itemDateTime(row, QStringLiteral("rzsj")), checkIn);
        QCOMPARE(rows.itemDateTime(row, QStringLiteral("tfsj")), checkOut);
        QCOMPARE(f.messages.count(), 0);
    }

    // Another PC checks a guest in or out while the table reads the rooms and their guests: every
    // room stands as it was at the table's first read, with that moment's guest.
    void oneMomentWhileAnotherPcChecksInOrOut_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("checkIn");  // else the room's guest leaves
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("guest");
        QTest::newRow("a check-in into a room to clean") << "104" << true << "VD" << "吴六";
        QTest::newRow("a check-out") << "102" << false << "OC" << "钱二";
    }
    void oneMomentWhileAnotherPcChecksInOrOut()
    {
        QFETCH(QString, room);
        QFETCH(bool, checkIn);
        QFETCH(QString, code);
        QFETCH(QString, guest);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // A second connection, so the other PC's commits happen outside the transaction the window
        // reads in.
        Transaction otherPc(QStringLiteral("pc2"));
        QVERIFY(otherPc.connect(f.database.connectionSpec()));
        Hotel other(otherPc);
        // Runs in the middle of the window's reading. A failed QVERIFY2 leaves only this lambda,
        // though it still marks the test as failed.
        const auto checksInOrOut = [&] {
            if (checkIn) {
                other.guest(QStringLiteral("冯九")).stay(QStringLiteral("冯九"), room, {.occupy = true});
                return;
            }
            QVERIFY2(otherPc.execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = ?"), {room})
                         && otherPc.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = ?"),
                                            {room_state::ToClean, room})
                         && otherPc.commit(),
                     qPrintable(otherPc.sqlerrtext));
        };
        // Between the read of the rooms and that of their guests.
        Transaction &t = f.database.sqlca();
        // Reads count as statements, so the change runs at the second statement after this line.
        // Arming just before open() keeps the seeding and the other PC's connection out of that
        // count.
        t.armFaults({.failStatement = 2, .atStatement = checksInOrOut, .countReads = true});
        const QPointer<SheetWindow> w = f.open();
        // Noted before disarming and verified below; without it the test would also pass if the
        // window never came to a second statement. Disarming before the first QVERIFY means an
        // early return cannot leave the hook armed.
        const bool reached = t.faultHit();
        t.disarmFaults();
        QVERIFY(w);
        QVERIFY(reached);
        QVERIFY(other.ok());
        const dw::DataStore &rows = rowsOf(*w);
        const int row = rowOf(rows, room);
        QVERIFY(row > 0);
        QCOMPARE(shownCode(rows, row), code);
        QCOMPARE(rows.itemString(row, QStringLiteral("krxm")), guest);
        QCOMPARE(f.messages.count(), 0);
        REQUIRE_BOOKS_BALANCE(t);
    }

    // The header: the hotel's name and the PC clock's time; an empty hotel still has both.
    void titleAndReportTime_data()
    {
        QTest::addColumn<QString>("hotel");
        QTest::addColumn<bool>("withRooms");
        QTest::addColumn<QString>("title");
        QTest::newRow("named hotel") << "金星宾馆" << true << "金星宾馆房态表";
        QTest::newRow("no name, no rooms") << "" << false << "房态表";
    }
    void titleAndReportTime()
    {
        QFETCH(QString, hotel);
        QFETCH(bool, withRooms);
        QFETCH(QString, title);
        Fixture f(withRooms);
        REQUIRE_DATABASE(f.database);
        // Must follow the Fixture, whose constructor puts 金星宾馆 here, and come before open(), so
        // that the window finds this row's name.
        tavrinel().hotel_name = hotel;
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("实时房态表"));
        const dw::DataStore &rows = rowsOf(*w);
        QCOMPARE(rows.text(QStringLiteral("t_1")), title);
        // 09:05:41 on the PC clock is shown without its seconds; the server clock would have given
        // 14:30.
        QCOMPARE(rows.text(QStringLiteral("t_2")), QStringLiteral("报表时间:2026-05-10 09:05"));
        QCOMPARE(rows.rowCount() > 0, withRooms);
        // Index -1 means that no code is chosen yet, so the table opens with every room.
        QCOMPARE(child<QComboBox>(*w, QStringLiteral("ddlb_1"))->currentIndex(), -1);
    }

    // Each choice tests every room again: OD then VC shows the clean vacant room, not nothing.
    void aNewChoiceReplacesTheOld()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        auto *ddlb_1 = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        QCOMPARE(ftcx::filterItems(), (QStringList{"VC", "VD", "OC", "OD", "HU", "OO"}));
        const dw::DataStore &rows = rowsOf(*w);
        // VC comes again at the end to show that a code used before still finds its room. Rooms
        // 110 (held) and 111 (partly occupied) appear under none of the choices.
        const QList<std::pair<QString, QStringList>> choices{
            {"OD", {"101"}}, {"VC", {"107"}}, {"OC", {"102", "103"}}, {"VD", {"104", "105", "106"}},
            {"HU", {"108"}}, {"OO", {"109"}}, {"VC", {"107"}},
        };
        for (const auto &[item, rooms] : choices) {
            QVERIFY(driver::choose(ddlb_1, item));
            QCOMPARE(shownRooms(rows), rooms);
            // Hidden rooms are set aside, not dropped: after OC, 2 shown and 9 filtered make 11.
            QCOMPARE(rows.rowCount() + rows.filteredCount(), 11);
            QVERIFY(!rows.filterPredicate().isSet());
        }
    }

    // After a choice the preview and the saved file hold the rooms shown, one line each; a
    // cancelled dialog writes nothing.
    void previewAndSaveHoldTheShownRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), QStringLiteral("VD")));

        driver::click(*w, QStringLiteral("uo_4"));
        QPointer<QWidget> preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        QCOMPARE(shownRooms(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store()),
                 (QStringList{"104", "105", "106"}));
        preview->close();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rooms.xls"));
        ScriptedFiles files;
        // Answers are used in order: the first plays the cancelled dialog, the second gives the
        // path to the next click.
        files.answer(QString()).answer(path);
        driver::click(*w, QStringLiteral("uo_6"));
        QVERIFY(!QFile::exists(path));
        driver::click(*w, QStringLiteral("uo_6"));
        QCOMPARE(files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = saved.readAll().split('\n');
        // The file ends with a line feed, so split leaves an empty piece after the last row. Three
        // rooms give four pieces, and three once this one is taken off.
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), 3);
        QStringList rooms;
        // The room is the first tab-separated field and keeps its quotes, hence the escaped quotes
        // in the expected list.
        for (const QByteArray &line : lines)
            rooms << QString::fromLatin1(line.left(line.indexOf('\t')));
        QCOMPARE(rooms, (QStringList{"\"104\"", "\"105\"", "\"106\""}));
        // The state is saved as the code shown, not as the stored value.
        QVERIFY(lines.at(0).contains("\"VD\""));
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(RealTimeRoomStatusTest)
#include "tst_w_search_ftcx.moc"
