#include "app/all_windows.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/print_bill_parm_data.h"
#include "hotel/deposit_refund.h"
#include "hotel/deposit_top_up.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "platform/units.h"
#include "uikit/uo_commandbutton.h"
#include "window_driver.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTest>

// 退返押金 by guest as the operator meets it: the guest comes only from the finder, the operator
// picks which stay the amount comes from, confirms, and only a committed refund offers the
// voucher; every stop and refusal leaves the books and what was typed as they were.
using driver::child;

namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kName = QStringLiteral("赵一");
const QString kLeft = QStringLiteral("钱二");
// The two lines must match the list's text letter for letter, and their amounts are the deposits
// Fixture books, so a change to either deposit there has to be repeated here.
const QString kStay101 = QStringLiteral("101  押金 300.00 元");
const QString kStay102 = QStringLiteral("102  押金 100.00 元");

struct Opened {
    QString window;
    str_print_bill_parm parm;
    int stayor = 0;
};
// Opening order is kept, so first() is the earliest window. The static list outlives a single
// test, which is why Fixture clears it.
QList<Opened> &opened()
{
    static QList<Opened> list;
    return list;
}

// What the next finder hands over to the window that opened it: number, name.
std::optional<std::pair<QString, QString>> &nextPick()
{
    // A pick serves one finder only: FinderStandIn takes it out with std::exchange, and a finder
    // opened without a new pick hands over nothing.
    static std::optional<std::pair<QString, QString>> pick;
    return pick;
}
// Object name of the window whose cb_5 the finder raises after the hand-over; pick() sets it
// together with nextPick().
QString &pickReceiver()
{
    static QString receiver;
    return receiver;
}

// Takes the place of the voucher window and keeps the print parameters it was opened with, so that
// a test can check the layout, guest and amount without printing.
class VoucherStandIn : public ResponseWindow {
public:
    using ResponseWindow::ResponseWindow;
    void onOpen() override { opened() << Opened{windowName(), message().powerObjectParm.value<str_print_bill_parm>(), 0}; }
};

// Plays the operator's choice in the finder: as soon as it opens it hands the prepared guest over
// and signals the receiving window.
class FinderStandIn : public ResponseWindow {
public:
    using ResponseWindow::ResponseWindow;
    void onOpen() override
    {
        // The selector is read before the hand-over below, so it is the value the calling window
        // left for the finder.
        opened() << Opened{windowName(), {}, handover::current().stayor};
        if (const auto pick = std::exchange(nextPick(), std::nullopt)) {
            // The guest has to be in the hand-over before cb_5 is raised, because that click is
            // what makes the receiving window load him. The button is hidden from the operator, so
            // it is raised by name and not clicked.
            handover::handToExtendStay(pick->first, pick->second);
            windows::raiseClicked(pickReceiver(), QStringLiteral("cb_5"));
        }
    }
};

// 赵一 in 101 and 102 with 300 and 100 of deposit (account 400); 钱二 has left; the clerk is on
// duty at this PC, whose shift holds 1,000 of deposits.
struct Fixture {
    // Members are built in this order and destroyed in reverse after the destructor's body, so the
    // database, clock and message recorder still exist while the destructor closes the windows.
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    QString guest;
    QString leftGuest;

    // With onDuty false the logged-in clerk stays 李四 but the front desk belongs to 王五, which is
    // the case in which the posting must refuse. The reset of the globals comes first, as the
    // session calls after it set the state the windows run with.
    explicit Fixture(bool onDuty = true)
    {
        resetGlobals();
        driver::closeWorkWindows();
        opened().clear();
        nextPick().reset();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(onDuty ? kClerk : QStringLiteral("王五"), kNow);
        // Without a database the constructor stops here and guest stays empty, which is what
        // ready() reports.
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        // The two deposits add up to the account's 400 and leave two rows in jd_yjb; the shift's
        // 1,000 is set on its own and does not include them. kStartBooks repeats these figures and
        // must follow any change here.
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"))
            .room(QStringLiteral("102"))
            .guest(kName, {.idType = QStringLiteral("身份证"), .idNumber = QStringLiteral("110101199001011234")})
            .guest(kLeft, {.left = 1})
            .stay(kName, QStringLiteral("101"), {.occupy = true})
            .stay(kName, QStringLiteral("102"), {.occupy = true})
            .deposit(kName, Money::fromYuan(300), {.room = QStringLiteral("101")})
            .deposit(kName, Money::fromYuan(100), {.room = QStringLiteral("102")})
            .terminal(kDesk)
            .shift(kDesk, {.periodDeposits = Money::fromYuan(1000)});
        guest = h.guestNumber(kName);
        leftGuest = h.guestNumber(kLeft);
    }
    // Windows are closed before the globals are reset, so none is left open over emptied state or
    // carried into the next test.
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    bool ready() const { return !guest.isEmpty(); }

    // The QPointer turns null if the window is deleted, so a test can check it before use.
    QPointer<SheetWindow> open(const char *name = names::w_trans_continue2)
    {
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(name));
        driver::settle();
        return w;
    }

    // "101 stay / 102 stay / account / shift qyf / jd_yjb rows / 期内发生明细表 rows".
    QString books() const
    {
        // Amounts go through Money to get one fixed form with two decimals, which lets books() be
        // compared as plain text.
        const auto money = [&](const QString &sql, const QVariantList &binds) {
            return Money::fromVariant(database.scalar(sql, binds)).toPlain();
        };
        const QString stay = QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?");
        return QStringList{money(stay, {guest, QStringLiteral("101")}), money(stay, {guest, QStringLiteral("102")}),
                           money(QStringLiteral("SELECT 预付款 FROM 客人信息表 WHERE 客人编号 = ?"), {guest}),
                           money(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}),
                           database.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yjb")).toString(),
                           database.scalar(QStringLiteral("SELECT COUNT(*) FROM 期内发生明细表")).toString()}
            .join(QLatin1Char(' '));
    }
};

// Read in the order of books(): 300.00 on 101, 100.00 on 102, 400.00 on the account, 1000.00 on
// the shift, two deposit rows from the fixture and no row yet in 期内发生明细表.
const QString kStartBooks = QStringLiteral("300.00 100.00 400.00 1000.00 2 0");

// Reads a control's text by its type. A type without a branch here yields an empty text, so a new
// kind of control needs its own branch before it is compared.
QString text(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return {};
}
bool shown(QWidget &w, const char *name)
{
    // isVisibleTo asks whether the control would show if the window did, so the result does not
    // depend on the window itself being on screen.
    return child<QWidget>(w, QString::fromLatin1(name))->isVisibleTo(&w);
}
bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}
QComboBox *stays(QWidget &w)
{
    return child<QComboBox>(w, QStringLiteral("ddlb_1"));
}
QStringList stayLines(QWidget &w)
{
    QStringList lines;
    for (int i = 0; i < stays(w)->count(); ++i)
        lines << stays(w)->itemText(i);
    return lines;
}

// The finder hands `number` and `name` over to the window.
void pick(QWidget &w, const QString &number, const QString &name)
{
    // Both values must be in place before the click, since the finder reads them while opening.
    // Empty strings still make a filled optional: the finder then hands over an empty guest and
    // raises cb_5, which differs from handing over nothing.
    nextPick() = std::pair{number, name};
    pickReceiver() = w.objectName();
    driver::click(child<QWidget>(w, QStringLiteral("cb_1")));
}

void typeAmount(QWidget &w, const QString &amount)
{
    auto *field = child<nvo_color_editmask>(w, QStringLiteral("em_3"));
    field->setFocus();
    // The old content, such as 0.00, is emptied first so that the typed digits do not mix with it.
    field->setText(QString());
    driver::type(field, amount);
    // Leaving the field ends the entry as an operator would, before the amount is read back or a
    // button is clicked.
    driver::leave(field);
}

// 赵一 loaded, `stay` chosen and `amount` typed.
void fillIn(QWidget &w, const Fixture &f, const QString &stay, const QString &amount)
{
    // The guest comes first because the list of stays is empty until he is loaded. An empty stay
    // skips the choice, and as 赵一 has two stays the list then remains without a selection.
    pick(w, f.guest, kName);
    if (!stay.isEmpty())
        driver::choose(stays(w), stay);
    typeAmount(w, amount);
}

// opened() holds finders too, so they are filtered out here. Vouchers of both editions count,
// which lets a test catch one opened in the wrong language.
QList<Opened> printedVouchers()
{
    QList<Opened> result;
    for (const Opened &o : opened()) {
        if (o.window == QLatin1String(names::w_list_dwprint) || o.window == QLatin1String(names::w_list_dwprint_e))
            result << o;
    }
    return result;
}

} // namespace

// Each test slot builds its own Fixture and so starts from the same books; a slot ending in _data
// supplies the rows for the slot of the same name.
class RefundByGuestWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *name : {names::w_list_dwprint, names::w_list_dwprint_e}) {
            const QString window = QString::fromLatin1(name);
            // The name is captured by value because the factory is called long after the loop
            // variable is gone.
            windows::registerResponseWindow(window, [window] { return new VoucherStandIn(window); });
        }
        for (const char *name : {names::w_select_user, names::w_select_user_e}) {
            const QString window = QString::fromLatin1(name);
            windows::registerResponseWindow(window, [window] { return new FinderStandIn(window); });
        }
    }

    // Both names open the same empty window with the Chinese texts; 选择客人 opens the finder of
    // the window's language under selector 7, and the handed-over guest fills the panel and the
    // list of his stays, none chosen while there are several.
    void opensEmptyAndLoadsTheFindersGuest_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("finder");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_continue2) << QString::fromLatin1(names::w_select_user);
        QTest::newRow("English finder") << QString::fromLatin1(names::w_trans_continue2_e)
                                        << QString::fromLatin1(names::w_select_user_e);
    }
    void opensEmptyAndLoadsTheFindersGuest()
    {
        QFETCH(QString, window);
        QFETCH(QString, finder);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // qPrintable points into a temporary that lasts until the end of this statement, long
        // enough for open() to make its own copy.
        QPointer<SheetWindow> w = f.open(qPrintable(window));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("退返押金"));
        QCOMPARE(text(*w, "gb_1"), QStringLiteral("客人信息"));  // skins are off
        QVERIFY(!shown(*w, "st_100"));
        QCOMPARE(text(*w, "cb_1"), QStringLiteral("选择客人"));
        QCOMPARE(text(*w, "cb_2"), QStringLiteral("确  定"));
        QCOMPARE(text(*w, "st_50"), QStringLiteral("退返押金"));
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
        // The control's name is passed as the failure message, since the line number alone would
        // not tell which one was showing.
        for (const char *hidden : {"cb_5", "ole_1", "st_62", "st_63", "st_12", "st_13"})
            QVERIFY2(!shown(*w, hidden), hidden);
        QCOMPARE(stays(*w)->count(), 0);

        pick(*w, f.guest, kName);
        // Exactly one window has opened, so first() below is surely the finder of this pick.
        QCOMPARE(opened().size(), 1);
        QCOMPARE(opened().first().window, finder);
        QCOMPARE(opened().first().stayor, 7);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(text(*w, "st_1"), f.guest);
        QCOMPARE(text(*w, "st_2"), kName);
        QCOMPARE(text(*w, "st_6"), QStringLiteral("身份证"));
        QCOMPARE(text(*w, "st_7"), QStringLiteral("110101199001011234"));
        QCOMPARE(text(*w, "st_10"), QStringLiteral("现金付费"));
        // The panel shows the account's deposit, 300 + 100, while the list below gives each stay
        // its own share.
        QCOMPARE(text(*w, "st_11"), QStringLiteral("400.00"));
        QCOMPARE(stayLines(*w), (QStringList{kStay101, kStay102}));
        QCOMPARE(stays(*w)->currentIndex(), -1);
        QVERIFY(enabled(*w, "cb_2"));

        // 重置 empties the panel and the list but keeps the hand-over.
        typeAmount(*w, QStringLiteral("50"));
        // The 50 typed just before makes the 0.00 checked below a result of the reset, not merely
        // the value from opening.
        driver::click(child<QWidget>(*w, QStringLiteral("cb_3")));
        QCOMPARE(text(*w, "st_1"), QString());
        QCOMPARE(text(*w, "st_11"), QString());
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
        QCOMPARE(stays(*w)->count(), 0);
        QCOMPARE(handover::current().userid_continue, f.guest);
    }

    // Both windows at the design's sizes (the Chinese at its English copy's, its design giving
    // none): the window, the guest frame and the three buttons; the buttons stand taller only
    // as their captions' lines need.
    void sizesAsDesigned_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_continue2);
        QTest::newRow("English copy") << QString::fromLatin1(names::w_trans_continue2_e);
    }
    void sizesAsDesigned()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open(qPrintable(window));
        QVERIFY(w);
        // The design's units are converted with the shared helpers, so the expected pixels follow
        // the same conversion and rounding.
        QCOMPARE(w->size(), QSize(units::toPixelsX(2551), units::toPixelsY(920)));
        QCOMPARE(child<QWidget>(*w, QStringLiteral("gb_1"))->size(), QSize(units::toPixelsX(2437), units::toPixelsY(504)));
        for (const char *name : {"cb_2", "cb_3", "cb_4"}) {
            auto *button = child<uo_commandbutton>(*w, QString::fromLatin1(name));
            const QRect room = button->textRoom();
            // The height the caption needs: what the button uses outside its text room plus the
            // caption's own height. A 30-pixel button with a text room of 22 has 8 outside it; a
            // caption of 18 then needs 26, and the button must be as tall as the larger of 26 and
            // the converted 88.
            const int line = button->height() - room.height()
                + button->fontMetrics().boundingRect(room, button->textFlags(), button->roomText()).height();
            QVERIFY2(button->width() == units::toPixelsX(288), name);
            QVERIFY2(button->height() == std::max(units::toPixelsY(88), line), name);
        }
    }

    // The amount is 12-point bold, 选择客人 bold in its class's 12 points.
    void amountAndChooserInTheirDesignedType()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        // An empty result means no control deviates; otherwise the returned text appears in the
        // failure.
        QCOMPARE(wrongTypeSizes(w, {{"em_3", 12, true, "Arial"}, {"cb_1", 12, true, "Arial"}}), QString());
    }

    // The sign-bill row shows for a sign-bill guest only and goes with the next guest; an empty
    // hand-over changes nothing; a guest who has left is reported and disables 确定 until a guest
    // loads well, which enables it again; the guest, stay and amount on screen stay through the
    // failed load. Both editions.
    void guestLoads_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_continue2);
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_continue2_e);
    }
    void guestLoads()
    {
        QFETCH(QString, window);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Department and signer are stored along with payment kind 2. The blanks around 销售部 are
        // part of the case: st_12 must show the name without them.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 2, 签单部门 = ' 销售部 ', 具体签单人 = '王五' "
                                             "WHERE 客人编号 = ?"),
                              {f.guest})
                && f.t().commit());
        QPointer<SheetWindow> w = f.open(qPrintable(window));
        QVERIFY(w);
        pick(*w, f.guest, kName);
        QCOMPARE(text(*w, "st_10"), QStringLiteral("签单付费"));
        QCOMPARE(text(*w, "st_12"), QStringLiteral("销售部"));
        QCOMPARE(text(*w, "st_13"), QStringLiteral("王五"));
        for (const char *row : {"st_62", "st_63", "st_12", "st_13"})
            QVERIFY2(shown(*w, row), row);

        // This hand-over does happen, with an empty number, so it checks that the window ignores
        // it and keeps the previous guest without a message.
        pick(*w, QString(), QString());
        QCOMPARE(text(*w, "st_1"), f.guest);
        QCOMPARE(f.messages.count(), 0);

        driver::choose(stays(*w), kStay101);
        typeAmount(*w, QStringLiteral("25"));
        // Read back from the field, because the mask formats the entry and the text need not be
        // the typed 25.
        const QString typed = text(*w, "em_3");
        pick(*w, f.leftGuest, kLeft);
        QCOMPARE(text(*w, "em_3"), typed);
        QCOMPARE(stays(*w)->currentText(), kStay101);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        // Only the opening of the text is checked; what follows it is left free.
        QVERIFY(f.messages.last().text.startsWith(QStringLiteral("该房间资料出现如下错误！\n")));
        QVERIFY(!enabled(*w, "cb_2"));
        QCOMPARE(text(*w, "st_1"), f.guest);  // what was shown stays
        // Resetting the panel does not lift the block; it takes a successful load, as the next
        // pick shows.
        driver::click(child<QWidget>(*w, QStringLiteral("cb_3")));
        QVERIFY(!enabled(*w, "cb_2"));

        // The same guest now pays in cash, so the sign-bill rows shown earlier must disappear when
        // he is loaded again.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客人信息表 SET 付费方式 = 1 WHERE 客人编号 = ?"), {f.guest}) && f.t().commit());
        pick(*w, f.guest, kName);
        QVERIFY(enabled(*w, "cb_2"));
        QCOMPARE(text(*w, "st_10"), QStringLiteral("现金付费"));
        for (const char *row : {"st_62", "st_63", "st_12", "st_13"})
            QVERIFY2(!shown(*w, row), row);
    }

    // A confirmed refund takes the amount off the account, the chosen stay only and the shift,
    // and journals it under that room; then the voucher question, the voucher (layout by
    // g_print, the amount as its deposit) only on Yes, and the window empties either way.
    void refundsFromTheChosenStay_data()
    {
        QTest::addColumn<int>("g_print");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("layout");
        QTest::newRow("g_print 1, printed") << 1 << true << QString::fromLatin1(vouchers::layouts::dw_list_register_zs);
        QTest::newRow("g_print 0, printed") << 0 << true << QString::fromLatin1(vouchers::layouts::dw_list_register_sz);
        // The layout stays empty here because without a voucher it is not compared.
        QTest::newRow("g_print 2, not printed") << 2 << false << QString();
    }
    void refundsFromTheChosenStay()
    {
        QFETCH(int, g_print);
        QFETCH(bool, print);
        QFETCH(QString, layout);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        // Set after the Fixture, whose constructor resets the globals, and before the window
        // opens.
        tavrinel().g_print = g_print;
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        fillIn(*w, f, kStay102, QStringLiteral("60.5"));
        // Answers are used in the order they are queued: Yes to the refund, then 1 or 2 to the
        // voucher question.
        f.messages.answer(1).answer(print ? 1 : 2);
        driver::click(child<QWidget>(*w, QStringLiteral("cb_2")));
        driver::settle();

        // 60.50 is taken from 102 (100.00 to 39.50), the account (400.00 to 339.50) and the shift
        // (1000.00 to 939.50), while 101 keeps its 300.00. Each journal gains one row: 2 becomes 3
        // and 0 becomes 1.
        QCOMPARE(f.books(), QStringLiteral("300.00 39.50 339.50 939.50 3 1"));
        // The refund row is picked out by its text, as the fixture's two deposits are in the same
        // table.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT fjh FROM jd_yjb WHERE sm = '退返押金'")).toString(), QStringLiteral("102"));
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT je FROM jd_yjb WHERE sm = '退返押金'"))).toPlain(),
                 QStringLiteral("-60.50"));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT 房间名称 FROM 期内发生明细表")).toString(), QStringLiteral("102"));
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes().at(0).title, QStringLiteral("确认"));
        QVERIFY(f.messages.boxes().at(0).text.contains(QStringLiteral("102")));
        QVERIFY(f.messages.boxes().at(0).text.contains(QStringLiteral("60.50")));
        QCOMPARE(f.messages.boxes().at(1).title, QStringLiteral("询问："));
        QCOMPARE(f.messages.boxes().at(1).text, QStringLiteral("是否现在打印押金凭证?"));
        const QList<Opened> printed = printedVouchers();
        QCOMPARE(printed.size(), print ? 1 : 0);
        if (print) {
            QCOMPARE(printed.first().window, QString::fromLatin1(names::w_list_dwprint));
            QCOMPARE(printed.first().parm.dwid, layout);
            QCOMPARE(printed.first().parm.userid, f.guest);
            QCOMPARE(printed.first().parm.nameid, kName);
            // The voucher carries no room although the journal names 102, and its amount is
            // positive where the journal has -60.50.
            QCOMPARE(printed.first().parm.roomid, QString());
            // A missing deposit becomes a zero amount here and fails the comparison instead of
            // reading an empty optional.
            QCOMPARE(printed.first().parm.deposit.value_or(Money()).toPlain(), QStringLiteral("60.50"));
        }
        QCOMPARE(text(*w, "st_1"), QString());
        QCOMPARE(text(*w, "em_3"), QStringLiteral("0.00"));
        QCOMPARE(stays(*w)->count(), 0);
    }

    // 0.00 is asked and answered like any amount, and leaves the books as they were.
    void aZeroRefundWritesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        fillIn(*w, f, kStay101, QStringLiteral("0"));
        f.messages.answer(1).answer(2);
        driver::click(child<QWidget>(*w, QStringLiteral("cb_2")));
        driver::settle();

        // The row counts matter here too: they stay at 2 and 0, so a zero refund leaves no journal
        // row behind.
        QCOMPARE(f.books(), kStartBooks);
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes().at(1).text, QStringLiteral("是否现在打印押金凭证?"));
        QCOMPARE(text(*w, "st_1"), QString());
    }

    // Stops before the question, a No to it, and refusals by the posting: nothing written,
    // no voucher, and the guest, the stay and the amount stay on screen for another try.
    void stopsWriteNothingAndKeepWhatWasTyped_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("stay");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("onDuty");
        QTest::addColumn<int>("answer");      // to the confirmation; 0: none asked
        QTest::addColumn<QString>("lowered");  // a stay deposit another PC paid back meanwhile
        QTest::addColumn<QString>("message");
        // Taken from the refund code's own constant, so a change of wording there does not break
        // these rows.
        const QString moreThanHeld = deposit_refund::kMoreThanHeld;
        QTest::newRow("no guest") << false << QString() << QStringLiteral("10") << true << 0 << QString()
                                  << QStringLiteral("请先选择客人!");
        QTest::newRow("no stay chosen") << true << QString() << QStringLiteral("10") << true << 0 << QString()
                                        << QStringLiteral("请选择退返哪个房间的押金!");
        // 100.01 against the 100.00 held on 102, though the account has 400.00: the limit is the
        // stay's deposit. The answer is 0 because this stop comes before the confirmation.
        QTest::newRow("a cent above the stay's deposit") << true << kStay102 << QStringLiteral("100.01") << true << 0
                                                         << QString() << moreThanHeld;
        QTest::newRow("answered No") << true << kStay101 << QStringLiteral("10") << true << 2 << QString() << QString();
        // The confirmation is still asked and answered Yes; the refusal comes afterwards, which
        // makes two messages.
        QTest::newRow("not on duty") << true << kStay101 << QStringLiteral("10") << false << 1 << QString()
                                     << deposit_top_up::kNotOnDuty;
        // The window still shows 100.00, so 80 passes its own check; the stored deposit is down to
        // 50 by then and the posting refuses after the Yes.
        QTest::newRow("paid back meanwhile elsewhere") << true << kStay102 << QStringLiteral("80") << true << 1
                                                       << QStringLiteral("50") << moreThanHeld;
    }
    void stopsWriteNothingAndKeepWhatWasTyped()
    {
        QFETCH(bool, loaded);
        QFETCH(QString, stay);
        QFETCH(QString, amount);
        QFETCH(bool, onDuty);
        QFETCH(int, answer);
        QFETCH(QString, lowered);
        QFETCH(QString, message);
        Fixture f(onDuty);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open();
        QVERIFY(w);
        if (loaded)
            fillIn(*w, f, stay, amount);
        else
            typeAmount(*w, amount);
        QString before = kStartBooks;
        // Lowered only after the window has loaded the guest, so screen and database disagree.
        // Just the stay's row is changed, which is why the expected account remains at 400.00.
        if (!lowered.isEmpty()) {
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = ? WHERE 客人编号 = ? AND 房间名称 = '102'"),
                                  {lowered, f.guest})
                    && f.t().commit());
            before = QStringLiteral("300.00 50.00 400.00 1000.00 2 0");
        }
        // With 0 no answer is queued, as no question is expected.
        if (answer)
            f.messages.answer(answer);
        const QString typed = text(*w, "em_3");
        driver::click(child<QWidget>(*w, QStringLiteral("cb_2")));
        driver::settle();

        QCOMPARE(f.books(), before);
        QVERIFY(printedVouchers().isEmpty());
        // A question counts one and a notice counts one: "answered No" gives 1 + 0, "not on duty"
        // 1 + 1 and "no guest" 0 + 1.
        QCOMPARE(f.messages.count(), (answer ? 1 : 0) + (message.isEmpty() ? 0 : 1));
        if (!message.isEmpty())
            QCOMPARE(f.messages.last().text, message);
        QCOMPARE(text(*w, "em_3"), typed);
        if (loaded) {
            QCOMPARE(text(*w, "st_1"), f.guest);
            // In the row without a chosen stay both sides are empty, as a list without a selection
            // has no current text.
            QCOMPARE(stays(*w)->currentText(), stay);
        }
    }
};

// The .moc file is included after the class because a Q_OBJECT class defined in a .cpp needs its
// generated code in the same unit.
QTEST_MAIN(RefundByGuestWindowTest)
#include "tst_w_trans_continue2.moc"
