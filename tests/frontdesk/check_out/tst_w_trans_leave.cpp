#include "app/all_windows.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out/w_trans_leave.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/settlement/names.h"
#include "hotel/handover.h"
#include "hotel/pending_windows.h"
#include "leave_fixture.h"
#include "platform/units.h"
#include "response_script.h"
#include "uikit/nvo_color_edits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using check_out_form::Language;
using driver::child;
using namespace leave_test;

// The data-driven tests carry these two enums through QTest columns and QFETCH, which need them
// known as metatypes. The macro has to stand at global scope, before the first use as a column
// type.
Q_DECLARE_METATYPE(Language)
Q_DECLARE_METATYPE(check_out::Confirmed)

// The check-out window in both editions: the guest it takes from a room board or the guest
// finder, what its controls show and allow, what 确定/退房 hands to the confirmation, and what
// happens when it closes (settlement, the room boards). The model's rules are tested in
// tst_check_out_form; the confirmation and the commit in their own tests.
namespace {

const char *windowName(Language language)
{
    return language == Language::Chinese ? names::w_trans_leave : names::w_trans_leave_e;
}

// Reads the visible text of a control whatever its class, by trying one cast after the other. A
// control of none of these classes gives an empty string, so a new kind of text control needs a
// branch here before a comparison with it means anything.
QString text(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    return {};
}
// Asks for visibility relative to the window, so the answer reflects the control's own hidden
// state and that of parents below the window, even when the window itself is not on screen.
bool shown(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isVisibleTo(&w);
}
// A control also counts as disabled here when one of its parents is disabled, since Qt passes that
// state down.
bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}
// Returns the rooms in row order, so comparisons with a fixed list check the sorting too.
QStringList items(QWidget &w, const char *list)
{
    auto *box = child<QListWidget>(w, QString::fromLatin1(list));
    QStringList rooms;
    for (int i = 0; i < box->count(); ++i)
        rooms << box->item(i)->text();
    return rooms;
}
// The operator clicks a room of a list.
void pick(QWidget &w, const char *list, const QString &room)
{
    auto *box = child<QListWidget>(w, QString::fromLatin1(list));
    // A room not in the list gives index -1 and thus a null item. The check below then records the
    // failure, but it only leaves this helper; the calling test runs on.
    QListWidgetItem *item = box->item(int(items(w, list).indexOf(room)));
    QVERIFY(item);
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates, so the click must go there and not to the list widget itself.
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(item).center());
    driver::settle();
}
void pressEnter(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Return);
    driver::settle();
}

// A room board (or the settlement window) standing in: counts its refreshes, remembers the pair
// it was opened for.
class StandIn : public SheetWindow {
public:
    // Offers the refresh button under the name cb_3 and copies the settlement pair from the
    // hand-over while being constructed. The copy must be taken here, because the check-out window
    // clears hand-over fields when it closes, and a later read could miss what the window was
    // opened with.
    explicit StandIn(const QString &name) : SheetWindow(name)
    {
        auto *refresh = ui::named(new QPushButton(QStringLiteral("刷新"), this), "cb_3");
        // The name is read at the click, so each entry in the list tells which board was
        // refreshed.
        connect(refresh, &QPushButton::clicked, this, [this] { refreshed.append(objectName()); });
        openedFor = handover::current().userid_leavetopay + QLatin1Char('/') + handover::current().username_leavetopay;
    }
    static QStringList refreshed;
    // The guest number and name joined by a slash, the same form the expected values in
    // confirmAndClose are built in. With no pair handed over it is just "/", not empty.
    QString openedFor;
};
QStringList StandIn::refreshed;

struct WindowFixture : Fixture {
    ResponseScript responses;
    // Empty until the confirmation is asked for, so a test can tell "never asked" from "asked with
    // an empty list". A later request replaces an earlier one.
    std::optional<check_out::Request> confirmed;
    check_out::Confirmed outcome = check_out::Confirmed::Committed;

    explicit WindowFixture(bool mayChangePrices = true) : Fixture(mayChangePrices)
    {
        registerAllWindows();
        windows::registerWindow(names::w_trans_pay, [] { return new StandIn(QString::fromLatin1(names::w_trans_pay)); });
        windows::registerWindow(QStringLiteral("w_trans_pay_e"), [] { return new StandIn(QStringLiteral("w_trans_pay_e")); });
        // The list is static and outlives a fixture; without this, refreshes from an earlier test
        // or data row would be counted in the next one.
        StandIn::refreshed.clear();
        // The confirmation: takes the request and, when it commits, checks the leaving rooms out.
        w_trans_leave::setConfirmation([this](const check_out::Request &request, QWidget *) {
            // Recorded before the outcome is looked at, so the request can be checked even when
            // the confirmation is closed or fails.
            confirmed = request;
            if (outcome != check_out::Confirmed::Committed)
                return outcome;
            for (const check_out::LeavingRoom &room : request.leaving)
                write(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = ? AND 客人编号 = ?"), {room.room, request.guest});
            return outcome;
        });
    }
    // The hook is static and its lambda holds this fixture's pointer, so it has to be taken out
    // before the fixture dies; a later confirmation would otherwise write through a dangling
    // pointer.
    ~WindowFixture() { w_trans_leave::setConfirmation({}); }

    // Hands the guest over as a room board would, always from room 301, and opens the edition's
    // window. The result is a QPointer because the window can delete itself on closing; it then
    // turns null and tests can ask for that without touching freed memory.
    QPointer<w_trans_leave> open(Language language = Language::Chinese, const QString &guest = kGuest,
                                 const QString &name = kGuestName)
    {
        // An empty guest skips the hand-over altogether, which is how a test opens the window with
        // nobody chosen.
        if (!guest.isEmpty())
            handover::pickRoom(QStringLiteral("301"), guest, name);
        // The cast gives null if the name opened nothing or a window of another class, so callers
        // check the pointer before using it.
        QPointer<w_trans_leave> w =
            qobject_cast<w_trans_leave *>(windows::openByName(QString::fromLatin1(windowName(language))));
        driver::settle();
        return w;
    }
    StandIn *openBoard(const char *name)
    {
        auto *board = new StandIn(QString::fromLatin1(name));
        windows::open(board);
        return board;
    }
};

} // namespace

// Each test slot builds its own WindowFixture, so database rows, scripted responses and the
// recorded request do not pass from one test or data row to the next. A slot ending in _data
// supplies the rows for the slot of the same name, and the type of each column must match the type
// given to QFETCH exactly.
class CheckOutWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Opened from a room board: the board's guest is loaded and taken over once; the first room
    // is shown; the editions' texts.
    void openWithTheBoardsGuest_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("listsCaption");
        QTest::addColumn<QString>("roomCaption");
        QTest::addColumn<QString>("confirmText");
        QTest::addColumn<QString>("plannedCaption");
        QTest::addColumn<QString>("chargedCaption");
        // Whether st_57 is shown; of the two editions only the Chinese one shows it.
        QTest::addColumn<bool>("priceNote");
        QTest::newRow("Chinese") << Language::Chinese << "客人退房" << "退房操作（左－＞右为退房）" << "房间资料" << "确定/退房"
                                 << "预住天数" << "记作天数" << true;
        QTest::newRow("English") << Language::English << "Check out" << "check out operation (left - > right)"
                                 << "Room info" << "Ok" << "days to stay" << "days of record" << false;
    }
    void openWithTheBoardsGuest()
    {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, listsCaption);
        QFETCH(QString, roomCaption);
        QFETCH(QString, confirmText);
        QFETCH(QString, plannedCaption);
        QFETCH(QString, chargedCaption);
        QFETCH(bool, priceNote);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        // The note belongs to 301, the first room, and must therefore turn up in mle_1 below. Room
        // 302 has none, so a mix-up of the two rooms would show.
        f.stay(QStringLiteral("301"), {.note = QStringLiteral("靠窗")});
        f.stay(QStringLiteral("302"));
        const QPointer<w_trans_leave> w = f.open(language);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(text(*w, "gb_1"), listsCaption);
        QCOMPARE(text(*w, "gb_2"), roomCaption);
        QVERIFY(!shown(*w, "st_54"));
        QVERIFY(!shown(*w, "st_55"));
        QCOMPARE(text(*w, "cb_4"), confirmText);
        QCOMPARE(shown(*w, "st_57"), priceNote);
        QVERIFY(!shown(*w, "cb_6"));
        QVERIFY(!shown(*w, "cb_7"));
        QVERIFY(!shown(*w, "cbx_1"));

        // Taking the guest over means moving the number to userid_regtostay and emptying the
        // board's own fields, so the same pick is not used a second time. The room number stays
        // behind in g_fjh.
        QCOMPARE(handover::current().userid_regtostay, kGuest);
        QVERIFY(handover::current().g_userid.isEmpty());
        QVERIFY(handover::current().g_username.isEmpty());
        QCOMPARE(handover::current().g_fjh, QStringLiteral("301"));

        QCOMPARE(text(*w, "st_18"), kGuestName);
        QCOMPARE(text(*w, "st_22"), QStringLiteral("身份证"));
        QCOMPARE(text(*w, "st_25"), QStringLiteral("现金付费"));
        QVERIFY(!shown(*w, "st_28"));
        QCOMPARE(items(*w, "lb_1"), (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
        QVERIFY(items(*w, "lb_2").isEmpty());
        // The arrows follow their source lists: both rooms are on the left, so the two that move
        // right are enabled, while the empty right list leaves the two that move back disabled.
        QVERIFY(enabled(*w, "cb_1") && enabled(*w, "cb_2"));
        QVERIFY(!enabled(*w, "cb_8") && !enabled(*w, "cb_9"));
        QCOMPARE(text(*w, "st_39"), QStringLiteral("301"));
        QCOMPARE(text(*w, "st_40"), kStandard);
        QCOMPARE(text(*w, "st_52"), QStringLiteral("按天"));
        QCOMPARE(text(*w, "st_32"), plannedCaption);
        QCOMPARE(text(*w, "st_5"), chargedCaption);
        // The figures belong together: a price of 188.00 for 2.5 charged days gives 188 x 2.5 =
        // 470.00, while the 2 planned days in st_44 do not enter the amount.
        QCOMPARE(text(*w, "st_42"), QStringLiteral("188.00"));
        QCOMPARE(text(*w, "st_44"), QStringLiteral("2"));
        QCOMPARE(text(*w, "st_46"), QStringLiteral("2.5"));
        QCOMPARE(text(*w, "em_2"), QStringLiteral("2.5"));
        // em_3 is compared as money, so the formatting of the edit mask does not matter; st_49
        // next to it is held to its exact text.
        QCOMPARE(Money::parseOrZero(text(*w, "em_3")), yuan("470"));
        QCOMPARE(text(*w, "st_49"), QStringLiteral("470.00"));
        QCOMPARE(text(*w, "mle_1"), QStringLiteral("靠窗"));
        QVERIFY(shown(*w, "cb_4"));
        QCOMPARE(f.messages.count(), 0);
    }

    // Opened from a room board, each edition stands at its design's size with every control at
    // the design's place, the guest frame in bold 11 points over captions in the window's 9.
    void controlsAtTheirPlaces_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QSize>("size");
        // The sizes are written in design units and converted by the same function as the places
        // below. The English window is 40 units taller, 1972 against 1932, while the controls
        // share one table.
        QTest::newRow("Chinese") << Language::Chinese << units::rect(0, 0, 3337, 1932).size();
        QTest::newRow("English") << Language::English << units::rect(0, 0, 3337, 1972).size();
    }
    void controlsAtTheirPlaces()
    {
        QFETCH(Language, language);
        QFETCH(QSize, size);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"), {.note = QStringLiteral("靠窗")});
        const QPointer<w_trans_leave> w = f.open(language);
        QVERIFY(w);
        // geometry() is relative to the parent widget, so these coordinates hold only while the
        // controls and the group boxes are siblings. st_1, for example, is expected at 90,128
        // although it lies inside gb_3, which starts at 64,64; making it a child of gb_3 would
        // shift its numbers. Controls that start hidden are listed as well.
        const QList<std::pair<const char *, QRect>> places = {
            {"cb_3", units::rect(64, 16, 457, 100)}, {"gb_3", units::rect(64, 64, 3209, 416)},
            {"st_1", units::rect(90, 128, 400, 72)}, {"st_18", units::rect(492, 128, 528, 72)},
            {"st_2", units::rect(1022, 128, 350, 72)}, {"st_19", units::rect(1374, 128, 579, 72)},
            {"st_7", units::rect(1955, 128, 378, 72)}, {"st_20", units::rect(2334, 128, 250, 72)},
            {"st_8", units::rect(2586, 128, 405, 72)}, {"st_21", units::rect(2992, 128, 250, 72)},
            {"st_9", units::rect(90, 240, 400, 72)}, {"st_22", units::rect(492, 240, 528, 72)},
            {"st_10", units::rect(1022, 240, 350, 72)}, {"st_23", units::rect(1374, 240, 579, 72)},
            {"st_12", units::rect(1955, 240, 378, 72)}, {"st_24", units::rect(2334, 240, 250, 72)},
            {"st_14", units::rect(2586, 240, 405, 72)}, {"st_25", units::rect(2992, 240, 250, 72)},
            {"st_13", units::rect(90, 352, 400, 72)}, {"st_17", units::rect(492, 352, 528, 72)},
            {"st_15", units::rect(1022, 352, 350, 72)}, {"st_26", units::rect(1374, 352, 579, 72)},
            {"st_11", units::rect(1955, 352, 378, 72)}, {"st_27", units::rect(2334, 352, 250, 72)},
            {"st_16", units::rect(2586, 352, 405, 72)}, {"st_28", units::rect(2992, 352, 250, 72)},
            {"gb_1", units::rect(64, 512, 1317, 1212)}, {"st_54", units::rect(91, 560, 1262, 72)},
            {"lb_1", units::rect(101, 640, 549, 1056)}, {"lb_2", units::rect(795, 640, 549, 1056)},
            {"cb_1", units::rect(663, 832, 119, 144)}, {"cb_2", units::rect(663, 1008, 119, 144)},
            {"cb_8", units::rect(663, 1184, 119, 144)}, {"cb_9", units::rect(663, 1360, 119, 144)},
            {"gb_2", units::rect(1399, 512, 1874, 676)}, {"st_55", units::rect(1424, 552, 1818, 72)},
            {"st_29", units::rect(1411, 624, 318, 72)}, {"st_39", units::rect(1731, 620, 218, 80)},
            {"st_30", units::rect(1955, 624, 419, 72)}, {"st_40", units::rect(2375, 624, 236, 72)},
            {"st_51", units::rect(2618, 624, 432, 72)}, {"st_52", units::rect(3052, 620, 181, 80)},
            {"st_31", units::rect(1411, 704, 318, 72)}, {"st_41", units::rect(1731, 704, 218, 72)},
            {"st_34", units::rect(1955, 704, 419, 72)}, {"st_42", units::rect(2375, 704, 236, 72)},
            {"st_35", units::rect(2618, 704, 432, 72)}, {"st_43", units::rect(3052, 704, 181, 72)},
            {"st_32", units::rect(1411, 784, 318, 72)}, {"st_44", units::rect(1731, 784, 218, 72)},
            {"st_33", units::rect(1955, 784, 419, 72)}, {"st_45", units::rect(2375, 784, 236, 72)},
            {"st_37", units::rect(1411, 864, 318, 72)}, {"st_46", units::rect(1731, 864, 218, 72)},
            {"st_36", units::rect(1955, 864, 419, 72)}, {"st_47", units::rect(2375, 864, 528, 72)},
            {"st_38", units::rect(1411, 944, 318, 72)}, {"st_48", units::rect(1955, 944, 419, 72)},
            {"st_49", units::rect(2375, 944, 236, 72)}, {"mle_1", units::rect(1424, 1024, 1417, 148)},
            {"st_4", units::rect(1397, 1228, 309, 72)}, {"em_1", units::rect(1717, 1216, 318, 96)},
            {"st_5", units::rect(2055, 1228, 368, 72)}, {"em_2", units::rect(2435, 1216, 318, 96)},
            {"cbx_2", units::rect(1397, 1336, 583, 80)}, {"st_53", units::rect(1991, 1340, 826, 72)},
            {"sle_1", units::rect(2832, 1328, 410, 96)}, {"cbx_3", units::rect(1397, 1448, 583, 80)},
            {"st_56", units::rect(1991, 1452, 826, 72)}, {"sle_2", units::rect(2832, 1440, 410, 96)},
            {"st_6", units::rect(1397, 1568, 551, 72)}, {"em_3", units::rect(1955, 1552, 887, 104)},
            {"st_50", units::rect(2851, 1556, 108, 96)}, {"cbx_1", units::rect(2970, 1564, 69, 76)},
            {"cb_4", units::rect(1955, 1688, 455, 104)}, {"cb_5", units::rect(2480, 1688, 455, 104)},
            {"st_57", units::rect(1397, 1816, 1872, 72)},
        };
        // Every control out of place is collected first, so one failure names them all with their
        // actual geometry instead of stopping at the first. The match is exact to the pixel.
        QStringList misplaced;
        for (const auto &[name, place] : places) {
            const QRect at = child<QWidget>(*w, QString::fromLatin1(name))->geometry();
            if (at != place)
                misplaced << QStringLiteral("%1 at %2,%3 %4x%5").arg(QLatin1String(name)).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
        }
        QCOMPARE(misplaced.join(QLatin1String("; ")), QString());
        QCOMPARE(w->size(), size);
        const QFont frame = child<QGroupBox>(*w, QStringLiteral("gb_3"))->font();
        QCOMPARE(frame.pointSize(), 11);
        QVERIFY(frame.bold());
        // A plain label is checked beside the frame to show that the frame's larger bold font has
        // not spread to the captions.
        const QFont caption = child<QLabel>(*w, QStringLiteral("st_1"))->font();
        QCOMPARE(caption.pointSize(), 9);
        QVERIFY(!caption.bold());
    }

    // Opened without a guest: nothing shown and nothing said; em_2 and em_3 follow the
    // room-price right; the one-card controls follow the one-card switch.
    void openWithoutAGuest_data()
    {
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("oneCardSwitch");
        QTest::newRow("right, one-card on") << true << 1;
        QTest::newRow("no right, one-card off") << false << 0;
    }
    void openWithoutAGuest()
    {
        QFETCH(bool, right);
        QFETCH(int, oneCardSwitch);
        WindowFixture f(right);
        REQUIRE_DATABASE(f.database);
        // Set before the window opens, because the test expects the one-card controls to be right
        // from the start.
        tavrinel().g_ykt = oneCardSwitch;
        const QPointer<w_trans_leave> w = f.open(Language::Chinese, QString());
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 0);
        QVERIFY(handover::current().userid_regtostay.isEmpty());
        QCOMPARE(text(*w, "st_18"), QString());
        QCOMPARE(text(*w, "st_39"), QString());
        QVERIFY(items(*w, "lb_1").isEmpty());
        for (const char *arrow : {"cb_1", "cb_2", "cb_8", "cb_9"})
            QVERIFY(!enabled(*w, arrow));
        QCOMPARE(enabled(*w, "em_2"), right);
        QCOMPARE(enabled(*w, "em_3"), right);
        for (const char *oneCard : {"cbx_3", "st_56", "sle_2"})
            QCOMPARE(shown(*w, oneCard), oneCardSwitch != 0);
        // Both card fields start disabled whatever the right and the switch say; memberDiscount
        // shows that ticking the box before a field is what enables it.
        QVERIFY(!enabled(*w, "sle_1"));
        QVERIFY(!enabled(*w, "sle_2"));
        driver::click(*w, "cb_4");  // nothing to confirm
        QVERIFY(!f.confirmed);
    }

    // 选择客人: the finder opens with the check-out's selector; the guest it hands over is loaded
    // through the hidden cb_6 while it is still open; cancelled, nothing is loaded.
    void guestFromTheFinder()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("303"), {}, kOtherName);
        const QPointer<w_trans_leave> w = f.open();
        // Stays at -1 if the finder never opens, so the comparison below also proves that the
        // script ran.
        int selector = -1;
        // Runs while the finder is open, that is, inside the click on cb_3. By then the previous
        // guest must already be gone from the hand-over; that is why cancelling later leaves
        // nobody to confirm. The script then plays the finder's part: it hands over the new guest
        // and raises cb_6 on the window behind it.
        f.responses.on(QString::fromLatin1(names::w_select_user), [&selector](ResponseWindow &) {
            selector = handover::current().stayor;
            QVERIFY(handover::current().userid_regtostay.isEmpty());
            handover::handToRegistration(kOther, kOtherName);
            windows::raiseClicked(QString::fromLatin1(names::w_trans_leave), QStringLiteral("cb_6"));
        });
        driver::click(*w, "cb_3");
        QCOMPARE(selector, 2);
        QCOMPARE(text(*w, "st_18"), kOtherName);
        QCOMPARE(items(*w, "lb_1"), QStringList{QStringLiteral("303")});
        QCOMPARE(text(*w, "st_39"), QStringLiteral("303"));

        // Cancelled: the window still shows 钱二 but confirms nothing for him.
        driver::click(*w, "cb_3");
        QCOMPARE(f.responses.opened().size(), 2);
        QCOMPARE(text(*w, "st_18"), kOtherName);
        // The room is moved right first, so an empty leaving list cannot be the reason that no
        // confirmation is asked for; what is missing is the guest in the hand-over.
        driver::click(*w, "cb_1");
        driver::click(*w, "cb_4");
        QVERIFY(!f.confirmed);
    }

    // The lists as the operator uses them: a room moved right is shown and kept; the housekeeping
    // refusal is said in a box; an amount typed into em_3 is kept and shown again; "<" puts the
    // room back and drops its amount.
    void listsAndAmounts()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        // With release by housekeeping required, only 301 is released. Moving all rooms therefore
        // lets 301 through and is refused at 302, which leaves one room on each side and exactly
        // one message.
        f.needsRelease(true);
        QVERIFY(f.release(QStringLiteral("301")));
        const QPointer<w_trans_leave> w = f.open();

        driver::click(*w, "cb_2");  // ">>" stops at 302
        QCOMPARE(items(*w, "lb_2"), QStringList{QStringLiteral("301")});
        QCOMPARE(items(*w, "lb_1"), QStringList{QStringLiteral("302")});
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("房间[302]请先客房中心确认退房后再退房!"));
        QVERIFY(enabled(*w, "cb_8"));
        QVERIFY(enabled(*w, "cb_1"));
        QCOMPARE(text(*w, "st_39"), QStringLiteral("301"));

        auto *amount = child<nvo_color_editmask>(*w, QStringLiteral("em_3"));
        // The field already holds the calculated 470, so it is emptied before typing; the digits
        // would otherwise mix with the old amount.
        amount->setText(QString());
        driver::type(amount, QStringLiteral("280"));
        driver::leave(amount);
        // Room 302 must show its own calculated 470. Seeing 280 here would mean that the typed
        // amount had stuck to the field and not to room 301.
        pick(*w, "lb_1", QStringLiteral("302"));
        QCOMPARE(Money::parseOrZero(text(*w, "em_3")), yuan("470"));
        pick(*w, "lb_2", QStringLiteral("301"));
        QCOMPARE(Money::parseOrZero(text(*w, "em_3")), yuan("280"));

        driver::click(*w, "cb_8");
        QVERIFY(items(*w, "lb_2").isEmpty());
        QVERIFY(!enabled(*w, "cb_8") && !enabled(*w, "cb_9"));
        QCOMPARE(text(*w, "st_39"), QStringLiteral("301"));
        // Looks into the model as well, since an empty list on screen alone would not prove that
        // the amount of 280 was dropped.
        QVERIFY(w->form().kept().isEmpty());
    }

    // The member discount as the operator gives it: tick, type the card, Enter (twice).
    void memberDiscount()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        // The card's rate is 90, meaning 90 percent of the price: 470.00 becomes 423.00.
        QVERIFY(f.member(QStringLiteral("M001"), QStringLiteral("二星"), 90));
        const QPointer<w_trans_leave> w = f.open();
        // The room has to be on the leaving side first, because the discounted amount is looked up
        // among the kept rooms at the end, and keptRoom is dereferenced there without a check.
        driver::click(*w, "cb_1");
        driver::click(*w, "cbx_2");
        auto *card = child<nvo_color_singlelineedit>(*w, QStringLiteral("sle_1"));
        QVERIFY(card->isEnabled());
        driver::type(card, QStringLiteral("M001"));
        pressEnter(card);
        // The second Enter must not discount again. Applied twice, 470.00 would fall to 380.70
        // instead of staying at 423.00.
        pressEnter(card);
        QCOMPARE(Money::parseOrZero(text(*w, "em_3")), yuan("423"));
        QCOMPARE(w->form().keptRoom(QStringLiteral("301"))->amount, yuan("423"));
        // The two kinds of card exclude each other: ticking cbx_3 clears cbx_2, disables its field
        // and enables the other one.
        driver::click(*w, "cbx_3");
        QVERIFY(!child<QCheckBox>(*w, QStringLiteral("cbx_2"))->isChecked());
        QVERIFY(!card->isEnabled());
        QVERIFY(enabled(*w, "sle_2"));
    }

    // Moving a room past the night audit to the leaving list greys the days and the amount until
    // the window is opened anew, whatever is shown next; showing it does not.
    void auditedRoomLocksTheAmounts_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Chinese") << Language::Chinese;
        QTest::newRow("English") << Language::English;
    }
    void auditedRoomLocksTheAmounts()
    {
        QFETCH(Language, language);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        QVERIFY(f.audited(QStringLiteral("301")));
        QPointer<w_trans_leave> w = f.open(language);
        // Checked before the move, to show that merely displaying the audited room locks nothing.
        QVERIFY(enabled(*w, "em_3"));  // 301 shown
        driver::click(*w, "cb_1");      // ">": 301 leaves
        QVERIFY(!enabled(*w, "em_3"));
        QVERIFY(!enabled(*w, "em_2"));
        pick(*w, "lb_1", QStringLiteral("302"));
        QVERIFY(!enabled(*w, "em_3"));
        // Even with 301 back on the left the fields stay locked, so the lock belongs to this
        // window and not to the contents of the lists.
        driver::click(*w, "cb_9");  // "<<"
        QVERIFY(!enabled(*w, "em_3"));
        // The old window must be closed and the events settled before the same name is opened
        // again, so that a new window is built and the lock is gone. open() hands the guest over
        // afresh, since the first window used up the earlier pick.
        w->close();
        driver::settle();
        w = f.open(language);
        QVERIFY(enabled(*w, "em_3"));
    }

    // 确定/退房 hands the request over; after a commit the window closes and the guest goes on to
    // settlement when no room is left and leavetopay allows it (the merged bill's main account
    // for a guest in one); the open boards refresh, the hand-over is cleared. Closed without a
    // commit the guest is shown afresh; after a failed commit the rooms chosen stay chosen.
    void confirmAndClose_data()
    {
        using check_out::Confirmed;
        QTest::addColumn<Language>("language");
        QTest::addColumn<Confirmed>("outcome");
        QTest::addColumn<bool>("allRooms");
        // An empty value means that the setting is not written at all, which is a case of its own:
        // a missing setting leads to settlement just as "1" does, and only "0" holds it back.
        QTest::addColumn<QString>("leaveToPay");
        QTest::addColumn<bool>("merged");
        // The expected number and name at the settlement window; empty means that no settlement
        // window may open.
        QTest::addColumn<QString>("settledAs");
        QTest::addColumn<QString>("mergedBill");
        const QString own = kGuest + QLatin1Char('/') + kGuestName;
        const QString head = kHead + QLatin1Char('/') + kHeadName;
        QTest::newRow("last rooms, own account") << Language::Chinese << Confirmed::Committed << true << "1" << false << own << "";
        QTest::newRow("last rooms, merged bill") << Language::Chinese << Confirmed::Committed << true << "1" << true << head << kHead;
        QTest::newRow("setting missing") << Language::Chinese << Confirmed::Committed << true << "" << false << own << "";
        QTest::newRow("setting off") << Language::Chinese << Confirmed::Committed << true << "0" << false << "" << "";
        QTest::newRow("a room left") << Language::Chinese << Confirmed::Committed << false << "1" << false << "" << "";
        QTest::newRow("closed without a commit") << Language::Chinese << Confirmed::Closed << true << "1" << false << "" << "";
        QTest::newRow("commit failed") << Language::Chinese << Confirmed::Failed << true << "1" << false << "" << "";
        QTest::newRow("English, commit failed") << Language::English << Confirmed::Failed << false << "1" << false << "" << "";
        QTest::newRow("English, own account") << Language::English << Confirmed::Committed << true << "1" << false << own << "";
    }
    void confirmAndClose()
    {
        QFETCH(Language, language);
        QFETCH(check_out::Confirmed, outcome);
        QFETCH(bool, allRooms);
        QFETCH(QString, leaveToPay);
        QFETCH(bool, merged);
        QFETCH(QString, settledAs);
        QFETCH(QString, mergedBill);
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.outcome = outcome;
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        if (!leaveToPay.isEmpty())
            behaviour::write(QStringLiteral("leavetopay"), leaveToPay);
        if (merged)
            QVERIFY(f.inMergedBill(kGuest, kHead));
        const bool english = language == Language::English;
        f.openBoard(english ? names::w_search_room_info_e : names::w_search_room_info);
        f.openBoard(english ? names::w_room_info_e : names::w_room_info);
        // This board must stay out of the refresh list, which shows that only boards of the
        // window's own edition are refreshed.
        f.openBoard(english ? names::w_search_room_info : names::w_search_room_info_e);  // the other edition's
        const QPointer<w_trans_leave> w = f.open(language);
        // cb_2 moves both rooms and cb_1 only the first, 301. The request then splits two rooms as
        // 2 leaving and 0 staying, or as 1 and 1.
        driver::click(*w, allRooms ? "cb_2" : "cb_1");
        driver::click(*w, "cb_4");

        QVERIFY(f.confirmed);
        QCOMPARE(f.confirmed->language, language);
        QCOMPARE(f.confirmed->guest, kGuest);
        QCOMPARE(f.confirmed->leaving.size(), allRooms ? 2 : 1);
        QCOMPARE(f.confirmed->staying.size(), allRooms ? 0 : 1);
        // Closing, opening settlement and refreshing may finish only after the click has returned,
        // so the state is judged once events have settled.
        driver::settle();
        const QStringList rooms{QStringLiteral("301"), QStringLiteral("302")};
        if (outcome == check_out::Confirmed::Closed) {
            // Reloaded: every room stays on the left, the window stays open.
            QVERIFY(w);
            QCOMPARE(items(*w, "lb_1"), rooms);
            QVERIFY(items(*w, "lb_2").isEmpty());
            QVERIFY(StandIn::refreshed.isEmpty());
            return;
        }
        if (outcome == check_out::Confirmed::Failed) {
            // Kept: the rooms chosen stay on the right for another try, the window stays open.
            QVERIFY(w);
            // With one room moved, mid(0, 1) is 301 on the right and mid(1) is 302 on the left, so
            // the lists must stand exactly as they did before the failed attempt.
            QCOMPARE(items(*w, "lb_2"), allRooms ? rooms : rooms.mid(0, 1));
            QCOMPARE(items(*w, "lb_1"), allRooms ? QStringList() : rooms.mid(1));
            QVERIFY(StandIn::refreshed.isEmpty());
            return;
        }
        QVERIFY(w.isNull());
        const QString settlement = english ? QStringLiteral("w_trans_pay_e") : QString::fromLatin1(names::w_trans_pay);
        auto *pay = windows::find<StandIn>(settlement);
        // A settlement window that did not open reads as an empty string, so this one comparison
        // covers both the right account and the rows where nothing may open.
        QCOMPARE(pay ? pay->openedFor : QString(), settledAs);
        if (pay)
            QCOMPARE(pay->property("i_zbh").toString(), mergedBill);
        const QStringList boards =
            english ? QStringList{QStringLiteral("w_search_room_info_e"), QStringLiteral("w_room_info_e")}
                    : QStringList{QStringLiteral("w_search_room_info"), QStringLiteral("w_room_info")};
        // The comparison takes in order and number: the search board first, then the room board,
        // each refreshed once.
        QCOMPARE(StandIn::refreshed, boards);
        QVERIFY(handover::current().userid_regtostay.isEmpty());
        QCOMPARE(handover::current().stayor, 0);
    }

    // A stay gone meanwhile: the error is shown and the window closes once the handler that
    // found it has returned.
    void vanishedStayClosesTheWindow()
    {
        WindowFixture f;
        REQUIRE_DATABASE(f.database);
        f.stay(QStringLiteral("301"));
        f.stay(QStringLiteral("302"));
        const QPointer<w_trans_leave> w = f.open();
        // The row is removed after the window has loaded, so the list still offers a room that the
        // database no longer has.
        QVERIFY(f.write(QStringLiteral("DELETE FROM 客房客人入住表 WHERE 房间名称 = '302'")));
        auto *staying = child<QListWidget>(*w, QStringLiteral("lb_1"));
        // Changing the current row emits the list's signal at once, so the window looks up room
        // 302 and reports the error before this call returns.
        staying->setCurrentRow(1);
        // The window must outlive this moment because its list is still emitting the signal;
        // deleting it inside the handler would destroy the sender under its own call.
        QVERIFY(w);  // still there inside the handler's turn
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        // Only the fixed beginning is compared, as details may follow after the line break.
        QVERIFY(f.messages.last().text.startsWith(QStringLiteral("该房间资料出现如下错误！\n")));
        driver::settle();
        QVERIFY(w.isNull());
    }
};

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(CheckOutWindowTest)
#include "tst_w_trans_leave.moc"
