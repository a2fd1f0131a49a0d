/*
 * Drives the two editions of the room information board as an operator would, against a test
 * database filled with one small hotel. Each test sets up a Board, which logs in an operator,
 * builds the rooms and guests and opens the window; the test then clicks, and compares the
 * controls, the stored rows, the recorded message boxes and the number of refreshes. Most tests
 * loop over both editions with a new Board each time, so nothing one edition stored reaches the
 * other. Globals, settings and the pop-up's handler are shared by the whole process, so Board
 * resets them at its start and puts most of them back at its end.
 */
#include "app/all_windows.h"
#include "frontdesk/boards/info_board.h"
#include "frontdesk/boards/m_popupmain.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/boards/room_list_view.h"
#include "frontdesk/boards/w_room_info.h"
#include "frontdesk/charge_posting/names.h"
#include "hotel/handover.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "refused_updates.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The room information boards, Chinese and English (one class, two editions): what the state
// panel shows for a clicked room, the state changes by hand with their guards, housekeeping's
// check-out permission, the bulk returns to vacant, and the board-open flag the pop-up reads.
using namespace room_state;

namespace {

// The fake server clock starts from this moment, and the check-in of the guest in 102 is set an
// hour before it.
const QDateTime kNow = QDateTime(QDate(2026, 5, 10), QTime(12, 0, 0));
const QString kStandard = QStringLiteral("标准间");

// Takes the place of the sundry fee windows, so a test can tell whether the pop-up opened one
// without needing the real window. It counts openings under its window name, which keeps the two
// editions apart.
class CountedWindow : public SheetWindow {
public:
    explicit CountedWindow(const QString &name) : SheetWindow(name) {}
    void onOpen() override { ++openings()[windowName()]; }
    static QHash<QString, int> &openings()
    {
        // The counts outlive the windows and each single Board, which is why Board clears them
        // when it starts.
        static QHash<QString, int> counts;
        return counts;
    }
};

// A room in each state, an occupied room whose check-out housekeeping has allowed, one shared by
// two guests of whom only one is allowed, a room to be cleaned with a bed still let, and the
// operator on duty with the cashier, reception and room-state rights.
struct Board {
    // The members below are constructed before this body runs, so the temporary settings and the
    // database are already in place when it writes. Globals are reset before the log-in, as the
    // reset would otherwise undo it. Flag 10 is the one the room changes ask for: tests that pass
    // 1 and 17 expect a refusal.
    explicit Board(QList<int> rightFlags = {1, 10, 17})
    {
        resetGlobals();
        driver::closeWorkWindows();
        tavrinel().dirt = kSettingsSection;
        session::logIn(QStringLiteral("张三"), QString(), QString(), QDateTime());
        session::setFrontDesk(QStringLiteral("张三"), QDateTime());
        grant(rightFlags);
        // The board reads this setting as it opens. Without it the window reports an error and
        // does not open.
        f_set_file(kSettingsSection, QStringLiteral("ifzkf"), QStringLiteral("0"));
        CountedWindow::openings().clear();
        m_popupmain::setPopHandler(nullptr);
    }
    // The handler goes first, since tests install lambdas that may refer to their own local
    // variables. The windows are closed here and not later, because the database they work on is a
    // member and is destroyed only after this body.
    ~Board()
    {
        m_popupmain::setPopHandler(nullptr);
        driver::closeWorkWindows();
        resetGlobals();
    }

    // Rights are numbered from 1 but stored from index 0, so flag 10 sets flags[9]; a 0 in the
    // list would fall outside. The call replaces the whole set, so a test can take a right away
    // from an operator already at the open board.
    static void grant(const QList<int> &flags)
    {
        session::Rights rights;
        for (int flag : flags)
            rights.flags[flag - 1] = 1;
        session::setRights(rights);
    }

    // Kept apart from the constructor so that a test can first check that there is a database, and
    // can then stop with a failed check if the data could not be written.
    bool build()
    {
        hotel.type(kStandard, {Money::fromYuan(180)}).floor(QStringLiteral("一楼"));
        const std::pair<const char *, int> rooms[] = {
            {"101", Vacant},     {"102", Occupied},       {"103", ToClean},  {"104", Held},    {"105", ToClean},
            {"201", OutOfOrder}, {"202", PartlyOccupied}, {"203", HouseUse}, {"301", Occupied}};
        for (const auto &[name, state] : rooms)
            hotel.room(QString::fromLatin1(name), {.state = state, .beds = 3});
        // Room 301 gets two stays, the first allowed to leave and the second not. Room 105 is to
        // be cleaned but still has 1 of its 3 beds let, the case that makes it partly occupied
        // after cleaning. The guests' order matters: flags() lists by guest number, and the tests
        // expect "1" before "0" for 301.
        hotel.guest(QStringLiteral("王五"))
            .guest(QStringLiteral("赵一"))
            .guest(QStringLiteral("钱二"))
            .guest(QStringLiteral("孙三"))
            .stay(QStringLiteral("王五"), QStringLiteral("102"), {.checkIn = kNow.addSecs(-3600), .checkOutAllowed = QStringLiteral("1")})
            .stay(QStringLiteral("赵一"), QStringLiteral("301"), {.beds = 1, .checkOutAllowed = QStringLiteral("1")})
            .stay(QStringLiteral("钱二"), QStringLiteral("301"), {.beds = 1, .checkOutAllowed = QStringLiteral("0")})
            .stay(QStringLiteral("孙三"), QStringLiteral("105"), {.beds = 1});
        return hotel.ok();
    }

    w_room_info *open(bool english)
    {
        // The window is held in a QPointer, which turns null if a board that cannot open is
        // deleted while events are processed. Callers then get null and not a dangling pointer.
        window = qobject_cast<w_room_info *>(
            windows::openByName(QString::fromLatin1(english ? names::w_room_info_e : names::w_room_info)));
        driver::settle();
        return window.data();
    }

    // Searches the list as it is shown at the moment, so the board must be open. A room that the
    // filters leave out gives -1, the same index a click on empty space has.
    int indexOf(const QString &room) const
    {
        for (int i = 0; i < window->lv_1->itemCount(); ++i) {
            if (window->lv_1->label(i) == room)
                return i;
        }
        return -1;
    }
    // A left click on a room of the list, as the operator makes it.
    void click(const QString &room)
    {
        // Selects the item and calls the handler directly, in the order a real click has. Events
        // are processed afterwards, so the panel is filled by the time this returns.
        window->lv_1->selectItem(indexOf(room));
        window->lv_1_clicked(indexOf(room));
        driver::settle();
    }
    // The word is taken from the edition's own texts, so one state number works for both
    // languages. A failed QVERIFY marks the test as failed but returns only from this helper, and
    // the caller goes on.
    void chooseTarget(int state)
    {
        const QString word = info_board::stateWord(window->edition().panel, state);
        QVERIFY(driver::choose(window->ddlb_1, word));
    }

    // A change another PC makes, committed.
    bool elsewhere(const QString &sql)
    {
        // The commit makes the change final, so a rollback after a refused update of the board
        // cannot take it back. If the statement fails, nothing is committed and the caller's check
        // sees false.
        Transaction &t = database.sqlca();
        return t.execute(sql) && t.commit();
    }
    int state(const QString &room) const
    {
        return database.scalar(QStringLiteral("SELECT 当前状态 FROM 客房信息表 WHERE 房间名称 = ?"), {room}).toInt();
    }
    // A missing flag reads as an empty text and so differs from "0". A room without stays gives an
    // empty list, which is what the test of the vacant room compares with.
    QStringList flags(const QString &room)
    {
        QStringList values;
        for (const Row &row : database.sqlca().select(
                 QStringLiteral("SELECT COALESCE(ystf_flag, '') AS flag FROM 客房客人入住表 WHERE 房间名称 = ? ORDER BY 客人编号"),
                 {room}))
            values << row.text(QStringLiteral("flag"));
        return values;
    }
    // Sorted by room name, so a position in the list always means the same room: index 2 is 103
    // and index 4 is 105.
    QList<int> states()
    {
        QList<int> all;
        for (const Row &row : database.sqlca().select(QStringLiteral("SELECT 当前状态 FROM 客房信息表 ORDER BY 房间名称")))
            all << int(row.integer(QStringLiteral("当前状态")));
        return all;
    }

    // The order of these members matters. The hotel builder takes its connection from the
    // database, which must therefore be declared before it, and on destruction the builder goes
    // before the database.
    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    FakeServerClock clock{kNow};
    fixtures::Hotel hotel{database.sqlca()};
    QPointer<w_room_info> window;
};

// A macro and not a function, since a failed QVERIFY returns from the function it stands in.
// Written this way it ends the test slot itself, before the test touches a board without data.
#define REQUIRE_BOARD(b)            \
    REQUIRE_DATABASE((b).database); \
    QVERIFY((b).build())

// Joins the entries into one text, so a single comparison covers their number, order and wording.
// An empty list gives an empty text.
QString listItems(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items.join(QLatin1Char('|'));
}

QString comboItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items.join(QLatin1Char('|'));
}

// What a named control of the board shows.
QString shown(w_room_info *w, const QString &control)
{
    // The headings belong to the room list and are no control of their own, so this name is
    // answered before the search by object name.
    if (control == QLatin1String("headings"))
        return w->lv_1->headings().join(QLatin1Char('|'));
    QWidget *widget = w->findChild<QWidget *>(control);
    if (auto *list = qobject_cast<QListWidget *>(widget))
        return listItems(list);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return comboItems(combo);
    if (auto *label = qobject_cast<QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        return button->text();
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        return box->title();
    // An unknown name comes back as a text that no row expects. The comparison then fails and
    // names the missing control, where a null pointer would end the whole run.
    return QStringLiteral("<no control %1>").arg(control);
}

} // namespace

// A window that shows a message box is answered by the recorder, so no test waits for a person.
// Tests that expect silence check that its count is 0.
class RoomInfoBoardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The real windows are registered first and two of the names are then given to the
        // counting window. In the other order the real registrations would come last. The lambda
        // copies the name, because it runs long after the loop variable is gone.
        registerAllWindows();
        for (const char *name : {names::w_trans_cf, names::w_trans_cf_e})
            windows::registerWindow(QString::fromLatin1(name), [name] { return new CountedWindow(QString::fromLatin1(name)); });
    }

    // Where the editions differ: the panel's texts and buttons, the lists, legend and counts.
    void textsOfEachEdition_data()
    {
        // The English edition still shows some Chinese texts, such as 未满房间 among the targets and
        // the entries of the two lists. The rows record them as they stand, so translating one of
        // them means changing its row too.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");
        QTest::addColumn<bool>("shownInEnglish");
        QTest::newRow("panel") << "gb_1" << "房间状态修改" << "revise room status" << true;
        QTest::newRow("room label") << "st_9" << "将编号为" << "room no" << true;
        QTest::newRow("state label") << "st_10" << "的房间从状态" << "from " << true;
        QTest::newRow("change") << "cb_10" << "修改到" << "to" << true;
        QTest::newRow("targets") << "ddlb_1" << "空闲房间|打扫房间|维修房间|未满房间|自用房间"
                                 << "vacant room|dirty room|Oo room|未满房间|Hu room" << true;
        QTest::newRow("permission") << "cb_12" << "允许退房" << "permit check out " << true;
        QTest::newRow("cleaned back") << "cb_1" << "所有（打扫->空闲）" << "All（dirty->vacant）" << true;
        QTest::newRow("out of order back") << "cb_8" << "所有（维修->空闲）" << "All（Oo->vacant）" << true;
        // The text of this button is the same in both editions, but the English one hides it, so
        // only the last column tells them apart.
        QTest::newRow("held back") << "cb_9" << "所有（预留->空闲）" << "All（预留->空闲）" << false;
        QTest::newRow("state caption") << "st_1" << "选定房间状态" << "select status" << true;
        QTest::newRow("type caption") << "st_2" << "选定房间规格" << "select type" << true;
        QTest::newRow("type list") << "lb_2" << "所有规格|标准间" << "所有规格|标准间" << true;
        QTest::newRow("floor list") << "lb_3" << "所有楼层|一楼" << "所有楼层|一楼" << true;
        QTest::newRow("house-use legend") << "st_12" << "自用房" << "Hu" << true;
        QTest::newRow("hourly legend") << "st_20" << "钟点房" << "" << false;
        QTest::newRow("vacant count") << "st_13" << "空闲房:1" << "vacant room:1" << true;
        QTest::newRow("partly count") << "st_18" << "未满房:1" << "未满房:1" << false;
        // The hotel has one vacant room, 101, two occupied, 102 and 301, and two to be cleaned,
        // 103 and 105. The rate is 2 / (1 + 2 + 2) = 40%.
        QTest::newRow("rate") << "st_19" << "入住率:40%" << "Occupancy rate:40%" << true;
        QTest::newRow("headings") << "headings" << "房号|类型|楼层|状态|标准价|床位"
                                  << "room no|room type|room floor|room status|standard price|beds" << true;
    }
    void textsOfEachEdition()
    {
        QFETCH(QString, control);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QFETCH(bool, shownInEnglish);
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            w_room_info *w = b.open(inEnglish);
            QVERIFY(w);
            QCOMPARE(shown(w, control), inEnglish ? english : chinese);
            // The headings have no widget, so their row skips this check. isHidden() tells whether
            // the control itself was hidden; isVisible() would also be false when a window around
            // it is not shown.
            if (QWidget *widget = w->findChild<QWidget *>(control))
                QCOMPARE(!widget->isHidden(), inEnglish ? shownInEnglish : true);
            // No detail pane, no second st_9 or st_10 of the status board's legend.
            QVERIFY(w->findChild<QWidget *>(QStringLiteral("dw_2"))->isHidden());
            // Counting by object name catches a control created twice, which findChild would not
            // show, as it returns a single match.
            QCOMPARE(w->findChildren<QLabel *>(QStringLiteral("st_9")).size(), 1);
            QCOMPARE(w->findChildren<QLabel *>(QStringLiteral("st_10")).size(), 1);
            QCOMPARE(b.recorder.count(), 0);
        }
    }

    // Every text is 9-point Arial: the command buttons, though their class carries 12, and the
    // panel's flat buttons, though theirs carries 宋体.
    void typeSizesAsDesigned()
    {
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            w_room_info *w = b.open(inEnglish);
            QVERIFY(w);
            // The helper returns a text describing what deviates, so an empty text means that
            // nothing does, and a failure prints the controls at fault. The table lists the eight
            // buttons that have to differ from what their class gives them.
            QCOMPARE(wrongTypeSizes(w, {{"cb_2", 9, false, "Arial"}, {"cb_3", 9, false, "Arial"},
                                        {"cb_4", 9, false, "Arial"}, {"cb_7", 9, false, "Arial"},
                                        {"cb_10", 9, false, "Arial"}, {"cb_1", 9, false, "Arial"},
                                        {"cb_8", 9, false, "Arial"}, {"cb_9", 9, false, "Arial"}}),
                     QString());
        }
    }

    // A click fills the panel from the room as it is now: its state word, whether it may be
    // changed here, and which way the permission button acts.
    void panelByState_data()
    {
        // Only occupied rooms cannot be changed by hand. Room 301 counts as not allowed although
        // one of its two guests is, since the permission holds for a room only when all its guests
        // have it.
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("changeable");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("vacant") << "101" << int(Vacant) << true << false;
        QTest::newRow("occupied, allowed") << "102" << int(Occupied) << false << true;
        QTest::newRow("to be cleaned") << "103" << int(ToClean) << true << false;
        QTest::newRow("held") << "104" << int(Held) << true << false;
        QTest::newRow("out of order") << "201" << int(OutOfOrder) << true << false;
        QTest::newRow("partly occupied") << "202" << int(PartlyOccupied) << true << false;
        QTest::newRow("house use") << "203" << int(HouseUse) << true << false;
        QTest::newRow("shared, one guest allowed") << "301" << int(Occupied) << false << false;
    }
    void panelByState()
    {
        QFETCH(QString, room);
        QFETCH(int, state);
        QFETCH(bool, changeable);
        QFETCH(bool, allowed);
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            w_room_info *w = b.open(inEnglish);
            const info_board::PanelTexts &texts = w->edition().panel;
            b.click(room);
            QCOMPARE(w->sle_1->text(), room);
            QCOMPARE(w->sle_2->text(), info_board::stateWord(texts, state));
            QCOMPARE(w->cb_10->isEnabled(), changeable);
            // The caption names what the next click does and not how things stand: a room already
            // allowed to leave offers to withdraw the permission.
            QCOMPARE(w->cb_12->text(), allowed ? texts.disallowCaption : texts.allowCaption);
            QCOMPARE(b.recorder.count(), 0);
        }
    }

    // A room whose state has no word, or that is gone since the list was read: the panel shows no
    // state and cb_10 refuses; only the gone room is reported. Empty space clears the panel and
    // nothing else.
    void panelOfRoomsChangedElsewhere()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_room_info *w = b.open(false);
        // State 6 belongs to no state and so has no word. The room still exists, so this is no
        // error and no box appears.
        QVERIFY(b.elsewhere(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 6 WHERE 房间名称 = '101'")));
        b.click(QStringLiteral("101"));
        QCOMPARE(w->sle_2->text(), QString());
        QVERIFY(!w->cb_10->isEnabled());
        QCOMPARE(b.recorder.count(), 0);

        // The room is clicked once while it exists, so that the change button is enabled. Only
        // then does the disabled button after the second click prove that the failed read took it
        // back.
        b.click(QStringLiteral("203"));
        QVERIFY(w->cb_10->isEnabled());
        QVERIFY(b.elsewhere(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '203'")));
        b.click(QStringLiteral("203"));
        QCOMPARE(b.recorder.count(), 1);
        QCOMPARE(b.recorder.last().title, QStringLiteral("错误"));
        // Only the first line is fixed. What follows the line break is the detail of the error, so
        // the text is compared by its start.
        QVERIFY(b.recorder.last().text.startsWith(QStringLiteral("读取房间资料出现错误\n")));
        // The panel keeps the name that was clicked, which tells the operator which room is gone,
        // but shows no state for it.
        QCOMPARE(w->sle_1->text(), QStringLiteral("203"));
        QCOMPARE(w->sle_2->text(), QString());
        QVERIFY(!w->cb_10->isEnabled());

        // Index -1 stands for the empty space of the list, where no room is selected.
        w->lv_1->selectItem(-1);
        w->lv_1_clicked(-1);
        QCOMPARE(w->sle_1->text(), QString());
        QVERIFY(!w->cb_10->isEnabled());
    }

    // cb_10: the room from the state shown to the target, guarded by the shown state; what is
    // refused writes nothing, and only a committed change refreshes the board.
    void changeOneRoom_data()
    {
        // A row with an empty message is a change that must be stored and refresh the board once.
        // "none" is a refusal without a box, and the other words choose which text of the edition
        // is expected.
        QTest::addColumn<QString>("room");
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("elsewhere");  // the state another PC gives the room after the click
        QTest::addColumn<bool>("refused");       // the database refuses the update
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("message");  // which text of the edition, if any; none: a committed change
        QTest::newRow("vacant to be cleaned") << "101" << int(ToClean) << "" << false << true << int(ToClean) << "";
        QTest::newRow("held to vacant") << "104" << int(Vacant) << "" << false << true << int(Vacant) << "";
        QTest::newRow("vacant to partly") << "101" << int(PartlyOccupied) << "" << false << true << int(PartlyOccupied) << "";
        QTest::newRow("same state") << "103" << int(ToClean) << "" << false << true << int(ToClean) << "same";
        // The button is enabled for a partly occupied room, yet pressing it writes nothing and
        // says nothing. A test that only looked for a message would take this for a success, so
        // the stored state is compared too.
        QTest::newRow("partly shown") << "202" << int(Vacant) << "" << false << true << int(PartlyOccupied) << "none";
        // The panel still shows vacant while the room is already out of order. The update asks for
        // the shown state, finds no such room and leaves the 4 in place, so the other change is
        // not overwritten.
        QTest::newRow("changed elsewhere") << "101" << int(ToClean) << "4" << false << true << int(OutOfOrder) << "elsewhere";
        QTest::newRow("database refuses") << "201" << int(Vacant) << "" << true << true << int(OutOfOrder) << "refused";
        QTest::newRow("no right") << "201" << int(Vacant) << "" << false << false << int(OutOfOrder) << "right";
    }
    void changeOneRoom()
    {
        QFETCH(QString, room);
        QFETCH(int, target);
        QFETCH(QString, elsewhere);
        QFETCH(bool, refused);
        QFETCH(bool, right);
        QFETCH(int, stored);
        QFETCH(QString, message);
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            w_room_info *w = b.open(inEnglish);
            const info_board::PanelTexts &texts = w->edition().panel;
            // The order matters. The panel reads the state at the click, so the change from
            // elsewhere has to come after it to make the panel stale. The refusal is set up later
            // still, as it would stop that change as well.
            b.click(room);
            b.chooseTarget(target);
            if (!elsewhere.isEmpty())
                QVERIFY(b.elsewhere(
                    QStringLiteral("UPDATE 客房信息表 SET 当前状态 = %1 WHERE 房间名称 = '%2'").arg(elsewhere, room)));
            if (refused)
                QVERIFY(fixtures::refuseUpdates(b.database.sqlca(), QStringLiteral("客房信息表")));
            if (!right)
                Board::grant({1, 17});
            // Opening the board may already have refreshed it, so the count is taken just before
            // the button and the test looks only at the difference.
            const int refreshes = w->refreshCount();
            driver::click(*w, QStringLiteral("cb_10"));

            QCOMPARE(b.state(room), stored);
            QCOMPARE(w->refreshCount(), refreshes + (message.isEmpty() ? 1 : 0));
            // Both silent outcomes end here. They were told apart above by the stored state and by
            // the refresh count.
            if (message.isEmpty() || message == QLatin1String("none")) {
                QCOMPARE(b.recorder.count(), 0);
                continue;
            }
            QCOMPARE(b.recorder.count(), 1);
            const msg::Box box = b.recorder.last();
            if (message == QLatin1String("same")) {
                QCOMPARE(box.title, texts.sameStateTitle);
                QCOMPARE(box.text, texts.sameState);
            } else if (message == QLatin1String("right")) {
                QCOMPARE(box.title, texts.noRightTitle);
                QCOMPARE(box.text, texts.noRight);
            } else {
                QCOMPARE(box.title, texts.errorTitle);
                // The edition's own sentence comes first and the reason after a line break. The
                // reason is either the edition's text for a room changed elsewhere or the
                // database's error, which contains the word "refused".
                QVERIFY(box.text.startsWith(texts.changeFailed + QLatin1Char('\n')));
                QVERIFY(box.text.contains(message == QLatin1String("elsewhere") ? texts.changedElsewhere
                                                                               : QStringLiteral("refused")));
            }
        }
    }

    // cb_12 writes every stay of the room and turns its caption over once the change is stored,
    // in both editions; rooms without guests are left alone.
    void checkOutPermission_data()
    {
        // Room 301 starts as "1", "0". As not all its guests are allowed, one click allows the
        // whole room and gives "1", "1". Room 102 starts as "1" and is withdrawn to "0".
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QStringList>("after");  // the room's flags after one click
        QTest::addColumn<QString>("message");
        QTest::newRow("shared room allowed") << "301" << false << true << QStringList{"1", "1"} << "done";
        QTest::newRow("allowed withdrawn") << "102" << false << true << QStringList{"0"} << "done";
        QTest::newRow("vacant room") << "101" << false << true << QStringList{} << "";
        QTest::newRow("database refuses") << "301" << true << true << QStringList{"1", "0"} << "refused";
        QTest::newRow("no right") << "301" << false << false << QStringList{"1", "0"} << "right";
    }
    void checkOutPermission()
    {
        QFETCH(QString, room);
        QFETCH(bool, refused);
        QFETCH(bool, right);
        QFETCH(QStringList, after);
        QFETCH(QString, message);
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            w_room_info *w = b.open(inEnglish);
            const info_board::PanelTexts &texts = w->edition().panel;
            b.click(room);
            // The caption before the click decides what the click does, so it is kept to work out
            // the caption and the flags expected afterwards.
            const QString before = w->cb_12->text();
            if (refused)
                QVERIFY(fixtures::refuseUpdates(b.database.sqlca(), QStringLiteral("客房客人入住表")));
            if (!right)
                Board::grant({1, 17});
            const int refreshes = w->refreshCount();
            driver::click(*w, QStringLiteral("cb_12"));

            QCOMPARE(b.flags(room), after);
            // The permission changes no room state, so the board is not read again.
            QCOMPARE(w->refreshCount(), refreshes);
            const bool done = message == QLatin1String("done");
            // After a stored change the caption must be the other one of the two. After a refusal
            // or for a room without guests it must stay, or the next click would act the wrong way
            // round.
            QCOMPARE(w->cb_12->text(),
                     done ? (before == texts.allowCaption ? texts.disallowCaption : texts.allowCaption) : before);
            QCOMPARE(b.recorder.count(), message.isEmpty() ? 0 : 1);
            if (done) {
                QCOMPARE(b.recorder.last().title, texts.permitTitle);
                QCOMPARE(b.recorder.last().text, texts.permitDone);
                // The second click takes it back.
                driver::click(*w, QStringLiteral("cb_12"));
                QCOMPARE(w->cb_12->text(), before);
                // Taking it back does not restore the flags of the start: 301 goes from "1", "0"
                // to "1", "1", and its first guest then has "0". Both rows that get here have
                // guests, so there is a first flag to read.
                QCOMPARE(b.flags(room).first(), before == texts.allowCaption ? QStringLiteral("0") : QStringLiteral("1"));
            } else if (message == QLatin1String("refused")) {
                QCOMPARE(b.recorder.last().title, texts.permitErrorTitle);
                QVERIFY(b.recorder.last().text.contains(QStringLiteral("refused")));
            } else if (message == QLatin1String("right")) {
                QCOMPARE(b.recorder.last().text, texts.noRight);
            }
        }
    }

    // The bulk buttons ask first; No changes nothing. Rooms to be cleaned become vacant or, with
    // a bed still let, partly occupied; a failure keeps every room as it was. Rooms are listed
    // in name order: 101 102 103 104 105 201 202 203 301.
    void bulkReturns_data()
    {
        QTest::addColumn<QString>("button");
        // Answer 1 agrees to the question and answer 2 declines it.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("refreshed");
        const QList<int> before{Vacant, Occupied, ToClean, Held, ToClean, OutOfOrder, PartlyOccupied, HouseUse, Occupied};
        // Of the two rooms to be cleaned, 103 has no guests and becomes vacant, while 105 still
        // has a bed let and becomes partly occupied. The expected lists start as copies, so a
        // change to any other room would show as a difference.
        QList<int> cleaned = before;
        cleaned[2] = Vacant;
        cleaned[4] = PartlyOccupied;
        QList<int> repaired = before;
        repaired[5] = Vacant;
        QList<int> released = before;
        released[3] = Vacant;
        QTest::newRow("cleaned") << "cb_1" << 1 << false << cleaned << true;
        QTest::newRow("cleaned, no") << "cb_1" << 2 << false << before << false;
        // A refused cleaning run still refreshes the board, unlike a refused return of the
        // out-of-order rooms below. The states stay the same in both.
        QTest::newRow("cleaned, refused") << "cb_1" << 1 << true << before << true;
        QTest::newRow("out of order") << "cb_8" << 1 << false << repaired << true;
        QTest::newRow("out of order, refused") << "cb_8" << 1 << true << before << false;
        QTest::newRow("held") << "cb_9" << 1 << false << released << true;
        QTest::newRow("held, no") << "cb_9" << 2 << false << before << false;
    }
    void bulkReturns()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QList<int>, states);
        QFETCH(bool, refreshed);
        Board b;
        REQUIRE_BOARD(b);
        w_room_info *w = b.open(false);
        auto *pressed = w->findChild<uo_imflatbutton *>(button);
        if (refused)
            QVERIFY(fixtures::refuseUpdates(b.database.sqlca(), QStringLiteral("客房信息表")));
        const int refreshes = w->refreshCount();
        // The question is asked while the click is being handled, so the answer has to be ready
        // before the button is pressed.
        b.recorder.answer(answer);
        driver::click(*w, button);

        QCOMPARE(b.states(), states);
        QCOMPARE(w->refreshCount(), refreshes + (refreshed ? 1 : 0));
        // The question is the first box in each row. A refused run adds the error as a second box,
        // which is why the first box is read here and the last one below.
        QCOMPARE(b.recorder.boxes().first().title, QStringLiteral("询问"));
        QCOMPARE(b.recorder.boxes().first().text, QStringLiteral("你是否真的要将执行%1的操作？").arg(pressed->text()));
        QCOMPARE(b.recorder.count(), refused ? 2 : 1);
        // The first line of the error names the button by its caption. The rest is left out of the
        // comparison, as it comes from the database.
        if (refused)
            QCOMPARE(b.recorder.last().text.section(QLatin1Char('\n'), 0, 0),
                     QStringLiteral("修改%1操作出现错误").arg(pressed->text()));
    }

    // Without the room-state right the bulk buttons refuse before they ask.
    void bulkReturnsNeedTheRight()
    {
        Board b({1, 17});
        REQUIRE_BOARD(b);
        w_room_info *w = b.open(true);
        const QList<int> before = b.states();
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(b.states(), before);
        // One text and no more: the refusal itself. A question recorded before it would mean that
        // the operator was asked about something that is not permitted.
        QCOMPARE(b.recorder.texts(), QStringList{info_board::english().panel.noRight});
    }

    // A refresh that lists rooms forgets the panel's room; one that lists none keeps it.
    void refreshEmptiesThePanel()
    {
        Board b;
        REQUIRE_BOARD(b);
        w_room_info *w = b.open(false);
        b.click(QStringLiteral("203"));
        QListWidget *floors = w->lb_3;
        // No room lies on this floor, so choosing it gives an empty list without touching the
        // database.
        floors->addItem(QStringLiteral("三楼"));
        floors->setCurrentRow(floors->count() - 1);
        driver::settle();
        QCOMPARE(w->lv_1->itemCount(), 0);
        QCOMPARE(w->sle_1->text(), QStringLiteral("203"));
        // Pressing cb_3 with the list still empty must leave the panel's room and state as they
        // are.
        w->cb_3->click();
        QCOMPARE(w->sle_2->text(), info_board::stateWord(w->edition().panel, HouseUse));
        // The first entry stands for all floors, so the list fills again. Only this refresh may
        // empty the panel.
        floors->setCurrentRow(0);
        driver::settle();
        QVERIFY(w->lv_1->itemCount() > 0);
        QCOMPARE(w->sle_1->text(), QString());
        QCOMPARE(w->sle_2->text(), QString());
    }

    // g_ystf is "1" while a board is open and "0" once it has closed (also when it could not
    // open); while it is open the pop-up refuses sundry fees for a room housekeeping has let go
    // when the hotel asks for housekeeping's permission.
    void boardOpenFlag()
    {
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            // With this setting the hotel asks for housekeeping's permission. The refusal below
            // needs three things together: this setting, the open board and a room whose guests
            // are all allowed to leave.
            b.hotel.setting(1, {.note = QStringLiteral("1")});
            QCOMPARE(handover::current().g_ystf, QStringLiteral("0"));
            w_room_info *w = b.open(inEnglish);
            QVERIFY(w);
            QCOMPARE(handover::current().g_ystf, QStringLiteral("1"));
            const QString sundryFees = QString::fromLatin1(inEnglish ? names::w_trans_cf_e : names::w_trans_cf);

            // The handler runs in place of showing the menu and picks its twelfth entry, the
            // sundry fees, at once. No menu waits for a click.
            m_popupmain::setPopHandler([](m_popupmain &menu) { menu.clickItem(12); });
            w->lv_1_rightclicked(b.indexOf(QStringLiteral("102")), QPoint(10, 10));
            driver::settle();
            QCOMPARE(handover::current().g_fjh, QStringLiteral("102"));
            // Room 102 has a single guest, who is allowed to leave, so the entry ends in this
            // message and the fee window stays closed.
            QCOMPARE(b.recorder.texts(), QStringList{QStringLiteral("房间[102]已做允许退房处理不能再增加杂费!")});
            QCOMPARE(CountedWindow::openings().value(sundryFees), 0);
            // A shared room counts as let go only when every guest is.
            w->lv_1_rightclicked(b.indexOf(QStringLiteral("301")), QPoint(10, 10));
            driver::settle();
            // In 301 only one of the two guests is allowed, so the window opens. The count is
            // exactly 1, which also shows that the refused attempt before did not open it late.
            QCOMPARE(CountedWindow::openings().value(sundryFees), 1);

            w->close();
            driver::settle();
            QCOMPARE(handover::current().g_ystf, QStringLiteral("0"));
            // The room and the setting are as before, and only the flag differs. With the board
            // closed, the same room 102 is no longer refused.
            QVERIFY(!m_popupmain::sundryFeeRefused(b.database.sqlca(), QStringLiteral("102"), handover::current().g_ystf));
        }
    }
    void boardThatCannotOpenLeavesTheFlag()
    {
        Board b;
        REQUIRE_BOARD(b);
        // The setting was written when the Board was set up and is removed just before opening, so
        // the window fails for this reason alone. The Board's start also left the flag at "0", and
        // the failed opening must not leave it at "1".
        registry::remove(kSettingsRoot + kSettingsSection, QStringLiteral("ifzkf"));
        QVERIFY(!b.open(false));
        QCOMPARE(b.recorder.texts(), QStringList{QStringLiteral("打扫房转空房时间设置读取出错！")});
        QCOMPARE(handover::current().g_ystf, QStringLiteral("0"));
    }

    // A right click hands the room and, for an occupied room only, its guest to the edition's
    // pop-up.
    void rightClickHandsOverTheRoom()
    {
        for (bool inEnglish : {false, true}) {
            Board b;
            REQUIRE_BOARD(b);
            w_room_info *w = b.open(inEnglish);
            QString menuName;
            // The handler only notes the menu's name and picks no entry. The name tells which
            // edition's pop-up was built, and nothing is opened from it.
            m_popupmain::setPopHandler([&](m_popupmain &menu) { menuName = menu.objectName(); });
            w->lv_1_rightclicked(b.indexOf(QStringLiteral("102")), QPoint(10, 10));
            QCOMPARE(menuName, inEnglish ? QStringLiteral("m_popupmain_e") : QStringLiteral("m_popupmain"));
            QCOMPARE(handover::current().g_userid.isEmpty(), false);
            QCOMPARE(handover::current().g_username, QStringLiteral("王五"));
            // The second right click follows the one on an occupied room on purpose. The guest
            // handed over before must be emptied, or the entries of the pop-up would act on a
            // guest of room 102 while room 101 is chosen.
            w->lv_1_rightclicked(b.indexOf(QStringLiteral("101")), QPoint(10, 10));
            QCOMPARE(handover::current().g_fjh, QStringLiteral("101"));
            QCOMPARE(handover::current().g_userid, QString());
            QCOMPARE(handover::current().g_username, QString());
        }
    }
};

// As the test class is declared in this source file, the file moc generates for it is included
// below, after the class is complete.
QTEST_MAIN(RoomInfoBoardTest)
#include "tst_room_info.moc"
