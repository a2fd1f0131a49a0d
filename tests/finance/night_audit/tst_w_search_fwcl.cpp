#include "frame_drive.h"
#include "app/all_windows.h"
#include "fault_sweep.h"
#include "finance/night_audit/names.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "other_pc.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// 房务处理 as housekeeping meets it, opened from the frame's menu: each room's code with its
// current or last guest, rooms turned clean one at a time or all at once (guarded on the state
// they are stored in), a room still holding a stay never freed, the right asked at each change,
// and the table printed and saved.
using driver::child;
using namespace fixtures;

namespace {

const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kLeft = at(QStringLiteral("2026-05-10 11:00:00"));
const QString kNo = QStringLiteral("否");
const QString kYes = QStringLiteral("是");
const QString kClerk = QStringLiteral("张房");
const QString kLevel = QStringLiteral("房务");
const QString kNothingToChange = QStringLiteral("没有需要修改的房间。");

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock serverClock{kNow};
    FakePcClock pcClock{at(QStringLiteral("2026-05-10 09:05:41"))};
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;
    bool ready = false;

    // 101 VC, 102 OD (赵一), 103 OC, 104 OC (清洁 null), 105 VD (last guest 吴六), 106 预留,
    // 107 OO, 108 未满, 109 HU, 110 state 6, 111 VD whose bed is still let (王八), 112 OD, 113 OC.
    explicit Fixture(bool withRooms = true, const QByteArray &logIni = {})
    {
        driver::closeWorkWindows();
        resetGlobals();
        if (!logIni.isEmpty())
            settings.writeProgramFile(QStringLiteral("log.ini"), logIni);
        session::logIn(kClerk, kLevel, QString(), kNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        tavrinel().hotel_name = QStringLiteral("金星宾馆");
        Hotel h(t());
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        if (withRooms) {
            h.room(QStringLiteral("101"), {.state = room_state::Vacant, .cleaned = kNo})
                .room(QStringLiteral("102"), {.state = room_state::Occupied, .cleaned = kNo})
                .room(QStringLiteral("103"), {.state = room_state::Occupied, .cleaned = kYes})
                .room(QStringLiteral("104"), {.state = room_state::Occupied})
                .room(QStringLiteral("105"), {.state = room_state::ToClean})
                .room(QStringLiteral("106"), {.state = room_state::Held})
                .room(QStringLiteral("107"), {.state = room_state::OutOfOrder})
                .room(QStringLiteral("108"), {.state = room_state::PartlyOccupied})
                .room(QStringLiteral("109"), {.state = room_state::HouseUse})
                .room(QStringLiteral("110"), {.state = 6})
                .room(QStringLiteral("111"), {.state = room_state::ToClean, .beds = 2})
                .room(QStringLiteral("112"), {.state = room_state::Occupied, .cleaned = kNo})
                .room(QStringLiteral("113"), {.state = room_state::Occupied})
                .guest(QStringLiteral("赵一"))
                .guest(QStringLiteral("周五"))
                .guest(QStringLiteral("吴六"))
                .guest(QStringLiteral("王八"))
                .stay(QStringLiteral("赵一"), QStringLiteral("102"), {.checkIn = kNow.addDays(-1)})
                .stay(QStringLiteral("王八"), QStringLiteral("111"), {.beds = 1})
                .pastStay(QStringLiteral("周五"), QStringLiteral("105"), {.checkOut = kLeft.addDays(-3)})
                .pastStay(QStringLiteral("吴六"), QStringLiteral("105"), {.checkOut = kLeft, .checkIn = kLeft.addDays(-2)});
        }
        if (!h.ok())
            return;
        frame.emplace(QList<int>{housekeeping()});
        ready = frame->frame;
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }
    static int housekeeping() { return 11; }

    Transaction &t() { return database.sqlca(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    QPointer<SheetWindow> open()
    {
        const QPointer<SheetWindow> w = frame_drive::fromMenu(QStringLiteral("m_房务中心"), names::w_search_fwcl);
        driver::settle();
        return w;
    }

    // Every room as stored: room -> "当前状态/清洁" (清洁 "null" when it has none).
    QMap<QString, QString> stored()
    {
        QMap<QString, QString> rooms;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称, 当前状态, 清洁 FROM 客房信息表")))
            rooms.insert(row.text(QStringLiteral("房间名称")),
                         QString::number(row.integer(QStringLiteral("当前状态"))) + QLatin1Char('/')
                             + (row.isNull(QStringLiteral("清洁")) ? QStringLiteral("null") : row.text(QStringLiteral("清洁"))));
        t().commit();
        return rooms;
    }
};

dw::DataWindow *tableOf(QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_1"));
}

int rowOf(QWidget &w, const QString &room)
{
    return frame_drive::rowOf(tableOf(w), QStringLiteral("fjh"), room);
}

// The code a room's row shows; empty when the table has no such room.
QString shownCode(QWidget &w, const QString &room)
{
    const dw::DataStore &rows = tableOf(w)->store();
    const int row = rowOf(w, room);
    if (row < 1)
        return {};
    return rows.definition().findColumn(QStringLiteral("state"))->codes.display(rows.item(row, QStringLiteral("state")));
}

// A click on the room's row, as the operator makes it current.
bool clickRoom(QWidget &w, const QString &room)
{
    dw::DataWindow *table = tableOf(w);
    const int row = rowOf(w, room);
    if (row < 1)
        return false;
    QTableView *grid = table->grid();
    grid->scrollTo(grid->model()->index(row - 1, 0));
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    driver::settle();
    return table->getRow() == row;
}

QString question(const QString &caption)
{
    return QStringLiteral("你是否真的要将执行") + caption + QStringLiteral("的操作？");
}

} // namespace

class HousekeepingTest : public QObject {
    Q_OBJECT

private slots:
    // The code of each kind of room, with the guest now in it or the last one who left it.
    void codesAndGuests_data()
    {
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("guest");
        QTest::addColumn<QDateTime>("checkOut");

        const QDateTime none;
        QTest::newRow("0 vacant") << "101" << "VC" << "" << none;
        QTest::newRow("1 + 否") << "102" << "OD" << "赵一" << none;
        QTest::newRow("1 + 是") << "103" << "OC" << "" << none;
        QTest::newRow("1 + NULL") << "104" << "OC" << "" << none;
        QTest::newRow("1 + empty text") << "113" << "OC" << "" << none;
        QTest::newRow("2 to clean, latest departure") << "105" << "VD" << "吴六" << kLeft;
        QTest::newRow("3 held") << "106" << "预留" << "" << none;
        QTest::newRow("4 out of order") << "107" << "OO" << "" << none;
        QTest::newRow("5 partly occupied") << "108" << "未满" << "" << none;
        QTest::newRow("7 house use") << "109" << "HU" << "" << none;
        QTest::newRow("other code") << "110" << "6" << "" << none;
    }
    void codesAndGuests()
    {
        QFETCH(QString, room);
        QFETCH(QString, code);
        QFETCH(QString, guest);
        QFETCH(QDateTime, checkOut);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        f.exec(QStringLiteral("UPDATE 客房信息表 SET 清洁 = '' WHERE 房间名称 = '113'"));
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("房务处理"));
        const dw::DataStore &rows = tableOf(*w)->store();
        QCOMPARE(rows.rowCount(), 13);
        QCOMPARE(shownCode(*w, room), code);
        const int row = rowOf(*w, room);
        QCOMPARE(rows.itemString(row, QStringLiteral("gg")), QStringLiteral("标准间"));
        QCOMPARE(rows.itemString(row, QStringLiteral("krxm")), guest);
        QCOMPARE(rows.itemString(row, QStringLiteral("krbh")).isEmpty(), guest.isEmpty());
        QCOMPARE(rows.itemDateTime(row, QStringLiteral("tfsj")), checkOut);
        QCOMPARE(f.messages.count(), 0);
    }

    // The header names the hotel and the time of the build on the server's clock, not the PC's.
    void headerTakesTheServerTime()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        const dw::DataStore &rows = tableOf(*w)->store();
        QCOMPARE(rows.text(QStringLiteral("t_1")), QStringLiteral("金星宾馆房态表"));
        QCOMPARE(rows.text(QStringLiteral("t_2")), QStringLiteral("报表时间:2026-05-10 14:30"));
        // Rebuilt after a change, with the server's time of the change.
        f.serverClock.set(kNow.addSecs(3600));
        QVERIFY(clickRoom(*w, QStringLiteral("102")));
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(rows.text(QStringLiteral("t_2")), QStringLiteral("报表时间:2026-05-10 15:30"));
    }

    // One room: the button acts only on a row showing its source code, asks first, writes the
    // room alone and shows the rebuilt table.
    void oneRoom_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("answer");  // 0: no question expected
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");

        QTest::newRow("OD->OC") << "cb_7" << "OD->OC房" << "102" << 1 << "OC" << "1/是";
        QTest::newRow("VD->VC") << "cb_6" << "VD->VC房" << "105" << 1 << "VC" << "0/null";
        QTest::newRow("OD->OC answered No") << "cb_7" << "OD->OC房" << "102" << 2 << "OD" << "1/否";
        QTest::newRow("VD->VC answered No") << "cb_6" << "VD->VC房" << "105" << 2 << "VD" << "2/null";
        QTest::newRow("OD->OC on a VD row") << "cb_7" << "OD->OC房" << "105" << 0 << "VD" << "2/null";
        QTest::newRow("VD->VC on an OC row") << "cb_6" << "VD->VC房" << "103" << 0 << "OC" << "1/是";
    }
    void oneRoom()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, room);
        QFETCH(int, answer);
        QFETCH(QString, code);
        QFETCH(QString, stored);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QMap<QString, QString> expected = f.stored();
        expected[room] = stored;
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QVERIFY(clickRoom(*w, room));
        if (answer)
            f.messages.answer(answer);
        driver::click(*w, button);

        QCOMPARE(f.messages.texts(), answer ? QStringList{question(caption)} : QStringList{});
        QCOMPARE(f.stored(), expected);
        QCOMPARE(shownCode(*w, room), code);
        QCOMPARE(tableOf(*w)->rowCount(), 13);
    }

    // All rooms: every OD room cleaned, or every VD room released, the others untouched. A room
    // to clean whose bed is still let becomes partly occupied, never vacant.
    void allRooms_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("changed");  // "room=stored" after the change
        QTest::addColumn<QStringList>("codes");    // "room=code" shown after it

        QTest::newRow("所有（OD->OC）") << "cb_1" << "所有（OD->OC）" << QStringList{"102=1/是", "112=1/是"}
                                       << QStringList{"102=OC", "112=OC", "105=VD", "111=VD"};
        QTest::newRow("所有（VD->VC）") << "cb_5" << "所有（VD->VC）" << QStringList{"105=0/null", "111=5/null"}
                                       << QStringList{"105=VC", "111=未满", "102=OD", "112=OD"};
    }
    void allRooms()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QStringList, changed);
        QFETCH(QStringList, codes);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QMap<QString, QString> expected = f.stored();
        for (const QString &entry : changed)
            expected[entry.section(QLatin1Char('='), 0, 0)] = entry.section(QLatin1Char('='), 1);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        f.messages.answer(1);
        driver::click(*w, button);

        QCOMPARE(f.messages.texts(), QStringList{question(caption)});
        QCOMPARE(f.stored(), expected);
        for (const QString &entry : codes)
            QCOMPARE(shownCode(*w, entry.section(QLatin1Char('='), 0, 0)), entry.section(QLatin1Char('='), 1));
    }

    // The single VD->VC keeps a room whose bed is still let partly occupied, as the all-room one does.
    void aRoomStillLetIsNotFreed()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QVERIFY(clickRoom(*w, QStringLiteral("111")));
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_6"));
        QCOMPARE(f.stored().value(QStringLiteral("111")), QStringLiteral("5/null"));
        QCOMPARE(shownCode(*w, QStringLiteral("111")), QStringLiteral("未满"));
    }

    // With no room in the source state the all-room buttons succeed and say there was nothing
    // to change; an empty room table too.
    void allButtonsWithNothingToDo_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("withRooms");
        QTest::newRow("所有（OD->OC）, no OD room") << "cb_1" << "所有（OD->OC）" << true;
        QTest::newRow("所有（VD->VC）, no VD room") << "cb_5" << "所有（VD->VC）" << true;
        QTest::newRow("所有（OD->OC）, no rooms") << "cb_1" << "所有（OD->OC）" << false;
        QTest::newRow("所有（VD->VC）, no rooms") << "cb_5" << "所有（VD->VC）" << false;
    }
    void allButtonsWithNothingToDo()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(bool, withRooms);
        Fixture f(withRooms);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        if (withRooms)
            f.exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 3 WHERE 当前状态 = 2 OR (当前状态 = 1 AND 清洁 = '否')"));
        const QMap<QString, QString> before = f.stored();
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        f.messages.answer(1);
        driver::click(*w, button);

        QCOMPARE(f.messages.texts(), (QStringList{question(caption), kNothingToChange}));
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.stored(), before);
    }

    // Another PC changed the room after the table was read: it is left as the other PC set it,
    // the operator is told, and the table shows the room as it is now.
    void aRoomChangedElsewhereIsLeftAlone_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("elsewhere");  // the other PC's statement
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        QTest::newRow("OD->OC, the guest left") << "cb_7" << "102" << "UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = '102'"
                                               << "2/否" << "VD";
        QTest::newRow("VD->VC, a guest came") << "cb_6" << "105" << "UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '105'"
                                             << "1/null" << "OC";
    }
    void aRoomChangedElsewhereIsLeftAlone()
    {
        QFETCH(QString, button);
        QFETCH(QString, room);
        QFETCH(QString, elsewhere);
        QFETCH(QString, stored);
        QFETCH(QString, code);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QVERIFY(clickRoom(*w, room));
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(f.database.connectionSpec()));
        QVERIFY(other.execute(elsewhere) && other.commit());
        other.disconnect();
        f.messages.answer(1);
        driver::click(*w, button);

        QCOMPARE(f.stored().value(room), stored);
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(f.messages.last().text.contains(QStringLiteral("房态已在别处改变")), qPrintable(f.messages.last().text));
        QCOMPARE(shownCode(*w, room), code);
    }

    // The other PC's change is still open when this PC writes: the write waits for it and then
    // leaves the room as the other PC set it.
    void aChangeWaitsForTheOtherPc()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QVERIFY(clickRoom(*w, QStringLiteral("105")));
        OtherPc other(f.database.connectionSpec(), [](Operation &op) {
            return op.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '105'"), {}, QStringLiteral("入住出错"));
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_6"));
        QVERIFY2(other.finish(), "the change did not wait for the other PC's open change of the room");

        QCOMPARE(f.stored().value(QStringLiteral("105")), QStringLiteral("1/null"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("房态已在别处改变")));
        QCOMPARE(shownCode(*w, QStringLiteral("105")), QStringLiteral("OC"));
    }

    // A fault at the change's statement or at its commit: "错误" with the button's text, nothing
    // written and the table as it was; without a fault the change commits once.
    void aFailedChangeWritesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("room");  // the current row; empty for the all-room buttons
        QTest::addColumn<QString>("code");  // the room's code after the change
        QTest::newRow("OD->OC房") << "cb_7" << "OD->OC房" << "102" << "OC";
        QTest::newRow("VD->VC房") << "cb_6" << "VD->VC房" << "105" << "VC";
        QTest::newRow("所有（OD->OC）") << "cb_1" << "所有（OD->OC）" << "" << "";
        QTest::newRow("所有（VD->VC）") << "cb_5" << "所有（VD->VC）" << "" << "";
    }
    void aFailedChangeWritesNothing()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, room);
        QFETCH(QString, code);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        QStringList shownBefore;
        for (const QString &r : f.stored().keys())
            shownBefore << shownCode(*w, r);
        if (!room.isEmpty())
            QVERIFY(clickRoom(*w, room));
        const auto action = [&] {
            f.messages.clear();
            f.messages.answer(1);
            driver::click(*w, button);
        };
        const faults::Result swept = faults::sweep(f.t(), action, [&](const QString &where) {
            QStringList shown;
            for (const QString &r : f.stored().keys())
                shown << shownCode(*w, r);
            const bool told = f.messages.count() == 2 && f.messages.last().title == QStringLiteral("错误")
                              && f.messages.last().text.startsWith(QStringLiteral("修改") + caption + QStringLiteral("操作出现错误\n"));
            if (!told || shown != shownBefore)
                qWarning("%s: %s", qPrintable(where), qPrintable(f.messages.texts().join(QLatin1String(" / "))));
            return told && shown == shownBefore;
        });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        if (!room.isEmpty())
            QCOMPARE(shownCode(*w, room), code);
    }

    // Without the housekeeping right (the operator logged out, the window still open) every
    // change says so, asks nothing and writes nothing.
    void noRightWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QMap<QString, QString> before = f.stored();
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        session::logOut();
        const QList<std::pair<QString, QString>> clicks{
            {"cb_7", "102"}, {"cb_6", "105"}, {"cb_1", QString()}, {"cb_5", QString()}};
        for (const auto &[button, room] : clicks) {
            f.messages.clear();
            if (!room.isEmpty())
                QVERIFY(clickRoom(*w, room));
            f.messages.answer(1);
            driver::click(*w, button);
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("你没有房务处理的权限！")});
        }
        QCOMPARE(f.stored(), before);
    }

    // The window at the design's size, its controls at their numbers; the legend ends with the
    // table and, where its text needs more on this machine's fonts, grows by that, the window
    // widening with it.
    void laidOutAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        const QLabel *legend = child<QLabel>(*w, QStringLiteral("st_1"));
        const QString text = QStringLiteral("VC：清洁空房VD：不洁空房OC：清洁住房OD：不洁住房HU：自用房OO：维修房");
        QCOMPARE(legend->text(), text);
        const int grows =
            std::max(0, legend->fontMetrics().boundingRect(QRect(), Qt::TextSingleLine, text).width() - units::toPixelsX(1901));
        QCOMPARE(w->size(), QSize(units::toPixelsX(3022) + grows, units::toPixelsY(2204)));
        const QStringList off = misplacedOf(*w, {{"uo_4", units::rect(27, 20, 320, 100)},
                                                 {"cb_2", units::rect(27, 20, 320, 100)},
                                                 {"uo_6", units::rect(370, 20, 320, 100)},
                                                 {"cb_4", units::rect(370, 20, 320, 100)},
                                                 {"uo_5", units::rect(713, 20, 320, 100)},
                                                 {"cb_3", units::rect(713, 20, 320, 100)},
                                                 {"st_1", units::rect(1080, 44, 1901, 64), 0, grows},
                                                 {"dw_1", units::rect(14, 136, 2967, 1848)},
                                                 {"cb_1", units::rect(27, 2000, 457, 100)},
                                                 {"cb_5", units::rect(503, 2000, 457, 100)},
                                                 {"cb_7", units::rect(978, 2000, 457, 100)},
                                                 {"cb_6", units::rect(1454, 2000, 457, 100)}});
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));
    }

    // The skin switch picks the print, save and exit buttons: plain ones with skins on,
    // picture buttons otherwise.
    void skinsPickTheButtons_data()
    {
        QTest::addColumn<QByteArray>("logIni");
        QTest::addColumn<bool>("plain");
        QTest::newRow("skins on") << QByteArray("[skin]\nenable=1\n") << true;
        QTest::newRow("skins off") << QByteArray("[skin]\nenable=0\n") << false;
        QTest::newRow("no key") << QByteArray("[skin]\n") << false;
    }
    void skinsPickTheButtons()
    {
        QFETCH(QByteArray, logIni);
        QFETCH(bool, plain);
        Fixture f(true, logIni);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        for (const char *name : {"cb_2", "cb_3", "cb_4"})
            QCOMPARE(child<QWidget>(*w, QString::fromLatin1(name))->isVisibleTo(w), plain);
        for (const char *name : {"uo_4", "uo_5", "uo_6"})
            QCOMPARE(child<QWidget>(*w, QString::fromLatin1(name))->isVisibleTo(w), !plain);
        // Exit closes the window.
        driver::click(*w, QString::fromLatin1(plain ? "cb_3" : "uo_5"));
        driver::settle();
        QVERIFY(!w);
    }

    // Print previews every room; save writes them as tab-separated text, one line a room, and
    // a cancelled dialog writes nothing.
    void printAndSave()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        const QPointer<SheetWindow> w = f.open();
        QVERIFY(w);

        driver::click(*w, QStringLiteral("uo_4"));
        QPointer<QWidget> preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        QCOMPARE(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store().rowCount(), 13);
        preview->close();
        driver::settle();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rooms.xls"));
        ScriptedFiles files;
        files.answer(QString()).answer(path);
        driver::click(*w, QStringLiteral("uo_6"));
        QVERIFY(!QFile::exists(path));
        driver::click(*w, QStringLiteral("uo_6"));
        QCOMPARE(files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = saved.readAll().split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), 13);
        bool odLine = false;
        for (const QByteArray &line : lines)
            odLine = odLine || (line.startsWith("\"102\"\t") && line.contains("\"OD\""));
        QVERIFY(odLine);
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(HousekeepingTest)
#include "tst_w_search_fwcl.moc"
