#include "frame_drive.h"
#include "app/all_windows.h"
#include "frontdesk/boards/boards.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/boards/room_board_data.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include "frame_fixture.h"
#include "hotel/pending_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

using fixtures::PastStayFacts;
using fixtures::RoomFacts;
using fixtures::StayFacts;

const QDateTime kNow = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));

// The windows the pop-up menu opens, standing in for the front-desk windows. A window nobody
// builds yet (kUnregistered) stands in a menu of the test's own: its entry must stay disabled.
const QStringList kMenuWindows{
    QString::fromLatin1(names::w_trans_register),  QString::fromLatin1(names::w_trans_registerhy), QString::fromLatin1(names::w_trans_jnyj),
    QString::fromLatin1(names::w_trans_leave),     QString::fromLatin1(names::w_trans_pay),        QString::fromLatin1(names::w_trans_continue_yjf),
    QString::fromLatin1(names::w_trans_continue),  QString::fromLatin1(names::w_trans_restaurant), QString::fromLatin1(names::w_trans_telephone),
    QString::fromLatin1(names::w_trans_cf),        QString::fromLatin1(names::w_trans_replace)};
const QString kUnregistered = QStringLiteral("w_not_registered");

// The room pop-up with its room-change entry pointing at a window nobody registered.
class PendingEntryMenu : public m_popupmain {
public:
    PendingEntryMenu() : m_popupmain(QStringLiteral("m_popupmain"), entries(), nullptr) {}

private:
    static Entries entries()
    {
        Entries all = chineseEntries();
        all[6].window = kUnregistered;
        return all;
    }
};
const QString kBoard = QString::fromLatin1(names::w_search_room_info);

QHash<QString, int> &openings()
{
    static QHash<QString, int> counts;
    return counts;
}
QString &lastParameter()
{
    static QString parameter;
    return parameter;
}
int totalOpenings()
{
    int total = 0;
    for (int count : std::as_const(openings()))
        total += count;
    return total;
}

class CountedWindow : public SheetWindow {
public:
    explicit CountedWindow(const QString &name) : SheetWindow(name) {}
    void onOpen() override { ++openings()[windowName()]; }
};

// The cash-point chooser is modal; it records the room it was given.
class CountedResponse : public ResponseWindow {
public:
    explicit CountedResponse(const QString &name) : ResponseWindow(name) {}
    void onOpen() override
    {
        ++openings()[windowName()];
        lastParameter() = message().stringParm;
        closeLater();
    }
};

qint64 power(std::initializer_list<int> flags)
{
    qint64 value = 0;
    for (int flag : flags)
        value |= qint64(1) << flag;
    return value;
}

// The session's rights: flag k granted when bit k of `packed` is set.
void grant(qint64 packed)
{
    session::Rights rights;
    for (int k = 1; k <= session::kRightFlags; ++k)
        rights.flags[std::size_t(k - 1)] = int((packed >> k) & 1);
    session::setRights(rights);
}

struct Board {
    Board()
    {
        resetGlobals();
        ApplicationState &g = tavrinel();
        g.dirt = kSettingsSection;
        session::logIn(QStringLiteral("张三"), QString(), QString(), QDateTime());
        session::setFrontDesk(QStringLiteral("张三"), QDateTime());
        grant(power({1, 17}));
        setSetting(QStringLiteral("ifzkf"), QStringLiteral("0"));
        setSetting(QStringLiteral("zkftime"), QStringLiteral("30"));
        openings().clear();
        lastParameter().clear();
        m_popupmain::setPopHandler(nullptr);
        // A window the pop-up opened in an earlier case would be brought forward, not opened.
        driver::closeWorkWindows();
    }
    ~Board()
    {
        m_popupmain::setPopHandler(nullptr);
        if (window)
            delete window.data();
        driver::settle();
    }

    static void setSetting(const QString &name, const QString &value) { f_set_file(kSettingsSection, name, value); }
    static void removeSetting(const QString &name) { registry::remove(kSettingsRoot + kSettingsSection, name); }

    // A change made outside the fixtures (as another window or PC would), committed.
    bool exec(const QString &sql, const QVariantList &binds = {})
    {
        Transaction &t = database.sqlca();
        const bool ok = t.execute(sql, binds) && t.commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t.sqlerrtext));
        return ok;
    }
    bool reserve(const QString &roomName)
    {
        return exec(QStringLiteral("INSERT INTO u_kfydb (fjh, ksrq, jcrq) VALUES (?, ?, ?)"),
                    {roomName, kNow.addDays(-30), kNow.addDays(-29)});
    }
    // From now on the database refuses every update of `table` (of the room `roomName` only,
    // when given) with the text "refused".
    bool refuseUpdates(const QString &table, const QString &roomName = {})
    {
        const QString when = roomName.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("NEW.房间名称 = '%1'").arg(roomName);
        if (TestDatabase::backend() == QLatin1String("postgres"))
            return exec(QStringLiteral("CREATE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN IF %1 THEN"
                                       " RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                            .arg(when))
                && exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 FOR EACH ROW"
                                       " EXECUTE FUNCTION refuse_update()")
                            .arg(table));
        return exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 WHEN %2"
                                   " BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(table, when));
    }
    int stateOf(const QString &roomName) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {roomName}).toInt();
    }

    // A small hotel: three types (one with a quote in its name), three floors (one stored with
    // spaces), rooms of every state and two of states no board knows.
    bool build()
    {
        using namespace room_state;
        const QString standard = QStringLiteral("标准间");
        const QString single = QStringLiteral("单人间");
        const QString suite = QStringLiteral("King's 套房");
        const QString first = QStringLiteral("一楼");
        const QString second = QStringLiteral("二楼");
        const QString hare = QStringLiteral("O'Hare");
        hotel.type(standard, {Money::fromCents(18056)})
            .type(single, {Money::fromYuan(120)})
            .type(suite, {Money::fromYuan(880)})
            .floor(first)
            .floor(QStringLiteral(" 二楼 "))
            .floor(hare)
            .room(QStringLiteral("101"), {.type = standard, .floor = first, .state = Vacant})
            .room(QStringLiteral("102"), {.type = standard, .floor = first, .state = Occupied})
            .room(QStringLiteral("103"), {.type = single, .floor = first, .state = ToClean, .beds = 1})
            .room(QStringLiteral("104"), {.type = single, .floor = first, .state = Held, .beds = 1})
            .room(QStringLiteral("201"), {.type = standard, .floor = second, .state = OutOfOrder})
            .room(QStringLiteral("202"), {.type = standard, .floor = second, .state = PartlyOccupied})
            .room(QStringLiteral("203"), {.type = suite, .floor = second, .state = HouseUse})
            .room(QStringLiteral("301"), {.type = suite, .floor = hare, .state = Vacant})
            .room(QStringLiteral("302"), {.type = standard, .floor = hare, .state = 6})
            .room(QStringLiteral("303"), {.type = standard, .floor = hare, .state = 8});
        // A list price finer than cents, as the type table may hold it: the list shows it to the cent.
        return hotel.ok() && exec(QStringLiteral("UPDATE 客房规格表 SET 价格一 = 180.555 WHERE 规格名称 = ?"), {standard});
    }
    // A guest staying in a room, checked in at `checkIn`.
    void stay(const QString &roomName, const QString &guest, const QDateTime &checkIn, StayFacts facts = {},
              fixtures::Hotel::Where where = fixtures::Hotel::Where::current())
    {
        facts.checkIn = checkIn;
        hotel.guest(guest, {}, where).stay(guest, roomName, facts, where);
    }
    // A check-out from the room at `when`.
    void checkOut(const QString &roomName, const QDateTime &when,
                  fixtures::Hotel::Where where = fixtures::Hotel::Where::current())
    {
        const QString guest = QStringLiteral("离店客") + QString::number(++m_departures);
        hotel.guest(guest, {}, where).pastStay(guest, roomName, {.checkOut = when}, where);
    }

    w_search_room_info *open()
    {
        window = static_cast<w_search_room_info *>(windows::open(new w_search_room_info));
        driver::settle();
        return window.data();
    }

    QStringList labels() const
    {
        QStringList names;
        for (int i = 0; i < window->lv_1->itemCount(); ++i)
            names << window->lv_1->label(i);
        return names;
    }
    int indexOf(const QString &roomName) const { return labels().indexOf(roomName); }

    // Another PC (`other`) changes room 101's state, then holds the rooms: locked on the server,
    // an open write on the embedded database.
    bool changeRoomAndHoldTheRooms(Transaction &other) const
    {
        return other.connect(database.connectionSpec())
               && other.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 4 WHERE 房间名称 = '101'")) && other.commit()
               && other.execute(TestDatabase::backend() == QLatin1String("postgres")
                                    ? QStringLiteral("LOCK TABLE 客房信息表 IN ACCESS EXCLUSIVE MODE")
                                    : QStringLiteral("UPDATE 客房信息表 SET 说明 = 说明"));
    }

    // Picks an entry of a filter list by its text, as a click does (the driver knows drop-down
    // lists only).
    static void choose(QListWidget *list, const QString &text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        list->setCurrentItem(items.first());
        driver::settle();
    }

    // What a right click on a room popped up: the enabled and visible flags of the twelve
    // entries, or nothing when no menu came up.
    struct Popped {
        bool shown = false;
        QList<bool> enabled;
        QList<bool> visible;
        QStringList names;
        QStringList captions;
    };
    Popped rightClick(const QString &roomName, int clickPosition = 0)
    {
        Popped popped;
        m_popupmain::setPopHandler([&](m_popupmain &menu) {
            popped.shown = true;
            for (int position = 1; position <= m_popupmain::kItems; ++position) {
                popped.enabled << menu.isItemEnabled(position);
                popped.visible << menu.item(position)->isVisible();
                popped.names << menu.item(position)->objectName();
                popped.captions << menu.item(position)->text();
            }
            if (clickPosition > 0)
                menu.clickItem(clickPosition);
        });
        window->lv_1_rightclicked(roomName.isEmpty() ? -1 : indexOf(roomName), QPoint(100, 100));
        driver::settle();
        return popped;
    }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    FakeServerClock clock{kNow};
    fixtures::Hotel hotel{database.sqlca()};
    QPointer<w_search_room_info> window;

private:
    int m_departures = 0;
};

#define REQUIRE_BOARD(b)         \
    REQUIRE_DATABASE((b).database); \
    QVERIFY((b).build())

QList<bool> flags(const char *pattern)
{
    QList<bool> result;
    for (const char *c = pattern; *c; ++c)
        result << (*c == '1');
    return result;
}

} // namespace

class RoomBoardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const QString &name : kMenuWindows)
            windows::registerWindow(name, [name] { return new CountedWindow(name); });
        windows::registerResponseWindow(QString::fromLatin1(names::w_xzsyd), [] { return new CountedResponse(QString::fromLatin1(names::w_xzsyd)); });
    }

    // The list under each filter: conditions by state, type and floor, alone and together;
    // "all" and the empty state entry lift their condition; names with quotes match literally;
    // states the board does not know are never listed.
    void roomList_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("roomType");
        QTest::addColumn<QString>("roomFloor");
        QTest::addColumn<QStringList>("rooms");
        const QString all = QStringLiteral("所有状态");
        const QString types = QStringLiteral("所有规格");
        const QString floors = QStringLiteral("所有楼层");
        QTest::newRow("nothing chosen") << all << types << floors
                                        << QStringList{"101", "102", "103", "104", "201", "202", "203", "301"};
        QTest::newRow("empty state entry") << QString() << types << floors
                                           << QStringList{"101", "102", "103", "104", "201", "202", "203", "301"};
        QTest::newRow("vacant") << QStringLiteral("空闲房间") << types << floors << QStringList{"101", "301"};
        QTest::newRow("partly occupied") << QStringLiteral("未满房间") << types << floors << QStringList{"202"};
        QTest::newRow("house use") << QStringLiteral("自用房间") << types << floors << QStringList{"203"};
        QTest::newRow("type") << all << QStringLiteral("单人间") << floors << QStringList{"103", "104"};
        QTest::newRow("type with a quote") << all << QStringLiteral("King's 套房") << floors << QStringList{"203", "301"};
        QTest::newRow("floor trimmed in its list") << all << types << QStringLiteral("二楼") << QStringList{"201", "202", "203"};
        QTest::newRow("floor with a quote") << all << types << QStringLiteral("O'Hare") << QStringList{"301"};
        QTest::newRow("all three") << QStringLiteral("空闲房间") << QStringLiteral("标准间") << QStringLiteral("一楼")
                                   << QStringList{"101"};
        QTest::newRow("matches nothing") << QStringLiteral("维修房间") << QStringLiteral("单人间") << floors << QStringList{};
    }
    void roomList()
    {
        QFETCH(QString, state);
        QFETCH(QString, roomType);
        QFETCH(QString, roomFloor);
        QFETCH(QStringList, rooms);
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        QVERIFY(w);
        QCOMPARE(w->lb_1->count(), 8);
        QCOMPARE(w->lb_2->item(0)->text(), QStringLiteral("所有规格"));
        QCOMPARE(w->lb_3->item(0)->text(), QStringLiteral("所有楼层"));
        // Choose a floor first, then lift it again: the other conditions stay.
        Board::choose(w->lb_3, QStringLiteral("一楼"));
        Board::choose(w->lb_1, state);
        Board::choose(w->lb_2, roomType);
        Board::choose(w->lb_3, roomFloor);
        QCOMPARE(b.labels(), rooms);
        QCOMPARE(w->lv_1->headings(),
                 (QStringList{"房号", "类型", "楼层", "状态", "标准价", "床位"}));
        QCOMPARE(b.recorder.count(), 0);
        // The counts cover every room whatever the filters.
        QCOMPARE(w->st_13->text(), QStringLiteral("空闲房:2"));
        QCOMPARE(w->st_19->text(), QStringLiteral("入住率:25%"));
    }

    // What an item shows, and its picture by state, reservation and hourly stay.
    void itemTextsAndPictures_data()
    {
        QTest::addColumn<QString>("roomName");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("picture");
        QTest::newRow("vacant") << "101" << QStringList{"101", "标准间", "一楼", "空闲", "￥180.56", "2张"} << 1;
        QTest::newRow("vacant reserved") << "301" << QStringList{"301", "King's 套房", "O'Hare", "空闲", "￥880.00", "2张"} << 8;
        QTest::newRow("occupied reserved") << "102" << QStringList{"102", "标准间", "一楼", "入住", "￥180.56", "2张"} << 9;
        QTest::newRow("occupied hourly") << "105" << QStringList{"105", "单人间", "一楼", "入住", "￥120.00", "1张"} << 11;
        QTest::newRow("dirty reserved") << "103" << QStringList{"103", "单人间", "一楼", "打扫", "￥120.00", "1张"} << 12;
        QTest::newRow("held, reservation ignored") << "104" << QStringList{"104", "单人间", "一楼", "预留", "￥120.00", "1张"} << 4;
        QTest::newRow("out of order") << "201" << QStringList{"201", "标准间", "二楼", "维修", "￥180.56", "2张"} << 5;
        QTest::newRow("partly occupied") << "202" << QStringList{"202", "标准间", "二楼", "未满", "￥180.56", "2张"} << 6;
        QTest::newRow("house use") << "203" << QStringList{"203", "King's 套房", "二楼", "自用", "￥880.00", "2张"} << 7;
        QTest::newRow("type without a row") << "106" << QStringList{"106", "消失的规格", "一楼", "空闲", "￥", "1张"} << 1;
        // Rooms without beds and without a bed count read in the same list as the others.
        QTest::newRow("no beds") << "107" << QStringList{"107", "单人间", "一楼", "空闲", "￥120.00", "0张"} << 1;
        QTest::newRow("no bed count") << "108" << QStringList{"108", "单人间", "一楼", "空闲", "￥120.00", "张"} << 1;
    }
    void itemTextsAndPictures()
    {
        QFETCH(QString, roomName);
        QFETCH(QStringList, texts);
        QFETCH(int, picture);
        Board b;
        REQUIRE_BOARD(b);
        b.hotel.room(QStringLiteral("105"), {.type = QStringLiteral("单人间"), .floor = QStringLiteral("一楼"),
                                             .state = room_state::Occupied, .beds = 1})
            .room(QStringLiteral("106"), {.type = QStringLiteral("消失的规格"), .floor = QStringLiteral("一楼"), .beds = 1})
            .room(QStringLiteral("107"), {.type = QStringLiteral("单人间"), .floor = QStringLiteral("一楼"), .beds = 0})
            .room(QStringLiteral("108"), {.type = QStringLiteral("单人间"), .floor = QStringLiteral("一楼"), .beds = 0});
        QVERIFY(b.exec(QStringLiteral("UPDATE 客房信息表 SET 床位数 = NULL WHERE 房间名称 = '108'")));
        b.stay(QStringLiteral("102"), QStringLiteral("王五"), kNow.addSecs(-600));
        b.stay(QStringLiteral("105"), QStringLiteral("赵六"), kNow.addSecs(-300), {.pricing = QStringLiteral("0")});
        QVERIFY(b.hotel.ok());
        for (const char *reserved : {"301", "102", "103", "104", "105"})
            QVERIFY(b.reserve(QString::fromUtf8(reserved)));
        w_search_room_info *w = b.open();
        const int index = b.indexOf(roomName);
        QVERIFY(index >= 0);
        QStringList shown;
        for (int column = 1; column <= 6; ++column)
            shown << w->lv_1->text(index, column);
        QCOMPARE(shown, texts);
        QCOMPARE(w->lv_1->picture(index), picture);
        QCOMPARE(w->lv_1->pictureCount(), 12);
    }

    void picturesComeFromResources()
    {
        for (int position = 1; position <= room_board::kPictureCount; ++position) {
            const QPixmap pixmap = w_search_room_info::picture(room_board::pictureKey(position));
            QVERIFY2(!pixmap.isNull(), qPrintable(room_board::pictureKey(position)));
            QCOMPARE(pixmap.size(), position == room_board::PictureHeld ? QSize(32, 32) : QSize(68, 68));
        }
        QCOMPARE(room_board::pictureKey(1), QStringLiteral("e:\\tavrinel\\images\\room_null.jpg"));
        QCOMPARE(w_search_room_info::picture(room_board::hourlyMarkKey()).size(), QSize(20, 20));
        QCOMPARE(w_search_room_info::picture(room_board::reservedMarkKey()).size(), QSize(20, 20));
        QVERIFY(room_board::pictureResource(QStringLiteral("e:\\tavrinel\\images\\..\\x.jpg")).isEmpty());
        QVERIFY(room_board::pictureResource(QStringLiteral("c:\\room.jpg")).isEmpty());
    }

    // The count labels over a hotel: held rooms and unknown states are counted nowhere; partly
    // occupied, out-of-order and house-use rooms are counted but stay out of the rate.
    void countLabels()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        QCOMPARE(w->st_13->text(), QStringLiteral("空闲房:2"));
        QCOMPARE(w->st_14->text(), QStringLiteral("入住房:1"));
        QCOMPARE(w->st_15->text(), QStringLiteral("打扫房:1"));
        QCOMPARE(w->st_16->text(), QStringLiteral("维修房:1"));
        QCOMPARE(w->st_17->text(), QStringLiteral("自用房:1"));
        QCOMPARE(w->st_18->text(), QStringLiteral("未满房:1"));
        QCOMPARE(w->st_19->text(), QStringLiteral("入住率:25%"));
        QVERIFY(!w->st_18->isHidden());
        // A filter that lists nothing leaves the counts as they stood; one that lists rooms
        // brings them up to date.
        Board::choose(w->lb_2, QStringLiteral("单人间"));
        QVERIFY(b.exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '101'")));
        Board::choose(w->lb_1, QStringLiteral("维修房间"));
        QCOMPARE(w->lv_1->itemCount(), 0);
        QCOMPARE(w->st_14->text(), QStringLiteral("入住房:1"));
        QCOMPARE(w->st_19->text(), QStringLiteral("入住率:25%"));
        Board::choose(w->lb_1, QStringLiteral("所有状态"));
        QVERIFY(w->lv_1->itemCount() > 0);
        QCOMPARE(w->st_14->text(), QStringLiteral("入住房:2"));
        QCOMPARE(w->st_19->text(), QStringLiteral("入住率:50%"));
    }

    // Views, sorting by a heading (detailed view only, one direction flag for all columns) and
    // the refresh keeping the view.
    // Rooms the database gives out of label order are listed in label order on every refresh,
    // also after another PC has added and removed rooms.
    void refreshesListInLabelOrder()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.hotel.room(QStringLiteral("100"), {.type = QStringLiteral("单人间"), .floor = QStringLiteral("一楼")})
            .room(QStringLiteral("250"), {.type = QStringLiteral("单人间"), .floor = QStringLiteral("二楼")});
        QVERIFY(b.hotel.ok());
        w_search_room_info *w = b.open();
        const QStringList before{"100", "101", "102", "103", "104", "201", "202", "203", "250", "301"};
        QCOMPARE(b.labels(), before);
        driver::click(w->cb_3);
        QCOMPARE(b.labels(), before);
        QVERIFY(b.exec(QStringLiteral("INSERT INTO 客房信息表 (房间名称, 楼层名称, 当前状态, 床位数, 规格名称)"
                                      " VALUES ('150', '一楼', 0, 2, '标准间')")));
        QVERIFY(b.exec(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '104'")));
        const QStringList after{"100", "101", "102", "103", "150", "201", "202", "203", "250", "301"};
        for (int refresh = 0; refresh < 2; ++refresh) {
            driver::click(w->cb_3);
            QCOMPARE(b.labels(), after);
            QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("150")), 2), QStringLiteral("标准间"));
            QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("250")), 3), QStringLiteral("二楼"));
        }
    }

    // A refresh that finds every room as it stood leaves no room selected, as one that finds a
    // room changed does; the changed room shows its texts as they are now.
    void refreshClearsTheSelection()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        for (const bool changeARoom : {false, true}) {
            w->lv_1->selectItem(b.indexOf(QStringLiteral("102")));
            QCOMPARE(w->lv_1->selectedIndex(), b.indexOf(QStringLiteral("102")));
            if (changeARoom)
                QVERIFY(b.exec(QStringLiteral("UPDATE 客房信息表 SET 床位数 = 3 WHERE 房间名称 = '103'")));
            driver::click(w->cb_3);
            QCOMPARE(w->lv_1->selectedIndex(), -1);
        }
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("103")), 6), QStringLiteral("3张"));
    }
    void viewsAndSorting()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        const QStringList ascending{"101", "102", "103", "104", "201", "202", "203", "301"};
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(w->lv_1->view(), 0);
        w->lv_1_columnclick(1);
        QCOMPARE(b.labels(), ascending);
        QVERIFY(!w->lvsort());

        driver::click(w->cb_7);
        QCOMPARE(w->lv_1->view(), 1);
        w->lv_1_columnclick(1);
        QCOMPARE(b.labels(), descending);
        w->lv_1_columnclick(4);  // by state word, ascending now
        QCOMPARE(w->lv_1->text(0, 4), QStringLiteral("入住"));
        w->lv_1_columnclick(1);
        QCOMPARE(b.labels(), descending);
        // A refresh rebuilds the items in label order and keeps the view and the flag.
        driver::click(w->cb_3);
        QCOMPARE(b.labels(), ascending);
        QCOMPARE(w->lv_1->view(), 1);
        QVERIFY(w->lvsort());
        driver::click(w->cb_4);
        QCOMPARE(w->lv_1->view(), 0);
        QVERIFY(w->cb_5->isHidden() && w->cb_6->isHidden());
    }

    // The poll: nothing is read again while nothing changed; a check-in or check-out made on
    // another PC shows at the next tick, however old its time, within the same second as the
    // last one, and across midnight.
    void poll()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.stay(QStringLiteral("102"), QStringLiteral("王五"), kNow.addSecs(-3600));
        b.checkOut(QStringLiteral("103"), kNow.addSecs(-7200));
        QVERIFY(b.hotel.ok());
        w_search_room_info *w = b.open();
        QCOMPARE(w->timer().interval(), 3000);
        QVERIFY(w->timer().isActive());
        const int opened = w->refreshCount();
        QCOMPARE(opened, 1);

        for (int tick = 0; tick < 3; ++tick)
            w->onTimer();
        QCOMPARE(w->refreshCount(), opened);

        // Another PC checks guests in and out.
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(b.database.connectionSpec()));
        fixtures::Hotel elsewhere(other);
        // A check-in stamped a minute ago (the old 3-second window would miss it).
        elsewhere.guest(QStringLiteral("赵六"))
            .stay(QStringLiteral("赵六"), QStringLiteral("101"), {.checkIn = kNow.addSecs(-60), .beds = 1, .occupy = true});
        QVERIFY(elsewhere.ok());
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 1);
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4), QStringLiteral("入住"));
        QCOMPARE(w->st_14->text(), QStringLiteral("入住房:2"));
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 1);

        // A second check-in in the very same second as the newest one.
        elsewhere.guest(QStringLiteral("钱七"))
            .stay(QStringLiteral("钱七"), QStringLiteral("301"), {.checkIn = kNow.addSecs(-60), .beds = 1});
        QVERIFY(elsewhere.ok());
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 2);

        // Check-outs at 23:59:59 and, in the same second, another one.
        const QDateTime lastSecond(QDate(2026, 5, 10), QTime(23, 59, 59));
        b.clock.set(QDateTime(QDate(2026, 5, 11), QTime(0, 0, 1)));
        elsewhere.pastStay(QStringLiteral("赵六"), QStringLiteral("201"), {.checkOut = lastSecond});
        QVERIFY(elsewhere.ok());
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 3);
        elsewhere.pastStay(QStringLiteral("钱七"), QStringLiteral("202"), {.checkOut = lastSecond});
        QVERIFY(elsewhere.ok());
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 4);

        // A refresh of the operator's own takes the changes in: the next tick finds nothing new.
        QVERIFY(other.execute(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = '301'")) && other.commit());
        driver::click(w->cb_3);
        QCOMPARE(w->refreshCount(), opened + 5);
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 5);

        w->close();
        driver::settle();
        QVERIFY(b.window.isNull());
    }

    // A refresh of the poll that cannot read the rooms leaves the board open with an empty list
    // and tells it once; each later tick tries again, and the rooms come back once they can be read.
    void pollKeepsTheBoardOnAFailedRead()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        const int rooms = w->lv_1->itemCount();
        QVERIFY(rooms > 0);
        b.recorder.clear();

        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(b.database.connectionSpec()));
        fixtures::Hotel elsewhere(other);
        elsewhere.guest(QStringLiteral("赵六"))
            .stay(QStringLiteral("赵六"), QStringLiteral("101"), {.checkIn = kNow.addSecs(-60), .beds = 1, .occupy = true});
        QVERIFY(elsewhere.ok());
        QVERIFY(b.exec(QStringLiteral("ALTER TABLE 客房信息表 RENAME TO 客房信息表_moved")));
        for (int tick = 0; tick < 3; ++tick) {
            w->onTimer();
            driver::settle();
            QVERIFY2(b.window, "the board closed");
        }
        QCOMPARE(w->lv_1->itemCount(), 0);
        QCOMPARE(b.recorder.texts(), QStringList{QStringLiteral("出现读取错误！")});

        QVERIFY(b.exec(QStringLiteral("ALTER TABLE 客房信息表_moved RENAME TO 客房信息表")));
        w->onTimer();
        driver::settle();
        QVERIFY(b.window);
        QCOMPARE(w->lv_1->itemCount(), rooms);
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4), QStringLiteral("入住"));
        QCOMPARE(b.recorder.count(), 1);
    }

    void pollMarkOfAnEmptyHotel()
    {
        Board b;
        REQUIRE_DATABASE(b.database);
        room_board::BoardModel model(room_board::chineseTexts(), {});
        model.rememberMark(room_board::readPollMark(b.database.sqlca()));
        QVERIFY(model.rememberedMark().has_value());
        QCOMPARE(model.rememberedMark()->stays, 0);
        QVERIFY(!model.rememberedMark()->newestCheckIn.isValid());
        QVERIFY(!model.refreshDue(b.database.sqlca()));
    }

    // The poll sees every change of what the board shows that another PC commits, and only
    // those: a column the board does not show, a value written unchanged or a change rolled
    // back leaves the board as it is.
    void pollSeesWhatTheBoardShows_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("refreshed");
        const auto row = [](const char *name, QStringList statements, bool committed, bool refreshed) {
            QTest::newRow(name) << statements << committed << refreshed;
        };
        row("room state", {"UPDATE 客房信息表 SET 当前状态 = 4 WHERE 房间名称 = '101'"}, true, true);
        row("room's floor", {"UPDATE 客房信息表 SET 楼层名称 = '二楼' WHERE 房间名称 = '101'"}, true, true);
        row("room added", {"INSERT INTO 客房信息表 (房间名称, 楼层名称, 当前状态, 床位数, 规格名称) VALUES ('105', '一楼', 0, 2, '标准间')"}, true, true);
        row("room's remark", {"UPDATE 客房信息表 SET 说明 = '靠窗' WHERE 房间名称 = '101'"}, true, false);
        row("state written unchanged", {"UPDATE 客房信息表 SET 当前状态 = 当前状态"}, true, false);
        row("type's list price", {"UPDATE 客房规格表 SET 价格一 = 150 WHERE 规格名称 = '单人间'"}, true, true);
        row("type's other price", {"UPDATE 客房规格表 SET 价格二 = 150 WHERE 规格名称 = '单人间'"}, true, false);
        row("reservation", {"INSERT INTO u_kfydb (fjh, ksrq, jcrq) VALUES ('301', '2026-05-20 12:00:00', '2026-05-21 12:00:00')"}, true, true);
        row("reservation withdrawn", {"DELETE FROM u_kfydb WHERE fjh = '203'"}, true, true);
        row("stay by the hour", {"UPDATE 客房客人入住表 SET 记价方式 = '0' WHERE 房间名称 = '102'"}, true, true);
        row("stay's deposit", {"UPDATE 客房客人入住表 SET 预付款 = round(预付款 + 50, 2) WHERE 房间名称 = '102'"}, true, false);
        row("check-out", {"DELETE FROM 客房客人入住表 WHERE 房间名称 = '102'", "UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = '102'"}, true, true);
        row("check-out rolled back", {"DELETE FROM 客房客人入住表 WHERE 房间名称 = '102'", "UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = '102'"}, false, false);
    }
    void pollSeesWhatTheBoardShows()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, committed);
        QFETCH(bool, refreshed);
        Board b;
        REQUIRE_BOARD(b);
        b.stay(QStringLiteral("102"), QStringLiteral("王五"), kNow.addSecs(-3600));
        QVERIFY(b.hotel.ok());
        QVERIFY(b.reserve(QStringLiteral("203")));
        w_search_room_info *w = b.open();
        const int opened = w->refreshCount();

        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(b.database.connectionSpec()));
        for (const QString &sql : statements)
            QVERIFY2(other.execute(sql), qPrintable(other.sqlerrtext));
        QVERIFY(committed ? other.commit() : other.rollback());
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + (refreshed ? 1 : 0));
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + (refreshed ? 1 : 0));
    }

    // A filter that lists no room still keeps the poll's mark: idle ticks read nothing again, and
    // a room another PC brings under the filter shows at the next tick.
    void pollOfAFilterThatListsNothing()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        Board::choose(w->lb_2, QStringLiteral("单人间"));
        Board::choose(w->lb_1, QStringLiteral("维修房间"));
        QCOMPARE(w->lv_1->itemCount(), 0);
        const int filtered = w->refreshCount();
        for (int tick = 0; tick < 3; ++tick)
            w->onTimer();
        QCOMPARE(w->refreshCount(), filtered);

        // A change outside the filter: one refresh, the list stays empty and the counts keep what
        // they showed.
        const QString cleaning = w->st_15->text();
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(b.database.connectionSpec()));
        QVERIFY(other.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = '101'")) && other.commit());
        w->onTimer();
        QCOMPARE(w->refreshCount(), filtered + 1);
        QCOMPARE(w->lv_1->itemCount(), 0);
        QCOMPARE(w->st_15->text(), cleaning);
        w->onTimer();
        QCOMPARE(w->refreshCount(), filtered + 1);

        // A room brought under the filter: listed, and the counts read again.
        QVERIFY(other.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 4 WHERE 房间名称 = '103'")) && other.commit());
        w->onTimer();
        QCOMPARE(w->refreshCount(), filtered + 2);
        QCOMPARE(b.labels(), QStringList{QStringLiteral("103")});
        QCOMPARE(w->st_15->text(), QStringLiteral("打扫房:1"));
        QCOMPARE(w->st_16->text(), QStringLiteral("维修房:2"));
        w->onTimer();
        QCOMPARE(w->refreshCount(), filtered + 2);
    }

    // Two PCs on a server: a change of one PC still open holds up no commit of the other (the
    // change is counted as it commits), and the board sees both once they are committed.
    void pollCountsChangesAsTheyCommit()
    {
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        const int opened = w->refreshCount();

        Transaction first(QStringLiteral("first_pc"));
        Transaction second(QStringLiteral("second_pc"));
        QVERIFY(first.connect(b.database.connectionSpec()));
        QVERIFY(second.connect(b.database.connectionSpec()));
        // Waiting on the first PC fails the second's statement instead of holding the test.
        QVERIFY(second.execute(QStringLiteral("SET lock_timeout = 2000")) && second.commit());
        QVERIFY(first.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 4 WHERE 房间名称 = '101'")));
        QVERIFY(second.execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '103'")));
        QVERIFY2(second.commit(), qPrintable(second.sqlerrtext));
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 1);
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("103")), 4), QStringLiteral("空闲"));
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4), QStringLiteral("空闲"));

        QVERIFY2(first.commit(), qPrintable(first.sqlerrtext));
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 2);
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4), QStringLiteral("维修"));
        w->onTimer();
        QCOMPARE(w->refreshCount(), opened + 2);
    }

    // Rooms another PC holds locked (the table locked on the server, an open write on the embedded
    // database) hold up no tick: after a room's state changed, each tick returns within the period
    // with nothing said and the board as it was, and the tick after the lock is let go shows the
    // change. The information board and the English boards poll so too.
    void pollSkipsTicksWhileTheRoomsAreLocked_data()
    {
        QTest::addColumn<QString>("board");
        QTest::newRow("room status board") << kBoard;
        QTest::newRow("English room information board") << QString::fromLatin1(names::w_room_info_e);
    }
    void pollSkipsTicksWhileTheRoomsAreLocked()
    {
        QFETCH(QString, board);
        Board b;
        REQUIRE_BOARD(b);
        b.window = static_cast<w_search_room_info *>(windows::openByName(board));
        driver::settle();
        w_search_room_info *w = b.window.data();
        QVERIFY(w);
        const int rooms = w->lv_1->itemCount();
        const QString before = w->lv_1->text(b.indexOf(QStringLiteral("101")), 4);
        b.recorder.clear();

        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(b.changeRoomAndHoldTheRooms(other));
        for (int tick = 0; tick < 2; ++tick) {
            QElapsedTimer took;
            took.start();
            w->onTimer();
            driver::settle();
            QVERIFY2(took.elapsed() < w->timer().interval(), qPrintable(QString::number(took.elapsed())));
        }
        QVERIFY(b.window);
        QCOMPARE(b.recorder.count(), 0);
        QCOMPARE(w->lv_1->itemCount(), rooms);
        // The embedded database reads past another connection's open write.
        if (TestDatabase::backend() == QLatin1String("postgres"))
            QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4), before);

        QVERIFY(other.rollback());
        w->onTimer();
        QVERIFY(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4) != before);
        QCOMPARE(w->lv_1->itemCount(), rooms);
        QCOMPARE(b.recorder.count(), 0);
    }

    // Every board open at once, their ticks falling together while another PC holds the rooms
    // locked: together they wait no longer than one board's tick may, so that each tick stays
    // within its period; once the lock is gone each board shows the change at its next tick.
    void boardsPollingTogetherWaitAsOne()
    {
        Board b;
        REQUIRE_BOARD(b);
        QList<QPointer<w_search_room_info>> boards;
        for (const char *name : {names::w_search_room_info, names::w_search_room_info_e, names::w_room_info, names::w_room_info_e})
            boards << static_cast<w_search_room_info *>(windows::openByName(QString::fromLatin1(name)));
        driver::settle();
        b.window = boards.first();
        const QString before = boards.first()->lv_1->text(b.indexOf(QStringLiteral("101")), 4);
        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(b.changeRoomAndHoldTheRooms(other));
        for (int round = 0; round < 2; ++round) {
            QElapsedTimer took;
            took.start();
            for (const QPointer<w_search_room_info> &board : std::as_const(boards)) {
                QVERIFY(board);
                board->onTimer();
            }
            QVERIFY2(took.elapsed() < boards.first()->timer().interval(), qPrintable(QString::number(took.elapsed())));
        }
        QCOMPARE(b.recorder.count(), 0);
        QVERIFY(other.rollback());
        QTest::qWait(Transaction::kSharedWaitSpanMs);
        for (const QPointer<w_search_room_info> &board : std::as_const(boards)) {
            board->onTimer();
            b.window = board;
            QVERIFY(board->lv_1->text(b.indexOf(QStringLiteral("101")), 4) != before);
        }
        for (const QPointer<w_search_room_info> &board : std::as_const(boards))
            delete board.data();
        QCOMPARE(b.recorder.count(), 0);
    }

    // The release of cleaned rooms at opening: the whole time since the last check-out on the
    // server clock against zkftime, days included; beds still let give a partly occupied room.
    void releaseOfCleanedRooms_data()
    {
        QTest::addColumn<QString>("ifzkf");
        QTest::addColumn<QString>("zkftime");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("checkOut");  // invalid: no history row
        QTest::addColumn<int>("bedsLet");
        QTest::addColumn<int>("state");
        const QDateTime ten(QDate(2026, 5, 10), QTime(10, 0, 0));
        const QDateTime threeDaysBack(QDate(2026, 5, 7), QTime(23, 59, 30));
        const QDateTime justAfterMidnight(QDate(2026, 5, 10), QTime(0, 0, 10));
        QTest::newRow("off") << "0" << "30" << ten.addSecs(7200) << ten << 0 << 2;
        QTest::newRow("exactly 30 minutes") << "1" << "30" << ten.addSecs(1800) << ten << 0 << 2;
        QTest::newRow("one second more") << "1" << "30" << ten.addSecs(1801) << ten << 0 << 0;
        QTest::newRow("days ago, minutes on the clock") << "1" << "30" << justAfterMidnight << threeDaysBack << 0 << 0;
        QTest::newRow("yesterday late") << "1" << "30" << QDateTime(QDate(2026, 5, 10), QTime(0, 15))
                                        << QDateTime(QDate(2026, 5, 9), QTime(23, 50)) << 0 << 2;
        QTest::newRow("no history") << "1" << "30" << ten.addDays(5) << QDateTime() << 0 << 2;
        QTest::newRow("beds still let") << "1" << "30" << ten.addSecs(1801) << ten << 1 << 5;
        QTest::newRow("minutes not a number") << "1" << "abc" << ten.addSecs(1) << ten << 0 << 0;
        QTest::newRow("check-out in the future") << "1" << "0" << ten << ten.addSecs(60) << 0 << 2;
    }
    void releaseOfCleanedRooms()
    {
        QFETCH(QString, ifzkf);
        QFETCH(QString, zkftime);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, checkOut);
        QFETCH(int, bedsLet);
        QFETCH(int, state);
        Board b;
        REQUIRE_BOARD(b);
        Board::setSetting(QStringLiteral("ifzkf"), ifzkf);
        Board::setSetting(QStringLiteral("zkftime"), zkftime);
        b.clock.set(now);
        b.hotel.room(QStringLiteral("501"), {.type = QStringLiteral("标准间"), .floor = QStringLiteral("一楼"),
                                             .state = room_state::ToClean});
        if (checkOut.isValid()) {
            // An older check-out too: only the latest counts.
            b.checkOut(QStringLiteral("501"), checkOut.addDays(-20));
            b.checkOut(QStringLiteral("501"), checkOut);
        }
        if (bedsLet > 0)
            b.stay(QStringLiteral("501"), QStringLiteral("孙八"), now.addDays(-1), {.beds = bedsLet});
        QVERIFY(b.hotel.ok());
        w_search_room_info *w = b.open();
        QVERIFY(w);
        QCOMPARE(b.stateOf(QStringLiteral("501")), state);
        QCOMPARE(b.stateOf(QStringLiteral("103")), 2);  // no history: stays as it is
        QCOMPARE(b.recorder.count(), 0);
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("501")), 4), room_state::word(state));
    }

    // Each change is guarded on the room still waiting: a second PC running the same release
    // finds nothing left to do.
    void releaseSkipsRoomsChangedElsewhere()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.hotel.room(QStringLiteral("501"), {.state = room_state::ToClean})
            .room(QStringLiteral("502"), {.state = room_state::ToClean});
        b.checkOut(QStringLiteral("501"), kNow.addSecs(-4000));
        b.checkOut(QStringLiteral("502"), kNow.addSecs(-4000));
        QVERIFY(b.hotel.ok());
        const auto release = [](Transaction &t) {
            Operation op(t);
            auto outcome = room_board::releaseCleanedRooms(op, kNow, 30);
            return outcome && op.commit() ? outcome : std::nullopt;
        };
        const auto outcome = release(b.database.sqlca());
        QVERIFY(outcome);
        QCOMPARE(outcome->vacant, (QStringList{"501", "502"}));
        QVERIFY(!b.database.sqlca().inTransaction());

        Transaction other(QStringLiteral("other_pc"));
        QVERIFY(other.connect(b.database.connectionSpec()));
        const auto again = release(other);
        QVERIFY(again);
        QVERIFY(again->vacant.isEmpty() && again->partly.isEmpty());
        QCOMPARE(b.stateOf(QStringLiteral("501")), int(room_state::Vacant));
        QCOMPARE(b.recorder.count(), 0);
    }

    // A release that fails half-way is undone as a whole and reported; the board opens anyway.
    void releaseFailureLeavesNothing()
    {
        Board b;
        REQUIRE_BOARD(b);
        Board::setSetting(QStringLiteral("ifzkf"), QStringLiteral("1"));
        b.hotel.room(QStringLiteral("501"), {.state = room_state::ToClean})
            .room(QStringLiteral("502"), {.state = room_state::ToClean});
        b.checkOut(QStringLiteral("501"), kNow.addDays(-1));
        b.checkOut(QStringLiteral("502"), kNow.addDays(-1));
        QVERIFY(b.hotel.ok());
        // The database refuses the change of 502, after 501 has been changed.
        QVERIFY(b.refuseUpdates(QStringLiteral("客房信息表"), QStringLiteral("502")));
        w_search_room_info *w = b.open();
        QVERIFY(w);
        QCOMPARE(b.recorder.count(), 1);
        QCOMPARE(b.recorder.last().title, QStringLiteral("错误"));
        QVERIFY2(b.recorder.last().text.startsWith(room_board::kReleaseFailed + QLatin1Char('\n')),
                 qPrintable(b.recorder.last().text));
        QCOMPARE(b.stateOf(QStringLiteral("501")), int(room_state::ToClean));
        QCOMPARE(b.stateOf(QStringLiteral("502")), int(room_state::ToClean));
        QVERIFY(!b.database.sqlca().inTransaction());
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("501")), 4), QStringLiteral("打扫"));
    }

    void settingsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("text");
        QTest::newRow("ifzkf") << "ifzkf" << "打扫房转空房时间设置读取出错！";
        QTest::newRow("zkftime") << "zkftime" << "打扫房转空房时间原设置读取出错！";
    }
    void settingsThatCannotBeRead()
    {
        QFETCH(QString, missing);
        QFETCH(QString, text);
        Board b;
        REQUIRE_BOARD(b);
        Board::setSetting(QStringLiteral("ifzkf"), QStringLiteral("1"));
        Board::removeSetting(missing);
        b.hotel.room(QStringLiteral("501"), {.state = room_state::ToClean});
        b.checkOut(QStringLiteral("501"), kNow.addDays(-1));
        QVERIFY(b.hotel.ok());
        b.open();
        QVERIFY(b.window.isNull());
        QCOMPARE(b.recorder.count(), 1);
        QCOMPARE(b.recorder.last().title, QStringLiteral("出错"));
        QCOMPARE(b.recorder.last().text, text);
        QCOMPARE(b.stateOf(QStringLiteral("501")), 2);
    }

    void roomReadFailureClosesTheBoard()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_search_room_info *w = b.open();
        QVERIFY(w);
        QVERIFY(b.exec(QStringLiteral("DROP TABLE 客房规格表")));
        driver::click(w->cb_3);
        QVERIFY(b.window.isNull());
        QCOMPARE(b.recorder.texts(), QStringList{QStringLiteral("出现读取错误！")});
        QCOMPARE(b.recorder.last().title, QStringLiteral("错误"));
    }

    void popupEntries()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.open();
        const Board::Popped popped = b.rightClick(QStringLiteral("203"));
        QVERIFY(popped.shown);
        QCOMPARE(popped.names,
                 (QStringList{"m_客人登记", "m_会员登记", "m_交纳押金", "m_客人退房", "m_客人结帐", "m_增加消费",
                              "m_客人换房", "m_客人续住", "m_异价续房", "m_电话费入帐", "m_餐饮费入帐", "m_杂费入帐"}));
        QCOMPARE(popped.captions,
                 (QStringList{"登记入住", "会员登记", "交纳押金", "退房结帐", "客人结帐", "增加消费", "客人换房",
                              "客人续房", "异价续房", "电话费入帐", "餐饮费入帐", "杂费入帐"}));
        QCOMPARE(popped.visible, flags("111100111111"));
    }

    // Entries enabled by the state read at the click.
    void popupEnabledByState_data()
    {
        QTest::addColumn<QString>("roomName");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("vacant") << "101" << "110000000000";
        QTest::newRow("occupied") << "102" << "001111111111";
        QTest::newRow("to be cleaned") << "103" << "000000000000";
        QTest::newRow("held") << "104" << "000000000000";
        QTest::newRow("out of order") << "201" << "000000000000";
        QTest::newRow("partly occupied") << "202" << "110000000000";
        QTest::newRow("house use") << "203" << "111111111111";
        QTest::newRow("deleted since the list was read") << "301" << "111111111111";
    }
    // An entry whose window nobody registered is disabled whatever the state, and choosing it
    // opens nothing and shows nothing.
    void popupPendingEntryDisabled()
    {
        MessageRecorder recorder;
        grant(power({1, 17}));
        session::setFrontDesk(session::current().login_name, QDateTime());
        PendingEntryMenu menu;
        menu.setEnabledByState(room_state::HouseUse);
        QVERIFY(!menu.isItemEnabled(7));
        QVERIFY(menu.isItemEnabled(6));
        QVERIFY(menu.isItemEnabled(8));
        const int before = totalOpenings();
        menu.clickItem(7);
        QCOMPARE(totalOpenings(), before);
        QCOMPARE(recorder.count(), 0);
    }
    void popupEnabledByState()
    {
        QFETCH(QString, roomName);
        QFETCH(QString, enabled);
        Board b;
        REQUIRE_BOARD(b);
        b.open();
        if (roomName == QLatin1String("301"))
            QVERIFY(b.exec(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '301'")));
        const Board::Popped popped = b.rightClick(roomName);
        QVERIFY(popped.shown);
        QCOMPARE(popped.enabled, flags(enabled.toLatin1().constData()));
        QCOMPARE(handover::current().g_fjh, roomName);
    }

    // Who may use an entry: the registrations need the reception right; the others the cashier
    // right and this PC's front-desk shift. A refused click shows nothing and opens nothing.
    void popupRights_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<qint64>("rights");
        QTest::addColumn<bool>("opens");
        const qint64 both = power({1, 17});
        const qint64 reception = power({17});
        const qint64 cashier = power({1});
        QTest::newRow("register, reception right, not on duty") << 1 << QString::fromLatin1(names::w_trans_register) << false << reception << true;
        QTest::newRow("register without the reception right") << 1 << QString::fromLatin1(names::w_trans_register) << true << cashier << false;
        QTest::newRow("member, reception right") << 2 << QString::fromLatin1(names::w_trans_registerhy) << false << reception << true;
        QTest::newRow("deposit on duty") << 3 << QString::fromLatin1(names::w_trans_jnyj) << true << both << true;
        QTest::newRow("deposit not on duty") << 3 << QString::fromLatin1(names::w_trans_jnyj) << false << both << false;
        QTest::newRow("deposit on duty without cashier right") << 3 << QString::fromLatin1(names::w_trans_jnyj) << true << reception << false;
        QTest::newRow("check-out on duty") << 4 << QString::fromLatin1(names::w_trans_leave) << true << cashier << true;
        QTest::newRow("check-out not on duty") << 4 << QString::fromLatin1(names::w_trans_leave) << false << cashier << false;
        QTest::newRow("settle on duty") << 5 << QString::fromLatin1(names::w_trans_pay) << true << cashier << true;
        QTest::newRow("settle not on duty") << 5 << QString::fromLatin1(names::w_trans_pay) << false << both << false;
        QTest::newRow("room change on duty") << 7 << QString::fromLatin1(names::w_trans_replace) << true << cashier << true;
        QTest::newRow("room change not on duty") << 7 << QString::fromLatin1(names::w_trans_replace) << false << both << false;
        QTest::newRow("extension not on duty") << 8 << QString::fromLatin1(names::w_trans_continue) << false << both << false;
        QTest::newRow("extension at a new price on duty") << 9 << QString::fromLatin1(names::w_trans_continue_yjf) << true << cashier << true;
        QTest::newRow("telephone fee") << 10 << QString::fromLatin1(names::w_trans_telephone) << true << cashier << true;
        QTest::newRow("dining fee") << 11 << QString::fromLatin1(names::w_trans_restaurant) << true << cashier << true;
        QTest::newRow("sundry fee on duty") << 12 << QString::fromLatin1(names::w_trans_cf) << true << cashier << true;
        QTest::newRow("sundry fee not on duty") << 12 << QString::fromLatin1(names::w_trans_cf) << false << both << false;
    }
    void popupRights()
    {
        QFETCH(int, position);
        QFETCH(QString, window);
        QFETCH(bool, onDuty);
        QFETCH(qint64, rights);
        QFETCH(bool, opens);
        Board b;
        REQUIRE_BOARD(b);
        b.open();
        grant(rights);
        session::setFrontDesk(onDuty ? session::current().login_name : QStringLiteral("李四"), QDateTime());
        // A house-use room leaves every entry enabled.
        const Board::Popped popped = b.rightClick(QStringLiteral("203"), position);
        QVERIFY(popped.shown);
        QCOMPARE(openings().value(window), opens ? 1 : 0);
        QCOMPARE(b.recorder.count(), 0);
        QCOMPARE(totalOpenings(), opens ? 1 : 0);
    }

    // The pop-up asks the rights of the operator's level as the session read them, never the
    // bits of login_power (which the shift hand-over repacks with the flags 1 to 15 only); after
    // the log-out nothing is permitted.
    void popupRightsComeFromTheLevel()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.hotel.level(QStringLiteral("前台"), {1, 17});
        QVERIFY(b.hotel.ok());
        session::logIn(QStringLiteral("张三"), QStringLiteral("前台"), QString(), kNow);
        QVERIFY(session::loadRights(b.database.sqlca()));
        session::setFrontDesk(QStringLiteral("张三"), kNow);
        session::setPower(power({1}));
        b.open();

        b.rightClick(QStringLiteral("101"), 1);  // vacant: the registrations
        QCOMPARE(openings().value(QString::fromLatin1(names::w_trans_register)), 1);
        b.rightClick(QStringLiteral("102"), 3);  // occupied: the deposit, on duty
        QCOMPARE(openings().value(QString::fromLatin1(names::w_trans_jnyj)), 1);

        session::logOut();
        QCOMPARE(session::current().login_power, 0);
        QVERIFY(!m_popupmain::permitted(m_popupmain::Rule::Reception));
        QVERIFY(!m_popupmain::permitted(m_popupmain::Rule::CashierOnDuty));
        b.rightClick(QStringLiteral("101"), 1);
        b.rightClick(QStringLiteral("101"), 2);
        b.rightClick(QStringLiteral("102"), 3);
        QCOMPARE(totalOpenings(), 2);
        QCOMPARE(b.recorder.count(), 0);
    }

    void nobodyOnDutyAtThisPc()
    {
        resetGlobals();
        grant(power({1, 17}));
        QVERIFY(!m_popupmain::permitted(m_popupmain::Rule::CashierOnDuty));  // both names empty
        session::logIn(QStringLiteral("张三"), QString(), QString(), QDateTime());
        QVERIFY(!m_popupmain::permitted(m_popupmain::Rule::CashierOnDuty));
        session::setFrontDesk(QStringLiteral("张三"), QDateTime());
        QVERIFY(m_popupmain::permitted(m_popupmain::Rule::CashierOnDuty));
    }

    // The sundry fee: refused only when the hotel works with housekeeping's permission, the
    // room's stays all carry the permission and a room information board is open.
    void sundryFee_data()
    {
        QTest::addColumn<QVariant>("option");  // 备注 of row 1; "none": no row 1
        QTest::addColumn<QVariantList>("stayFlags");
        QTest::addColumn<QString>("boardOpen");
        QTest::addColumn<bool>("refused");
        const QVariant one = QStringLiteral("1");
        const QVariant zero = QStringLiteral("0");
        QTest::newRow("refused") << one << QVariantList{one} << "1" << true;
        QTest::newRow("two guests, both allowed") << one << QVariantList{one, one} << "1" << true;
        QTest::newRow("two guests, one allowed") << one << QVariantList{one, zero} << "1" << false;
        QTest::newRow("flag null") << one << QVariantList{QVariant()} << "1" << false;
        QTest::newRow("no board open") << one << QVariantList{one} << "0" << false;
        QTest::newRow("switch off") << zero << QVariantList{one} << "1" << false;
        QTest::newRow("switch null") << QVariant() << QVariantList{one} << "1" << false;
        QTest::newRow("switch not exactly 1") << QVariant(QStringLiteral("1 ")) << QVariantList{one} << "1" << false;
        QTest::newRow("no row 1") << QVariant(QStringLiteral("none")) << QVariantList{one} << "1" << false;
        QTest::newRow("no stay") << one << QVariantList{} << "1" << false;
    }
    void sundryFee()
    {
        QFETCH(QVariant, option);
        QFETCH(QVariantList, stayFlags);
        QFETCH(QString, boardOpen);
        QFETCH(bool, refused);
        Board b;
        REQUIRE_BOARD(b);
        if (option.toString() == QLatin1String("none"))
            b.hotel.withoutSetting(1);
        else
            b.hotel.setting(1, {.note = option});
        for (int i = 0; i < stayFlags.size(); ++i)
            b.stay(QStringLiteral("203"), QStringLiteral("客人%1").arg(i), kNow.addSecs(-600 + i),
                   {.beds = 1, .checkOutAllowed = stayFlags.at(i).toString()});
        QVERIFY(b.hotel.ok());
        b.open();
        handover::setInformationBoardOpen(boardOpen == QLatin1String("1"));
        b.rightClick(QStringLiteral("203"), 12);
        QCOMPARE(openings().value(QString::fromLatin1(names::w_trans_cf)), refused ? 0 : 1);
        if (refused) {
            QCOMPARE(b.recorder.count(), 1);
            QCOMPARE(b.recorder.last().title, QStringLiteral("提示"));
            QCOMPARE(b.recorder.last().text, QStringLiteral("房间[203]已做允许退房处理不能再增加杂费!"));
        } else {
            QCOMPARE(b.recorder.count(), 0);
        }
    }

    // The right click hands the room over in g_fjh and, for an occupied room only, the guest
    // checked in first; any other room leaves no guest behind for the check-out window.
    void handOver()
    {
        Board b;
        REQUIRE_BOARD(b);
        // The guest written first checked in last.
        b.stay(QStringLiteral("102"), QStringLiteral("后来者"), kNow.addSecs(-60), {.beds = 1});
        b.stay(QStringLiteral("102"), QStringLiteral("王五"), kNow.addSecs(-3600), {.beds = 1});
        b.stay(QStringLiteral("202"), QStringLiteral("钱七"), kNow.addSecs(-600), {.beds = 1});
        QVERIFY(b.hotel.ok());
        b.open();
        const Handover &g = handover::current();

        b.rightClick(QStringLiteral("102"));
        QCOMPARE(g.g_fjh, QStringLiteral("102"));
        QCOMPARE(g.g_userid, b.hotel.guestNumber(QStringLiteral("王五")));
        QCOMPARE(g.g_username, QStringLiteral("王五"));

        // A house-use room enables check-out: no guest of an earlier room may come along.
        b.rightClick(QStringLiteral("203"));
        QCOMPARE(g.g_fjh, QStringLiteral("203"));
        QVERIFY(g.g_userid.isEmpty() && g.g_username.isEmpty());
        b.rightClick(QStringLiteral("102"));
        b.rightClick(QStringLiteral("202"));  // partly occupied: no hand-over either
        QVERIFY(g.g_userid.isEmpty());

        // Empty space: nothing changes, no menu.
        const Board::Popped none = b.rightClick(QString());
        QVERIFY(!none.shown);
        QCOMPARE(g.g_fjh, QStringLiteral("202"));
    }

    void consumptionHandsTheRoomOn()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.open();
        b.rightClick(QStringLiteral("203"), 6);
        QCOMPARE(openings().value(QString::fromLatin1(names::w_xzsyd)), 1);
        QCOMPARE(handover::current().g_xffjh, QStringLiteral("203"));
        QCOMPARE(lastParameter(), QStringLiteral("203"));
    }

    // A click on a room shows its details by state; the confidentiality flag and the stay
    // remark are stored for that guest and room only.
    void detailPane()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.hotel.room(QStringLiteral("105"), {.type = QStringLiteral("标准间"), .floor = QStringLiteral("一楼"),
                                             .state = room_state::Occupied, .note = QStringLiteral("朝南")});
        // The room table holds the guest a held room waits for (written by the reservations).
        QVERIFY(b.exec(QStringLiteral("UPDATE 客房信息表 SET 客人编号 = 'Y01', 姓名 = '预留客' WHERE 房间名称 = '104'")));
        b.stay(QStringLiteral("105"), QStringLiteral("王五"), kNow.addSecs(-3600), {.beds = 1});
        b.stay(QStringLiteral("105"), QStringLiteral("赵六"), kNow.addSecs(-60), {.beds = 1});
        // 王五 holds a bed of 202 as well: an edit in 105 leaves that stay alone.
        b.hotel.stay(QStringLiteral("王五"), QStringLiteral("202"), {.beds = 1});
        QVERIFY(b.hotel.ok());
        const QString wang = b.hotel.guestNumber(QStringLiteral("王五"));
        const QString zhao = b.hotel.guestNumber(QStringLiteral("赵六"));
        w_search_room_info *w = b.open();

        auto click = [&](const QString &roomName) {
            w->lv_1->selectItem(b.indexOf(roomName));
            w->lv_1_clicked(b.indexOf(roomName));
        };
        click(QStringLiteral("105"));
        QCOMPARE(w->dw_2->store().definition().name(), QStringLiteral("dw_search_room_info22"));
        QCOMPARE(w->dw_2->rowCount(), 2);
        QCOMPARE(w->dw_2->store().itemString(1, QStringLiteral("客人信息表_姓名")), QStringLiteral("王五"));
        QCOMPARE(w->microHelp(), QStringLiteral("朝南"));

        QTableView *grid = w->dw_2->grid();
        QVERIFY(grid);
        const int sfbm = w->dw_2->store().columnNumber(QStringLiteral("sfbm")) - 1;
        QVERIFY(grid->model()->setData(grid->model()->index(0, sfbm), QStringLiteral("保密"), Qt::EditRole));
        const int remark = w->dw_2->store().columnNumber(QStringLiteral("客房客人入住表_入住说明")) - 1;
        QVERIFY(grid->model()->setData(grid->model()->index(1, remark), QStringLiteral("加床"), Qt::EditRole));
        const auto stayColumn = [&](const QString &column, const QString &guest, const QString &roomName) {
            return b.database
                .scalar(QStringLiteral("SELECT %1 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?").arg(column),
                        {guest, roomName})
                .toString();
        };
        QCOMPARE(stayColumn(QStringLiteral("sfbm"), wang, QStringLiteral("105")), QStringLiteral("保密"));
        QCOMPARE(stayColumn(QStringLiteral("sfbm"), wang, QStringLiteral("202")), QStringLiteral("普通"));
        QCOMPARE(stayColumn(QStringLiteral("sfbm"), zhao, QStringLiteral("105")), QStringLiteral("普通"));
        QCOMPARE(stayColumn(QStringLiteral("入住说明"), zhao, QStringLiteral("105")), QStringLiteral("加床"));
        QCOMPARE(stayColumn(QStringLiteral("入住说明"), wang, QStringLiteral("105")), QString());
        QVERIFY(!b.database.sqlca().inTransaction());
        QCOMPARE(b.recorder.count(), 0);

        click(QStringLiteral("104"));
        QCOMPARE(w->dw_2->store().definition().name(), QStringLiteral("dw_search_room_info3"));
        QCOMPARE(w->dw_2->store().itemString(1, QStringLiteral("姓名")), QStringLiteral("预留客"));
        click(QStringLiteral("201"));
        QCOMPARE(w->dw_2->store().definition().name(), QStringLiteral("dw_search_room_info1"));
        QCOMPARE(w->dw_2->rowCount(), 1);
        // A room changed since the list was read shows no details of the wrong kind.
        QVERIFY(b.exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '202'")));
        click(QStringLiteral("202"));
        QCOMPARE(w->dw_2->store().definition().name(), QStringLiteral("dw_search_room_info1"));
        // Empty space: the pane is emptied.
        w->lv_1->selectItem(-1);
        w->lv_1_clicked(-1);
        QCOMPARE(w->dw_2->rowCount(), 0);
    }

    // An edit the database refuses is reported with the database's words and leaves nothing;
    // a column the pane does not store is refused without a word.
    void detailEditThatFails()
    {
        Board b;
        REQUIRE_BOARD(b);
        b.stay(QStringLiteral("102"), QStringLiteral("王五"), kNow.addSecs(-3600));
        QVERIFY(b.hotel.ok());
        const QString wang = b.hotel.guestNumber(QStringLiteral("王五"));
        w_search_room_info *w = b.open();
        QVERIFY(b.refuseUpdates(QStringLiteral("客房客人入住表")));
        w->lv_1->selectItem(b.indexOf(QStringLiteral("102")));
        w->lv_1_clicked(b.indexOf(QStringLiteral("102")));
        QTableView *grid = w->dw_2->grid();
        QVERIFY(grid);
        const int sfbm = w->dw_2->store().columnNumber(QStringLiteral("sfbm")) - 1;
        QVERIFY(grid->model()->setData(grid->model()->index(0, sfbm), QStringLiteral("保密"), Qt::EditRole));
        QCOMPARE(b.recorder.count(), 1);
        QCOMPARE(b.recorder.last().title, QStringLiteral("错误"));
        QVERIFY2(b.recorder.last().text.contains(QStringLiteral("refused")), qPrintable(b.recorder.last().text));
        QCOMPARE(b.database.scalar(QStringLiteral("SELECT sfbm FROM 客房客人入住表 WHERE 客人编号 = ?"), {wang}).toString(),
                 QStringLiteral("普通"));
        QVERIFY(!b.database.sqlca().inTransaction());

        CollectingReporter reporter;
        const room_board::StayEdit name{wang, QStringLiteral("102"), QStringLiteral("姓名"), QStringLiteral("李四")};
        QVERIFY(!room_board::storeDetailEdit(b.database.sqlca(), name, QStringLiteral("错误"), &reporter));
        QVERIFY(reporter.isEmpty());
        QCOMPARE(b.database.scalar(QStringLiteral("SELECT 姓名 FROM 客房客人入住表 WHERE 客人编号 = ?"), {wang}).toString(),
                 QStringLiteral("王五"));
    }

    // Other windows refresh an open board by clicking its cb_3.
    void refreshFromOtherWindows()
    {
        Board b;
        REQUIRE_BOARD(b);
        QVERIFY(!boards::refreshBoard());
        w_search_room_info *w = b.open();
        const int before = w->refreshCount();
        QVERIFY(b.exec(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 2 WHERE 房间名称 = '101'")));
        QVERIFY(boards::refreshBoard(kBoard));
        QCOMPARE(w->refreshCount(), before + 1);
        QCOMPARE(w->lv_1->text(b.indexOf(QStringLiteral("101")), 4), QStringLiteral("打扫"));
        QCOMPARE(w->st_15->text(), QStringLiteral("打扫房:2"));
    }

    // The frame opens the board when it starts and ftt says so, and from its menu item.
    void frameOpensTheBoard_data()
    {
        QTest::addColumn<QString>("ftt");
        QTest::addColumn<bool>("opened");
        QTest::newRow("ftt 1") << "1" << true;
        QTest::newRow("ftt missing") << QString() << true;
        QTest::newRow("ftt 0") << "0" << false;
    }
    void frameOpensTheBoard()
    {
        QFETCH(QString, ftt);
        QFETCH(bool, opened);
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        if (ftt.isEmpty())
            shell_test::Fixture::unset(QStringLiteral("ftt"));
        else
            shell_test::Fixture::set(QStringLiteral("ftt"), ftt);
        shell_test::Fixture::set(QStringLiteral("ifzkf"), QStringLiteral("0"));
        QVERIFY(f.logIn({1, 2, 17}));
        w_main *frame = w_main::open();
        QVERIFY(frame);
        driver::settle();
        auto *board = qobject_cast<w_search_room_info *>(windows::find(kBoard));
        QCOMPARE(bool(board), opened);
        if (board) {
            QCOMPARE(windows::opendwin().data(), board);
            QVERIFY(frame->mdi_1->isAncestorOf(board));
        }
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客房状态图示")));
        QVERIFY(windows::find(kBoard));
    }
};

QTEST_MAIN(RoomBoardTest)
#include "tst_room_board.moc"
