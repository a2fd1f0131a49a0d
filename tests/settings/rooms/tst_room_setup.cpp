/*
 * Drives the room setup windows against a fresh test database and checks both their controls and
 * the rows they leave in the tables. A typical test builds a Fixture, fills the hotel through its
 * builder, opens a window with onOpen(), sets controls found by name and clicks a button. It then
 * compares the recorded message boxes, the stored columns and the refreshed window. Where data may
 * change between the window's read and its write, a second connection makes that change in
 * between. Hotel rows and settings therefore have to be in place before onOpen(), and the other
 * PC's changes have to come after it.
 */
#include "app/all_windows.h"
#include "hotel/room_state.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_format.h"
#include "platform/dw_predicate.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "settings/rooms/names.h"
#include "settings/rooms/room_fields.h"
#include "settings/rooms/rooms_data.h"
#include "settings/rooms/w_room_add.h"
#include "settings/rooms/w_room_chg.h"
#include "settings/rooms/w_room_del.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_imflatbutton.h"
#include "window_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using driver::child;
using driver::click;
using namespace room_state;

namespace {

// The delete window also gives this answer when the room is already gone, not only when a guest
// holds it.
const QString kInUse = QStringLiteral("该房间可能正在使用中，所以不能删除！");
const QString kStandard = QStringLiteral("标准间");
const QString kSuite = QStringLiteral("豪华间");
const QString kFirstFloor = QStringLiteral("一楼");
const QString kSecondFloor = QStringLiteral("二楼");

// A room as the tests list it: telephone 8001, note 朝南, charged rolling by the hour.
fixtures::RoomFacts roomOf(const QString &type, const QString &floor, int state, int beds = 2)
{
    // The builder gets every fact the edit window shows, so a test can check each control against
    // a known value. Beds default to 2; pass another number where the bed count itself is under
    // test.
    return {.type = type, .floor = floor, .state = state, .beds = beds, .note = QStringLiteral("朝南"),
            .hourlyRule = rooms::kHourlyRolling};
}

// Another PC, working on the same database.
struct OtherPc {
    // Connects with the fixture's own connection data but through a Transaction of its own, so its
    // work is committed apart from the window's.
    explicit OtherPc(const TestDatabase &database) : t(QStringLiteral("other_pc"))
    {
        connected = t.connect(database.connectionSpec());
    }
    // Commits at once, as the window's connection sees the change only after a commit. It returns
    // false when the connection, the statement or the commit fails, so callers wrap it in QVERIFY.
    bool run(const QString &sql) { return connected && t.execute(sql) && t.commit(); }

    // Used directly, without run(), where a test needs a transaction that stays open and keeps its
    // lock.
    Transaction t;
    bool connected = false;
};

// A fresh database, settings in a temporary folder, and every message box recorded.
struct Fixture {
    // Members are built in the order they are declared. `hotel` is built from the connection of
    // `database`, so it has to stay below it.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    fixtures::Hotel hotel{database.sqlca()};

    Transaction &t() { return database.sqlca(); }

    // Two types (价格一 120 and 380), two floors and rooms 101 (标准间, 一楼, vacant) and 102
    // (豪华间, 二楼, to clean).
    fixtures::Hotel &addHotel()
    {
        // Hands back the builder, so a test can chain more rooms, types or floors. Many checks
        // count from this base of two types, two floors and two rooms; another row added here
        // would shift them.
        return hotel.type(kStandard, {Money::fromYuan(120), Money()})
            .type(kSuite, {Money::fromYuan(380), Money()})
            .floor(kFirstFloor)
            .floor(kSecondFloor)
            .room(QStringLiteral("101"), roomOf(kStandard, kFirstFloor, Vacant))
            .room(QStringLiteral("102"), roomOf(kSuite, kSecondFloor, ToClean));
    }

    // The row-2 and row-3..10 settings: "none" deletes the row, "null" empties the value.
    void setSetting(int row, const QString &value)
    {
        // A deleted row and a row with an empty value are different cases for the window: only the
        // missing row brings an error box.
        if (value == QLatin1String("none")) {
            hotel.withoutSetting(row);
            return;
        }
        // Row 2 holds the number of price pairs as an integer, the other rows hold names as text.
        // "2=3" thus stores the integer 3 and "8=八" stores a text, while "null" leaves the value
        // empty in either case.
        const QVariant stored = value == QLatin1String("null") ? QVariant()
                                : row == 2                      ? QVariant(value.toInt())
                                                                : QVariant(value);
        // The conditional below picks the member to assign to, so just one of the two facts is set
        // for a row.
        fixtures::SettingFacts facts;
        (row == 2 ? facts.integer : facts.text30) = stored;
        hotel.setting(row, facts);
    }

    QVariant value(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    QString roomColumn(const QString &room, const QString &column) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while the room
        // is bound. A NULL comes back as an empty string; tests that must tell the two apart use
        // value() with isNull().
        return value(QStringLiteral("SELECT %1 FROM 客房信息表 WHERE 房间名称 = ?").arg(column), {room}).toString();
    }
    qint64 count(const QString &table) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    int roomState(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
};

QString priceText(const QVariant &stored)
{
    // Goes through Money, so a stored 120 compares as "120.00" whichever number type the database
    // driver hands back.
    return Money::fromVariant(stored).toPlain();
}

// The list row showing `value` in `column`.
int rowOf(uo_dwsort *list, const QString &column, const QString &value)
{
    // Rows count from 1 and the result is 0 when nothing matches. The tests use both: "> 0" for
    // listed and "== 0" for not listed.
    return list->store().find(dw::where(column, dw::Op::Eq, value));
}

// Picks a room in the edit window's list.
void pickRoom(w_room_chg &window, const QString &room)
{
    // Sends the list's own signal instead of a mouse event, so the window need not be on screen.
    // The room has to be listed: row 0 would stand for the heading, which picks nothing.
    auto *list = child<uo_dwsort>(window, "dw_1");
    emit list->clicked(rowOf(list, QStringLiteral("房间名称"), room), QStringLiteral("房间名称"));
}

// The same index in both arrays means the same price pair, so they must be changed together. The
// names do not run in plain order: the second pair has the label st_11 and the third st_10.
const std::array<const char *, 8> kPriceFields{"em_3", "em_4", "em_5", "em_6", "em_8", "em_9", "em_10", "em_11"};
const std::array<const char *, 8> kPriceLabels{"st_9", "st_11", "st_10", "st_12", "st_13", "st_22", "st_23", "st_24"};

} // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Tests that use tables build a Fixture of their own, so none depends on rows
// left by another.
class RoomSetupTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAreRegistered()
    {
        registerAllWindows();
        // The name is given to QVERIFY2 so that a failure tells which window was not registered.
        for (const char *name : {names::w_room_add, names::w_room_del, names::w_room_chg})
            QVERIFY2(windows::isAvailable(QLatin1String(name)), name);
    }

    void newRoomTakesTheSchemaDefaults()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(kStandard).floor(QStringLiteral("三楼"));
        // The three empty fields at the end are the telephone, the hourly rule and the note in
        // some order; the checks below see what an add stores when they are left out.
        QCOMPARE(rooms::addRoom({QStringLiteral("301"), kStandard, QStringLiteral("三楼"), Held, 1, {}, {}, {}}),
                 rooms::Outcome::Done);
        // The pricing mode is not passed to addRoom at all, so the "1" shows that it is filled in
        // without the caller's help.
        QCOMPARE(f.roomColumn(QStringLiteral("301"), QStringLiteral("记价方式")), QStringLiteral("1"));
        QVERIFY(f.value(QStringLiteral("SELECT 清洁 FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
        QVERIFY(f.value(QStringLiteral("SELECT 客人编号 FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
        QVERIFY(f.value(QStringLiteral("SELECT 预定价格 FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
        // roomColumn() gives an empty string for NULL as well, so this check alone proves little.
        // The isNull() check after it settles that an empty text was stored.
        QCOMPARE(f.roomColumn(QStringLiteral("301"), QStringLiteral("zdfjf")), QString());
        QVERIFY(!f.value(QStringLiteral("SELECT zdfjf FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
    }

    // Each list keeps its own words for the states, keyed by the state codes.
    void stateColumnsShowTheirWords_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("shown");  // for the codes 0 to 7
        // A code without a word of its own shows as its number, here 5 and 6.
        QTest::newRow("add") << "dw_room_add"
                             << QStringList{"空闲房", "入住房", "打扫房", "预留房", "维修房", "5", "6", "自用房"};
        QTest::newRow("delete") << "dw_room_del" << QStringList{"空闲", "入住", "打扫", "预留", "维修", "5", "6", "自用房"};
        // The edit list is the one that has a word for code 5; code 6 stays a number in it too.
        QTest::newRow("edit") << "dw_room_chg" << QStringList{"空闲", "入住", "打扫", "预留", "维修", "未满", "6", "自用房"};
    }
    void stateColumnsShowTheirWords()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, shown);
        // The three definitions are compared without a window or a database, since the words
        // belong to the column itself.
        const dw::Definition &definition = list == QLatin1String("dw_room_add")   ? rooms::dw_room_add()
                                           : list == QLatin1String("dw_room_del") ? rooms::dw_room_del()
                                                                                   : rooms::dw_room_chg();
        // The state is the fourth column in each of the three lists. Moving a column in one of
        // them breaks this index.
        const dw::Column &state = definition.columns().at(3);
        for (int code = 0; code < shown.size(); ++code)
            QCOMPARE(dw::displayText(state, code), shown.at(code));
    }

    // ---- the window and its price pairs ----

    void pricePairsFollowTheSettings_data()
    {
        QTest::addColumn<QStringList>("changes");  // "row=value"
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QStringList>("labels");   // shown labels in pair order
        // Each label is the stored name followed by the pair's number as its access key, such as
        // "标准价" with "(&1):" for the first pair.
        QTest::newRow("three in use") << QStringList{"2=3"} << 0
                                      << QStringList{"标准价(&1):", "会员价(&2):", "团体价(&3):"};
        QTest::newRow("none in use") << QStringList{"2=0"} << 0 << QStringList{};
        QTest::newRow("negative") << QStringList{"2=-1"} << 0 << QStringList{};
        // An empty number counts as no pairs in use, without an error box. Compare the last row,
        // where the number's row is missing altogether.
        QTest::newRow("row 2 empty") << QStringList{"2=null"} << 0 << QStringList{};
        // Twelve is more than the eight pairs the page has, so all eight are shown and the rest is
        // ignored. The name in row 3 loses its blanks.
        QTest::newRow("twelve: all eight, blanks trimmed")
            << QStringList{"2=12", "3=  标准价 ", "8=八", "9=九", "10=十"} << 0
            << QStringList{"标准价(&1):", "会员价(&2):", "团体价(&3):", "钟点价(&4):", "包月价(&5):", "八(&6):", "九(&7):", "十(&8):"};
        // Two names are missing but one box appears. Their pairs stay on the page with an empty
        // name, so the numbering of the later pairs does not shift.
        QTest::newRow("rows 4 and 6 missing") << QStringList{"2=8", "4=none", "6=none", "8=八", "9=九", "10=十"} << 1
                                              << QStringList{"标准价(&1):", "(&2):", "团体价(&3):", "(&4):", "包月价(&5):",
                                                             "八(&6):", "九(&7):", "十(&8):"};
        // Each of these three rows brings a box of its own, although only five pairs are in use
        // and their names would not be shown.
        QTest::newRow("rows 8 to 10 missing") << QStringList{"2=5", "8=none", "9=none", "10=none"} << 3
                                              << QStringList{"标准价(&1):", "会员价(&2):", "团体价(&3):", "钟点价(&4):", "包月价(&5):"};
        QStringList all;
        for (int row = 2; row <= 10; ++row)
            all << QStringLiteral("%1=none").arg(row);
        // One box for the missing rows among 2 to 7 and one for each of rows 8, 9 and 10 make
        // four. Without a number no pair is shown.
        QTest::newRow("rows 2 to 10 missing") << all << 4 << QStringList{};
    }
    void pricePairsFollowTheSettings()
    {
        QFETCH(QStringList, changes);
        QFETCH(int, boxes);
        QFETCH(QStringList, labels);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const QString &change : changes)
            f.setSetting(change.section(QLatin1Char('='), 0, 0).toInt(), change.section(QLatin1Char('='), 1));
        // The builder is checked before the window opens, so a setting that could not be stored is
        // not mistaken for an error of the window.
        QVERIFY2(f.hotel.ok(), qPrintable(f.hotel.error()));

        w_room_add window;
        window.onOpen();
        // The number of boxes is compared first; the loop below then expects the same title and
        // text in each of them.
        QCOMPARE(f.recorder.count(), boxes);
        for (const msg::Box &box : f.recorder.boxes()) {
            QCOMPARE(box.title, QStringLiteral("错误"));
            QCOMPARE(box.text, QStringLiteral("客房规格的价格数/价格名读入出错！"));
        }
        for (int i = 0; i < 8; ++i) {
            auto *labelControl = child<QLabel>(window, kPriceLabels[size_t(i)]);
            auto *field = child<nvo_color_editmask>(window, kPriceFields[size_t(i)]);
            // Pairs are shown from the front without gaps: with three labels expected, indexes 0
            // to 2 are shown and 3 to 7 are hidden. isHidden() asks for the control's own flag,
            // while isVisible() would also depend on the window being on screen.
            const bool shown = i < labels.size();
            QCOMPARE(!labelControl->isHidden(), shown);
            QCOMPARE(!field->isHidden(), shown);
            if (shown)
                QCOMPARE(labelControl->text(), labels.at(i));
        }
    }

    void listCaptionsDependOnTheSkin_data()
    {
        QTest::addColumn<bool>("skinOn");
        QTest::newRow("skin off") << false;
        QTest::newRow("skin on") << true;
    }
    void listCaptionsDependOnTheSkin()
    {
        QFETCH(bool, skinOn);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The file has to be written before the window is built and opened, so that the window
        // finds the skin setting.
        if (skinOn)
            f.settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\nenable=1\n");
        w_room_add window;
        window.onOpen();
        // With the skin on, the group boxes lose their titles and the labels st_20 and st_21 are
        // shown instead. The four checks together make sure that a caption is present exactly
        // once.
        QCOMPARE(child<QGroupBox>(window, "gb_2")->title(), skinOn ? QString() : QStringLiteral("已有类型"));
        QCOMPARE(child<QGroupBox>(window, "gb_5")->title(), skinOn ? QString() : QStringLiteral("已有以下楼层"));
        QCOMPARE(child<QLabel>(window, "st_20")->isHidden(), !skinOn);
        QCOMPARE(child<QLabel>(window, "st_21")->isHidden(), !skinOn);
    }

    void openingShowsTheRoomsPage()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Adds the two states that a stay brings and a room whose type has no row in the type
        // table. That makes five rooms, of which four can be listed.
        f.addHotel()
            .room(QStringLiteral("103"), roomOf(kStandard, kFirstFloor, Occupied))
            .room(QStringLiteral("104"), roomOf(kStandard, kFirstFloor, PartlyOccupied))
            .room(QStringLiteral("105"), roomOf(QStringLiteral("已撤销"), kFirstFloor, Vacant));

        w_room_add window;
        window.onOpen();
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(child<QTabWidget>(window, "tab_1")->currentIndex(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("添加新客房"));
        QCOMPARE(child<QPushButton>(window, "cb_1")->text(), QStringLiteral("保存(&S)"));
        QCOMPARE(child<QLabel>(window, "st_4")->text(), QStringLiteral("状态(&S):"));
        QCOMPARE(child<QLabel>(window, "st_6")->text(), QStringLiteral("床位(&B):"));
        // Enter must not save on this window, unlike the delete window, where cb_1 is the default
        // button.
        QVERIFY(!child<QPushButton>(window, "cb_1")->isDefault());
        QVERIFY(child<QPushButton>(window, "cb_6")->isHidden());
        QVERIFY(child<QPushButton>(window, "cb_8")->isHidden());
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->currentText(), QString());
        // One entry for each stored type. Nothing is chosen at first, so a new room cannot get a
        // type by accident.
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->count(), 2);
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        QCOMPARE(child<QComboBox>(window, "ddlb_3")->currentText(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_4")->currentText(), QString());
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("1"));
        // The page's beds and telephone masks are 9-point, as its other texts.
        QCOMPARE(wrongTypeSizes(&window, {{"em_1", 9, false}, {"em_2", 9, false}}), QString());

        // The list joins the type: room 105 of a type that is gone is not listed.
        auto *list = child<uo_dwsort>(window, "dw_1");
        // Rooms 101 to 104 remain from the five.
        QCOMPARE(list->rowCount(), 4);
        QVERIFY(rowOf(list, QStringLiteral("roomname"), QStringLiteral("105")) == 0);
        const int occupied = rowOf(list, QStringLiteral("roomname"), QStringLiteral("103"));
        const int partly = rowOf(list, QStringLiteral("roomname"), QStringLiteral("104"));
        // The raw code is read from the store and turned into its word by the column, in the same
        // way as stateColumnsShowTheirWords() does it.
        const dw::Column &state = list->store().definition().columns().at(3);
        QCOMPARE(dw::displayText(state, list->store().item(occupied, QStringLiteral("type"))), QStringLiteral("入住房"));
        // Shown as a bare number, since this list has no word for a partly occupied room.
        QCOMPARE(dw::displayText(state, list->store().item(partly, QStringLiteral("type"))), QStringLiteral("5"));
        QCOMPARE(list->store().itemString(occupied, QStringLiteral("jjfs")), QStringLiteral("1"));
        const dw::Column &price = list->store().definition().columns().at(4);
        // The room was stored without a price of its own; the 120 comes from its type 标准间 and is
        // shown with two decimals.
        QCOMPARE(dw::displayText(price, list->store().item(occupied, QStringLiteral("price"))), QStringLiteral("120.00"));
    }

    // ---- adding rooms ----

    void addRoom_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("beds");
        // Compared as the start of the message, because a failed write can add its reason after
        // this text.
        QTest::addColumn<QString>("box");       // empty: added
        // The -1 and 0 in the refused rows are fillers. The test returns before it looks at them.
        QTest::addColumn<int>("storedState");
        QTest::addColumn<int>("storedBeds");

        const QString std = kStandard;
        const QString f1 = kFirstFloor;
        QTest::newRow("vacant, number trimmed") << " 201 " << std << "空闲房" << f1 << "2" << "" << int(Vacant) << 2;
        QTest::newRow("out of order") << "201" << std << "维修房" << f1 << "1" << "" << int(OutOfOrder) << 1;
        QTest::newRow("held") << "201" << std << "预留房" << f1 << "1" << "" << int(Held) << 1;
        QTest::newRow("to clean") << "201" << std << "打扫房" << f1 << "1" << "" << int(ToClean) << 1;
        QTest::newRow("house use") << "201" << std << "自用房" << f1 << "1" << "" << int(HouseUse) << 1;
        // Both the state and the number are wrong here, which fixes the order of the checks: the
        // state comes first.
        QTest::newRow("occupied refused before the empty number")
            << "" << std << "入住房" << f1 << "1" << rooms::kOccupiedOnAdd << -1 << 0;
        QTest::newRow("empty number") << "" << std << "空闲房" << f1 << "1" << rooms::kNewRoomFieldsEmpty << -1 << 0;
        // Blanks are trimmed before the check, so they count as an empty number.
        QTest::newRow("number of blanks") << "   " << std << "空闲房" << f1 << "1" << rooms::kNewRoomFieldsEmpty << -1 << 0;
        QTest::newRow("no type") << "201" << "" << "空闲房" << f1 << "1" << rooms::kNewRoomFieldsEmpty << -1 << 0;
        QTest::newRow("no floor") << "201" << std << "空闲房" << "" << "1" << rooms::kNewRoomFieldsEmpty << -1 << 0;
        // The fields are all valid, so this row gets past the checks and is refused only when it
        // is written: room 101 exists already.
        QTest::newRow("duplicate number") << "101" << std << "空闲房" << f1 << "1" << rooms::kAddRoomFailed << -1 << 0;
        // An empty field means one bed when a room is added. The edit window treats the same input
        // as a missing field.
        QTest::newRow("beds blank: one bed") << "201" << std << "空闲房" << f1 << "" << "" << int(Vacant) << 1;
        // The limits are 1 and 100, both allowed; the next two rows step just outside them.
        QTest::newRow("beds 100") << "201" << std << "空闲房" << f1 << "100" << "" << int(Vacant) << 100;
        QTest::newRow("beds 0") << "201" << std << "空闲房" << f1 << "0" << rooms::kBedsOutOfRange << -1 << 0;
        QTest::newRow("beds 101") << "201" << std << "空闲房" << f1 << "101" << rooms::kBedsOutOfRange << -1 << 0;
    }
    // Fills the whole page, clicks cb_1 and then takes one of two ways. A refused row must leave
    // the table and the typed number alone, and an accepted one must store each field and reset
    // the page.
    void addRoom()
    {
        QFETCH(QString, number);
        QFETCH(QString, type);
        QFETCH(QString, state);
        QFETCH(QString, floor);
        QFETCH(QString, beds);
        QFETCH(QString, box);
        QFETCH(int, storedState);
        QFETCH(int, storedBeds);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();

        w_room_add window;
        window.onOpen();
        auto *sle_1 = child<nvo_color_singlelineedit>(window, "sle_1");
        sle_1->setText(number);
        child<QComboBox>(window, "ddlb_1")->setCurrentText(type);
        child<QComboBox>(window, "ddlb_2")->setCurrentText(state);
        child<QComboBox>(window, "ddlb_3")->setCurrentText(floor);
        child<nvo_color_editmask>(window, "em_1")->setText(beds);
        child<nvo_color_editmask>(window, "em_2")->setText(QStringLiteral("13800001111"));
        // The blanks around the note are there on purpose, as the stored text is expected without
        // them.
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral("  靠电梯 "));
        click(window, "cb_1");

        const qint64 rooms = f.count(QStringLiteral("客房信息表"));
        if (!box.isEmpty()) {
            QCOMPARE(f.recorder.count(), 1);
            QVERIFY2(f.recorder.last().text.startsWith(box), qPrintable(f.recorder.last().text));
            // A refused state is shown as a hint, every other refusal in this table as an error.
            QCOMPARE(f.recorder.last().title, state == QStringLiteral("入住房") ? QStringLiteral("提示") : QStringLiteral("错误"));
            // Still the two rooms of addHotel().
            QCOMPARE(rooms, 2);
            QCOMPARE(sle_1->text(), number);  // the fields keep what was typed
            return;
        }
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(rooms, 3);
        // " 201 " has to be stored as "201", so the lookups below use the trimmed number.
        const QString name = number.trimmed();
        QCOMPARE(f.roomState(name), storedState);
        QCOMPARE(f.roomColumn(name, QStringLiteral("床位数")).toInt(), storedBeds);
        QCOMPARE(f.roomColumn(name, QStringLiteral("规格名称")), type);
        QCOMPARE(f.roomColumn(name, QStringLiteral("楼层名称")), floor);
        QCOMPARE(f.roomColumn(name, QStringLiteral("电话号码")), QStringLiteral("13800001111"));
        QCOMPARE(f.roomColumn(name, QStringLiteral("说明")), QStringLiteral("靠电梯"));
        // The page is refreshed: the new room is listed and the fields are reset.
        auto *list = child<uo_dwsort>(window, "dw_1");
        QVERIFY(rowOf(list, QStringLiteral("roomname"), name) > 0);
        QCOMPARE(sle_1->text(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->currentText(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        // The beds go back to 1, not to the number last typed.
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("1"));
    }

    // The checks of the typed fields that the window's masks and lists keep the user from
    // reaching: unknown state texts and beds that are no number.
    void fieldChecksOfUnreachableInput_data()
    {
        QTest::addColumn<bool>("edit");  // the edit window's check, else the add window's
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("beds");
        QTest::addColumn<QString>("box");  // empty: passes
        // Compared only when the check passes; the 0 in the refused rows has no meaning.
        QTest::addColumn<int>("storedState");
        // Adding treats an unknown state text as vacant, while the edit check below refuses it.
        QTest::newRow("add: unknown state adds a vacant room") << false << "脏房" << "2" << "" << int(Vacant);
        // The same input "2a" gets different answers: out of range when adding, a missing field
        // when editing.
        QTest::newRow("add: beds no number") << false << "空闲房" << "2a" << rooms::kBedsOutOfRange << 0;
        QTest::newRow("add: beds trimmed") << false << "空闲房" << " 3 " << "" << int(Vacant);
        QTest::newRow("edit: unknown state") << true << "脏房" << "2" << rooms::kEditFieldsEmpty << 0;
        QTest::newRow("edit: beds no number") << true << "空闲房" << "2a" << rooms::kEditFieldsEmpty << 0;
        QTest::newRow("edit: state text trimmed") << true << " 维修房 " << "2" << "" << int(OutOfOrder);
    }
    void fieldChecksOfUnreachableInput()
    {
        QFETCH(bool, edit);
        QFETCH(QString, state);
        QFETCH(QString, beds);
        QFETCH(QString, box);
        QFETCH(int, storedState);
        // The order is number, type, state, floor and beds; the last three fields are left empty,
        // as neither check needs them.
        const rooms::TypedRoom typed{QStringLiteral("201"), kStandard, state, kFirstFloor, beds, {}, {}, {}};
        if (edit) {
            // The check returns either a FieldProblem or the room ready to be written. get_if
            // gives null for a room that passed, which is then compared as an empty message.
            const auto checked = rooms::checkRoomEdit(typed);
            const auto *problem = std::get_if<rooms::FieldProblem>(&checked);
            QCOMPARE(problem ? problem->text : QString(), box);
            // std::get throws when the other alternative is held, so it is reached only when there
            // is no problem.
            if (!problem)
                QCOMPARE(std::get<rooms::RoomEdit>(checked).state, storedState);
        } else {
            const auto checked = rooms::checkNewRoom(typed);
            const auto *problem = std::get_if<rooms::FieldProblem>(&checked);
            QCOMPARE(problem ? problem->text : QString(), box);
            if (!problem)
                QCOMPARE(std::get<rooms::NewRoom>(checked).state, storedState);
        }
    }

    void hourlyRuleIsKeptBetweenAdds()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_add window;
        window.onOpen();
        // The type and the floor are chosen again for each room, as the refresh after an add
        // clears the page. The hourly rule is left alone on purpose, since keeping it is what this
        // test is about.
        auto add = [&](const QString &number) {
            child<nvo_color_singlelineedit>(window, "sle_1")->setText(number);
            driver::choose(child<QComboBox>(window, "ddlb_1"), kSuite);
            driver::choose(child<QComboBox>(window, "ddlb_3"), kSecondFloor);
            click(window, "cb_1");
        };
        auto rule = [&](const QString &room) {
            return f.value(QStringLiteral("SELECT zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room});
        };
        auto *ddlb_4 = child<QComboBox>(window, "ddlb_4");
        // Three rules are offered, yet none is chosen when the window opens.
        QCOMPARE(ddlb_4->count(), 3);
        QCOMPARE(ddlb_4->itemText(0), QStringLiteral("按基本费收取"));

        add(QStringLiteral("201"));
        // No rule chosen is stored as an empty text; the next line rules out NULL, which would
        // look the same as a string.
        QCOMPARE(rule(QStringLiteral("201")).toString(), QString());
        QVERIFY(!rule(QStringLiteral("201")).isNull());

        driver::choose(ddlb_4, rooms::kNoHourly);
        // The rule is chosen once and two rooms are added. 203 can have it only if the refresh
        // after 202 kept the choice.
        add(QStringLiteral("202"));
        add(QStringLiteral("203"));
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(ddlb_4->currentText(), rooms::kNoHourly);
        QCOMPARE(rule(QStringLiteral("202")).toString(), rooms::kNoHourly);
        QCOMPARE(rule(QStringLiteral("203")).toString(), rooms::kNoHourly);
    }

    void bedsFieldRefillsWhenLeftEmpty()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_add window;
        window.onOpen();
        auto *em_1 = child<nvo_color_editmask>(window, "em_1");
        // The field fills itself when the focus leaves it, not while it is being emptied, so both
        // halves of the test need leave(). The second half makes sure that a typed 4 is not reset
        // to 1.
        em_1->setText(QString());
        driver::leave(em_1);
        QCOMPARE(em_1->text(), QStringLiteral("1"));
        em_1->setText(QStringLiteral("4"));
        driver::leave(em_1);
        QCOMPARE(em_1->text(), QStringLiteral("4"));
    }

    void namesAreLimitedInGbkBytes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // In GBK a Chinese character takes two bytes. Twelve characters would take 24, so ten are
        // kept, which is 20.
        QTest::newRow("room number, 20 bytes") << 0 << "sle_1" << "房间一二三四五六七八九十" << "房间一二三四五六七八";
        // A Latin character takes one byte, so the same limit keeps 20 of these 22 characters.
        QTest::newRow("room number, Latin") << 0 << "sle_1" << "A123456789012345678901" << "A1234567890123456789";
        QTest::newRow("floor, 20 bytes") << 2 << "sle_3" << "第一二三四五六七八九十层" << "第一二三四五六七八九";
        // Thirty copies of one character would take 60 bytes; the limit of 50 keeps 25 of them.
        QTest::newRow("type, 50 bytes") << 1 << "sle_2" << QString(30, QChar(0x95f4)) << QString(25, QChar(0x95f4));
    }
    void namesAreLimitedInGbkBytes()
    {
        QFETCH(int, page);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_add window;
        window.onOpen();
        // The field's page is brought to the front first, as the user would do before typing.
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
        auto *edit = child<nvo_color_singlelineedit>(window, field);
        // Emptied first, so that the limit is measured on the typed text alone.
        edit->clear();
        driver::type(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    // Another PC deletes the type or floor chosen after the window listed it: nothing is added,
    // what was typed stays and the lists show what is left.
    void addRoomOfATypeOrFloorGoneMeanwhile_data()
    {
        QTest::addColumn<QString>("deleted");  // the table the other PC deletes from
        QTest::newRow("type") << "客房规格表";
        QTest::newRow("floor") << "房间楼层表";
    }
    void addRoomOfATypeOrFloorGoneMeanwhile()
    {
        QFETCH(QString, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The third type and floor are used by no room, so the other PC can delete them while 101
        // and 102 stay valid.
        f.addHotel().type(QStringLiteral("单人间")).floor(QStringLiteral("三楼"));
        w_room_add window;
        window.onOpen();
        auto *types = child<QComboBox>(window, "ddlb_1");
        auto *floors = child<QComboBox>(window, "ddlb_3");
        driver::type(child<nvo_color_singlelineedit>(window, "sle_1"), QStringLiteral("301"));
        driver::choose(types, QStringLiteral("单人间"));
        driver::choose(floors, QStringLiteral("三楼"));
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral("新装修"));
        // Created after the window has listed its types and floors. Deleted any earlier, the row
        // could not have been chosen.
        OtherPc other(f.database);
        const bool typeGone = deleted == QStringLiteral("客房规格表");
        QVERIFY(other.run(typeGone ? QStringLiteral("DELETE FROM 客房规格表 WHERE 规格名称 = '单人间'")
                                   : QStringLiteral("DELETE FROM 房间楼层表 WHERE 楼层名称 = '三楼'")));
        click(window, "cb_1");

        // One message serves both cases, so the text does not tell whether the type or the floor
        // is missing.
        QCOMPARE(f.recorder.texts(), QStringList{rooms::kTypeOrFloorGone});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.count(QStringLiteral("客房信息表")), 2);
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QStringLiteral("301"));
        QCOMPARE(child<QPlainTextEdit>(window, "mle_1")->toPlainText(), QStringLiteral("新装修"));
        // The lists are read again even though the add failed: three entries become two in the one
        // that lost a row, and the other keeps three.
        QCOMPARE(types->count(), typeGone ? 2 : 3);
        QCOMPARE(floors->count(), typeGone ? 3 : 2);
        // Only the choice that no longer exists is cleared; the other one stays, so the user has
        // to choose just one thing again.
        QCOMPARE(types->currentText(), typeGone ? QString() : QStringLiteral("单人间"));
        QCOMPARE(floors->currentText(), typeGone ? QStringLiteral("三楼") : QString());
    }

    // Another PC holds the database's write lock: the failure says so, not that the name exists.
    void busyDatabaseIsReportedPlainly()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.floor(kFirstFloor);
        OtherPc other(f.database);
        QVERIFY(other.connected);
        // The two databases need different means to reach the same state: a write that meets a
        // foreign lock and gives up after about a tenth of a second.
        if (TestDatabase::backend() == QLatin1String("postgres")) {
            // The commit matters: PostgreSQL takes back a SET when its transaction is rolled back,
            // so the short wait has to be committed before the failing write.
            QVERIFY(f.t().execute(QStringLiteral("SET lock_timeout = '100ms'")) && f.t().commit());
            // Executed without a commit, since the table lock lasts only until the transaction
            // ends.
            QVERIFY(other.t.execute(QStringLiteral("LOCK TABLE 房间楼层表 IN ACCESS EXCLUSIVE MODE")));
        } else {
            // For SQLite the waiting time is a connection option, read when connecting, so the
            // fixture's connection has to be closed and opened again with it.
            ConnectionSpec impatient = f.database.connectionSpec();
            impatient.options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=100");
            f.t().disconnect();
            QVERIFY(f.t().connect(impatient));
            // Left open until the rollback below, so it holds the lock while the floor is being
            // added.
            QVERIFY(other.t.begin());
        }

        QVERIFY(!rooms::addFloor(QStringLiteral("二楼")));
        // The message has two parts: what failed, then the reason that the database layer worked
        // out for a busy database.
        QCOMPARE(f.recorder.texts(),
                 QStringList{QStringLiteral("添加新楼层出错！\n") + Transaction::failureText(Transaction::Failure::Busy)});
        // Has to come before the count: under PostgreSQL even a SELECT would wait for the
        // exclusive lock.
        QVERIFY(other.t.rollback());
        QCOMPARE(f.count(QStringLiteral("房间楼层表")), 1);
    }

    // ---- room types ----

    void typePageShowsThePickedType()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Three pairs are in use, so the eighth, em_11, is hidden. The check on it further down
        // relies on that.
        f.setSetting(2, QStringLiteral("3"));
        // Two prices are enough for eight columns: the last one given stands for those after it,
        // as the 88.80 in em_11 shows.
        f.hotel.type(kStandard, {Money::fromCents(123450), Money::fromCents(8880)})
            .type(kSuite, {Money::fromYuan(380), Money()})
            .floor(kFirstFloor)
            .room(QStringLiteral("101"), roomOf(kStandard, kFirstFloor, Occupied))
            .room(QStringLiteral("102"), roomOf(kStandard, kFirstFloor, PartlyOccupied))
            .room(QStringLiteral("103"), roomOf(kStandard, kFirstFloor, HouseUse));

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(1);
        QCOMPARE(f.recorder.count(), 0);
        // The first type is picked without a click, so the page never opens empty while there are
        // types.
        QCOMPARE(window.oldtype(), kStandard);
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_2")->text(), kStandard);
        // The field shows the price with a thousands separator: 123450 cents become "1,234.50".
        QCOMPARE(child<nvo_color_editmask>(window, "em_3")->text(), QStringLiteral("1,234.50"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_4")->text(), QStringLiteral("88.80"));
        // A hidden pair is filled all the same.
        QVERIFY(child<nvo_color_editmask>(window, "em_11")->isHidden());
        QCOMPARE(child<nvo_color_editmask>(window, "em_11")->text(), QStringLiteral("88.80"));
        // st_18 counts all rooms of the type and st_19 only the occupied ones. Of the three rooms
        // here, only 101 counts for the second.
        QCOMPARE(child<QLabel>(window, "st_18")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(window, "st_19")->text(), QStringLiteral("1"));
        // One occupied room is enough to block the delete button.
        QVERIFY(!child<uo_imflatbutton>(window, "cb_3")->isEnabled());

        // Partly occupied and house-use rooms do not count as occupied here.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = '101'"), {int(Vacant)})
                && f.t().commit());
        // The counts are read when another type is picked. Going to row 1 and back to row 0 is
        // needed because setting the current row to itself would signal no change.
        child<QListWidget>(window, "lb_1")->setCurrentRow(1);
        QCOMPARE(window.oldtype(), kSuite);
        QCOMPARE(child<QLabel>(window, "st_18")->text(), QStringLiteral("0"));
        child<QListWidget>(window, "lb_1")->setCurrentRow(0);
        QCOMPARE(child<QLabel>(window, "st_18")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(window, "st_19")->text(), QStringLiteral("0"));
        // The button is free again although a partly occupied room remains. That room is caught
        // later, by the delete itself.
        QVERIFY(child<uo_imflatbutton>(window, "cb_3")->isEnabled());
    }

    void addType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price1");
        QTest::addColumn<QString>("box");  // empty: added
        // The stored name is expected without the blanks; the test trims it in the same way before
        // looking it up.
        QTest::newRow("name trimmed") << "  豪华间 " << "456.78" << "";
        // Has to pass through the field and the database without losing a cent.
        QTest::newRow("largest price") << "豪华总统间" << "999999.99" << "";
        QTest::newRow("existing name") << "标准间" << "1" << rooms::kAddTypeFailed;
    }
    void addType()
    {
        QFETCH(QString, name);
        QFETCH(QString, price1);
        QFETCH(QString, box);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two pairs are in use: em_3 and em_4 can be typed in, and pairs three to eight are
        // hidden.
        f.setSetting(2, QStringLiteral("2"));
        // The 66.60 fills every price from the second on. It is chosen to differ from what is
        // typed, so a price that was carried over can be recognised.
        f.hotel.type(kStandard, {Money::fromYuan(120), Money::fromCents(6660)});

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(1);
        // The page already shows 标准间 with its prices. Only the name and the two visible prices are
        // replaced, and the hidden fields keep that type's values.
        child<nvo_color_singlelineedit>(window, "sle_2")->setText(name);
        child<nvo_color_editmask>(window, "em_3")->setText(price1);
        child<nvo_color_editmask>(window, "em_4")->setText(QString());
        click(window, "cb_1");

        if (!box.isEmpty()) {
            QCOMPARE(f.recorder.count(), 1);
            QVERIFY(f.recorder.last().text.startsWith(box));
            QCOMPARE(f.count(QStringLiteral("客房规格表")), 1);
            // There is one row in the table, so no WHERE is needed. The old price shows that a
            // refused add does not change the type that has the name.
            QCOMPARE(priceText(f.value(QStringLiteral("SELECT 价格一 FROM 客房规格表"))), QStringLiteral("120.00"));
        } else {
            QCOMPARE(f.recorder.count(), 0);
            const QString stored = name.trimmed();
            const auto price = [&](const char *column) {
                return priceText(f.value(QStringLiteral("SELECT %1 FROM 客房规格表 WHERE 规格名称 = ?").arg(QString::fromUtf8(column)),
                                         {stored}));
            };
            // The typed text is parsed and formatted again, so both sides have the same form
            // before they are compared.
            QCOMPARE(price("价格一"), Money::parseOrZero(price1).toPlain());
            QCOMPARE(price("价格二"), QStringLiteral("0.00"));  // an empty field is 0
            // Hidden pairs keep the prices of the type the refresh showed.
            QCOMPARE(price("价格三"), QStringLiteral("66.60"));
            QCOMPARE(price("价格八"), QStringLiteral("66.60"));
        }
        // The page is refreshed and shows the first type.
        QCOMPARE(window.oldtype(), kStandard);
        QCOMPARE(child<QListWidget>(window, "lb_1")->count(), int(f.count(QStringLiteral("客房规格表"))));
    }

    void modifyType_data()
    {
        // The number of the button: 1 is Yes and 2 is No.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("price1");  // stored afterwards
        // The blanks around the name do not count as a changed name.
        QTest::newRow("yes") << 1 << " 标准间 " << "" << "150.25";
        QTest::newRow("no: discarded") << 2 << "标准间" << "" << "120.00";
        // The question comes first even here; the refusal of the new name follows as a second box.
        QTest::newRow("name changed") << 1 << "标准间2" << "类型名不能修改！" << "120.00";
    }
    void modifyType()
    {
        QFETCH(int, answer);
        QFETCH(QString, name);
        QFETCH(QString, box);
        QFETCH(QString, price1);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // One pair is in use, so 价格八 belongs to a hidden field that the user cannot have changed.
        f.setSetting(2, QStringLiteral("1"));
        f.hotel.type(kStandard, {Money::fromYuan(120), Money::fromCents(7005)});

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(1);
        child<nvo_color_singlelineedit>(window, "sle_2")->setText(name);
        child<nvo_color_editmask>(window, "em_3")->setText(QStringLiteral("150.25"));
        // Set before the click, as the question is asked while the click is being handled.
        f.recorder.answer(answer);
        click(window, "cb_11");

        // Checked before first() is called, because an empty list has no first box.
        QVERIFY(f.recorder.count() >= 1);
        const msg::Box question = f.recorder.boxes().first();
        QCOMPARE(question.title, QStringLiteral("确认"));
        QCOMPARE(question.text, QStringLiteral("修改类型资料会使得当前入住客人的收费变化，你确认修改？"));
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        QCOMPARE(f.recorder.count(), box.isEmpty() ? 1 : 2);
        if (!box.isEmpty())
            QCOMPARE(f.recorder.last().text, box);
        QCOMPARE(priceText(f.value(QStringLiteral("SELECT 价格一 FROM 客房规格表"))), price1);
        // The hidden pairs are written back as they were read.
        QCOMPARE(priceText(f.value(QStringLiteral("SELECT 价格八 FROM 客房规格表"))), QStringLiteral("70.05"));
        // After a No the page shows the stored price again, so the typed 150.25 is gone.
        if (answer == 2)
            QCOMPARE(child<nvo_color_editmask>(window, "em_3")->text(), QStringLiteral("120.00"));
    }

    void changingPricesOfATypeGoneMeanwhileFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(kStandard);
        // Empties the whole table. The temporary connection is gone at the end of the statement,
        // so it cannot hold a lock during the next call.
        QVERIFY(OtherPc(f.database).run(QStringLiteral("DELETE FROM 客房规格表")));
        // An UPDATE that matches no row is no error for the database. The function still has to
        // report it, or the user would believe that the prices were saved.
        QVERIFY(!rooms::changeTypePrices(kStandard, rooms::Prices{}));
        QCOMPARE(f.recorder.last().text, rooms::kChangeTypeFailed);
    }

    // A type or floor that rooms name asks first, as its rooms would go with it; the delete then
    // refuses it while any room names it, and says so.
    void deleteTypeOrFloor_data()
    {
        QTest::addColumn<int>("page");
        // The rooms get the numbers 101, 102 and so on, all with the first type and on the first
        // floor, so the same list serves both pages.
        QTest::addColumn<QList<int>>("roomStates");  // rooms of the first type / on the first floor
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("answer");             // to the question: 1 Yes, 2 No (0: none asked)
        QTest::addColumn<QStringList>("boxes");      // the question, then the failure
        QTest::addColumn<bool>("deleted");
        const QString typeQuestion = QStringLiteral(
            "当前规格下还有2套房间存在\n如果你删除该规格，则所有该规格下的房间都会被删除\n你确定要删除该规格吗？");
        const QString floorQuestion = QStringLiteral(
            "当前楼层中还有2套房间存在\n如果你删除该楼层，则所有该楼层的房间都会被删除\n你确定要删除该楼层吗？");
        // A Yes brings two boxes: the question, then the failure, as rooms still name the type.
        // Neither the type nor its rooms are deleted.
        const QStringList typeRefused{typeQuestion, rooms::kDeleteTypeFailed};
        const QStringList floorRefused{floorQuestion, rooms::kDeleteFloorFailed};
        QTest::newRow("type without rooms") << 1 << QList<int>{} << true << 0 << QStringList{} << true;
        QTest::newRow("type with free rooms, Yes") << 1 << QList<int>{Vacant, ToClean} << true << 1 << typeRefused << false;
        QTest::newRow("type with free rooms, No") << 1 << QList<int>{Vacant, ToClean} << true << 2 << QStringList{typeQuestion}
                                                  << false;
        // A partly occupied room does not disable the button, so the question is asked, and only
        // the delete refuses.
        QTest::newRow("type with a partly occupied room") << 1 << QList<int>{PartlyOccupied, HouseUse} << true << 1
                                                          << typeRefused << false;
        // One occupied room disables the button, so no click is made and no box is expected.
        QTest::newRow("type with an occupied room") << 1 << QList<int>{Occupied, Vacant} << false << 0 << QStringList{} << false;
        QTest::newRow("floor without rooms") << 2 << QList<int>{} << true << 0 << QStringList{} << true;
        QTest::newRow("floor with free rooms, Yes") << 2 << QList<int>{Held, OutOfOrder} << true << 1 << floorRefused << false;
        QTest::newRow("floor with free rooms, No") << 2 << QList<int>{Held, OutOfOrder} << true << 2
                                                   << QStringList{floorQuestion} << false;
        QTest::newRow("floor with a partly occupied room") << 2 << QList<int>{PartlyOccupied, Vacant} << true << 1
                                                           << floorRefused << false;
        QTest::newRow("floor with an occupied room") << 2 << QList<int>{Vacant, Occupied} << false << 0 << QStringList{} << false;
    }
    void deleteTypeOrFloor()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, roomStates);
        QFETCH(bool, enabled);
        QFETCH(int, answer);
        QFETCH(QStringList, boxes);
        QFETCH(bool, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(kStandard).type(kSuite).floor(kFirstFloor).floor(kSecondFloor);
        for (int i = 0; i < roomStates.size(); ++i)
            f.hotel.room(QString::number(101 + i), roomOf(kStandard, kFirstFloor, roomStates.at(i)));

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
        // The type page deletes with cb_3 and counts its rooms in st_18; the floor page uses cb_4
        // and st_15.
        auto *button = child<uo_imflatbutton>(window, page == 1 ? "cb_3" : "cb_4");
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(child<QLabel>(window, page == 1 ? "st_18" : "st_15")->text(), QString::number(roomStates.size()));
        // An answer is set only where a question is expected. The rows without rooms are deleted
        // straight away.
        if (answer)
            f.recorder.answer(answer);
        if (enabled)
            click(button);

        QCOMPARE(f.recorder.texts(), boxes);
        if (answer) {
            const msg::Box question = f.recorder.boxes().first();
            QCOMPARE(question.title, QStringLiteral("提示"));
            QCOMPARE(question.icon, msg::Icon::Information);
            QCOMPARE(question.buttons, msg::Buttons::YesNo);
            // Button 1 is Yes, so pressing Enter on the question agrees to the delete.
            QCOMPARE(question.defaultButton, 1);
        }
        if (boxes.size() > 1)
            QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        const QString table = page == 1 ? QStringLiteral("客房规格表") : QStringLiteral("房间楼层表");
        QCOMPARE(f.count(table), deleted ? 1 : 2);
        // The number of rooms is the same in every row, which shows that no delete takes rooms
        // with it.
        QCOMPARE(f.count(QStringLiteral("客房信息表")), roomStates.size());
        // With the first entry gone, the page moves on to the one that is left.
        if (deleted)
            QCOMPARE(page == 1 ? window.oldtype() : window.oldfloor(), page == 1 ? kSuite : kSecondFloor);
    }

    // Another PC adds a room of the type (on the floor) after the counts were shown.
    void deleteTypeOrFloorTakenMeanwhile_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("type") << 1;
        QTest::newRow("floor") << 2;
    }
    void deleteTypeOrFloorTakenMeanwhile()
    {
        QFETCH(int, page);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // No room exists when the window opens, so the page shows a count of 0 and leaves the
        // delete button enabled.
        f.hotel.type(kStandard).floor(kFirstFloor);
        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
        OtherPc other(f.database);
        // The builder writes through the other PC's connection, after the page has been filled.
        fixtures::Hotel(other.t).room(QStringLiteral("101"), roomOf(kStandard, kFirstFloor, Occupied, 1));
        click(window, page == 1 ? "cb_3" : "cb_4");

        // Just the failure and no question before it, because the window still believed that there
        // were no rooms. The delete must not rely on the count shown.
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QVERIFY(f.recorder.last().text.startsWith(page == 1 ? rooms::kDeleteTypeFailed : rooms::kDeleteFloorFailed));
        QCOMPARE(f.count(QStringLiteral("客房规格表")), 1);
        QCOMPARE(f.count(QStringLiteral("房间楼层表")), 1);
        // The refreshed page shows the room now counted.
        QCOMPARE(child<QLabel>(window, page == 1 ? "st_19" : "st_16")->text(), QStringLiteral("1"));
    }

    // ---- floors ----

    void addFloor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("floors");
        // Tells the two kinds of refusal apart. A blank name is stopped before the database and
        // stays in the field, while a failed write refreshes the page and empties it.
        QTest::addColumn<QString>("fieldAfter");
        QTest::newRow("trimmed") << "  三楼 " << "" << 3 << "";
        QTest::newRow("blanks only") << "   " << "楼层名不能为空！" << 2 << "   ";
        QTest::newRow("empty") << "" << "楼层名不能为空！" << 2 << "";
        // Refused by the write and not by a check of the field, so the message begins with the
        // failure text.
        QTest::newRow("existing") << "二楼" << rooms::kAddFloorFailed << 2 << "";
    }
    void addFloor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(int, floors);
        QFETCH(QString, fieldAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.floor(kFirstFloor).floor(kSecondFloor);
        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(2);
        QVERIFY(child<QPushButton>(window, "cb_10")->isHidden());
        child<nvo_color_singlelineedit>(window, "sle_3")->setText(typed);
        click(window, "cb_1");

        QCOMPARE(f.recorder.count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY(f.recorder.last().text.startsWith(box));
        QCOMPARE(f.count(QStringLiteral("房间楼层表")), floors);
        // Only the first row ends with three floors. The exact name in the query shows that the
        // blanks were dropped.
        if (floors == 3)
            QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表 WHERE 楼层名称 = '三楼'")).toInt(), 1);
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_3")->text(), fieldAfter);
        // The list is expected to match the table after a refusal as well.
        QCOMPARE(child<QListWidget>(window, "lb_2")->count(), floors);
        QCOMPARE(window.oldfloor(), kFirstFloor);  // the first floor, not the new one
    }

    void floorCounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(kStandard)
            .floor(kFirstFloor)
            .floor(kSecondFloor)
            .room(QStringLiteral("201"), roomOf(kStandard, kSecondFloor, Occupied))
            .room(QStringLiteral("202"), roomOf(kStandard, kSecondFloor, Vacant))
            .room(QStringLiteral("203"), roomOf(kStandard, kSecondFloor, Held));
        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(2);
        // The first floor is picked on opening. It has no rooms, so it can be deleted.
        QCOMPARE(child<QLabel>(window, "st_15")->text(), QStringLiteral("0"));
        QVERIFY(child<uo_imflatbutton>(window, "cb_4")->isEnabled());
        child<QListWidget>(window, "lb_2")->setCurrentRow(1);
        QCOMPARE(window.oldfloor(), kSecondFloor);
        // Three rooms, of which one is occupied: the held room does not count as occupied, yet the
        // one guest blocks the delete.
        QCOMPARE(child<QLabel>(window, "st_15")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(window, "st_16")->text(), QStringLiteral("1"));
        QVERIFY(!child<uo_imflatbutton>(window, "cb_4")->isEnabled());
    }

    void emptyTablesLeaveNothingToDelete()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_add window;
        window.onOpen();
        for (int page : {1, 2}) {
            child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
            // Nothing can be picked from an empty list, so the click must pass without a question
            // or an error.
            click(window, page == 1 ? "cb_3" : "cb_4");
        }
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(window.oldtype(), QString());
        QCOMPARE(window.oldfloor(), QString());
        // With no type and no floor no room can be added.
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(0);
        child<nvo_color_singlelineedit>(window, "sle_1")->setText(QStringLiteral("101"));
        // Only the number is filled in. Type and floor cannot be chosen, as their lists are empty.
        click(window, "cb_1");
        QCOMPARE(f.recorder.texts(), QStringList{rooms::kNewRoomFieldsEmpty});
    }

    // ---- deleting rooms ----

    void deleteRoom_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("answer");
        // The boxes that follow the question, so an empty list means that the question was the
        // only one.
        QTest::addColumn<QStringList>("texts");  // after the question
        QTest::addColumn<bool>("deleted");
        const QStringList done{QStringLiteral("删除房间101成功！")};
        QTest::newRow("vacant") << int(Vacant) << 1 << done << true;
        QTest::newRow("to clean") << int(ToClean) << 1 << done << true;
        QTest::newRow("held") << int(Held) << 1 << done << true;
        QTest::newRow("out of order") << int(OutOfOrder) << 1 << done << true;
        QTest::newRow("house use") << int(HouseUse) << 1 << done << true;
        // For a room in use the question still comes first; the refusal follows only after the
        // Yes.
        QTest::newRow("occupied") << int(Occupied) << 1 << QStringList{kInUse} << false;
        QTest::newRow("partly occupied") << int(PartlyOccupied) << 1 << QStringList{kInUse} << false;
        QTest::newRow("answered no") << int(Vacant) << 2 << QStringList{} << false;
    }
    void deleteRoom()
    {
        QFETCH(int, state);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(kStandard)
            .floor(kFirstFloor)
            .room(QStringLiteral("101"), roomOf(kStandard, kFirstFloor, state))
            .room(QStringLiteral("102"), roomOf(kStandard, kFirstFloor, Vacant));

        w_room_del window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        // Both rooms are listed whatever the state of 101, as a room in use is not hidden from
        // this list.
        QCOMPARE(list->rowCount(), 2);
        auto *remove = child<QPushButton>(window, "cb_1");
        QVERIFY(remove->isDefault());
        click(remove);  // nothing picked yet
        QCOMPARE(f.recorder.count(), 0);

        // The click is on the floor column, yet the room's number and type are taken from the row,
        // so any column serves for picking.
        emit list->clicked(rowOf(list, QStringLiteral("name"), QStringLiteral("101")), QStringLiteral("floor"));
        emit list->clicked(0, QStringLiteral("floor"));  // a heading keeps the pick
        QCOMPARE(window.rno(), QStringLiteral("101"));
        QCOMPARE(window.rty(), kStandard);
        f.recorder.answer(answer);
        click(remove);

        QVERIFY(f.recorder.count() >= 1);
        const msg::Box question = f.recorder.boxes().first();
        QCOMPARE(question.title, QStringLiteral("确认"));
        // Names the room and its type, so the user can see what was picked before agreeing.
        QCOMPARE(question.text, QStringLiteral("你确定要删除该房间吗？\n\n房间名称：101\n房间类型：标准间\n确认删除请按“是”，否则请按“否”。"));
        QCOMPARE(question.icon, msg::Icon::Question);
        // mid(1) leaves out the question, which was checked above.
        QCOMPARE(f.recorder.texts().mid(1), texts);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), deleted ? 1 : 2);
        // The list must follow the table without the window being opened again.
        QCOMPARE(list->rowCount(), deleted ? 1 : 2);
        // A No keeps the pick; a refusal and a success forget it.
        QCOMPARE(window.rno().isEmpty(), answer == 1);
    }

    void deleteRoomByDoubleClick()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_del window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        // No single click comes before it, so the double click has to pick the room and start the
        // delete on its own.
        emit list->doubleClicked(rowOf(list, QStringLiteral("name"), QStringLiteral("102")), QStringLiteral("bed"));
        // value(1) gives an empty string when there is no second box, so a missing message fails
        // the comparison instead of reading past the end of the list.
        QCOMPARE(f.recorder.texts().value(1), QStringLiteral("删除房间102成功！"));
        QCOMPARE(f.recorder.last().title, QStringLiteral("成功"));
        QCOMPARE(f.count(QStringLiteral("客房信息表")), 1);
    }

    // Between the pick and the delete another PC checks a guest in, changes the room's state
    // or deletes it.
    void deleteRoomChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("otherPc");
        QTest::addColumn<QString>("text");  // after the question
        // The rooms left afterwards: two when the window deletes nothing, and one when the other
        // PC has deleted 101 itself.
        QTest::addColumn<qint64>("rooms");
        const QString setState = QStringLiteral("UPDATE 客房信息表 SET 当前状态 = %1 WHERE 房间名称 = '101'");
        QTest::newRow("checked in") << setState.arg(Occupied) << kInUse << qint64(2);
        QTest::newRow("partly occupied") << setState.arg(PartlyOccupied) << kInUse << qint64(2);
        // The new state would allow a delete, but it is not the one the user saw. The room
        // therefore stays, and the message says that it changed, not that it is in use.
        QTest::newRow("set out of order") << setState.arg(OutOfOrder)
                                          << QStringLiteral("删除房间101出错！\n") + rooms::kRoomChanged << qint64(2);
        // A room that cannot be found any more gets the same answer as one in use.
        QTest::newRow("deleted") << "DELETE FROM 客房信息表 WHERE 房间名称 = '101'" << kInUse << qint64(1);
    }
    void deleteRoomChangedMeanwhile()
    {
        QFETCH(QString, otherPc);
        QFETCH(QString, text);
        QFETCH(qint64, rooms);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_del window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        emit list->clicked(rowOf(list, QStringLiteral("name"), QStringLiteral("101")), QStringLiteral("name"));
        // Runs between the pick and the click, so what the window remembers about the room is out
        // of date when the delete starts.
        QVERIFY(OtherPc(f.database).run(otherPc));
        f.recorder.answer(1);
        click(window, "cb_1");

        // The question and one refusal.
        QCOMPARE(f.recorder.count(), 2);
        QCOMPARE(f.recorder.last().text, text);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), rooms);
        // The pick is forgotten, so a second click cannot act on the outdated room.
        QCOMPARE(window.rno(), QString());
    }

    void roomHeldByAStayIsNeverDeleted_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("occupied") << int(Occupied);
        QTest::newRow("partly occupied") << int(PartlyOccupied);
    }
    // Calls the data function without the window, whose own check would stop the delete earlier.
    // The state passed equals the stored one, so it is not a difference between the two that makes
    // the function refuse.
    void roomHeldByAStayIsNeverDeleted()
    {
        QFETCH(int, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.type(kStandard).floor(kFirstFloor).room(QStringLiteral("101"), roomOf(kStandard, kFirstFloor, state));
        // Even when the caller believes it picked the room in that state.
        QCOMPARE(rooms::deleteRoom(QStringLiteral("101"), kStandard, state), rooms::Outcome::Changed);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), 1);
        QCOMPARE(f.recorder.last().text, QStringLiteral("删除房间101出错！\n") + rooms::kRoomChanged);
    }

    // ---- editing rooms ----

    void pickShowsTheRoom_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("vacant") << int(Vacant) << "空闲房" << true;
        // Saving is blocked for the two states that a guest's stay sets, and for no other.
        QTest::newRow("occupied") << int(Occupied) << "入住房" << false;
        QTest::newRow("to clean") << int(ToClean) << "打扫房" << true;
        QTest::newRow("held") << int(Held) << "预留房" << true;
        QTest::newRow("out of order") << int(OutOfOrder) << "维修房" << true;
        QTest::newRow("partly occupied") << int(PartlyOccupied) << "未满房" << false;
        // A code without a meaning is shown as vacant and can be saved, which gives such a room a
        // proper state again.
        QTest::newRow("unused code 6") << 6 << "空闲房" << true;
        QTest::newRow("house use") << int(HouseUse) << "自用房" << true;
    }
    void pickShowsTheRoom()
    {
        QFETCH(int, state);
        QFETCH(QString, shown);
        QFETCH(bool, saveEnabled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Room 103 differs from 101 in type, floor and beds, so a control filled from the wrong
        // row would be noticed.
        f.addHotel().room(QStringLiteral("103"), roomOf(kSuite, kSecondFloor, state, 3));

        w_room_chg window;
        window.onOpen();
        QCOMPARE(child<QLabel>(window, "st_5")->text(), QStringLiteral("状态(&S):"));
        QCOMPARE(child<QLabel>(window, "st_7")->text(), QStringLiteral("床位(&B):"));
        auto *list = child<uo_dwsort>(window, "dw_1");
        QCOMPARE(list->rowCount(), 3);
        emit list->clicked(0, QStringLiteral("房间名称"));  // a heading picks nothing
        QCOMPARE(window.rno(), QString());
        // Clicked on the floor column: here too the row decides, not the column.
        emit list->clicked(rowOf(list, QStringLiteral("房间名称"), QStringLiteral("103")), QStringLiteral("楼层名称"));
        QCOMPARE(window.rno(), QStringLiteral("103"));
        QCOMPARE(window.rty(), kSuite);
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QStringLiteral("103"));
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->currentText(), kSuite);
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), shown);
        QCOMPARE(child<QComboBox>(window, "ddlb_3")->currentText(), kSecondFloor);
        QCOMPARE(child<QComboBox>(window, "ddlb_4")->currentText(), rooms::kHourlyRolling);
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("3"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_2")->text(), QStringLiteral("8001"));
        QCOMPARE(child<QPlainTextEdit>(window, "mle_1")->toPlainText(), QStringLiteral("朝南"));
        // Depends on the state read with the pick; the list's own word for the state plays no part
        // in the check.
        QCOMPARE(child<QPushButton>(window, "cb_1")->isEnabled(), saveEnabled);

        // Picking a free room afterwards allows saving again.
        pickRoom(window, QStringLiteral("101"));
        QVERIFY(child<QPushButton>(window, "cb_1")->isEnabled());
        QCOMPARE(f.recorder.count(), 0);
    }

    void saveRoom_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("beds");
        QTest::addColumn<QString>("box");  // empty: saved
        QTest::addColumn<int>("storedState");
        const QString suite = kSuite;
        const QString f2 = kSecondFloor;
        QTest::newRow("new type, state and floor") << suite << "维修房" << f2 << "4" << "" << int(OutOfOrder);
        // Partly occupied can be set by hand here, while occupied is refused in the next row.
        QTest::newRow("to partly occupied") << suite << "未满房" << f2 << "4" << "" << int(PartlyOccupied);
        // Type, floor and beds are empty as well, so this row fixes the order: the occupied state
        // is refused before the empty fields are noticed.
        QTest::newRow("to occupied refused first") << "" << "入住房" << "" << "" << rooms::kOccupiedOnEdit << int(Vacant);
        QTest::newRow("no type") << "" << "空闲房" << f2 << "2" << rooms::kEditFieldsEmpty << int(Vacant);
        QTest::newRow("no floor") << suite << "空闲房" << "" << "2" << rooms::kEditFieldsEmpty << int(Vacant);
        QTest::newRow("beds empty") << suite << "空闲房" << f2 << "" << rooms::kEditFieldsEmpty << int(Vacant);
        // Zero beds count as a missing field here, and only a number above 100 is out of range.
        // When a room is added, both are out of range.
        QTest::newRow("beds 0") << suite << "空闲房" << f2 << "0" << rooms::kEditFieldsEmpty << int(Vacant);
        QTest::newRow("beds 101") << suite << "空闲房" << f2 << "101" << rooms::kBedsOutOfRange << int(Vacant);
    }
    void saveRoom()
    {
        QFETCH(QString, type);
        QFETCH(QString, state);
        QFETCH(QString, floor);
        QFETCH(QString, beds);
        QFETCH(QString, box);
        QFETCH(int, storedState);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();

        w_room_chg window;
        window.onOpen();
        pickRoom(window, QStringLiteral("101"));
        // An empty text is not among the types, so findText() gives -1 and index -1 leaves nothing
        // chosen. setCurrentText() would leave a list that cannot be typed in as it was.
        child<QComboBox>(window, "ddlb_1")->setCurrentIndex(child<QComboBox>(window, "ddlb_1")->findText(type));
        child<QComboBox>(window, "ddlb_2")->setCurrentText(state);
        child<QComboBox>(window, "ddlb_3")->setCurrentIndex(child<QComboBox>(window, "ddlb_3")->findText(floor));
        // The rule differs from the one roomOf() stores, so the check below can tell a saved rule
        // from an untouched one.
        driver::choose(child<QComboBox>(window, "ddlb_4"), rooms::kHourlyBaseFee);
        child<nvo_color_editmask>(window, "em_1")->setText(beds);
        child<nvo_color_editmask>(window, "em_2")->setText(QStringLiteral("6612"));
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral(" 已翻新 "));
        click(window, "cb_1");

        const QString room = QStringLiteral("101");
        if (!box.isEmpty()) {
            // The whole text is compared here, as these refusals come from the field checks and
            // have no database reason after them.
            QCOMPARE(f.recorder.texts(), QStringList{box});
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            // One column stands for the row: the old type shows that the refused save wrote
            // nothing.
            QCOMPARE(f.roomColumn(room, QStringLiteral("规格名称")), kStandard);
            QCOMPARE(window.rno(), room);  // nothing was written, the pick stays
            return;
        }
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.roomState(room), storedState);
        QCOMPARE(f.roomColumn(room, QStringLiteral("规格名称")), type);
        QCOMPARE(f.roomColumn(room, QStringLiteral("楼层名称")), floor);
        // Compared as text, so the typed "4" has to come back as "4".
        QCOMPARE(f.roomColumn(room, QStringLiteral("床位数")), beds);
        QCOMPARE(f.roomColumn(room, QStringLiteral("电话号码")), QStringLiteral("6612"));
        QCOMPARE(f.roomColumn(room, QStringLiteral("说明")), QStringLiteral("已翻新"));
        QCOMPARE(f.roomColumn(room, QStringLiteral("zdfjf")), rooms::kHourlyBaseFee);
        // The window has no field for the pricing mode, so the save must leave it alone.
        QCOMPARE(f.roomColumn(room, QStringLiteral("记价方式")), QStringLiteral("1"));
        // Refreshed: nothing picked, the list shows the new values.
        QCOMPARE(window.rno(), QString());
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        auto *list = child<uo_dwsort>(window, "dw_1");
        QCOMPARE(list->store().itemString(rowOf(list, QStringLiteral("房间名称"), room), QStringLiteral("规格名称")), type);
    }

    // A room whose columns are empty (null) is saved like any other: the guard compares them as
    // the window read them.
    void roomWithEmptyColumnsIsSaved()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        // In SQL a comparison of NULL with = is never true. A guard built that way would match no
        // row and report an unchanged room as changed.
        QVERIFY(OtherPc(f.database).run(QStringLiteral("UPDATE 客房信息表 SET 床位数 = NULL, 电话号码 = NULL, 说明 = NULL, "
                                                       "zdfjf = NULL WHERE 房间名称 = '101'")));
        w_room_chg window;
        window.onOpen();
        pickRoom(window, QStringLiteral("101"));
        // The stored bed count is empty and an empty field is refused, so a number has to be typed
        // before the save can reach the database.
        child<nvo_color_editmask>(window, "em_1")->setText(QStringLiteral("2"));
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral("已翻新"));
        click(window, "cb_1");

        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.roomColumn(QStringLiteral("101"), QStringLiteral("床位数")), QStringLiteral("2"));
        QCOMPARE(f.roomColumn(QStringLiteral("101"), QStringLiteral("说明")), QStringLiteral("已翻新"));
    }

    // Between the pick and the save another PC checks a guest in, changes the state, the type or
    // any other column the window shows, or deletes the room: nothing is overwritten.
    void saveRoomChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("otherPc");
        QTest::addColumn<QString>("column");    // the column the other PC changed; empty: deleted
        QTest::addColumn<QString>("theirs");    // its value afterwards
        // %1 takes the column and %2 the new value. Texts bring their own quotes, so numbers and
        // NULL fit the same pattern.
        const QString set = QStringLiteral("UPDATE 客房信息表 SET %1 = %2 WHERE 房间名称 = '101'");
        const QString state = QStringLiteral("当前状态");
        QTest::newRow("checked in") << set.arg(state).arg(Occupied) << state << QString::number(Occupied);
        QTest::newRow("partly occupied") << set.arg(state).arg(PartlyOccupied) << state << QString::number(PartlyOccupied);
        QTest::newRow("set held") << set.arg(state).arg(Held) << state << QString::number(Held);
        // The state is untouched in this row and those below, so a guard that compared the state
        // alone would let the save overwrite the other PC's work.
        QTest::newRow("type changed") << set.arg(QStringLiteral("规格名称"), QStringLiteral("'豪华间'")) << "规格名称" << kSuite;
        QTest::newRow("note changed") << set.arg(QStringLiteral("说明"), QStringLiteral("'窗户坏了'")) << "说明" << "窗户坏了";
        // NULL in the table, but roomColumn() and the note field both show it as an empty text,
        // hence the empty expected value.
        QTest::newRow("note emptied") << set.arg(QStringLiteral("说明"), QStringLiteral("NULL")) << "说明" << "";
        QTest::newRow("telephone changed") << set.arg(QStringLiteral("电话号码"), QStringLiteral("'8002'")) << "电话号码" << "8002";
        QTest::newRow("beds changed") << set.arg(QStringLiteral("床位数"), QStringLiteral("3")) << "床位数" << "3";
        QTest::newRow("hourly rule changed") << set.arg(QStringLiteral("zdfjf"), QStringLiteral("'不开设钟点房'")) << "zdfjf"
                                             << rooms::kNoHourly;
        QTest::newRow("deleted") << "DELETE FROM 客房信息表 WHERE 房间名称 = '101'" << "" << "";
    }
    void saveRoomChangedMeanwhile()
    {
        QFETCH(QString, otherPc);
        QFETCH(QString, column);
        QFETCH(QString, theirs);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_chg window;
        window.onOpen();
        const QString room = QStringLiteral("101");
        pickRoom(window, room);
        QVERIFY(OtherPc(f.database).run(otherPc));
        // The user changes the floor and the note. Had the save gone through, 二楼 and 已翻新 would be
        // found in the row.
        driver::choose(child<QComboBox>(window, "ddlb_3"), kSecondFloor);
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral("已翻新"));
        click(window, "cb_1");

        QCOMPARE(f.recorder.texts(), QStringList{rooms::kEditedRoomChanged});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        if (column.isEmpty()) {
            // The save must not bring the deleted room back: only 102 is left.
            QCOMPARE(f.count(QStringLiteral("客房信息表")), 1);
        } else {
            QCOMPARE(f.roomColumn(room, column), theirs);
            // No row of the table has the other PC changing the floor, so it must still be the
            // first one.
            QCOMPARE(f.roomColumn(room, QStringLiteral("楼层名称")), kFirstFloor);
            // Left out where the other PC changed the note itself; its value has been compared two
            // lines above.
            if (column != QStringLiteral("说明"))
                QCOMPARE(f.roomColumn(room, QStringLiteral("说明")), QStringLiteral("朝南"));
        }
        // The window was refreshed: the room must be picked again, and shows what is stored now.
        QCOMPARE(window.rno(), QString());
        auto *list = child<uo_dwsort>(window, "dw_1");
        const int row = rowOf(list, QStringLiteral("房间名称"), room);
        // The refreshed list shows the room exactly when it was not deleted.
        QCOMPARE(row > 0, !column.isEmpty());
        if (column == QStringLiteral("当前状态"))
            QCOMPARE(QString::number(list->store().itemLong(row, column)), theirs);
        // The note is read from the page and not from the list, so the room has to be picked again
        // first.
        if (column == QStringLiteral("说明")) {
            pickRoom(window, room);
            QCOMPARE(child<QPlainTextEdit>(window, "mle_1")->toPlainText(), theirs);
        }
    }

    // Another PC deletes the type or floor chosen for the room: nothing is written, the pick and
    // what was typed stay, and the lists show what is left.
    void saveRoomOfATypeOrFloorGoneMeanwhile_data()
    {
        // Shares the rows of the test for adding a room, so both windows are tried with the same
        // two deletions. A row added there runs here too.
        addRoomOfATypeOrFloorGoneMeanwhile_data();
    }
    void saveRoomOfATypeOrFloorGoneMeanwhile()
    {
        QFETCH(QString, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // As in the add test, no room uses the third type and floor, so the other PC is free to
        // delete them.
        f.addHotel().type(QStringLiteral("单人间")).floor(QStringLiteral("三楼"));
        w_room_chg window;
        window.onOpen();
        auto *types = child<QComboBox>(window, "ddlb_1");
        auto *floors = child<QComboBox>(window, "ddlb_3");
        pickRoom(window, QStringLiteral("101"));
        driver::choose(types, QStringLiteral("单人间"));
        driver::choose(floors, QStringLiteral("三楼"));
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral("已翻新"));
        const bool typeGone = deleted == QStringLiteral("客房规格表");
        QVERIFY(OtherPc(f.database).run(typeGone ? QStringLiteral("DELETE FROM 客房规格表 WHERE 规格名称 = '单人间'")
                                                 : QStringLiteral("DELETE FROM 房间楼层表 WHERE 楼层名称 = '三楼'")));
        click(window, "cb_1");

        QCOMPARE(f.recorder.texts(), QStringList{rooms::kTypeOrFloorGone});
        QCOMPARE(f.roomColumn(QStringLiteral("101"), QStringLiteral("规格名称")), kStandard);
        QCOMPARE(f.roomColumn(QStringLiteral("101"), QStringLiteral("楼层名称")), kFirstFloor);
        QCOMPARE(f.roomColumn(QStringLiteral("101"), QStringLiteral("说明")), QStringLiteral("朝南"));
        // The room itself has not changed, so the pick stays valid. In saveRoomChangedMeanwhile()
        // it is dropped instead.
        QCOMPARE(window.rno(), QStringLiteral("101"));
        QCOMPARE(child<QPlainTextEdit>(window, "mle_1")->toPlainText(), QStringLiteral("已翻新"));
        QCOMPARE(types->count(), typeGone ? 2 : 3);
        QCOMPARE(floors->count(), typeGone ? 3 : 2);
        QCOMPARE(types->currentText(), typeGone ? QString() : QStringLiteral("单人间"));
        QCOMPARE(floors->currentText(), typeGone ? QStringLiteral("三楼") : QString());

        // Chosen again from what is left, the room is saved.
        driver::choose(typeGone ? types : floors, typeGone ? kSuite : kSecondFloor);
        // The pick and the typed note are still there, so one new choice is enough for the second
        // save.
        click(window, "cb_1");
        // Still the one box from the first attempt: the second save succeeds without a message.
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.roomColumn(QStringLiteral("101"), QStringLiteral("说明")), QStringLiteral("已翻新"));
    }

    // A room picked while its row could not be read (gone meanwhile) shows empty values, and
    // saving it is refused as changed.
    void pickOfARoomGoneMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_chg window;
        window.onOpen();
        // The list still shows 102, since the window is not told about the delete.
        QVERIFY(OtherPc(f.database).run(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '102'")));
        pickRoom(window, QStringLiteral("102"));
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        // The beds field shows 0 because there was no row to read, not the default of 1 that the
        // add window uses.
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("0"));
        QCOMPARE(child<QComboBox>(window, "ddlb_3")->currentText(), QString());

        // Floor and beds are filled in so that the field checks pass. Otherwise the save would
        // stop there and never reach the test for a changed room.
        driver::choose(child<QComboBox>(window, "ddlb_3"), kSecondFloor);
        child<nvo_color_editmask>(window, "em_1")->setText(QStringLiteral("2"));
        click(window, "cb_1");
        QCOMPARE(f.recorder.texts(), QStringList{rooms::kEditedRoomChanged});
        QCOMPARE(f.count(QStringLiteral("客房信息表")), 1);
        // After the refusal the missing room is no longer picked.
        QCOMPARE(window.rno(), QString());
    }

    void saveWithNothingPickedWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_chg window;
        window.onOpen();
        // Every required field is filled, so it is the missing pick and not an empty field that
        // stops the save.
        driver::choose(child<QComboBox>(window, "ddlb_1"), kStandard);
        driver::choose(child<QComboBox>(window, "ddlb_3"), kFirstFloor);
        child<nvo_color_editmask>(window, "em_1")->setText(QStringLiteral("2"));
        click(window, "cb_1");
        QCOMPARE(f.recorder.texts(), QStringList{rooms::kEditRoomFailed});
        // One 标准间 room, as before: without a pick the save must neither change an existing room
        // nor add one.
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 规格名称 = '标准间'")).toInt(), 1);
    }

    void noteTakesTheFocusColour()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_chg window;
        window.onOpen();
        auto *note = child<QPlainTextEdit>(window, "mle_1");
        // The event is sent straight to the field, so the result does not depend on the window
        // being active on the desktop.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(note, &in);
        QCOMPARE(note->palette().color(QPalette::Base), QColor(198, 255, 255));
        driver::leave(note);
        // The colour has to go back when the focus leaves, or several fields could look active at
        // the same time.
        QCOMPARE(note->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // The number of an occupied room shows pink in every list, that of any other room white.
    void occupiedRoomNumberIsPink_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("add") << names::w_room_add;
        QTest::newRow("delete") << names::w_room_del;
        QTest::newRow("edit") << names::w_room_chg;
    }
    void occupiedRoomNumberIsPink()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel().room(QStringLiteral("103"), roomOf(kStandard, kFirstFloor, Occupied));
        // The three windows share this base class, so opening them and reading their lists is
        // written once for all rows of the table.
        std::unique_ptr<ResponseWindow> shown;
        if (window == QLatin1String(names::w_room_add))
            shown = std::make_unique<w_room_add>();
        else if (window == QLatin1String(names::w_room_del))
            shown = std::make_unique<w_room_del>();
        else
            shown = std::make_unique<w_room_chg>();
        shown->onOpen();

        // Reads the grid's model, where the colour is given as a cell role. Its rows count from 0,
        // unlike the rows of the list's store.
        const QAbstractItemModel *cells = child<uo_dwsort>(*shown, "dw_1")->grid()->model();
        // Keyed by the room number, so the order of the rows does not matter. A room that is not
        // listed gives an invalid colour, which matches neither expected one.
        QHash<QString, QColor> numberColour;
        for (int row = 0; row < cells->rowCount(); ++row) {
            const QModelIndex number = cells->index(row, 0);
            numberColour.insert(number.data().toString(), number.data(Qt::BackgroundRole).value<QColor>());
        }
        QCOMPARE(numberColour.value(QStringLiteral("103")), rooms::occupiedCellColour());
        QCOMPARE(numberColour.value(QStringLiteral("101")), QColor(Qt::white));
        // Room 102 is waiting to be cleaned: a state other than vacant does not colour the number
        // by itself.
        QCOMPARE(numberColour.value(QStringLiteral("102")), QColor(Qt::white));
    }

    void listsAreClickedNotSorted()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.addHotel();
        w_room_chg change;
        change.onOpen();
        w_room_del remove;
        remove.onOpen();
        w_room_add add;
        add.onOpen();
        // In the edit and delete windows a click picks a room, so it must not sort the list as
        // well. The add window picks nothing from its list, so its click is free for sorting.
        QVERIFY(!child<uo_dwsort>(change, "dw_1")->sortsOnClick());
        QVERIFY(!child<uo_dwsort>(remove, "dw_1")->sortsOnClick());
        QVERIFY(child<uo_dwsort>(add, "dw_1")->sortsOnClick());
    }
};

// Supplies main(). The moc file is included below because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(RoomSetupTest)
#include "tst_room_setup.moc"
