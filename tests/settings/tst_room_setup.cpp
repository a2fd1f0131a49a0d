/*
 * Drives the windows for adding, deleting and changing rooms through their own widgets, then
 * compares the recorded message boxes and the stored rows with what is expected. Apart from the
 * registration check, each test builds its own Fixture, so no rows, settings or boxes pass from
 * one test to the next. The usual path is to seed rows, create a window, call onOpen(), work
 * controls found by object name, and read the result back with SQL. Rows and settings go in before
 * onOpen() because the window loads them there, and an answer to a question is queued before the
 * click that raises it. A second connection plays another PC where a test needs data to change
 * between pick and save.
 */
#include "message_recorder.h"
#include "platform/dw_format.h"
#include "platform/dw_predicate.h"
#include "platform/transaction.h"
#include "platform/windows.h"
#include "settings/rooms_data.h"
#include "settings/settings_windows.h"
#include "settings/w_room_add.h"
#include "settings/w_room_chg.h"
#include "settings/w_room_del.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_imflatbutton.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The expected texts are spelled out here instead of being shared with the windows, so a changed
// wording in a window fails a test. This one is also expected when the picked room has been
// deleted by another PC before the delete is confirmed.
const QString kInUse = QStringLiteral("该房间可能正在使用中，所以不能删除！");
const QString kEmptyRoomFields = QStringLiteral("房号，类型，状态，楼层皆不能为空！");
// On the edit window this text also answers a bed count of 0; the add window answers 0 with
// kBedsRange.
const QString kEmptyEditFields = QStringLiteral("类型，状态，楼层，床位皆不能为空！");
const QString kOccupiedOnAdd = QStringLiteral("新增房间状态不能为入住房，入住房只有经过正常的业务操作才能修改！");
const QString kOccupiedOnEdit = QStringLiteral("修改房间状态不能为入住房，入住房只有经过正常的业务操作才能修改！");
// Both ends are inclusive: the add tests store 100 beds and get this text for 0 and 101.
const QString kBedsRange = QStringLiteral("床位数只能在1到100之间！");

// A fresh database, settings in a temporary folder, and every message box recorded.
struct Fixture {
    // Members are constructed in this order and destroyed in reverse, so the temporary settings
    // exist before the database is opened and outlive it. Keep settings first when adding members.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;

    // The fixture's own connection. Seeding goes through it, and tests that call the rooms
    // functions directly pass it in; it must not be kept beyond the fixture.
    Transaction &t() { return database.sqlca(); }

    // Gives the first price its own value and the other seven one common value, so a test can tell
    // an edited price from untouched ones. addType("标准间", "120", "66.6") stores 120 in 价格一 and
    // 66.6 in 价格二 to 价格八.
    bool addType(const QString &name, const QString &price1 = QStringLiteral("100"), const QString &others = QStringLiteral("0"))
    {
        QVariantList binds{name, price1};
        // Seven copies plus the name and the first price make nine values, one for each
        // placeholder in the INSERT.
        for (int i = 0; i < 7; ++i)
            binds << others;
        // A failed insert skips the commit and returns false, which the callers turn into a test
        // failure. The commit is what lets a second connection see the row.
        return t().execute(QStringLiteral("INSERT INTO 客房规格表 (规格名称, 价格一, 价格二, 价格三, 价格四, 价格五, 价格六, 价格七, 价格八) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           binds)
               && t().commit();
    }
    bool addFloor(const QString &name)
    {
        return t().execute(QStringLiteral("INSERT INTO 房间楼层表 (楼层名称) VALUES (?)"), {name}) && t().commit();
    }
    // Phone, note and hourly rule are fixed; pickShowsTheRoom expects exactly these values back.
    // The type and floor need not have rows of their own, and several tests rely on that, for
    // example to create a room whose type is gone. The state is a plain int so that a code such as
    // 6 can be stored too.
    bool addRoom(const QString &name, const QString &type, const QString &floor, int state, int beds = 2)
    {
        return t().execute(QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 楼层名称, 当前状态, 床位数, 电话号码, 说明, zdfjf) "
                                          "VALUES (?, ?, ?, ?, ?, '8001', '朝南', '按小时滚动')"),
                           {name, type, floor, state, beds})
               && t().commit();
    }
    // Two types, two floors and rooms 101 (标准间, 一楼, vacant) and 102 (豪华间, 二楼, to clean).
    bool addHotel()
    {
        // The chain stops at the first failure. Tests count on this data: two rooms in total, 标准间
        // and 一楼 as the first type and floor, and exactly one room of each type.
        return addType(QStringLiteral("标准间"), QStringLiteral("120")) && addType(QStringLiteral("豪华间"), QStringLiteral("380"))
               && addFloor(QStringLiteral("一楼")) && addFloor(QStringLiteral("二楼"))
               && addRoom(QStringLiteral("101"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::Vacant)
               && addRoom(QStringLiteral("102"), QStringLiteral("豪华间"), QStringLiteral("二楼"), rooms::ToClean);
    }

    QVariant value(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    // The table name is joined into the statement because SQL cannot bind an identifier, so pass
    // fixed names only.
    qint64 count(const QString &table) const
    {
        return database.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
    }
    // A value that does not convert to a number becomes 0, which is also the code for a vacant
    // room. To prove that a room is gone, check the row count, as saveRoomChangedMeanwhile does.
    int roomState(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
    // Another PC, working on the same database.
    bool otherPc(const QString &sql, const QVariantList &binds = {})
    {
        // A separately named connection to the same database. It is local to the call, and its
        // change is committed before the call returns, so the window under test meets it at its
        // next statement. Any failing step returns false.
        Transaction other(QStringLiteral("other_pc"));
        return other.connect(database.connectionSpec()) && other.execute(sql, binds) && other.commit();
    }
};

// Looks through all descendants for a control with this object name and this type; a control of
// another class does not match even if the name does. The window keeps ownership, so the pointer
// is good only as long as the window lives.
template <typename T>
T *child(QWidget &window, const char *name)
{
    auto *control = window.findChild<T *>(QLatin1String(name));
    // Ends the whole test program instead of failing one test, because callers use the returned
    // pointer without checking it.
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// Types text key by key, as the user would.
void type(QWidget *control, const QString &text)
{
    for (const QChar c : text) {
        // Only the text of the event matters, so one key code serves for Latin and Chinese
        // characters alike. Going through key events reaches the field's key handling, which
        // setText() would bypass. sendEvent() returns after the handler has run, so the text can
        // be checked at once.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
    }
}

// Delivers the focus-out event straight to the control, so the reaction to leaving a field can be
// tested although the window is not shown and nothing holds the real focus.
void leave(QWidget *control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
}

// Brings a stored price to one text form with two decimals, whatever type the database driver
// returns: a stored 120 compares as "120.00".
QString priceText(const QVariant &stored)
{
    return Money::fromVariant(stored).toPlain();
}

// Sets the row-2 and row-3..10 settings; "none" deletes the row, "null" empties the value.
bool setSetting(Fixture &f, int row, const QString &value)
{
    // "none" and "null" are different cases for the window: a missing row is reported with an
    // error box, while an existing row 2 without a value quietly means no prices.
    if (value == QLatin1String("none"))
        return f.t().execute(QStringLiteral("DELETE FROM 系统设置表 WHERE 编号 = ?"), {row}) && f.t().commit();
    // Row 2 holds the number of prices in use in the integer column; the other rows hold price
    // names in the text column. UPDATE creates nothing, so the row must already exist in the fresh
    // database.
    const QString column = row == 2 ? QStringLiteral("整型值") : QStringLiteral("字串值30");
    // An invalid QVariant is bound as SQL NULL.
    QVariant bound = value == QLatin1String("null") ? QVariant() : QVariant(value);
    // The validity check keeps the "null" case intact: without it the word "null" would convert to
    // 0, and the row would hold a number instead of being empty.
    if (row == 2 && bound.isValid())
        bound = value.toInt();
    return f.t().execute(QStringLiteral("UPDATE 系统设置表 SET %1 = ? WHERE 编号 = ?").arg(column), {bound, row})
           && f.t().commit();
}

// Listed in price order, which is not the numeric order of the names: em_7 is absent here, and
// among the labels st_11 comes before st_10. Index i in both arrays belongs to price i + 1, so do
// not sort either of them.
const std::array<const char *, 8> kPriceFields{"em_3", "em_4", "em_5", "em_6", "em_8", "em_9", "em_10", "em_11"};
const std::array<const char *, 8> kPriceLabels{"st_9", "st_11", "st_10", "st_12", "st_13", "st_22", "st_23", "st_24"};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name, which then runs once for each row. Column names in addColumn()
// must match the QFETCH variables in name and type. The class has no members, so a test can be run
// alone or in any order.
class RoomSetupTest : public QObject {
    Q_OBJECT
private slots:
    void windowsAreRegistered()
    {
        registerRoomSetupWindows();
        // QVERIFY2 prints the window name, as the loop would otherwise not show which of the three
        // is missing.
        for (const char *name : {"w_room_add", "w_room_del", "w_room_chg"})
            QVERIFY2(windows::isAvailable(QLatin1String(name)), name);
    }

    // Calls rooms::addRoom() directly, without a window, and looks at columns the caller passes
    // nothing for: the charging mode comes out as 1, while cleaning, guest number and booked price
    // stay NULL.
    void newRoomTakesTheSchemaDefaults()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")));
        // The values are taken by position: number, type, floor, state, beds, then three left at
        // their defaults. The floor 三楼 has no row in the floor table, and the add is still
        // expected to succeed.
        QVERIFY(rooms::addRoom(f.t(), {QStringLiteral("301"), QStringLiteral("标准间"), QStringLiteral("三楼"), rooms::Held, 1,
                                       {}, {}, {}}));
        QCOMPARE(f.value(QStringLiteral("SELECT 记价方式 FROM 客房信息表 WHERE 房间名称 = '301'")).toString(), QStringLiteral("1"));
        QVERIFY(f.value(QStringLiteral("SELECT 清洁 FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
        QVERIFY(f.value(QStringLiteral("SELECT 客人编号 FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
        QVERIFY(f.value(QStringLiteral("SELECT 预定价格 FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
        // Two checks are needed here because toString() gives an empty string for NULL as well;
        // the isNull() check after it shows that an empty text was stored rather than nothing.
        QCOMPARE(f.value(QStringLiteral("SELECT zdfjf FROM 客房信息表 WHERE 房间名称 = '301'")).toString(), QString());
        QVERIFY(!f.value(QStringLiteral("SELECT zdfjf FROM 客房信息表 WHERE 房间名称 = '301'")).isNull());
    }

    // ---- the window and its price pairs ----

    void pricePairsFollowTheSettings_data()
    {
        QTest::addColumn<QStringList>("changes");  // "row=value"
        // Number of error boxes expected while the window opens.
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QStringList>("labels");   // shown labels in pair order
        QTest::newRow("three in use") << QStringList{"2=3"} << 0
                                      << QStringList{"标准价(&1):", "会员价(&2):", "团体价(&3):"};
        QTest::newRow("none in use") << QStringList{"2=0"} << 0 << QStringList{};
        QTest::newRow("negative") << QStringList{"2=-1"} << 0 << QStringList{};
        QTest::newRow("row 2 empty") << QStringList{"2=null"} << 0 << QStringList{};
        // A count above eight is cut to the eight pairs the window has, and the blanks around a
        // name are dropped before the label is built.
        QTest::newRow("twelve: all eight, blanks trimmed")
            << QStringList{"2=12", "3=  标准价 ", "8=八", "9=九", "10=十"} << 0
            << QStringList{"标准价(&1):", "会员价(&2):", "团体价(&3):", "钟点价(&4):", "包月价(&5):", "八(&6):", "九(&7):", "十(&8):"};
        // Two missing names raise a single box, and the pairs keep their places: rows 4 and 6
        // leave labels 2 and 4 with just the shortcut and do not shift later names forward.
        QTest::newRow("rows 4 and 6 missing") << QStringList{"2=8", "4=none", "6=none", "8=八", "9=九", "10=十"} << 1
                                              << QStringList{"标准价(&1):", "(&2):", "团体价(&3):", "(&4):", "包月价(&5):",
                                                             "八(&6):", "九(&7):", "十(&8):"};
        // Each of these rows raises its own box, even though only five prices are in use and none
        // of the three names would be shown.
        QTest::newRow("rows 8 to 10 missing") << QStringList{"2=5", "8=none", "9=none", "10=none"} << 3
                                              << QStringList{"标准价(&1):", "会员价(&2):", "团体价(&3):", "钟点价(&4):", "包月价(&5):"};
        QStringList all;
        for (int row = 2; row <= 10; ++row)
            all << QStringLiteral("%1=none").arg(row);
        // The expected counts fit one box for any gap in rows 2 to 7 plus one for each of rows 8,
        // 9 and 10, here 1 + 3 = 4. With row 2 gone, no pair is shown.
        QTest::newRow("rows 2 to 10 missing") << all << 4 << QStringList{};
    }
    void pricePairsFollowTheSettings()
    {
        QFETCH(QStringList, changes);
        QFETCH(int, boxes);
        QFETCH(QStringList, labels);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Splits at the first "=", so everything after it, blanks included, reaches the setting
        // unchanged.
        for (const QString &change : changes)
            QVERIFY(setSetting(f, change.section(QLatin1Char('='), 0, 0).toInt(), change.section(QLatin1Char('='), 1)));

        w_room_add window;
        window.onOpen();
        QCOMPARE(f.recorder.count(), boxes);
        for (const msg::Box &box : f.recorder.boxes()) {
            QCOMPARE(box.title, QStringLiteral("错误"));
            QCOMPARE(box.text, QStringLiteral("客房规格的价格数/价格名读入出错！"));
        }
        // Runs over all eight pairs, not just the expected labels, so a pair that should be hidden
        // but is not fails as well.
        for (int i = 0; i < 8; ++i) {
            auto *labelControl = child<QLabel>(window, kPriceLabels[size_t(i)]);
            auto *field = child<nvo_color_editmask>(window, kPriceFields[size_t(i)]);
            const bool shown = i < labels.size();
            // isHidden() tells whether the control itself was hidden. isVisible() would be false
            // for each control here, because the window is never shown.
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
    // With the skin on, the two group boxes lose their titles and the labels st_20 and st_21
    // appear; with it off it is the other way round.
    void listCaptionsDependOnTheSkin()
    {
        QFETCH(bool, skinOn);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Must be written before the window is created, so that the setting is in place whenever
        // the window reads it.
        if (skinOn)
            f.settings.writeProgramFile(QStringLiteral("log.ini"), "[skin]\nenable=1\n");
        w_room_add window;
        window.onOpen();
        QCOMPARE(child<QGroupBox>(window, "gb_2")->title(), skinOn ? QString() : QStringLiteral("已有类型"));
        QCOMPARE(child<QGroupBox>(window, "gb_5")->title(), skinOn ? QString() : QStringLiteral("已有以下楼层"));
        QCOMPARE(child<QLabel>(window, "st_20")->isHidden(), !skinOn);
        QCOMPARE(child<QLabel>(window, "st_21")->isHidden(), !skinOn);
    }

    // Pins the state right after onOpen(): first page, no type, floor or hourly rule chosen, state
    // preset to 空闲房 and one bed. addRoom relies on these presets for the fields a row leaves
    // empty.
    void openingShowsTheRoomsPage()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        QVERIFY(f.addRoom(QStringLiteral("103"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::Occupied));
        QVERIFY(f.addRoom(QStringLiteral("104"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::PartlyOccupied));
        // No row exists for this type. Five rooms are stored in all, and four are expected in the
        // list.
        QVERIFY(f.addRoom(QStringLiteral("105"), QStringLiteral("已撤销"), QStringLiteral("一楼"), rooms::Vacant));

        w_room_add window;
        window.onOpen();
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(child<QTabWidget>(window, "tab_1")->currentIndex(), 0);
        QCOMPARE(window.windowTitle(), QStringLiteral("添加新客房"));
        QCOMPARE(child<QPushButton>(window, "cb_1")->text(), QStringLiteral("保存(&S)"));
        QVERIFY(!child<QPushButton>(window, "cb_1")->isDefault());
        QVERIFY(child<QPushButton>(window, "cb_6")->isHidden());
        QVERIFY(child<QPushButton>(window, "cb_8")->isHidden());
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->currentText(), QString());
        // The box offers both types although none is preselected, so the user has to choose one
        // before saving.
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->count(), 2);
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        QCOMPARE(child<QComboBox>(window, "ddlb_3")->currentText(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_4")->currentText(), QString());
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("1"));

        // The list joins the type: room 105 of a type that is gone is not listed.
        auto *list = child<uo_dwsort>(window, "dw_1");
        QCOMPARE(list->rowCount(), 4);
        // Rows count from 1, and find() returns 0 when nothing matches.
        QVERIFY(list->store().find(dw::where(QStringLiteral("roomname"), dw::Op::Eq, QStringLiteral("105"))) == 0);
        const int occupied = list->store().find(dw::where(QStringLiteral("roomname"), dw::Op::Eq, QStringLiteral("103")));
        const int partly = list->store().find(dw::where(QStringLiteral("roomname"), dw::Op::Eq, QStringLiteral("104")));
        // Columns are indexed from 0, unlike rows, so at(3) is the fourth column. Inserting a
        // column before it in the list definition would break these lookups.
        const dw::Column &state = list->store().definition().columns().at(3);
        QCOMPARE(dw::displayText(state, list->store().item(occupied, QStringLiteral("type"))), QStringLiteral("入住房"));
        // This list has no name for code 5 and shows the number itself; the edit window shows the
        // same state as 未满房.
        QCOMPARE(dw::displayText(state, list->store().item(partly, QStringLiteral("type"))), QStringLiteral("5"));
        QCOMPARE(list->store().itemString(occupied, QStringLiteral("jjfs")), QStringLiteral("1"));
        const dw::Column &price = list->store().definition().columns().at(4);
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
        QTest::addColumn<QString>("box");       // empty: added
        QTest::addColumn<int>("storedState");
        QTest::addColumn<int>("storedBeds");

        const QString std = QStringLiteral("标准间");
        const QString f1 = QStringLiteral("一楼");
        QTest::newRow("vacant, number trimmed") << " 201 " << std << "空闲房" << f1 << "2" << "" << 0 << 2;
        QTest::newRow("out of order") << "201" << std << "维修房" << f1 << "1" << "" << 4 << 1;
        QTest::newRow("held") << "201" << std << "预留房" << f1 << "1" << "" << 3 << 1;
        QTest::newRow("to clean") << "201" << std << "打扫房" << f1 << "1" << "" << 2 << 1;
        QTest::newRow("house use") << "201" << std << "自用房" << f1 << "1" << "" << 7 << 1;
        // Two rules are broken at once, an empty number and the occupied state. Expecting the
        // occupied text pins the order of the checks.
        QTest::newRow("occupied refused before the empty number") << "" << std << "入住房" << f1 << "1" << kOccupiedOnAdd << -1 << 0;
        QTest::newRow("empty number") << "" << std << "空闲房" << f1 << "1" << kEmptyRoomFields << -1 << 0;
        QTest::newRow("number of blanks") << "   " << std << "空闲房" << f1 << "1" << kEmptyRoomFields << -1 << 0;
        QTest::newRow("no type") << "201" << "" << "空闲房" << f1 << "1" << kEmptyRoomFields << -1 << 0;
        QTest::newRow("no floor") << "201" << std << "空闲房" << "" << "1" << kEmptyRoomFields << -1 << 0;
        // Room 101 comes from addHotel(), so the insert must fail and leave the count at two.
        QTest::newRow("duplicate number") << "101" << std << "空闲房" << f1 << "1" << rooms::kAddRoomFailed << -1 << 0;
        // setText() and click() move no focus, so the refill on leaving the field does not come
        // into play here: saving has to take a blank as one bed. A typed 0 is refused instead.
        QTest::newRow("beds blank: one bed") << "201" << std << "空闲房" << f1 << "" << "" << 0 << 1;
        QTest::newRow("beds 100") << "201" << std << "空闲房" << f1 << "100" << "" << 0 << 100;
        QTest::newRow("beds 0") << "201" << std << "空闲房" << f1 << "0" << kBedsRange << -1 << 0;
        QTest::newRow("beds 101") << "201" << std << "空闲房" << f1 << "101" << kBedsRange << -1 << 0;
    }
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
        QVERIFY(f.addHotel());

        w_room_add window;
        window.onOpen();
        auto *sle_1 = child<nvo_color_singlelineedit>(window, "sle_1");
        sle_1->setText(number);
        // A row with an empty type or floor leaves the box as onOpen() left it, with nothing
        // chosen.
        child<QComboBox>(window, "ddlb_1")->setCurrentText(type);
        child<QComboBox>(window, "ddlb_2")->setCurrentText(state);
        child<QComboBox>(window, "ddlb_3")->setCurrentText(floor);
        child<nvo_color_editmask>(window, "em_1")->setText(beds);
        child<nvo_color_editmask>(window, "em_2")->setText(QStringLiteral("13800001111"));
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral("  靠电梯 "));
        child<QPushButton>(window, "cb_1")->click();

        const qint64 rooms = f.count(QStringLiteral("客房信息表"));
        if (!box.isEmpty()) {
            QCOMPARE(f.recorder.count(), 1);
            // Compared by its beginning, since a failure text may be followed by further detail.
            QVERIFY2(f.recorder.last().text.startsWith(box), qPrintable(f.recorder.last().text));
            // The occupied refusal is titled as a hint; the other refusals are titled as errors.
            QCOMPARE(f.recorder.last().title, state == QStringLiteral("入住房") ? QStringLiteral("提示") : QStringLiteral("错误"));
            QCOMPARE(rooms, 2);
            QCOMPARE(sle_1->text(), number);  // the fields keep what was typed
            return;
        }
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(rooms, 3);
        const QString name = number.trimmed();
        QCOMPARE(f.roomState(name), storedState);
        QCOMPARE(f.value(QStringLiteral("SELECT 床位数 FROM 客房信息表 WHERE 房间名称 = ?"), {name}).toInt(), storedBeds);
        QCOMPARE(f.value(QStringLiteral("SELECT 规格名称 FROM 客房信息表 WHERE 房间名称 = ?"), {name}).toString(), type);
        QCOMPARE(f.value(QStringLiteral("SELECT 楼层名称 FROM 客房信息表 WHERE 房间名称 = ?"), {name}).toString(), floor);
        QCOMPARE(f.value(QStringLiteral("SELECT 电话号码 FROM 客房信息表 WHERE 房间名称 = ?"), {name}).toString(),
                 QStringLiteral("13800001111"));
        // The note was typed with blanks on both sides and is stored without them.
        QCOMPARE(f.value(QStringLiteral("SELECT 说明 FROM 客房信息表 WHERE 房间名称 = ?"), {name}).toString(),
                 QStringLiteral("靠电梯"));
        // The page is refreshed: the new room is listed and the fields are reset.
        auto *list = child<uo_dwsort>(window, "dw_1");
        QVERIFY(list->store().find(dw::where(QStringLiteral("roomname"), dw::Op::Eq, name)) > 0);
        QCOMPARE(sle_1->text(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->currentText(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("1"));
    }

    // The refresh after an add clears number, type and floor but leaves the hourly rule alone, so
    // that a run of rooms can share it. Room 203 is added without choosing the rule again, and it
    // must still be stored.
    void hourlyRuleIsKeptBetweenAdds()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_add window;
        window.onOpen();
        // Fills just the fields that each refresh clears; state and beds keep their presets of 空闲房
        // and 1.
        auto add = [&](const QString &number) {
            child<nvo_color_singlelineedit>(window, "sle_1")->setText(number);
            child<QComboBox>(window, "ddlb_1")->setCurrentText(QStringLiteral("豪华间"));
            child<QComboBox>(window, "ddlb_3")->setCurrentText(QStringLiteral("二楼"));
            child<QPushButton>(window, "cb_1")->click();
        };
        auto rule = [&](const QString &room) {
            return f.value(QStringLiteral("SELECT zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room});
        };
        auto *ddlb_4 = child<QComboBox>(window, "ddlb_4");
        QCOMPARE(ddlb_4->count(), 3);
        QCOMPARE(ddlb_4->itemText(0), QStringLiteral("按基本费收取"));

        add(QStringLiteral("201"));
        QCOMPARE(rule(QStringLiteral("201")).toString(), QString());
        // With no rule chosen, an empty text is stored, not NULL.
        QVERIFY(!rule(QStringLiteral("201")).isNull());

        ddlb_4->setCurrentText(rooms::kNoHourly);
        add(QStringLiteral("202"));
        add(QStringLiteral("203"));
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(ddlb_4->currentText(), rooms::kNoHourly);
        QCOMPARE(rule(QStringLiteral("202")).toString(), rooms::kNoHourly);
        QCOMPARE(rule(QStringLiteral("203")).toString(), rooms::kNoHourly);
    }

    // Leaving the bed field empty puts 1 back, while a number already there is left as it is.
    void bedsFieldRefillsWhenLeftEmpty()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_add window;
        window.onOpen();
        auto *em_1 = child<nvo_color_editmask>(window, "em_1");
        em_1->setText(QString());
        leave(em_1);
        QCOMPARE(em_1->text(), QStringLiteral("1"));
        em_1->setText(QStringLiteral("4"));
        leave(em_1);
        QCOMPARE(em_1->text(), QStringLiteral("4"));
    }

    // In GBK a Chinese character takes two bytes and a Latin one takes one. A limit of 20 bytes
    // therefore keeps 10 of the 12 Chinese characters typed but 20 of the 22 Latin ones.
    void namesAreLimitedInGbkBytes_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("room number, 20 bytes") << 0 << "sle_1" << "房间一二三四五六七八九十" << "房间一二三四五六七八";
        QTest::newRow("room number, Latin") << 0 << "sle_1" << "A123456789012345678901" << "A1234567890123456789";
        QTest::newRow("floor, 20 bytes") << 2 << "sle_3" << "第一二三四五六七八九十层" << "第一二三四五六七八九";
        // The limit for a type name is 50 bytes: 30 two-byte characters are typed, and 25 of them
        // fit.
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
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
        auto *edit = child<nvo_color_singlelineedit>(window, qPrintable(field));
        edit->clear();
        // Typed key by key instead of set, because the limit is being tested as the user meets it,
        // one character at a time.
        type(edit, typed);
        QCOMPARE(edit->text(), kept);
    }

    // ---- room types ----

    void typePageShowsThePickedType()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Three prices in use hide pairs 4 to 8, which makes em_11, the eighth field, a hidden
        // one.
        QVERIFY(setSetting(f, 2, QStringLiteral("3")));
        QVERIFY(f.addType(QStringLiteral("标准间"), QStringLiteral("1234.5"), QStringLiteral("88.8")));
        QVERIFY(f.addType(QStringLiteral("豪华间"), QStringLiteral("380")));
        QVERIFY(f.addFloor(QStringLiteral("一楼")));
        QVERIFY(f.addRoom(QStringLiteral("101"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::Occupied));
        QVERIFY(f.addRoom(QStringLiteral("102"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::PartlyOccupied));
        QVERIFY(f.addRoom(QStringLiteral("103"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::HouseUse));

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(1);
        QCOMPARE(f.recorder.count(), 0);
        // Switching to the page picks the first type without a click.
        QCOMPARE(window.oldtype(), QStringLiteral("标准间"));
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_2")->text(), QStringLiteral("标准间"));
        // Price fields show a thousands separator and two decimals, so 1234.5 reads 1,234.50.
        QCOMPARE(child<nvo_color_editmask>(window, "em_3")->text(), QStringLiteral("1,234.50"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_4")->text(), QStringLiteral("88.80"));
        // A hidden pair is filled all the same.
        QVERIFY(child<nvo_color_editmask>(window, "em_11")->isHidden());
        QCOMPARE(child<nvo_color_editmask>(window, "em_11")->text(), QStringLiteral("88.80"));
        QCOMPARE(child<QLabel>(window, "st_18")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(window, "st_19")->text(), QStringLiteral("1"));
        QVERIFY(!child<uo_imflatbutton>(window, "cb_3")->isEnabled());

        // Partly occupied and house-use rooms do not count as occupied here.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '101'")) && f.t().commit());
        // The counts are read when a type is picked. Row 0 is already current, so selecting it
        // again would signal nothing; the test goes to row 1 and back to have the counts read
        // afresh.
        child<QListWidget>(window, "lb_1")->setCurrentRow(1);
        QCOMPARE(window.oldtype(), QStringLiteral("豪华间"));
        QCOMPARE(child<QLabel>(window, "st_18")->text(), QStringLiteral("0"));
        child<QListWidget>(window, "lb_1")->setCurrentRow(0);
        QCOMPARE(child<QLabel>(window, "st_18")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(window, "st_19")->text(), QStringLiteral("0"));
        // Enabled again although three rooms still use the type: the button depends on occupied
        // rooms only, and the remaining rooms are dealt with on the click.
        QVERIFY(child<uo_imflatbutton>(window, "cb_3")->isEnabled());
    }

    void addType_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price1");
        QTest::addColumn<QString>("box");  // empty: added
        QTest::newRow("name trimmed") << "  豪华间 " << "456.78" << "";
        QTest::newRow("largest price") << "豪华总统间" << "999999.99" << "";
        // The name is already taken, so the add fails, and the stored price must still be 120
        // rather than the typed 1.
        QTest::newRow("existing name") << "标准间" << "1" << rooms::kAddTypeFailed;
    }
    void addType()
    {
        QFETCH(QString, name);
        QFETCH(QString, price1);
        QFETCH(QString, box);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two prices in use leave pairs 3 to 8 hidden; their fields still hold 66.60 from the type
        // shown when the page opened.
        QVERIFY(setSetting(f, 2, QStringLiteral("2")));
        QVERIFY(f.addType(QStringLiteral("标准间"), QStringLiteral("120"), QStringLiteral("66.6")));

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(1);
        child<nvo_color_singlelineedit>(window, "sle_2")->setText(name);
        child<nvo_color_editmask>(window, "em_3")->setText(price1);
        // The field held 66.60 from the shown type; emptying it has to store 0, not the earlier
        // price.
        child<nvo_color_editmask>(window, "em_4")->setText(QString());
        child<QPushButton>(window, "cb_1")->click();

        if (!box.isEmpty()) {
            QCOMPARE(f.recorder.count(), 1);
            QVERIFY(f.recorder.last().text.startsWith(box));
            QCOMPARE(f.count(QStringLiteral("客房规格表")), 1);
            QCOMPARE(priceText(f.value(QStringLiteral("SELECT 价格一 FROM 客房规格表"))), QStringLiteral("120.00"));
        } else {
            QCOMPARE(f.recorder.count(), 0);
            const QString stored = name.trimmed();
            // The column name is placed into the statement as text because it cannot be bound; the
            // type name is bound.
            const auto price = [&](const char *column) {
                return priceText(f.value(QStringLiteral("SELECT %1 FROM 客房规格表 WHERE 规格名称 = ?").arg(QString::fromUtf8(column)),
                                         {stored}));
            };
            QCOMPARE(price("价格一"), Money::parseOrZero(price1).toPlain());
            QCOMPARE(price("价格二"), QStringLiteral("0.00"));  // an empty field is 0
            // Hidden pairs keep the prices of the type the refresh showed.
            QCOMPARE(price("价格三"), QStringLiteral("66.60"));
            QCOMPARE(price("价格八"), QStringLiteral("66.60"));
        }
        // The page is refreshed and shows the first type.
        QCOMPARE(window.oldtype(), QStringLiteral("标准间"));
        QCOMPARE(child<QListWidget>(window, "lb_1")->count(), int(f.count(QStringLiteral("客房规格表"))));
    }

    // Answer 1 stands for Yes and 2 for No. The name is compared without surrounding blanks, so "
    // 标准间 " counts as unchanged and the prices are saved.
    void modifyType_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("price1");  // stored afterwards
        QTest::newRow("yes") << 1 << " 标准间 " << "" << "150.25";
        QTest::newRow("no: discarded") << 2 << "标准间" << "" << "120.00";
        // The question comes first and the name check after it, so two boxes appear and the price
        // stays at 120.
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
        QVERIFY(setSetting(f, 2, QStringLiteral("1")));
        QVERIFY(f.addType(QStringLiteral("标准间"), QStringLiteral("120"), QStringLiteral("70.05")));

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(1);
        child<nvo_color_singlelineedit>(window, "sle_2")->setText(name);
        child<nvo_color_editmask>(window, "em_3")->setText(QStringLiteral("150.25"));
        // The question is raised inside click(), so the answer has to be waiting before the click.
        f.recorder.answer(answer);
        child<uo_imflatbutton>(window, "cb_11")->click();

        // Guards the next line, as first() on an empty list is undefined.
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
        // Answering No loads the stored values again, so the typed 150.25 gives way to 120.00.
        if (answer == 2)
            QCOMPARE(child<nvo_color_editmask>(window, "em_3")->text(), QStringLiteral("120.00"));
    }

    // An update that finds no row to change must count as a failure, with a message, instead of
    // passing as saved.
    void changingPricesOfATypeGoneMeanwhileFails()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")));
        QVERIFY(f.otherPc(QStringLiteral("DELETE FROM 客房规格表")));
        QVERIFY(!rooms::changeTypePrices(f.t(), QStringLiteral("标准间"), rooms::Prices{}));
        QCOMPARE(f.recorder.last().text, rooms::kChangeTypeFailed);
    }

    // A type or floor is deleted only while no room names it.
    void deleteTypeOrFloor_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QList<int>>("roomStates");  // rooms of the first type / on the first floor
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("deleted");
        const QString typeInUse = QStringLiteral("当前规格下还有2套房间存在\n请先删除这些房间或将它们改为其他规格，然后再删除该规格！");
        const QString floorInUse = QStringLiteral("当前楼层中还有2套房间存在\n请先删除这些房间或将它们改到其他楼层，然后再删除该楼层！");
        QTest::newRow("type without rooms") << 1 << QList<int>{} << true << "" << true;
        QTest::newRow("type with free rooms") << 1 << QList<int>{0, 2} << true << typeInUse << false;
        QTest::newRow("type with a partly occupied room") << 1 << QList<int>{5, 7} << true << typeInUse << false;
        // click() on a disabled button does nothing, hence no box and no deletion.
        QTest::newRow("type with an occupied room") << 1 << QList<int>{1, 0} << false << "" << false;
        QTest::newRow("floor without rooms") << 2 << QList<int>{} << true << "" << true;
        QTest::newRow("floor with free rooms") << 2 << QList<int>{3, 4} << true << floorInUse << false;
        QTest::newRow("floor with a partly occupied room") << 2 << QList<int>{5, 0} << true << floorInUse << false;
        QTest::newRow("floor with an occupied room") << 2 << QList<int>{0, 1} << false << "" << false;
    }
    void deleteTypeOrFloor()
    {
        QFETCH(int, page);
        QFETCH(QList<int>, roomStates);
        QFETCH(bool, enabled);
        QFETCH(QString, box);
        QFETCH(bool, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")) && f.addType(QStringLiteral("豪华间")));
        QVERIFY(f.addFloor(QStringLiteral("一楼")) && f.addFloor(QStringLiteral("二楼")));
        // All rooms get the first type and the first floor, so one set of rows serves both pages.
        // They are numbered 101, 102 and so on.
        for (int i = 0; i < roomStates.size(); ++i)
            QVERIFY(f.addRoom(QString::number(101 + i), QStringLiteral("标准间"), QStringLiteral("一楼"), roomStates.at(i)));

        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
        auto *button = child<uo_imflatbutton>(window, page == 1 ? "cb_3" : "cb_4");
        QCOMPARE(button->isEnabled(), enabled);
        QCOMPARE(child<QLabel>(window, page == 1 ? "st_18" : "st_15")->text(), QString::number(roomStates.size()));
        button->click();

        // Comparing the whole list also shows that a successful deletion raises no box at all.
        QCOMPARE(f.recorder.texts(), box.isEmpty() ? QStringList{} : QStringList{box});
        const QString table = page == 1 ? QStringLiteral("客房规格表") : QStringLiteral("房间楼层表");
        QCOMPARE(f.count(table), deleted ? 1 : 2);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), roomStates.size());
        // Once the first entry is gone, the refresh picks the one that followed it.
        if (deleted)
            QCOMPARE(page == 1 ? window.oldtype() : window.oldfloor(), page == 1 ? QStringLiteral("豪华间") : QStringLiteral("二楼"));
    }

    // Another PC adds a room of the type (on the floor) after the counts were shown.
    void deleteTypeOrFloorTakenMeanwhile_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("type") << 1;
        QTest::newRow("floor") << 2;
    }
    // The page was opened with no rooms, so the button is enabled and the click goes ahead. The
    // room committed in between must then make the deletion itself fail.
    void deleteTypeOrFloorTakenMeanwhile()
    {
        QFETCH(int, page);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")) && f.addFloor(QStringLiteral("一楼")));
        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
        QVERIFY(f.otherPc(QStringLiteral("INSERT INTO 客房信息表 (房间名称, 规格名称, 楼层名称, 当前状态, 床位数) "
                                         "VALUES ('101', '标准间', '一楼', 1, 1)")));
        child<uo_imflatbutton>(window, page == 1 ? "cb_3" : "cb_4")->click();

        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        // Expects the failure text of the delete, not the one that names how many rooms remain:
        // the shown count was still zero when the button was clicked.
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
        QTest::addColumn<QString>("fieldAfter");
        QTest::newRow("trimmed") << "  三楼 " << "" << 3 << "";
        QTest::newRow("blanks only") << "   " << "楼层名不能为空！" << 2 << "   ";
        QTest::newRow("empty") << "" << "楼层名不能为空！" << 2 << "";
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
        QVERIFY(f.addFloor(QStringLiteral("一楼")) && f.addFloor(QStringLiteral("二楼")));
        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(2);
        QVERIFY(child<QPushButton>(window, "cb_10")->isHidden());
        child<nvo_color_singlelineedit>(window, "sle_3")->setText(typed);
        child<QPushButton>(window, "cb_1")->click();

        QCOMPARE(f.recorder.count(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty())
            QVERIFY(f.recorder.last().text.startsWith(box));
        QCOMPARE(f.count(QStringLiteral("房间楼层表")), floors);
        // Searching for the name without blanks shows that it was trimmed before storing; the row
        // count alone would not.
        if (floors == 3)
            QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM 房间楼层表 WHERE 楼层名称 = '三楼'")).toInt(), 1);
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_3")->text(), fieldAfter);
        QCOMPARE(child<QListWidget>(window, "lb_2")->count(), floors);
        QCOMPARE(window.oldfloor(), QStringLiteral("一楼"));  // the first floor, not the new one
    }

    // The first floor has no rooms; the second has three, one of them occupied. Picking the second
    // floor must change both counts and disable the delete button.
    void floorCounts()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")) && f.addFloor(QStringLiteral("一楼")) && f.addFloor(QStringLiteral("二楼")));
        QVERIFY(f.addRoom(QStringLiteral("201"), QStringLiteral("标准间"), QStringLiteral("二楼"), rooms::Occupied));
        QVERIFY(f.addRoom(QStringLiteral("202"), QStringLiteral("标准间"), QStringLiteral("二楼"), rooms::Vacant));
        QVERIFY(f.addRoom(QStringLiteral("203"), QStringLiteral("标准间"), QStringLiteral("二楼"), rooms::Held));
        w_room_add window;
        window.onOpen();
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(2);
        QCOMPARE(child<QLabel>(window, "st_15")->text(), QStringLiteral("0"));
        QVERIFY(child<uo_imflatbutton>(window, "cb_4")->isEnabled());
        child<QListWidget>(window, "lb_2")->setCurrentRow(1);
        QCOMPARE(window.oldfloor(), QStringLiteral("二楼"));
        QCOMPARE(child<QLabel>(window, "st_15")->text(), QStringLiteral("3"));
        QCOMPARE(child<QLabel>(window, "st_16")->text(), QStringLiteral("1"));
        QVERIFY(!child<uo_imflatbutton>(window, "cb_4")->isEnabled());
    }

    // With empty tables nothing is picked on either page, and clicking delete has to pass without
    // a box or an error.
    void emptyTablesLeaveNothingToDelete()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_add window;
        window.onOpen();
        for (int page : {1, 2}) {
            child<QTabWidget>(window, "tab_1")->setCurrentIndex(page);
            child<uo_imflatbutton>(window, page == 1 ? "cb_3" : "cb_4")->click();
        }
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(window.oldtype(), QString());
        QCOMPARE(window.oldfloor(), QString());
        // With no type and no floor no room can be added.
        child<QTabWidget>(window, "tab_1")->setCurrentIndex(0);
        child<nvo_color_singlelineedit>(window, "sle_1")->setText(QStringLiteral("101"));
        child<QPushButton>(window, "cb_1")->click();
        // Number, state and beds are filled at this point, so the missing type and floor are what
        // cause the refusal.
        QCOMPARE(f.recorder.texts(), QStringList{kEmptyRoomFields});
    }

    // ---- deleting rooms ----

    void deleteRoom_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("texts");  // after the question
        QTest::addColumn<bool>("deleted");
        const QStringList done{QStringLiteral("删除房间101成功！")};
        QTest::newRow("vacant") << 0 << 1 << done << true;
        QTest::newRow("to clean") << 2 << 1 << done << true;
        QTest::newRow("held") << 3 << 1 << done << true;
        QTest::newRow("out of order") << 4 << 1 << done << true;
        QTest::newRow("house use") << 7 << 1 << done << true;
        QTest::newRow("occupied") << 1 << 1 << QStringList{kInUse} << false;
        QTest::newRow("partly occupied") << 5 << 1 << QStringList{kInUse} << false;
        QTest::newRow("answered no") << 0 << 2 << QStringList{} << false;
    }
    void deleteRoom()
    {
        QFETCH(int, state);
        QFETCH(int, answer);
        QFETCH(QStringList, texts);
        QFETCH(bool, deleted);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")));
        QVERIFY(f.addRoom(QStringLiteral("101"), QStringLiteral("标准间"), QStringLiteral("一楼"), state));
        QVERIFY(f.addRoom(QStringLiteral("102"), QStringLiteral("标准间"), QStringLiteral("一楼"), rooms::Vacant));

        w_room_del window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        QCOMPARE(list->rowCount(), 2);
        auto *remove = child<QPushButton>(window, "cb_1");
        QVERIFY(remove->isDefault());
        remove->click();  // nothing picked yet
        QCOMPARE(f.recorder.count(), 0);

        // Each of the three windows has its own column names: this list uses name, the one in
        // w_room_add uses roomname, and the one in w_room_chg uses 房间名称.
        const int row = list->store().find(dw::where(QStringLiteral("name"), dw::Op::Eq, QStringLiteral("101")));
        // The signal is emitted directly in place of a mouse click, which would need a shown
        // window. Row 0 stands for the heading.
        emit list->clicked(row, QStringLiteral("floor"));
        emit list->clicked(0, QStringLiteral("floor"));  // a heading keeps the pick
        QCOMPARE(window.rno(), QStringLiteral("101"));
        QCOMPARE(window.rty(), QStringLiteral("标准间"));
        f.recorder.answer(answer);
        remove->click();

        QVERIFY(f.recorder.count() >= 1);
        const msg::Box question = f.recorder.boxes().first();
        QCOMPARE(question.title, QStringLiteral("确认"));
        QCOMPARE(question.text, QStringLiteral("你确定要删除该房间吗？\n\n房间名称：101\n房间类型：标准间\n确认删除请按“是”，否则请按“否”。"));
        QCOMPARE(question.icon, msg::Icon::Question);
        // The first text is the question, so the comparison starts at the second.
        QCOMPARE(f.recorder.texts().mid(1), texts);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), deleted ? 1 : 2);
        QCOMPARE(list->rowCount(), deleted ? 1 : 2);
        // A No keeps the pick; a refusal and a success forget it.
        QCOMPARE(window.rno().isEmpty(), answer == 1);
    }

    // A double click picks the room and asks at once, without the delete button. No answer is
    // queued, so the test relies on the recorder's default reply counting as Yes.
    void deleteRoomByDoubleClick()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_del window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        const int row = list->store().find(dw::where(QStringLiteral("name"), dw::Op::Eq, QStringLiteral("102")));
        emit list->doubleClicked(row, QStringLiteral("bed"));
        // value(1) gives an empty string if there is no second box, so a missing message shows up
        // as a failed comparison instead of a crash.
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
        QTest::addColumn<qint64>("rooms");
        QTest::newRow("checked in") << "UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '101'" << kInUse << qint64(2);
        QTest::newRow("partly occupied") << "UPDATE 客房信息表 SET 当前状态 = 5 WHERE 房间名称 = '101'" << kInUse << qint64(2);
        // Code 4 could be deleted if it had been picked that way. It is refused here because the
        // room was vacant at the time of the pick, and the user agreed to delete that.
        QTest::newRow("set out of order")
            << "UPDATE 客房信息表 SET 当前状态 = 4 WHERE 房间名称 = '101'"
            << QStringLiteral("删除房间101出错！\n") + rooms::kRoomChanged << qint64(2);
        QTest::newRow("deleted") << "DELETE FROM 客房信息表 WHERE 房间名称 = '101'" << kInUse << qint64(1);
    }
    void deleteRoomChangedMeanwhile()
    {
        QFETCH(QString, otherPc);
        QFETCH(QString, text);
        QFETCH(qint64, rooms);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_del window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        emit list->clicked(list->store().find(dw::where(QStringLiteral("name"), dw::Op::Eq, QStringLiteral("101"))), QStringLiteral("name"));
        QVERIFY(f.otherPc(otherPc));
        f.recorder.answer(1);
        child<QPushButton>(window, "cb_1")->click();

        QCOMPARE(f.recorder.count(), 2);
        QCOMPARE(f.recorder.last().text, text);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), rooms);
        QCOMPARE(window.rno(), QString());
    }

    // Calls rooms::deleteRoom() directly, past the window's own in-use check. The state passed in
    // equals the stored one, so comparing the two would let the delete through; the function has
    // to rule out codes 1 and 5 by itself.
    void roomHeldByAStayIsNeverDeleted_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("occupied") << 1;
        QTest::newRow("partly occupied") << 5;
    }
    void roomHeldByAStayIsNeverDeleted()
    {
        QFETCH(int, state);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addType(QStringLiteral("标准间")));
        QVERIFY(f.addRoom(QStringLiteral("101"), QStringLiteral("标准间"), QStringLiteral("一楼"), state));
        // Even when the caller believes it picked the room in that state.
        QCOMPARE(rooms::deleteRoom(f.t(), QStringLiteral("101"), QStringLiteral("标准间"), state), rooms::Outcome::Changed);
        QCOMPARE(f.count(QStringLiteral("客房信息表")), 1);
        QCOMPARE(f.recorder.last().text, QStringLiteral("删除房间101出错！\n") + rooms::kRoomChanged);
    }

    // ---- editing rooms ----

    void pickShowsTheRoom_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saveEnabled");
        QTest::newRow("vacant") << 0 << "空闲房" << true;
        QTest::newRow("occupied") << 1 << "入住房" << false;
        QTest::newRow("to clean") << 2 << "打扫房" << true;
        QTest::newRow("held") << 3 << "预留房" << true;
        QTest::newRow("out of order") << 4 << "维修房" << true;
        QTest::newRow("partly occupied") << 5 << "未满房" << false;
        QTest::newRow("unused code 6") << 6 << "空闲房" << true;
        QTest::newRow("house use") << 7 << "自用房" << true;
    }
    void pickShowsTheRoom()
    {
        QFETCH(int, state);
        QFETCH(QString, shown);
        QFETCH(bool, saveEnabled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        // Type, floor and bed count differ from those of room 101 and from the presets, so a field
        // that was not filled by the pick would be noticed.
        QVERIFY(f.addRoom(QStringLiteral("103"), QStringLiteral("豪华间"), QStringLiteral("二楼"), state, 3));

        w_room_chg window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        QCOMPARE(list->rowCount(), 3);
        emit list->clicked(0, QStringLiteral("房间名称"));  // a heading picks nothing
        QCOMPARE(window.rno(), QString());
        // Clicks the floor column on purpose: the room is picked by its row, whichever column is
        // hit.
        emit list->clicked(list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("103"))), QStringLiteral("楼层名称"));
        QCOMPARE(window.rno(), QStringLiteral("103"));
        QCOMPARE(window.rty(), QStringLiteral("豪华间"));
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QStringLiteral("103"));
        QCOMPARE(child<QComboBox>(window, "ddlb_1")->currentText(), QStringLiteral("豪华间"));
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), shown);
        QCOMPARE(child<QComboBox>(window, "ddlb_3")->currentText(), QStringLiteral("二楼"));
        QCOMPARE(child<QComboBox>(window, "ddlb_4")->currentText(), rooms::kHourlyRolling);
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("3"));
        QCOMPARE(child<nvo_color_editmask>(window, "em_2")->text(), QStringLiteral("8001"));
        QCOMPARE(child<QPlainTextEdit>(window, "mle_1")->toPlainText(), QStringLiteral("朝南"));
        QCOMPARE(child<QPushButton>(window, "cb_1")->isEnabled(), saveEnabled);

        // Picking a free room afterwards allows saving again.
        emit list->clicked(list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("101"))), QStringLiteral("房间名称"));
        QVERIFY(child<QPushButton>(window, "cb_1")->isEnabled());
        QCOMPARE(f.recorder.count(), 0);
    }

    // storedState is compared only in the rows that are saved; in the refused ones it is a filler.
    void saveRoom_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("floor");
        QTest::addColumn<QString>("beds");
        QTest::addColumn<QString>("box");  // empty: saved
        QTest::addColumn<int>("storedState");
        const QString suite = QStringLiteral("豪华间");
        const QString f2 = QStringLiteral("二楼");
        QTest::newRow("new type, state and floor") << suite << "维修房" << f2 << "4" << "" << 4;
        // Partly occupied may be set by hand here, while occupied may not.
        QTest::newRow("to partly occupied") << suite << "未满房" << f2 << "4" << "" << 5;
        // All the other fields are wrong as well, which shows that the state is checked before
        // them.
        QTest::newRow("to occupied refused first") << "" << "入住房" << "" << "" << kOccupiedOnEdit << 0;
        QTest::newRow("no type") << "" << "空闲房" << f2 << "2" << kEmptyEditFields << 0;
        QTest::newRow("no floor") << suite << "空闲房" << "" << "2" << kEmptyEditFields << 0;
        // An empty bed field is refused here, unlike in the add window, where a blank means one
        // bed. A 0 is treated as empty too, and only numbers above 100 reach the range message.
        QTest::newRow("beds empty") << suite << "空闲房" << f2 << "" << kEmptyEditFields << 0;
        QTest::newRow("beds 0") << suite << "空闲房" << f2 << "0" << kEmptyEditFields << 0;
        QTest::newRow("beds 101") << suite << "空闲房" << f2 << "101" << kBedsRange << 0;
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
        QVERIFY(f.addHotel());

        w_room_chg window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        // The pick has to come before the edits below, since it fills these same fields and would
        // overwrite them.
        emit list->clicked(list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("101"))), QStringLiteral("房间名称"));
        // findText() returns -1 for an empty name, and index -1 clears the box. setCurrentText()
        // would not do here: in a box that cannot be edited it ignores a text that is not in the
        // list, and the picked room's type would stay.
        child<QComboBox>(window, "ddlb_1")->setCurrentIndex(child<QComboBox>(window, "ddlb_1")->findText(type));
        child<QComboBox>(window, "ddlb_2")->setCurrentText(state);
        child<QComboBox>(window, "ddlb_3")->setCurrentIndex(child<QComboBox>(window, "ddlb_3")->findText(floor));
        child<QComboBox>(window, "ddlb_4")->setCurrentText(rooms::kHourlyBaseFee);
        child<nvo_color_editmask>(window, "em_1")->setText(beds);
        child<nvo_color_editmask>(window, "em_2")->setText(QStringLiteral("6612"));
        child<QPlainTextEdit>(window, "mle_1")->setPlainText(QStringLiteral(" 已翻新 "));
        child<QPushButton>(window, "cb_1")->click();

        const auto column = [&](const char *name) {
            return f.value(QStringLiteral("SELECT %1 FROM 客房信息表 WHERE 房间名称 = '101'").arg(QString::fromUtf8(name))).toString();
        };
        if (!box.isEmpty()) {
            QCOMPARE(f.recorder.texts(), QStringList{box});
            QCOMPARE(f.recorder.last().title, QStringLiteral("提示"));
            QCOMPARE(column("规格名称"), QStringLiteral("标准间"));
            QCOMPARE(window.rno(), QStringLiteral("101"));  // nothing was written, the pick stays
            return;
        }
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(f.roomState(QStringLiteral("101")), storedState);
        QCOMPARE(column("规格名称"), type);
        QCOMPARE(column("楼层名称"), floor);
        QCOMPARE(column("床位数"), beds);
        QCOMPARE(column("电话号码"), QStringLiteral("6612"));
        QCOMPARE(column("说明"), QStringLiteral("已翻新"));
        QCOMPARE(column("zdfjf"), rooms::kHourlyBaseFee);
        // The window passes nothing for this column, so the value set when the room was created
        // must survive the save.
        QCOMPARE(column("记价方式"), QStringLiteral("1"));
        // Refreshed: nothing picked, the list shows the new values.
        QCOMPARE(window.rno(), QString());
        QCOMPARE(child<nvo_color_singlelineedit>(window, "sle_1")->text(), QString());
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        const int row = list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("101")));
        QCOMPARE(list->store().itemString(row, QStringLiteral("规格名称")), type);
    }

    // Between the pick and the save another PC checks a guest in, changes the state, changes the
    // type or deletes the room: nothing is overwritten.
    void saveRoomChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("otherPc");
        QTest::addColumn<int>("stateAfter");  // -1: the room is gone
        QTest::newRow("checked in") << "UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '101'" << 1;
        QTest::newRow("partly occupied") << "UPDATE 客房信息表 SET 当前状态 = 5 WHERE 房间名称 = '101'" << 5;
        QTest::newRow("set held") << "UPDATE 客房信息表 SET 当前状态 = 3 WHERE 房间名称 = '101'" << 3;
        // The state is still 0 here, so comparing states alone would miss the change; the type has
        // to be compared too.
        QTest::newRow("type changed") << "UPDATE 客房信息表 SET 规格名称 = '豪华间' WHERE 房间名称 = '101'" << 0;
        QTest::newRow("deleted") << "DELETE FROM 客房信息表 WHERE 房间名称 = '101'" << -1;
    }
    void saveRoomChangedMeanwhile()
    {
        QFETCH(QString, otherPc);
        QFETCH(int, stateAfter);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_chg window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        emit list->clicked(list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("101"))), QStringLiteral("房间名称"));
        QVERIFY(f.otherPc(otherPc));
        child<QComboBox>(window, "ddlb_2")->setCurrentText(QStringLiteral("空闲房"));
        // The new floor is the trace to look for: if 一楼 is still stored afterwards, the save wrote
        // nothing.
        child<QComboBox>(window, "ddlb_3")->setCurrentText(QStringLiteral("二楼"));
        child<QPushButton>(window, "cb_1")->click();

        QCOMPARE(f.recorder.texts(), QStringList{QStringLiteral("修改房间出错\n") + rooms::kRoomChanged});
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        if (stateAfter < 0) {
            // Room 102 is the one left, so the save has not brought 101 back.
            QCOMPARE(f.count(QStringLiteral("客房信息表")), 1);
        } else {
            QCOMPARE(f.roomState(QStringLiteral("101")), stateAfter);
            QCOMPARE(f.value(QStringLiteral("SELECT 楼层名称 FROM 客房信息表 WHERE 房间名称 = '101'")).toString(),
                     QStringLiteral("一楼"));
        }
        // The window was refreshed: the room must be picked again.
        QCOMPARE(window.rno(), QString());
        // The refreshed list must show what the other PC stored, not the values from before the
        // pick.
        const int row = list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("101")));
        if (stateAfter >= 0)
            QCOMPARE(int(list->store().itemLong(row, QStringLiteral("当前状态"))), stateAfter);
    }

    // A room picked while its row could not be read (gone meanwhile) shows empty values.
    void pickOfARoomGoneMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_chg window;
        window.onOpen();
        auto *list = child<uo_dwsort>(window, "dw_1");
        QVERIFY(f.otherPc(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '102'")));
        // The list was loaded before the deletion and still contains 102, so the row can be found
        // and clicked.
        emit list->clicked(list->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("102"))), QStringLiteral("房间名称"));
        QCOMPARE(f.recorder.count(), 0);
        QCOMPARE(child<QComboBox>(window, "ddlb_2")->currentText(), QStringLiteral("空闲房"));
        // The field shows 0, not the add window's preset of 1, and a bed count of 0 is refused on
        // saving.
        QCOMPARE(child<nvo_color_editmask>(window, "em_1")->text(), QStringLiteral("0"));
        QCOMPARE(child<QComboBox>(window, "ddlb_3")->currentText(), QString());
    }

    // The fields get valid values first, so the save passes the field checks and has to fail for
    // lack of a picked room.
    void saveWithNothingPickedWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_chg window;
        window.onOpen();
        child<QComboBox>(window, "ddlb_1")->setCurrentText(QStringLiteral("标准间"));
        child<QComboBox>(window, "ddlb_3")->setCurrentText(QStringLiteral("一楼"));
        child<nvo_color_editmask>(window, "em_1")->setText(QStringLiteral("2"));
        child<QPushButton>(window, "cb_1")->click();
        QCOMPARE(f.recorder.texts(), QStringList{rooms::kEditRoomFailed});
        // Room 101 alone has this type. Had the save touched room 102, or all rooms, the count
        // would be 2.
        QCOMPARE(f.value(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 规格名称 = '标准间'")).toInt(), 1);
    }

    // The note is a plain text edit, so its colour is checked apart from the other fields: light
    // cyan while it has the focus, white again after leaving.
    void noteTakesTheFocusColour()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_room_chg window;
        window.onOpen();
        auto *note = child<QPlainTextEdit>(window, "mle_1");
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(note, &in);
        QCOMPARE(note->palette().color(QPalette::Base), QColor(198, 255, 255));
        leave(note);
        QCOMPARE(note->palette().color(QPalette::Base), QColor(Qt::white));
    }

    // In the change and delete windows a click on the list picks a room, so sorting on click must
    // be off there. The add window's list is for looking only and may be sorted.
    void listsAreClickedNotSorted()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addHotel());
        w_room_chg change;
        change.onOpen();
        w_room_del remove;
        remove.onOpen();
        w_room_add add;
        add.onOpen();
        QVERIFY(!child<uo_dwsort>(change, "dw_1")->sortsOnClick());
        QVERIFY(!child<uo_dwsort>(remove, "dw_1")->sortsOnClick());
        QVERIFY(child<uo_dwsort>(add, "dw_1")->sortsOnClick());
    }
};

// Supplies main() with a QApplication, which the widgets need. The generated moc code is included
// after it because the Q_OBJECT class is defined in a .cpp file and must be complete at that
// point.
QTEST_MAIN(RoomSetupTest)
#include "tst_room_setup.moc"
