/*
 * Drives one hotel through a single long test: seeding, menu choices, board clicks, then checks
 * against the database, the open windows and the saved files. The helpers in the unnamed namespace
 * trigger a menu item, read a room's stored state, and turn a saved file or a data store into a
 * plain list of values for comparison. The steps share the database, the frame and the message
 * recorder, so each block starts from what the earlier ones left behind. Moving a block therefore
 * changes the rooms and messages expected further down.
 */
#include "app/all_windows.h"
#include "frame_fixture.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_room_info.h"
#include "frontdesk/room_views/names.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"
#include "hotel_builder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "shell/main_menu.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QComboBox>
#include <QMenuBar>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Housekeeping's round from the frame: the room information board opened with 客房状态 (F7), a
// room put out of order, every cleaned room given back, a guest's check-out allowed (after which
// no sundry fee goes onto that room while the board is open), the real-time and future room
// status opened, filtered, previewed and saved; and the English board for an operator who works
// in English.
using driver::child;
using namespace room_state;

namespace {

// Both fake clocks stand at this moment. A stay seeded with check-in at kNow.addDays(-1) for 3
// days begins on 9 May and so covers 10 May, the day the room status windows are asked about.
const QDateTime kNow = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));

// Returns null when the menu has no such item, without failing the test itself. Callers that
// ignore the result rely on their next check that the window was found.
QAction *menuItem(w_main *frame, const char *name)
{
    QAction *item = main_menu::find(frame->menuBar(), QString::fromUtf8(name));
    if (item)
        item->trigger();
    // Lets the work the item set off finish before the caller looks for its window.
    shell_test::processEvents();
    return item;
}

int stateOf(TestDatabase &database, const QString &room)
{
    return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
}

// Takes the text before the first tab of each non-empty line and drops the quotes, so a line
// starting "101" in quotes, then a tab, gives 101. A file that cannot be opened yields a marker
// entry, which makes the comparison fail with a readable reason instead of an empty list.
QStringList savedRooms(const QString &path)
{
    QFile saved(path);
    if (!saved.open(QIODevice::ReadOnly))
        return {QStringLiteral("<not saved>")};
    QStringList rooms;
    for (const QByteArray &line : saved.readAll().split('\n')) {
        if (!line.isEmpty())
            rooms << QString::fromLatin1(line.left(line.indexOf('\t'))).remove(QLatin1Char('"'));
    }
    return rooms;
}

QStringList storeColumn(const dw::DataStore &store, const QString &column)
{
    QStringList values;
    // Rows in a data store count from 1, so rowCount() itself is the last valid row.
    for (int row = 1; row <= store.rowCount(); ++row)
        values << store.itemString(row, column);
    return values;
}

} // namespace

class RoomInfoRoundTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the test slot, which looks windows up by their registered
    // names.
    void initTestCase() { registerAllWindows(); }

    void housekeepingRoundFromTheFrame()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        FakeServerClock server{kNow};
        FakePcClock pc{kNow};
        fixtures::Hotel h(f.database.sqlca());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"), {.state = Occupied})
            .room(QStringLiteral("103"), {.state = ToClean})
            .room(QStringLiteral("104"), {.state = ToClean, .beds = 2})
            .room(QStringLiteral("105"), {.state = OutOfOrder})
            .guest(QStringLiteral("王五"))
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("王五"), QStringLiteral("102"), {.checkIn = kNow.addDays(-1), .days = 3})
            .stay(QStringLiteral("赵一"), QStringLiteral("104"), {.checkIn = kNow.addDays(-1), .days = 3, .beds = 1})
            // Check-out needs housekeeping's permission.
            .setting(1, {.note = QStringLiteral("1")});
        QVERIFY(h.ok());
        shell_test::Fixture::set(QStringLiteral("ifzkf"), QStringLiteral("0"));
        QVERIFY(f.logIn({1, 2, 10, 11, 17}));
        w_main *frame = w_main::open();
        QVERIFY(frame);
        shell_test::processEvents();

        QAction *roomState = menuItem(frame, "m_客房状态");
        QVERIFY(roomState);
        QCOMPARE(roomState->shortcut(), QKeySequence(Qt::Key_F7));
        QPointer<w_room_info> board = qobject_cast<w_room_info *>(windows::find(QString::fromLatin1(names::w_room_info)));
        QVERIFY(board);
        QCOMPARE(windows::opendwin().data(), board.data());
        // The flag stays "1" while the board is open; closing the board near the end must bring it
        // back to "0".
        QCOMPARE(handover::current().g_ystf, QStringLiteral("1"));
        // Selects the room and then calls the board's click handler directly. A label that is not
        // in the list does nothing here, so a missing room shows up only in the checks that
        // follow.
        auto click = [&](const QString &room) {
            for (int i = 0; i < board->lv_1->itemCount(); ++i) {
                if (board->lv_1->label(i) == room) {
                    board->lv_1->selectItem(i);
                    board->lv_1_clicked(i);
                }
            }
        };

        // 101 goes out of order.
        click(QStringLiteral("101"));
        QVERIFY(driver::choose(board->ddlb_1, QStringLiteral("维修房间")));
        driver::click(*board, QStringLiteral("cb_10"));
        QCOMPARE(stateOf(f.database, QStringLiteral("101")), int(OutOfOrder));
        // Two rooms: 105, seeded out of order, and 101, just changed.
        QCOMPARE(board->st_16->text(), QStringLiteral("维修房:2"));

        // Every cleaned room back: 104 still has a guest in one of its beds.
        f.recorder.answer(1);
        // The answer to the confirmation has to be queued before this click, because the question
        // comes up while the click is handled. 103 has no stay and becomes vacant, whereas 104 has
        // two beds with one taken and becomes partly occupied.
        driver::click(*board, QStringLiteral("cb_1"));
        QCOMPARE(stateOf(f.database, QStringLiteral("103")), int(Vacant));
        QCOMPARE(stateOf(f.database, QStringLiteral("104")), int(PartlyOccupied));

        // 王五 may check out; from now on 杂费入帐 refuses his room.
        click(QStringLiteral("102"));
        // The caption names what the button will do next, so it flips once the permission is
        // given.
        QCOMPARE(board->cb_12->text(), QStringLiteral("允许退房"));
        driver::click(*board, QStringLiteral("cb_12"));
        QCOMPARE(board->cb_12->text(), QStringLiteral("不允许退房"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT ystf_flag FROM 客房客人入住表 WHERE 房间名称 = '102'")).toString(),
                 QStringLiteral("1"));
        // The handler stands in for the user choosing from the popup, so it must be set before the
        // right-click. It is taken away again afterwards so that no later popup gets item 12
        // clicked.
        m_popupmain::setPopHandler([](m_popupmain &menu) { menu.clickItem(12); });
        for (int i = 0; i < board->lv_1->itemCount(); ++i) {
            if (board->lv_1->label(i) == QLatin1String("102"))
                board->lv_1_rightclicked(i, QPoint(20, 20));
        }
        m_popupmain::setPopHandler(nullptr);
        shell_test::processEvents();
        // The question comes first in the list, so putting 101 out of order raised no message. The
        // last text is the refusal that menu item 12 ran into.
        QCOMPARE(f.recorder.texts(), (QStringList{QStringLiteral("你是否真的要将执行所有（打扫->空闲）的操作？"),
                                                  QStringLiteral("操作成功!"),
                                                  QStringLiteral("房间[102]已做允许退房处理不能再增加杂费!")}));
        f.recorder.clear();

        // The real-time room status, narrowed to the rooms out of order, previewed and saved.
        QTemporaryDir dir;
        ScriptedFiles files;
        menuItem(frame, "m_酒店一日房态表");
        QPointer<QWidget> table = windows::find(QString::fromLatin1(names::w_search_ftcx));
        QVERIFY(table);
        // The filter is chosen before the preview is asked for, and the same narrowed rows are
        // expected in the preview and in the file saved later.
        QVERIFY(driver::choose(child<QComboBox>(*table, QStringLiteral("ddlb_1")), QStringLiteral("OO")));
        driver::click(*table, QStringLiteral("uo_4"));
        QPointer<QWidget> preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        QCOMPARE(storeColumn(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store(), QStringLiteral("fjh")),
                 (QStringList{"101", "105"}));
        preview->close();
        shell_test::processEvents();
        // The file name is queued before the save button is clicked, since the click is what asks
        // for it.
        files.answer(dir.filePath(QStringLiteral("ftcx.xls")));
        driver::click(*table, QStringLiteral("uo_6"));
        QCOMPARE(savedRooms(dir.filePath(QStringLiteral("ftcx.xls"))), (QStringList{"101", "105"}));

        // The future room status of the lettable rooms from today.
        menuItem(frame, "m_未来房态");
        QPointer<QWidget> grid = windows::find(QString::fromLatin1(names::w_wlft));
        QVERIFY(grid);
        child<uo_comctl_datetime>(*grid, QStringLiteral("uo_1"))->of_setdatetime(kNow);
        driver::click(*grid, QStringLiteral("uo_2"));
        const dw::DataStore &cells = child<dw::DataWindow>(*grid, QStringLiteral("dw_1"))->store();
        // 101 and 105 are out of order by now and so are missing from the grid.
        QCOMPARE(storeColumn(cells, QStringLiteral("fh")), (QStringList{"102", "103", "104"}));
        // The first day's column shows Z for 102 and 104, where guests are staying, and K for the
        // empty 103. One free bed in 104 does not make it K.
        QCOMPARE(storeColumn(cells, QStringLiteral("d1")), (QStringList{"Z", "K", "Z"}));
        driver::click(*grid, QStringLiteral("uo_4"));
        preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        QCOMPARE(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount(), 3);
        preview->close();
        shell_test::processEvents();
        files.answer(dir.filePath(QStringLiteral("wlft.xls")));
        driver::click(*grid, QStringLiteral("uo_6"));
        // Only the first three entries are compared, so lines after the rooms do not matter here.
        QCOMPARE(savedRooms(dir.filePath(QStringLiteral("wlft.xls"))).mid(0, 3), (QStringList{"102", "103", "104"}));
        // Counts from the clear() after the sundry fee refusal: filtering, previewing and saving
        // must raise no message.
        QCOMPARE(f.recorder.count(), 0);

        // Closing the board lets the sundry fees go on again.
        board->close();
        shell_test::processEvents();
        QCOMPARE(handover::current().g_ystf, QStringLiteral("0"));

        // An operator who works in English gets the English board from the same item.
        shell_test::closeEverything();
        // Set after the old windows are closed and before the new frame opens, so that nothing
        // from the first round is still up when the language changes.
        tavrinel().g_v = QStringLiteral("e");
        frame = w_main::open();
        QVERIFY(frame);
        shell_test::processEvents();
        menuItem(frame, "m_客房状态");
        // Both boards are the same class and differ in the name they are opened under, so the
        // lookup by name tells them apart.
        auto *english = qobject_cast<w_room_info *>(windows::find(QString::fromLatin1(names::w_room_info_e)));
        QVERIFY(english);
        // The caption ends in a blank, and the comparison is exact.
        QCOMPARE(english->cb_12->text(), QStringLiteral("permit check out "));
        QVERIFY(!windows::find(QString::fromLatin1(names::w_room_info)));
    }
};

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(RoomInfoRoundTest)
#include "tst_room_info_e2e.moc"
