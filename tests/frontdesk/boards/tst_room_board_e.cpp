#include "app/all_windows.h"
#include "frontdesk/boards/m_popupmain_e.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_search_room_info_e.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/extend_stay/names.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/room_change/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "refused_updates.h"
#include "uikit/uo_commandbutton.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include "frame_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

namespace {

// The server clock in Boards is fixed to this moment and the guest's check-in is computed from it,
// so results do not depend on the day the tests run.
const QDateTime kNow = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));

// The windows the English pop-up opens, and the Chinese ones it must not open, as stand-ins
// that count their openings.
const QStringList kMenuWindows{
    QString::fromLatin1(names::w_trans_register_e),   QString::fromLatin1(names::w_trans_registerhy_e),
    QString::fromLatin1(names::w_trans_jnyj_e),       QString::fromLatin1(names::w_trans_leave_e),
    QString::fromLatin1(names::w_trans_pay_e),        QString::fromLatin1(names::w_trans_replace_e),
    QString::fromLatin1(names::w_trans_continue_e),   QString::fromLatin1(names::w_trans_continue_yjf),
    QString::fromLatin1(names::w_trans_telephone_e),  QString::fromLatin1(names::w_trans_restaurant_e),
    QString::fromLatin1(names::w_trans_cf_e),         QString::fromLatin1(names::w_trans_register),
    QString::fromLatin1(names::w_trans_jnyj),         QString::fromLatin1(names::w_trans_continue),
    QString::fromLatin1(names::w_trans_replace)};

QHash<QString, int> &openings()
{
    // A function-local static is created on first use, which avoids any dependence on the order in
    // which file-level objects are initialised.
    static QHash<QString, int> counts;
    return counts;
}

// Does nothing but record its opening under its own window name, so a menu entry can be followed
// to its target without running the real operation.
class CountedWindow : public SheetWindow {
public:
    explicit CountedWindow(const QString &name) : SheetWindow(name) {}
    // operator[] inserts a missing name with the value 0, so the first opening gives 1, and a
    // window that was not opened has no entry at all.
    void onOpen() override { ++openings()[windowName()]; }
};

// Turns a string of 1s and 0s into a list with one value per character, so menu states can be
// written in menu order: "110" gives true, true, false. The first character belongs to menu
// position 1, and any character other than '1' counts as false.
QList<bool> flags(const char *pattern)
{
    QList<bool> result;
    for (const char *c = pattern; *c; ++c)
        result << (*c == '1');
    return result;
}

// A small hotel with a room in each state, the operator on duty with the cashier and reception
// rights, and either board opened on it.
struct Boards {
    Boards()
    {
        // The members below are already constructed when this body runs, so the temporary settings
        // and the database exist before any global is touched. The reset comes first because the
        // following lines fill in globals again.
        resetGlobals();
        tavrinel().dirt = kSettingsSection;
        session::logIn(QStringLiteral("张三"), QString(), QString(), QDateTime());
        session::setFrontDesk(QStringLiteral("张三"), QDateTime());
        session::Rights rights;
        rights.flags[0] = 1;   // cashier
        rights.flags[16] = 1;  // reception
        session::setRights(rights);
        // Written to the same section that was just put into the globals, and before any board is
        // opened.
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        // Without this, openings from an earlier data row would still be counted and the exact
        // comparison in popupOpensTheEnglishWindows would fail.
        openings().clear();
        m_popupmain::setPopHandler(nullptr);
    }
    ~Boards()
    {
        // The handler belongs to the menu class and not to this object, so it has to be taken away
        // here or it would stay in place for the next test.
        m_popupmain::setPopHandler(nullptr);
        // The QPointer turns null if the window has already been destroyed, which prevents a
        // second delete. Deleting in the destructor body also means that the window goes while the
        // database, clock and settings members still exist, since members are destroyed only after
        // the body.
        if (window)
            delete window.data();
        driver::settle();
    }

    // Fills the hotel and reports whether that worked. It has to run before open(), because the
    // tests read the board straight after opening it and do not ask for a refresh.
    bool build()
    {
        using namespace room_state;
        const QString standard = QStringLiteral("标准间");
        const QString first = QStringLiteral("一楼");
        hotel.type(standard, {Money::fromYuan(180)}).floor(first);
        // Seven rooms in seven different states, so each count on the board is expected to be 1
        // and each state filter picks out a single room. The order matters too: the filter tests
        // compare the labels as an ordered list.
        const std::pair<const char *, int> rooms[] = {{"101", Vacant},     {"102", Occupied},       {"103", ToClean},
                                                      {"104", Held},       {"201", OutOfOrder},     {"202", PartlyOccupied},
                                                      {"203", HouseUse}};
        for (const auto &[name, state] : rooms)
            hotel.room(QString::fromLatin1(name), {.type = standard, .floor = first, .state = state});
        // The stay begins at 11:00, one hour before the fixed clock. Only room 102 gets a guest,
        // which is why the detail pane test uses it for the guest row.
        hotel.guest(QStringLiteral("王五")).stay(QStringLiteral("王五"), QStringLiteral("102"), {.checkIn = kNow.addSecs(-3600)});
        return hotel.ok();
    }

    // Opens either board by its window name and keeps it for the helpers below, which all read the
    // window member and therefore need open() to have been called. Both boards are handled through
    // the common class w_search_room_info; the static_cast makes no run-time check, so callers
    // verify the pointer or the window name where it matters.
    w_search_room_info *open(bool english)
    {
        window = static_cast<w_search_room_info *>(windows::openByName(
            QString::fromLatin1(english ? names::w_search_room_info_e : names::w_search_room_info)));
        driver::settle();
        return window.data();
    }

    // Finds a room by its label because the row of a room changes with the filter. Gives -1 when
    // the room is not listed.
    int indexOf(const QString &roomName) const
    {
        for (int i = 0; i < window->lv_1->itemCount(); ++i) {
            if (window->lv_1->label(i) == roomName)
                return i;
        }
        return -1;
    }
    // Picks an entry of a filter list by its text, as a click does.
    static void choose(QListWidget *list, const QString &text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        // On failure QVERIFY2 returns from this helper only, and the calling test carries on to
        // its own comparison. The macro returns without a value, so the helper has to be void.
        QVERIFY2(!items.isEmpty(), qPrintable(text));
        // Takes the first match when several entries have the same text.
        list->setCurrentItem(items.first());
        driver::settle();
    }
    QStringList labels() const
    {
        QStringList names;
        for (int i = 0; i < window->lv_1->itemCount(); ++i)
            names << window->lv_1->label(i);
        return names;
    }

    // A right click on a room: the pop-up's captions, visible and enabled flags, after the
    // entry at `clickPosition` (when given) has been chosen.
    struct Popped {
        QString menuName;
        QStringList names, captions;
        QList<bool> visible, enabled;
    };
    Popped rightClick(const QString &roomName, int clickPosition = 0)
    {
        Popped popped;
        // The handler receives the menu while the right click is being processed, so captions and
        // flags are read in the state the board has just given them.
        m_popupmain::setPopHandler([&](m_popupmain &menu) {
            popped.menuName = menu.objectName();
            // Menu positions start at 1 while the lists start at 0: the entry at position 9 ends
            // up at index 8 of each list.
            for (int position = 1; position <= m_popupmain::kItems; ++position) {
                popped.names << menu.item(position)->objectName();
                popped.captions << menu.item(position)->text();
                popped.visible << menu.item(position)->isVisible();
                popped.enabled << menu.isItemEnabled(position);
            }
            // The click comes after the loop, so the recorded flags show the menu before the
            // chosen operation could change anything. With the default of 0 the menu is only read.
            if (clickPosition > 0)
                menu.clickItem(clickPosition);
        });
        // Calls the board's handler directly, without a mouse event. The room must be listed at
        // this moment, otherwise the index passed is -1.
        window->lv_1_rightclicked(indexOf(roomName), QPoint(100, 100));
        driver::settle();
        return popped;
    }

    // The order of these members matters. They are constructed from top to bottom and destroyed in
    // reverse, so the hotel builder gets a database that already exists and is gone before that
    // database is closed.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    FakeServerClock clock{kNow};
    fixtures::Hotel hotel{database.sqlca()};
    QPointer<w_search_room_info> window;
};

// Checks the database before build() writes to it. The macro expands to two statements and QVERIFY
// returns on failure, so it belongs directly in the braces of a void test function and not after
// an if without braces.
#define REQUIRE_BOARDS(b)           \
    REQUIRE_DATABASE((b).database); \
    QVERIFY((b).build())

// What a control of the board shows: a caption, the entries of a list (joined by "|"), the
// headings of the room list, or the text of an item's column ("lv_1:<room>:<column>").
QString shownText(const Boards &b, const QString &control)
{
    w_search_room_info *w = b.window.data();
    // The headings and the lv_1: form are pseudo names handled before the widget search, because
    // they address parts of the room list and not a control of their own.
    if (control == QLatin1String("headings"))
        return w->lv_1->headings().join(QLatin1Char('|'));
    if (control.startsWith(QLatin1String("lv_1:"))) {
        const QStringList parts = control.split(QLatin1Char(':'));
        // Columns count from 1, as the expected headings show: "lv_1:101:4" reads the fourth
        // column of room 101, its state, and "lv_1:101:5" the price.
        return w->lv_1->text(b.indexOf(parts.at(1)), parts.at(2).toInt());
    }
    // An unknown name gives null here, and qobject_cast passes null through, so the call falls to
    // the last line and returns a text that names the control. The comparison then fails with a
    // readable reason.
    QWidget *widget = w->findChild<QWidget *>(control);
    if (auto *list = qobject_cast<QListWidget *>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(QLatin1Char('|'));
    }
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    return QStringLiteral("<no control %1>").arg(control);
}

} // namespace

// Qt Test runs initTestCase once before the others and calls each test once per row of the
// function with the same name plus _data. Rows share no hotel, since each run makes its own Boards
// or fixture.
class EnglishRoomBoardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const QString &name : kMenuWindows)
            windows::registerWindow(name, [name] { return new CountedWindow(name); });
    }

    // Where the English board differs from the Chinese one (same class, other table): texts
    // and what is shown. Texts the English board keeps in Chinese are rows with equal texts.
    void textsOfEachBoard_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("shownInEnglish");
        QTest::newRow("exit") << "cb_2" << "退出" << "Exit" << true;
        QTest::newRow("refresh") << "cb_3" << "刷新" << "Refresh" << true;
        QTest::newRow("icons") << "cb_4" << "图标" << "Icon" << true;
        QTest::newRow("detailed") << "cb_7" << "详细资料" << "detailed" << true;
        QTest::newRow("state caption") << "st_1" << "选定房间状态" << "select room status" << true;
        QTest::newRow("type caption") << "st_2" << "选定房间规格" << "select room type" << true;
        QTest::newRow("floor caption") << "st_3" << "选定房间楼层" << "select room floor" << true;
        QTest::newRow("state list") << "lb_1" << "所有状态|空闲房间|入住房间|未满房间|打扫房间|自用房间|维修房间|"
                                    << "All status|Vacant|Occupied|Dirty|Hu|Oo||" << true;
        QTest::newRow("type list") << "lb_2" << "所有规格|标准间" << "All type|标准间" << true;
        QTest::newRow("floor list") << "lb_3" << "所有楼层|一楼" << "All floor|一楼" << true;
        QTest::newRow("legend vacant") << "st_4" << "空闲房" << "Vacant" << true;
        QTest::newRow("legend occupied") << "st_5" << "入住房" << "Occupied  " << true;
        QTest::newRow("legend to be cleaned") << "st_6" << "打扫房" << "Dirty" << true;
        QTest::newRow("legend out of order") << "st_8" << "维修房" << "Oo" << true;
        QTest::newRow("legend house use") << "st_9" << "自用房" << "Hu" << true;
        // The text is compared even where the control is hidden, so a row with false in the last
        // column still needs the exact English-board text.
        QTest::newRow("legend partly occupied") << "st_11" << "未满房" << "未满房" << false;
        QTest::newRow("partly picture") << "p_6" << "" << "" << false;
        QTest::newRow("legend hourly") << "st_20" << "钟点房" << "" << false;
        QTest::newRow("hourly picture") << "p_8" << "" << "" << false;
        QTest::newRow("legend reservation") << "st_21" << "预定房" << "" << false;
        // Each count is 1 because build() makes one room per state. The held room 104 has no count
        // row here.
        QTest::newRow("count vacant") << "st_13" << "空闲房:1" << "Vacant room:1" << true;
        QTest::newRow("count occupied") << "st_14" << "入住房:1" << "Occupied room:1" << true;
        QTest::newRow("count to be cleaned") << "st_15" << "打扫房:1" << "Dirty room:1" << true;
        QTest::newRow("count out of order") << "st_16" << "维修房:1" << "Oo room:1" << true;
        QTest::newRow("count house use") << "st_17" << "自用房:1" << "Hu room:1" << true;
        QTest::newRow("count partly occupied") << "st_18" << "未满房:1" << "未满房:1" << false;
        QTest::newRow("occupancy rate") << "st_19" << "入住率:33%" << "Occupancy rate:33%" << true;
        QTest::newRow("headings") << "headings" << "房号|类型|楼层|状态|标准价|床位"
                                  << "room no|room type|floor|room status|room rent|bed no" << true;
        QTest::newRow("state word") << "lv_1:101:4" << "空闲" << "空闲" << true;
        QTest::newRow("price") << "lv_1:101:5" << "￥180.00" << "￥180.00" << true;
    }
    void textsOfEachBoard()
    {
        QFETCH(QString, control);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(bool, shownInEnglish);
        // Both boards are tried for each row, each on a fresh Boards, so nothing the Chinese board
        // did can influence the English one.
        for (bool inEnglish : {false, true}) {
            Boards b;
            REQUIRE_BOARDS(b);
            w_search_room_info *w = b.open(inEnglish);
            QVERIFY(w);
            QCOMPARE(w->windowName(), QString::fromLatin1(inEnglish ? names::w_search_room_info_e : names::w_search_room_info));
            // Rows whose name starts with p_ are pictures and are checked for visibility only.
            if (!control.startsWith(QLatin1String("p_")))
                QCOMPARE(shownText(b, control), inEnglish ? english : chinese);
            // Runs only where a child widget has this name, so the pseudo names of shownText skip
            // it. isHidden() reflects whether the control itself was hidden, whereas isVisible()
            // would also be false when a parent window is not shown. On the Chinese board each
            // such control is expected to be shown.
            if (QWidget *widget = w->findChild<QWidget *>(control))
                QCOMPARE(!widget->isHidden(), inEnglish ? shownInEnglish : true);
            QCOMPARE(b.recorder.count(), 0);
        }
    }

    // With no room to list, the English board's opening still sets its counts and rate from
    // every room (none); the Chinese board's refresh leaves its design texts.
    void countsOfAHotelWithoutRooms()
    {
        const QList<const char *> counts{"st_13", "st_14", "st_15", "st_16", "st_17", "st_19"};
        const QStringList english{"Vacant room:0", "Occupied room:0", "Dirty room:0", "Oo room:0", "Hu room:0",
                                  "Occupancy rate:0%"};
        const QStringList chinese{"空闲房", "入住房", "打扫房", "维修房", "自用房", "入住率"};
        for (bool inEnglish : {false, true}) {
            Boards b;
            // Only the database is required here; build() is left out on purpose to the case, so
            // no type, floor or room exists.
            REQUIRE_DATABASE(b.database);
            w_search_room_info *w = b.open(inEnglish);
            QVERIFY(w);
            QCOMPARE(w->lv_1->itemCount(), 0);
            QStringList shown;
            for (const char *label : counts)
                shown << shownText(b, QString::fromLatin1(label));
            QCOMPARE(shown, inEnglish ? english : chinese);
            QCOMPARE(b.recorder.count(), 0);
        }
    }

    // The English state entries select their states; the empty entries lift the condition.
    void stateFilter_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("rooms");
        // Rooms 104 (held) and 202 (partly occupied) appear only in this full list, as none of the
        // single-state rows below selects them.
        const QStringList all{"101", "102", "103", "104", "201", "202", "203"};
        QTest::newRow("all") << "All status" << all;
        QTest::newRow("empty entry") << QString() << all;
        QTest::newRow("vacant") << "Vacant" << QStringList{"101"};
        QTest::newRow("occupied") << "Occupied" << QStringList{"102"};
        QTest::newRow("dirty") << "Dirty" << QStringList{"103"};
        QTest::newRow("house use") << "Hu" << QStringList{"203"};
        QTest::newRow("out of order") << "Oo" << QStringList{"201"};
    }
    void stateFilter()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, rooms);
        Boards b;
        REQUIRE_BOARDS(b);
        w_search_room_info *w = b.open(true);
        // Sets a condition first, so the entry under test has to replace or lift it. Otherwise
        // "All status" would pass simply because a newly opened board is unfiltered.
        Boards::choose(w->lb_1, QStringLiteral("Dirty"));
        Boards::choose(w->lb_1, entry);
        QCOMPARE(b.labels(), rooms);
        // "All type" and "All floor" keep the other conditions off.
        Boards::choose(w->lb_2, QStringLiteral("All type"));
        Boards::choose(w->lb_3, QStringLiteral("All floor"));
        QCOMPARE(b.labels(), rooms);
    }

    // The English detail views by state; only the confidentiality flag is typed and stored,
    // and a refused store is reported under "error".
    void detailPane()
    {
        Boards b;
        REQUIRE_BOARDS(b);
        const QString wang = b.hotel.guestNumber(QStringLiteral("王五"));
        w_search_room_info *w = b.open(true);
        // Selects the row and then calls the click handler, so the selection and the handler's
        // argument name the same room.
        auto click = [&](const QString &roomName) {
            w->lv_1->selectItem(b.indexOf(roomName));
            w->lv_1_clicked(b.indexOf(roomName));
        };
        // Three rooms lead to three different definitions in the detail pane: held 104 to
        // dw_search_room_info3_e, out-of-order 201 to dw_search_room_info1_e and occupied 102 to
        // dw_search_room_info22_e.
        click(QStringLiteral("104"));
        QCOMPARE(w->dw_2->store().definition().name(), QStringLiteral("dw_search_room_info3_e"));
        QCOMPARE(w->dw_2->store().definition().findColumn(QStringLiteral("入住时间"))->headingText,
                 QStringLiteral("date  to arrive"));
        click(QStringLiteral("201"));
        QCOMPARE(w->dw_2->store().definition().name(), QStringLiteral("dw_search_room_info1_e"));
        click(QStringLiteral("102"));
        // Taken after the last click, since each click may put another definition into the store.
        const dw::Definition &guests = w->dw_2->store().definition();
        QCOMPARE(guests.name(), QStringLiteral("dw_search_room_info22_e"));
        QCOMPARE(guests.findColumn(QStringLiteral("sfbm"))->headingText, QStringLiteral("Security"));
        QVERIFY(!guests.findColumn(QStringLiteral("客房客人入住表_入住说明"))->isEditable);
        QCOMPARE(w->dw_2->rowCount(), 1);

        QTableView *grid = w->dw_2->grid();
        QVERIFY(grid);
        // columnNumber counts from 1 and the Qt model from 0, so a column numbered 5 is found at
        // model index 4.
        const int sfbm = w->dw_2->store().columnNumber(QStringLiteral("sfbm")) - 1;
        // Writes through the model with EditRole, as a cell editor does. The query that follows
        // finds the value in the table without any separate save step, so the edit itself must
        // store it.
        QVERIFY(grid->model()->setData(grid->model()->index(0, sfbm), QStringLiteral("保密"), Qt::EditRole));
        QCOMPARE(b.database.scalar(QStringLiteral("SELECT sfbm FROM 客房客人入住表 WHERE 客人编号 = ?"), {wang}).toString(),
                 QStringLiteral("保密"));
        // No message so far, which makes the count of 1 further down attributable to the refused
        // store alone.
        QCOMPARE(b.recorder.count(), 0);

        // From here on updates of this table are refused. The edit is still accepted by the model,
        // but the table must keep the earlier value and one message must appear.
        QVERIFY(fixtures::refuseUpdates(b.database.sqlca(), QStringLiteral("客房客人入住表")));
        QVERIFY(grid->model()->setData(grid->model()->index(0, sfbm), QStringLiteral("普通"), Qt::EditRole));
        QCOMPARE(b.recorder.count(), 1);
        QCOMPARE(b.recorder.last().title, QStringLiteral("error"));
        QCOMPARE(b.database.scalar(QStringLiteral("SELECT sfbm FROM 客房客人入住表 WHERE 客人编号 = ?"), {wang}).toString(),
                 QStringLiteral("保密"));
        // A refused store must also end its transaction, or later work on the same connection
        // would run inside it.
        QVERIFY(!b.database.sqlca().inTransaction());
    }

    // The English board pops m_popupmain_e: English captions, 异价续房 hidden, the same rules
    // by state as the Chinese pop-up.
    void popupOfTheEnglishBoard()
    {
        Boards b;
        REQUIRE_BOARDS(b);
        b.open(true);
        const Boards::Popped popped = b.rightClick(QStringLiteral("203"));
        QCOMPARE(popped.menuName, QStringLiteral("m_popupmain_e"));
        QCOMPARE(popped.names,
                 (QStringList{"m_客人登记", "m_会员登记", "m_交纳押金", "m_客人退房", "m_客人结帐", "m_增加消费",
                              "m_客人换房", "m_客人续住", "m_异价续房", "m_电话费入帐", "m_餐饮费入帐", "m_杂费入帐"}));
        QCOMPARE(popped.captions,
                 (QStringList{"Registration/Check in", "Member Registration", "Pay deposit", "Check out",
                              "Settle accounts", "增加消费", "Change room", "Room continue", "异价续房",
                              "Add telephone fee", "Add dining fee", "Add miscellaneous fee"}));
        // The zeros stand at positions 5, 6 and 9, so "Settle accounts", "增加消费" and "异价续房" are
        // hidden.
        QCOMPARE(popped.visible, flags("111100110111"));
        QCOMPARE(b.rightClick(QStringLiteral("101")).enabled, flags("110000000000"));
        // Enabled is recorded separately from visible, so the hidden positions 5, 6 and 9 still
        // read as enabled for an occupied room. The vacant room has only the two registrations,
        // and the room to be cleaned has nothing.
        QCOMPARE(b.rightClick(QStringLiteral("102")).enabled, flags("001111111111"));
        QCOMPARE(b.rightClick(QStringLiteral("103")).enabled, flags("000000000000"));
    }

    // An entry chosen on the English pop-up opens the English window of its operation, never the
    // Chinese one, with the room handed over.
    void popupOpensTheEnglishWindows_data()
    {
        QTest::addColumn<QString>("roomName");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("window");
        // Each row pairs a position with a room whose state enables it: position 1 needs the
        // vacant 101, positions 3, 7 and 8 the occupied 102.
        QTest::newRow("register") << "101" << 1 << QString::fromLatin1(names::w_trans_register_e);
        QTest::newRow("deposit") << "102" << 3 << QString::fromLatin1(names::w_trans_jnyj_e);
        QTest::newRow("room change") << "102" << 7 << QString::fromLatin1(names::w_trans_replace_e);
        QTest::newRow("extend stay") << "102" << 8 << QString::fromLatin1(names::w_trans_continue_e);
    }
    void popupOpensTheEnglishWindows()
    {
        QFETCH(QString, roomName);
        QFETCH(int, position);
        QFETCH(QString, window);
        Boards b;
        REQUIRE_BOARDS(b);
        b.open(true);
        b.rightClick(roomName, position);
        QCOMPARE(openings(), (QHash<QString, int>{{window, 1}}));
        QCOMPARE(handover::current().g_fjh, roomName);
        QCOMPARE(b.recorder.count(), 0);
    }

    // The frame opens the English board at start when the operator works in English.
    void frameOpensTheEnglishBoard()
    {
        shell_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        shell_test::Fixture::set(QStringLiteral("ftt"), QStringLiteral("1"));
        shell_test::Fixture::set(QStringLiteral("ifzkf"), QStringLiteral("0"));
        QVERIFY(f.logIn({1, 2, 17}));
        // Has to be set before w_main::open(), because the frame picks its board while it starts.
        tavrinel().g_v = QStringLiteral("e");
        w_main *frame = w_main::open();
        QVERIFY(frame);
        driver::settle();
        // The cast gives null both when no such window is open and when the window has another
        // class, so the next check covers both cases.
        auto *board = qobject_cast<w_search_room_info_e *>(windows::find(QString::fromLatin1(names::w_search_room_info_e)));
        QVERIFY(board);
        QCOMPARE(windows::opendwin().data(), board);
        QVERIFY(frame->mdi_1->isAncestorOf(board));
        QCOMPARE(board->cb_3->text(), QStringLiteral("Refresh"));
        QVERIFY(!windows::find(QString::fromLatin1(names::w_search_room_info)));
    }
};

// Generates main() with an application object, which widgets need. The .moc file is included after
// it because the class with Q_OBJECT is defined in a source file, and its meta-object code must
// see that definition.
QTEST_MAIN(EnglishRoomBoardTest)
#include "tst_room_board_e.moc"
