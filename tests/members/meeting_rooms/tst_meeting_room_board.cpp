/*
 * Seeds rooms straight into jd_hysb, opens the board through its hidden menu item and calls its
 * right-click handler directly, with a pop handler installed to look at the menu or trigger an
 * item. Each test builds its own Desk and seeds before opening, because the list is filled at
 * opening. Between clicks the board remembers its room in ls_hysmc, which the tests read to see
 * what a click on empty space acts on.
 */
#include "room_desk.h"

#include <QImage>
#include <QListWidget>
#include <QTest>

// The meeting-room board: a picture per state as read at opening, the pop-up enabled by the
// state read at the right click, empty space keeping the room of the previous right click, and
// a reload after an operation committed, never otherwise.
class MeetingRoomBoardTest : public QObject {
    Q_OBJECT
private slots:
    // `picture` goes with shownState and `enabled` with stateNow. The last two rows pull them
    // apart: a room shown as 空闲 keeps picture 1, while the menu shrinks to the booking once the
    // table says 停用, or offers the settlement once it says 占用.
    void popUpFollowsTheStateReadAtTheRightClick_data()
    {
        QTest::addColumn<QString>("shownState");
        QTest::addColumn<QString>("stateNow");
        QTest::addColumn<int>("picture");
        QTest::addColumn<QStringList>("enabled");
        const QString booking = QStringLiteral("m_会议室预定");
        const QStringList freeItems{booking, QStringLiteral("m_预定转租用"), QStringLiteral("m_会议室租用")};
        const QStringList takenItems{booking, QStringLiteral("m_会议室结算")};
        QTest::newRow("free") << "空闲" << "空闲" << 1 << freeItems;
        QTest::newRow("taken") << "占用" << "占用" << 3 << takenItems;
        QTest::newRow("booked (never written)") << "预定" << "预定" << 2 << QStringList{booking};
        QTest::newRow("in use acts as closed") << "在用" << "在用" << 4 << QStringList{booking};
        QTest::newRow("closed") << "停用" << "停用" << 4 << QStringList{booking};
        QTest::newRow("empty state") << "" << "" << 4 << QStringList{booking};
        QTest::newRow("closed on another PC after the board read it") << "空闲" << "停用" << 1 << QStringList{booking};
        QTest::newRow("rented on another PC after the board read it") << "空闲" << "占用" << 1 << takenItems;
    }
    void popUpFollowsTheStateReadAtTheRightClick()
    {
        QFETCH(QString, shownState);
        QFETCH(QString, stateNow);
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        rooms_fixture::addRoom(desk.t(), QStringLiteral("一号厅"), shownState);
        QPointer<w_hysgl> board = desk.board();
        QVERIFY(board);
        const int index = room_desk::itemOf(*board, QStringLiteral("一号厅"));
        QVERIFY(index >= 0);
        // Written only after the board has loaded and without an announcement, so the item still
        // shows shownState while the table already holds stateNow.
        QVERIFY(desk.t().execute(QStringLiteral("UPDATE jd_hysb SET state = ? WHERE hysmc = ?"), {stateNow, QStringLiteral("一号厅")}));
        QVERIFY(desk.t().commit());
        QTEST(board->lv_1->item(index)->data(w_hysgl::kPictureRole).toInt(), "picture");
        // The item shows the program's picture of that state.
        QFETCH(int, picture);
        // Without this check a missing picture could pass, since two null images compare equal.
        const QImage packaged(w_hysgl::pictureFile(picture));
        QVERIFY(!packaged.isNull());
        // Asked for at the packaged size, so that scaling cannot make the pixels differ; both
        // sides are then brought to one format because QImage's comparison includes the format.
        const QImage shown = board->lv_1->item(index)->icon().pixmap(packaged.size()).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 packaged.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        QTEST(room_desk::enabledItems(*board, index), "enabled");
    }

    void emptySpaceKeepsThePreviousRoom()
    {
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        rooms_fixture::addRoom(desk.t(), QStringLiteral("一号厅"), QStringLiteral("占用"));
        QPointer<w_hysgl> board = desk.board();
        QVERIFY(board);
        // Before any room was right-clicked only the booking is offered, and it opens nothing.
        QCOMPARE(room_desk::enabledItems(*board, -1), QStringList{QStringLiteral("m_会议室预定")});
        m_pophys::setPopHandler([](m_pophys &menu) { menu.m_会议室预定->trigger(); });
        board->lv_1_rightclicked(-1, QPoint());
        m_pophys::setPopHandler(nullptr);
        QCOMPARE(board->ls_hysmc, QString());

        // Called for its right click alone: it makes 一号厅 the remembered room, and the next click
        // on -1 then gets the items of a taken room.
        room_desk::enabledItems(*board, room_desk::itemOf(*board, QStringLiteral("一号厅")));
        QCOMPARE(board->ls_hysmc, QStringLiteral("一号厅"));
        QCOMPARE(room_desk::enabledItems(*board, -1), (QStringList{QStringLiteral("m_会议室预定"), QStringLiteral("m_会议室结算")}));
        QCOMPARE(board->ls_hysmc, QStringLiteral("一号厅"));
    }

    void reloadsOnAnAnnouncedChangeOnly()
    {
        room_desk::Desk desk;
        REQUIRE_ROOM_DESK(desk);
        rooms_fixture::addRoom(desk.t(), QStringLiteral("一号厅"));
        QPointer<w_hysgl> board = desk.board();
        QVERIFY(board);
        QCOMPARE(board->lv_1->count(), 1);
        // Committed to the table but not announced, so the open board has no reason to show it
        // yet.
        rooms_fixture::addRoom(desk.t(), QStringLiteral("二号厅"));
        // Choosing the item again brings the open board forward without reading the rooms.
        QCOMPARE(desk.board(), board);
        QCOMPARE(board->lv_1->count(), 1);
        // The count is checked straight after this call, with no event loop in between, so the
        // reload has to run inside it.
        meeting_rooms::announceChange();
        QCOMPARE(board->lv_1->count(), 2);
    }
};

QTEST_MAIN(MeetingRoomBoardTest)
#include "tst_meeting_room_board.moc"
