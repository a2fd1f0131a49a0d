/*
 * Edits the room list through its window, saves with cb_3 and compares the messages, the list, the
 * tables and the number of change announcements. Additions, edits and deletions collect in the
 * data window dw_1 and reach jd_hysb at the save, which either takes them all and announces once,
 * or writes nothing and leaves them pending. SetUp seeds the rooms; a test checks the database and
 * calls open() before it uses the list helpers.
 */
#include "fault_sweep.h"
#include "members/meeting_rooms/names.h"
#include "members/meeting_rooms/room_events.h"
#include "members/meeting_rooms/room_setup_data.h"
#include "members/meeting_rooms/room_state_data.h"
#include "members/meeting_rooms/w_hyssz.h"
#include "other_pc.h"
#include "room_desk.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// 会议室设置 as the administrator uses it (the hidden item of 系统维护). The rooms at the start:
// 一号厅 free and unused, 二号厅 rented (open rental), 三号厅 free with a booking, 四号厅 closed.
namespace {

const QString kName = QStringLiteral("hysmc");
const QString kState = QStringLiteral("state");
// Ordered by u_id, so the rooms come in the order they were inserted and a newly saved one is
// last. rooms() relies on the price being the second column.
const QString kRooms = QStringLiteral("SELECT hysmc, jg, rnrs, state FROM jd_hysb ORDER BY u_id");

// The window on the seeded rooms, with the operator's actions as helpers. The helpers from list()
// to remove() dereference `window`, so open() must have succeeded first.
struct SetUp {
    room_desk::Desk desk;
    QPointer<w_hyssz> window;
    // Connected before anything is seeded or opened, so its count covers the whole test; the tests
    // expect 0 after a refused save and one more after each save that went through.
    QSignalSpy announced{&meeting_rooms::RoomEvents::instance(), &meeting_rooms::RoomEvents::changed};

    SetUp()
    {
        // Without a database nothing is seeded; the test itself stops at REQUIRE_ROOM_DESK, which
        // therefore comes right after the construction.
        if (!desk.isReady())
            return;
        Transaction &t = desk.database.sqlca();
        // Tomorrow at 09:00; with 7200 seconds added, both the rental and the booking run until
        // 11:00.
        const QDateTime start(room_desk::kToday.addDays(1), QTime(9, 0));
        rooms_fixture::addRoom(t, QStringLiteral("一号厅"));
        rooms_fixture::addRoom(t, QStringLiteral("二号厅"));
        rooms_fixture::addRoom(t, QStringLiteral("三号厅"));
        rooms_fixture::addRoom(t, QStringLiteral("四号厅"), QStringLiteral("停用"));
        // The state is left at its default "0", an open rental, so addRental also turns 二号厅 from
        // 空闲 to 占用. The booking below leaves its room 空闲.
        rooms_fixture::addRental(t, {.room = QStringLiteral("二号厅"), .start = start, .end = start.addSecs(7200)});
        rooms_fixture::addBooking(t, {.room = QStringLiteral("三号厅"), .start = start, .end = start.addSecs(7200)});
    }

    bool open()
    {
        window = desk.fromHiddenItem<w_hyssz>(QStringLiteral("m_会议室设置"), names::w_hyssz);
        return window;
    }
    dw::DataWindow *list() const { return driver::child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    // Rows count from 1, as in the data window; a result above 0 means the room is in the list.
    int rowOf(const QString &room) const { return frame_drive::rowOf(list(), kName, room); }
    QString cell(int row, const QString &column) const { return list()->store().itemString(row, column); }
    void click(const char *button) const { driver::click(*window, QString::fromLatin1(button)); }
    bool type(int row, const QString &column, const QString &text) const { return frame_drive::typeInCell(list(), row, column, text); }
    // The state cell's drop-down, opened as a double click opens it.
    QComboBox *stateBox(int row) const { return frame_drive::cellDropDown(list(), row, kState); }
    bool choose(int row, const QString &state) const { return frame_drive::chooseInCell(list(), row, kState, state); }
    // Makes the room's row current, which is the row 删除 acts on, and queues the answer 1 to the
    // confirmation before clicking, since the question is asked during the click. The result tells
    // only that the button was clicked: the deletion may have been refused, and otherwise waits
    // for cb_3.
    bool remove(const QString &room)
    {
        list()->setRow(rowOf(room));
        desk.messages.answer(1);
        return driver::click(*window, QStringLiteral("cb_2"));
    }

    // What another PC reads: the columns of each row joined by "|".
    QStringList rows(const QString &sql) const
    {
        // A connection of its own sees committed rows only, so a save that forgot to commit would
        // show up here.
        Transaction other(QStringLiteral("reader"));
        // Returned as a row, so that a failed connection shows in the comparison instead of
        // looking like an empty table.
        if (!other.connect(desk.database.connectionSpec()))
            return {QStringLiteral("not connected")};
        QStringList result;
        for (const Row &row : other.select(sql)) {
            QStringList values;
            // NULL is spelled out because toString() would turn it into an empty text, the same as
            // a stored empty string.
            for (int c = 0; c < row.columnCount(); ++c)
                values << (row.value(c).isNull() ? QStringLiteral("NULL") : row.value(c).toString());
            result << values.join(QLatin1Char('|'));
        }
        return result;
    }
    // The price as text with two places, whatever the backend returns.
    QStringList rooms() const
    {
        QStringList result;
        for (const QString &line : rows(kRooms)) {
            QStringList parts = line.split(QLatin1Char('|'));
            if (parts[1] != QLatin1String("NULL"))
                parts[1] = QString::number(parts[1].toDouble(), 'f', 2);
            result << parts.join(QLatin1Char('|'));
        }
        return result;
    }
};

} // namespace

class RoomSetupTest : public QObject {
    Q_OBJECT
private slots:
    void addsChangesAndDeletesInOneSave();
    void refusesWhatWouldStrandBookingsOrRentals_data();
    void refusesWhatWouldStrandBookingsOrRentals();
    void aRentalBeingOpenedOnAnotherPcIsWaitedFor();
    void aFaultAtTheSaveLeavesNothing();
};

void RoomSetupTest::addsChangesAndDeletesInOneSave()
{
    SetUp f;
    REQUIRE_ROOM_DESK(f.desk);
    // Opened before the setup window so that it is there to hear the announcement; its items are
    // checked after the save.
    const QPointer<w_hysgl> board = f.desk.board();
    QVERIFY(board);
    QVERIFY(f.open());
    QCOMPARE(f.list()->rowCount(), 4);
    // Shown although the drop-down does not offer it: this state came from the seeded rental, not
    // from a choice in the list.
    QCOMPARE(f.cell(f.rowOf(QStringLiteral("二号厅")), kState), QStringLiteral("占用"));
    // The list offers the three states a hand may set, never "占用".
    QComboBox *states = f.stateBox(f.rowOf(QStringLiteral("一号厅")));
    QVERIFY(states);
    QStringList offered;
    for (int i = 0; i < states->count(); ++i)
        offered << states->itemText(i);
    QCOMPARE(offered, (QStringList{QStringLiteral("空闲"), QStringLiteral("在用"), QStringLiteral("停用")}));

    f.click("cb_1");
    // Four rows were read, so the added one is number 5, and it is already the current row.
    QCOMPARE(f.list()->getRow(), 5);
    QCOMPARE(f.cell(5, kState), QStringLiteral("空闲"));
    // The blanks around the name are typed on purpose: the table must hold 五号厅 without them.
    QVERIFY(f.type(5, kName, QStringLiteral(" 五号厅 ")));
    QVERIFY(f.type(5, QStringLiteral("jg"), QStringLiteral("120.50")));
    QVERIFY(f.type(5, QStringLiteral("rnrs"), QStringLiteral("40")));
    QVERIFY(f.choose(f.rowOf(QStringLiteral("一号厅")), QStringLiteral("在用")));
    // The row is looked up by name, so the state above is chosen before the name changes; from
    // here on the row answers to 一号大厅 only.
    QVERIFY(f.type(f.rowOf(QStringLiteral("一号厅")), kName, QStringLiteral("一号大厅")));
    // A rented room's price may change; it stays "占用".
    QVERIFY(f.type(f.rowOf(QStringLiteral("二号厅")), QStringLiteral("jg"), QStringLiteral("800")));
    // Comes after the typing into row 5, because removing an earlier row moves the new one up to
    // row 4.
    QVERIFY(f.remove(QStringLiteral("四号厅")));
    f.click("cb_3");

    // The only message is the question asked at the deletion; a save that succeeds says nothing.
    QCOMPARE(f.desk.messages.texts(), QStringList{QStringLiteral("你确实想删除吗!")});
    QCOMPARE(f.rooms(), (QStringList{QStringLiteral("一号大厅|500.00|30|在用"), QStringLiteral("二号厅|800.00|30|占用"),
                                     QStringLiteral("三号厅|500.00|30|空闲"), QStringLiteral("五号厅|120.50|40|空闲")}));
    // One announcement for the whole save, although it inserted one room, updated two and deleted
    // one.
    QCOMPARE(f.announced.count(), 1);
    QVERIFY(room_desk::itemOf(*board, QStringLiteral("五号厅")) >= 0);
    QCOMPARE(room_desk::itemOf(*board, QStringLiteral("四号厅")), -1);
    // Saved rows count as stored: the new room may now be renamed, the renamed one deleted.
    QVERIFY(f.type(f.rowOf(QStringLiteral("五号厅")), kName, QStringLiteral("五号大厅")));
    QVERIFY(f.remove(QStringLiteral("一号大厅")));
    f.click("cb_3");
    // The second message is the question for 一号大厅; neither the rename nor the second save added
    // one.
    QCOMPARE(f.desk.messages.count(), 2);
    QCOMPARE(f.rows(QStringLiteral("SELECT hysmc FROM jd_hysb ORDER BY u_id")),
             (QStringList{QStringLiteral("二号厅"), QStringLiteral("三号厅"), QStringLiteral("五号大厅")}));
    QCOMPARE(f.announced.count(), 2);
}

// The title tells the two kinds of refusal apart: 提示 where the obstacle was there when the list
// was read, 错误： where another PC wrote it afterwards and it only came to light at the save.
void RoomSetupTest::refusesWhatWouldStrandBookingsOrRentals_data()
{
    QTest::addColumn<QString>("action");     // "add" a room named `value`, "rename" `room` to it, "state" of `room`, "delete" `room`
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("meanwhile");  // what another PC writes after the list was read: "booking", "rental" of `room`
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("title");

    using namespace room_setup;
    const QString told = QStringLiteral("提示");
    const QString failed = QStringLiteral("错误：");
    QTest::newRow("no name") << "add" << QString() << QString() << QString() << kNameRequired << told;
    // Two blanks count as no name, since names are trimmed before they are judged.
    QTest::newRow("name cleared") << "rename" << "一号厅" << "  " << QString() << kNameRequired << told;
    // Typed with a blank on each side, so it collides with the stored 一号厅 only after trimming; the
    // refusal quotes the trimmed name for both rooms.
    QTest::newRow("a new room named as one stored") << "add" << QString() << " 一号厅 " << QString()
                                                    << duplicateNameRefusal({"一号厅", "一号厅"}) << told;
    QTest::newRow("renamed to another's name") << "rename" << "四号厅" << "一号厅 " << QString()
                                               << duplicateNameRefusal({"一号厅", "一号厅"}) << told;
    QTest::newRow("renamed, with a booking") << "rename" << "三号厅" << "三号大厅" << QString() << bookedRefusal("三号厅") << told;
    QTest::newRow("renamed, with an open rental") << "rename" << "二号厅" << "二号大厅" << QString() << rentedRefusal("二号厅")
                                                  << told;
    QTest::newRow("deleted, with an open rental") << "delete" << "二号厅" << QString() << QString() << rentedRefusal("二号厅")
                                                  << told;
    QTest::newRow("deleted, with a booking") << "delete" << "三号厅" << QString() << QString() << bookedRefusal("三号厅") << told;
    QTest::newRow("state changed, with an open rental") << "state" << "二号厅" << "空闲" << QString()
                                                        << rentedStateRefusal("二号厅") << told;
    QTest::newRow("renamed, booked on another PC meanwhile") << "rename" << "一号厅" << "一号大厅" << "booking"
                                                             << bookedRefusal("一号厅") << failed;
    QTest::newRow("deleted, rented on another PC meanwhile") << "delete" << "一号厅" << QString() << "rental"
                                                             << rentedRefusal("一号厅") << failed;
    QTest::newRow("state changed, rented on another PC meanwhile") << "state" << "一号厅" << "停用" << "rental"
                                                                   << rentedStateRefusal("一号厅") << failed;
}

void RoomSetupTest::refusesWhatWouldStrandBookingsOrRentals()
{
    QFETCH(QString, action);
    QFETCH(QString, room);
    QFETCH(QString, value);
    QFETCH(QString, meanwhile);
    QFETCH(QString, refusal);
    QFETCH(QString, title);
    SetUp f;
    REQUIRE_ROOM_DESK(f.desk);
    QVERIFY(f.open());
    if (!meanwhile.isEmpty()) {
        // Writes over a second connection after the list was read, so the open window still shows
        // 一号厅 as free and unused.
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(f.desk.database.connectionSpec()));
        const QDateTime start(room_desk::kToday.addDays(2), QTime(14, 0));
        if (meanwhile == QLatin1String("booking"))
            QVERIFY(rooms_fixture::addBooking(other, {.room = room, .start = start, .end = start.addSecs(3600)}) > 0);
        else
            QVERIFY(rooms_fixture::addRental(other, {.room = room, .start = start, .end = start.addSecs(3600)}) > 0);
    }
    // Taken after the other PC's write, so that its booking or rental, with the money booked for
    // it, is not counted as something the save left behind.
    const faults::Snapshot before = faults::Snapshot::take(f.desk.database.sqlca());
    const int row = f.rowOf(room);

    if (action == QLatin1String("add")) {
        f.click("cb_1");
        // With an empty value nothing is typed and the new row keeps its name unset, which is the
        // "no name" case.
        if (!value.isEmpty())
            QVERIFY(f.type(5, kName, value));
    } else if (action == QLatin1String("rename")) {
        QVERIFY(f.type(row, kName, value));
    } else if (action == QLatin1String("state")) {
        QVERIFY(f.choose(row, value));
    } else {
        QVERIFY(f.remove(room));
    }
    // Also clicked when the deletion was already refused at 删除: nothing is pending then, and the
    // save must not add a message over that refusal.
    f.click("cb_3");

    QCOMPARE(f.desk.messages.last().text, refusal);
    QCOMPARE(f.desk.messages.last().title, title);
    // A deletion shows two boxes, the question and then the refusal, whether that comes at the
    // button or at the save; the other actions show the refusal alone.
    QCOMPARE(f.desk.messages.count(), action == QLatin1String("delete") ? 2 : 1);
    // A transaction left open here would keep the rooms it locked from the other PCs.
    QVERIFY(!f.desk.database.sqlca().inTransaction());
    QCOMPARE(faults::Snapshot::take(f.desk.database.sqlca()).difference(before), QString());
    QCOMPARE(f.announced.count(), 0);
    // What was typed stays in the list, to be corrected and saved again.
    if (action == QLatin1String("add")) {
        QCOMPARE(f.list()->rowCount(), 5);
        // The list itself holds the trimmed name: " 一号厅 " was typed and 一号厅 is read back. Where
        // nothing was typed both sides are empty.
        QCOMPARE(f.cell(5, kName), value.trimmed());
    } else if (action == QLatin1String("rename")) {
        QCOMPARE(f.cell(row, kName), value.trimmed());
    } else if (action == QLatin1String("state")) {
        QCOMPARE(f.cell(row, kState), value);
    } else {
        // Refused at 删除 the row stays; refused by the save the deletion stays pending.
        const bool atDelete = meanwhile.isEmpty();
        QCOMPARE(f.rowOf(room) > 0, atDelete);
        // A deletion refused by the save remains counted here, so the next save would try it
        // again.
        QCOMPARE(f.list()->store().deletedCount(), atDelete ? 0 : 1);
    }
}

// The save locks the room before it judges: a rental another PC is opening (room locked, not yet
// committed) is waited for and then refuses the rename.
void RoomSetupTest::aRentalBeingOpenedOnAnotherPcIsWaitedFor()
{
    SetUp f;
    REQUIRE_ROOM_DESK(f.desk);
    // Two writing transactions have to overlap for this test, which needs row locks.
    if (TestDatabase::backend() != QLatin1String("postgres"))
        QSKIP("the embedded database lets one PC write at a time");
    QVERIFY(f.open());
    QVERIFY(f.type(f.rowOf(QStringLiteral("一号厅")), kName, QStringLiteral("一号大厅")));
    // Does what opening a rental does to the tables, in one operation: it occupies the room, then
    // inserts the open rental. Both stay uncommitted until the save is already waiting.
    OtherPc other(f.desk.database.connectionSpec(), [](Operation &op) {
        return room_state::occupy(op, QStringLiteral("一号厅"))
               && op.execute(QStringLiteral("INSERT INTO jd_hysjzb (hysmc, khmc, yj, je, state) VALUES (?, ?, 0, 0, ?)"),
                             {QStringLiteral("一号厅"), QStringLiteral("华信公司"), room_state::kOpenRental}, QStringLiteral("写入出错!"));
    });
    QVERIFY2(other.hold(), qPrintable(other.failure()));
    // The rental is not yet committed when this is clicked, so a save that judged without waiting
    // for the room's lock would find no rental and rename the room.
    f.click("cb_3");
    QVERIFY(other.finish());

    QCOMPARE(f.desk.messages.texts(), QStringList{room_setup::rentedRefusal(QStringLiteral("一号厅"))});
    // The name is the old one and the state 占用, so the rental went through and the rename did not.
    // The pattern 一号% would also find the room under its new name.
    QCOMPARE(f.rows(QStringLiteral("SELECT hysmc, state FROM jd_hysb WHERE hysmc LIKE '一号%'")), QStringList{QStringLiteral("一号厅|占用")});
    QCOMPARE(f.announced.count(), 0);
}

// Leaves an insert, two updates and a delete pending, so that the faults strike a save with every
// kind of row change in it.
void RoomSetupTest::aFaultAtTheSaveLeavesNothing()
{
    SetUp f;
    REQUIRE_ROOM_DESK(f.desk);
    QVERIFY(f.open());
    f.click("cb_1");
    QVERIFY(f.type(5, kName, QStringLiteral("五号厅")));
    QVERIFY(f.type(f.rowOf(QStringLiteral("一号厅")), kName, QStringLiteral("一号大厅")));
    QVERIFY(f.type(f.rowOf(QStringLiteral("二号厅")), QStringLiteral("jg"), QStringLiteral("800")));
    QVERIFY(f.remove(QStringLiteral("四号厅")));
    // Takes in a cell still being edited before the sweep, so that each repeated save starts from
    // the same pending changes.
    f.list()->acceptText();

    // Repeats the save with a database fault injected, judging each failed run with the second
    // function, until a run goes through. `where` names the place of the fault for the warning.
    const faults::Result swept = faults::sweep(f.desk.database.sqlca(), [&] {
        // Emptied before each run, because the check below expects exactly one message from that
        // run.
        f.desk.messages.clear();
        f.click("cb_3");
    }, [&](const QString &where) {
        const msg::Box box = f.desk.messages.last();
        const bool told = f.desk.messages.count() == 1 && box.title == QStringLiteral("错误：") && box.icon == msg::Icon::Information
                          && box.text.endsWith(Transaction::kInjectedFault);
        if (!told)
            qWarning("%s: %s", qPrintable(where), qPrintable(f.desk.messages.texts().join(QLatin1String(" / "))));
        // The pending work must survive the failure for the next run to save it: 4 rows read, plus
        // 1 added, minus 1 deleted leaves 4, with the deletion still counted and the new name
        // still in its cell.
        return told && f.announced.count() == 0 && f.list()->rowCount() == 4 && f.list()->store().deletedCount() == 1
               && f.cell(f.rowOf(QStringLiteral("一号大厅")), kName) == QStringLiteral("一号大厅");
    });
    QVERIFY2(swept.ok, qPrintable(swept.problem));
    // The state after the run without a fault. Price and capacity of 五号厅 were never typed and are
    // stored as NULL, not as 0.
    QCOMPARE(f.rooms(), (QStringList{QStringLiteral("一号大厅|500.00|30|空闲"), QStringLiteral("二号厅|800.00|30|占用"),
                                     QStringLiteral("三号厅|500.00|30|空闲"), QStringLiteral("五号厅|NULL|NULL|空闲")}));
    // The failed runs announced nothing, so the single announcement belongs to the save that was
    // committed.
    QCOMPARE(f.announced.count(), 1);
}

QTEST_MAIN(RoomSetupTest)
#include "tst_meeting_room_setup.moc"
