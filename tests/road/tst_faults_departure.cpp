/*
 * Drives the front-desk windows for deposits, account changes, settlement, check-out and its undo,
 * and the cancel of a check-in through injected database faults. A test books guests and stays,
 * hands the guest or room over where the window needs it, opens the window and fills it in. It
 * then gives the sweep three things: the operation's error text, a function that reads the fields
 * back, and a function that presses the button. The sweep repeats that last function, so whatever
 * a run consumes, such as message answers, is queued inside it. Afterwards the test reads the
 * books, vouchers and cards.
 */
#include "../frontdesk/check_in_cancel/cancel_fixture.h"
#include "../frontdesk/check_out/leave_fixture.h"
#include "../frontdesk/check_out_undo/undo_fixture.h"
#include "app/all_windows.h"
#include "faults_departure_support.h"
#include "frontdesk/account_changes/merge.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/split.h"
#include "frontdesk/account_changes/transfer.h"
#include "frontdesk/check_in_cancel/check_in_cancel_data.h"
#include "frontdesk/check_in_cancel/names.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/check_out/names.h"
#include "frontdesk/check_out_undo/check_out_undo_data.h"
#include "frontdesk/check_out_undo/names.h"
#include "frontdesk/deposits/deposits_data.h"
#include "frontdesk/deposits/names.h"
#include "frontdesk/interim_settlement/interim_data.h"
#include "frontdesk/interim_settlement/kfztjz_data.h"
#include "frontdesk/interim_settlement/names.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/handover.h"
#include "hotel/police_reports.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

// A fault at every statement of each operation that takes money or a guest out of the house,
// run through its window: after each failed run the database is as before, the operator reads the
// operation's error with the database's text, what was typed and chosen is still there, and no
// voucher or door card came; the run without a fault then does the operation, and only then
// come its voucher and cards.
using departure_faults::made;
using departure_faults::Outputs;
using departure_faults::sweepWindow;
using driver::child;

namespace {

// One moment serves the fake server clock, the login and the opening of the front desk in Desk, so
// the three agree in each test built on it.
const QDateTime kNow = at(QStringLiteral("2026-06-01 11:00:00"));
// Used both for the session's terminal and for the terminal and shift rows in the database. The
// two must carry the same name for the settlement test to find its takings on this desk's shift.
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QString kZhao = QStringLiteral("26-05-28001");
const QString kQian = QStringLiteral("26-05-28002");
const QString kSun = QStringLiteral("26-05-28003");

// For amounts written in the tests. A text that does not parse gives zero rather than an error, so
// a mistyped amount shows up later as a wrong balance.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Turns a control into text that can be compared before and after a failed run. Each kind of
// control needs its own branch; the comparison sees no more of the control than the branch
// returns.
QString textOf(QWidget *control)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *tick = qobject_cast<QCheckBox *>(control))
        return tick->isChecked() ? QStringLiteral("ticked") : QStringLiteral("unticked");
    // The items are joined in their order, so rooms 301 and 302 read "301/302", and a lost, added
    // or reordered item changes the text. The current row is not part of it.
    if (auto *list = qobject_cast<QListWidget *>(control)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(QLatin1Char('/'));
    }
    // Column 0 stands for the row. A cell without an item counts as an empty text, so the number
    // of rows still shows in the separators.
    if (auto *table = qobject_cast<QTableWidget *>(control)) {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row)
            rows << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
        return rows.join(QLatin1Char('/'));
    }
    // A tree is judged by its current item, which is what pickInTree sets; no current item reads
    // as an empty text.
    if (auto *tree = qobject_cast<QTreeWidget *>(control))
        return tree->currentItem() ? tree->currentItem()->text(0) : QString();
    // A control of another kind gives its class name, for example "<QPushButton>". That text is
    // the same on each call, so naming such a control in a field list compares nothing: add a
    // branch above first.
    return QStringLiteral("<%1>").arg(QLatin1String(control->metaObject()->className()));
}

// "name=text" of each control named, as the operator sees them.
std::function<QStringList()> fieldsOf(const QPointer<SheetWindow> &w, const QStringList &controls)
{
    // The pointer is captured as a QPointer by value, so the function may outlive the caller's
    // variable and still notice that the window was destroyed. The controls are looked up again on
    // each call.
    return [w, controls] {
        QStringList shown;
        // A window that closed during a failed run then reads as a changed field in the sweep's
        // comparison, instead of being dereferenced.
        if (!w)
            return QStringList{QStringLiteral("the window closed")};
        for (const QString &name : controls)
            shown << name + QLatin1Char('=') + textOf(child<QWidget>(*w, name));
        return shown;
    };
}

// Replaces the content of a field as an operator would: focus, empty, type, move on. A control
// that is neither a mask nor a line edit is not emptied, so the text is added to what it holds.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    // Emptied first because typed keys join the text already there: "50" typed into a field
    // showing "0.00" would give another amount.
    if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        mask->setText(QString());
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    driver::type(field, text);
    // Moving off the field ends the entry, so the window has taken the amount before the test goes
    // on to a button or another field.
    driver::leave(field);
}

// For the number and card fields, where Enter starts the lookup. It returns after settling, so the
// caller can read the lists the lookup filled.
void pressEnter(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Return);
    driver::settle();
}

// The tree's item of the room made current, as a click does.
bool pickInTree(QWidget &w, const char *tree, const QString &room)
{
    // Searches the top level alone and compares the whole text of column 0. The caller wraps the
    // result in QVERIFY, so a room missing from the tree stops the test before the sweep.
    auto *t = child<GuestTree>(w, QString::fromLatin1(tree));
    for (int i = 0; i < t->topLevelItemCount(); ++i) {
        if (t->topLevelItem(i)->text(0) == room) {
            t->setCurrentItem(t->topLevelItem(i));
            return true;
        }
    }
    return false;
}

// The list's row whose column holds `value` made current.
bool pickInList(QWidget &w, const char *list, const QString &column, const QString &value)
{
    auto *l = child<dw::DataWindow>(w, QString::fromLatin1(list));
    // DataWindow rows count from 1 to rowCount() inclusive, unlike the Qt tables and lists in
    // these tests, which count from 0.
    for (int row = 1; row <= l->rowCount(); ++row) {
        // The stored text is trimmed so that padding does not hide a match; `value` must therefore
        // come without outer blanks. With duplicates the first row wins.
        if (l->store().itemString(row, column).trimmed() == value) {
            l->setRow(row);
            return true;
        }
    }
    return false;
}

// The texts of one column from top to bottom, trimmed. It lets a field function watch the rows of
// a DataWindow, for which textOf has no branch; an empty list gives an empty result.
QStringList listColumn(QWidget &w, const char *list, const QString &column)
{
    auto *l = child<dw::DataWindow>(w, QString::fromLatin1(list));
    QStringList values;
    for (int row = 1; row <= l->rowCount(); ++row)
        values << l->store().itemString(row, column).trimmed();
    return values;
}

// The front desk of this PC with its clerk on duty, the windows built and the outputs counted.
struct Desk {
    // Members are destroyed in reverse order, so the hotel builder goes before the database whose
    // transaction it was given. The outputs and the hotel are optional because they can be made
    // only partway through the constructor, after the windows are registered and the database is
    // known to be ready.
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<Outputs> outputs;
    std::optional<fixtures::Hotel> hotel;

    Desk()
    {
        // The globals and the open windows belong to the process, not to a test. They are put back
        // here and again in the destructor, so a test neither inherits a room or guest handed over
        // earlier nor leaves its own behind.
        resetGlobals();
        driver::closeWorkWindows();
        tavrinel().g_ykt = 1;
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kNow);
        session::setMenuGrants(1, QStringLiteral("0"));
        registerAllWindows();
        // Must follow registerAllWindows(): registering the windows again brings back the real
        // voucher window, which is what the reprint test does on purpose, and vouchers would then
        // no longer be counted.
        outputs.emplace();
        // Without a database the hotel stays empty. Tests therefore pass REQUIRE_DATABASE before
        // they touch f.hotel, as reading an empty optional is undefined.
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->type(QStringLiteral("标准间"), {Money::fromYuan(200)}).floor(QStringLiteral("三楼"));
        for (const char *room : {"301", "302", "303"})
            hotel->room(QString::fromLatin1(room));
        // The shift starts with 1000 of deposits and 2000 of takings. The expected rows of the
        // settlement test are worked out from these two numbers, so a change here has to be
        // carried over there.
        hotel->terminal(kDesk).shift(kDesk, {.onDuty = kClerk, .periodDeposits = yuan("1000"), .periodTakings = yuan("2000")});
    }
    ~Desk()
    {
        // The windows close while the database, messages and responses they may use still exist;
        // the members are destroyed only after this body has run.
        driver::closeWorkWindows();
        outputs.reset();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }
    // False also when the constructor stopped early and there is no hotel, so it can be asked in
    // either case.
    bool ready() const { return hotel && hotel->ok(); }
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        // Commits at once, so the prepared rows are not part of the transaction that a failed
        // operation rolls back. QFAIL marks the test as failed but returns from this helper alone;
        // the calling test runs on.
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const { return database.scalar(sql, binds); }
    QString money(const QString &sql, const QVariantList &binds = {}) const
    {
        // Gives a fixed form such as "150.00", so amounts compare as text. A query without a row
        // comes out as "0.00", which the settlement test relies on for guests who have no card.
        return Money::fromVariant(scalar(sql, binds)).toPlain();
    }
    QPointer<SheetWindow> open(const char *name)
    {
        // Held as a QPointer because an operation may close its own window; the pointer then turns
        // null instead of dangling.
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(name));
        driver::settle();
        return w;
    }
    departure_faults::Swept sweep(const QString &failText, const std::function<QStringList()> &fields,
                                  const std::function<void()> &run)
    {
        return sweepWindow(t(), messages, *outputs, failText, fields, run);
    }
};

// 赵一 in 301 (200) and 302 (100), 钱二 in 303 (50), 孙三 registered without a room.
bool accounts(Desk &f)
{
    // 赵一 holds two rooms, so a room can leave that account while another stays, and 孙三 is a
    // registered guest with none, ready to receive one. Each deposit is booked to a named room,
    // not to the guest as a whole.
    f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao})
        .guest(QStringLiteral("钱二"), {.number = kQian})
        .guest(QStringLiteral("孙三"), {.number = kSun, .left = 3})
        .stay(kZhao, QStringLiteral("301"), {.occupy = true})
        .stay(kZhao, QStringLiteral("302"), {.occupy = true})
        .stay(kQian, QStringLiteral("303"), {.occupy = true})
        .deposit(kZhao, Money::fromYuan(200), {.room = QStringLiteral("301")})
        .deposit(kZhao, Money::fromYuan(100), {.room = QStringLiteral("302")})
        .deposit(kQian, Money::fromYuan(50), {.room = QStringLiteral("303")});
    return f.ready();
}

QString owner(const Desk &f, const QString &room)
{
    // Gives the guest number now holding the room, or an empty text when nobody stays there, which
    // equals none of the guest numbers.
    return f.scalar(QStringLiteral("SELECT 客人编号 FROM 客房客人入住表 WHERE 房间名称 = ?"), {room}).toString();
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name and
// the suffix _data. Each test builds its own fixture, so no test depends on another having run.
// Most use Desk; check-out, its undo and the cancel of a check-in use the fixtures of their own
// window tests and call sweepWindow directly.
class DepartureFaultsTest : public QObject {
    Q_OBJECT
private slots:
    // --- deposits ---

    void depositTakenOrRefunded_data()
    {
        // The stay starts with a deposit of 100, so taking 50 leaves 150.00 and refunding 40
        // leaves 60.00. Paying by card must not change the deposit's sum, and the English window
        // must book the same as the Chinese one.
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("bankCard");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("after");  // the stay's deposit
        QTest::newRow("taken in cash") << QString::fromLatin1(names::w_trans_jnyj) << false << "50" << "150.00";
        QTest::newRow("taken by bank card") << QString::fromLatin1(names::w_trans_jnyj) << true << "50" << "150.00";
        QTest::newRow("refunded") << QString::fromLatin1(names::w_trans_tfyj) << false << "40" << "60.00";
        QTest::newRow("taken, English") << QString::fromLatin1(names::w_trans_jnyj_e) << false << "50" << "150.00";
    }
    void depositTakenOrRefunded()
    {
        QFETCH(QString, window);
        QFETCH(bool, bankCard);
        QFETCH(QString, amount);
        QFETCH(QString, after);
        Desk f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao})
            .stay(kZhao, QStringLiteral("301"), {.occupy = true})
            .deposit(kZhao, Money::fromYuan(100), {.room = QStringLiteral("301")});
        QVERIFY(f.ready());
        // Handed over before the window opens, because nothing in the test names the room
        // afterwards: the window has to find it on opening.
        handover::pickRoom(QStringLiteral("301"));
        QPointer<SheetWindow> w = f.open(qPrintable(window));
        QVERIFY(w);
        typeInto(child<QWidget>(*w, QStringLiteral("em_2")), amount);
        if (bankCard)
            QVERIFY(driver::click(*w, QStringLiteral("cbx_1")));
        // The fields are read by name from the window, so the typed amount and the card tick are
        // both covered: a failed run that reset either one would be reported.
        const auto swept = f.sweep(deposits::kFailTitle, fieldsOf(w, {"sle_1", "sle_2", "em_2", "cbx_1"}), [&] {
            f.messages.answer(1).answer(1);  // Yes to the question, Yes to the voucher
            driver::click(*w, QStringLiteral("cb_1"));
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ?"), {kZhao}), after);
        QCOMPARE(made().prints.size(), 1);
    }

    // The refund by guest: the guest handed over as the finder does, the stay chosen, the amount.
    void depositRefundedByGuest()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao})
            .stay(kZhao, QStringLiteral("301"), {.occupy = true})
            .stay(kZhao, QStringLiteral("302"), {.occupy = true})
            .deposit(kZhao, Money::fromYuan(300), {.room = QStringLiteral("301")})
            .deposit(kZhao, Money::fromYuan(100), {.room = QStringLiteral("302")});
        QVERIFY(f.ready());
        QPointer<SheetWindow> w = f.open(names::w_trans_continue2);
        QVERIFY(w);
        // Here the window is opened first and the guest handed over after. The click raised on
        // cb_5 then makes the open window take the guest up and fill its list of stays.
        handover::handToExtendStay(kZhao, QStringLiteral("赵一"));
        QVERIFY(windows::raiseClicked(QString::fromLatin1(names::w_trans_continue2), QStringLiteral("cb_5")));
        driver::settle();
        // The item shows the room's own deposit: 100.00 of the 400 this guest paid in all. A list
        // built from the guest's total would not offer this text, and the choice would fail here.
        QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), QStringLiteral("302  押金 100.00 元")));
        typeInto(child<QWidget>(*w, QStringLiteral("em_3")), QStringLiteral("60.5"));
        const auto swept = f.sweep(deposits::kFailTitle, fieldsOf(w, {"st_1", "ddlb_1", "em_3"}), [&] {
            f.messages.answer(1).answer(1);  // Yes to the question, Yes to the voucher
            driver::click(*w, QStringLiteral("cb_2"));
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        // 100 less 60.50 leaves 39.50 on room 302. The query goes by room because the guest has
        // two stays, and the refund must come off the chosen one.
        QCOMPARE(f.money(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 房间名称 = '302'")), QStringLiteral("39.50"));
        QCOMPARE(made().prints, QStringList{QString::fromLatin1(names::w_list_dwprint)});
    }

    // --- account changes ---

    void accountTransfer()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(accounts(f));
        QPointer<SheetWindow> w = f.open(names::w_trans_zz);
        QVERIFY(w);
        // The first tree names the room to move, the second a room of the guest who receives it:
        // 301 leaves 赵一 and goes to 钱二, who is in 303.
        QVERIFY(pickInTree(*w, "tv_1", QStringLiteral("301")));
        QVERIFY(pickInTree(*w, "tv_2", QStringLiteral("303")));
        const auto swept = f.sweep(account_transfer::kFailedText, fieldsOf(w, {"tv_1", "tv_2"}), [&] {
            f.messages.answer(1);
            driver::click(*w, QStringLiteral("cb_1"));
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(owner(f, QStringLiteral("301")), kQian);
        // Changing the account moves money and rooms between guests inside the house, so neither a
        // voucher nor a card is expected, not even after the run that succeeds.
        QCOMPARE(made().count(), 0);
    }

    void accountMerge()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(accounts(f));
        QPointer<SheetWindow> w = f.open(names::w_kfbz);
        QVERIFY(w);
        // The order matters: 赵一 is added first, and after the merge room 303 of 钱二 belongs to 赵一.
        // Each click on cb_1 takes the row that was just made current.
        for (const QString &guest : {kZhao, kQian}) {
            QVERIFY(pickInList(*w, "dw_2", QStringLiteral("客人编号"), guest));
            QVERIFY(driver::click(*w, QStringLiteral("cb_1")));
        }
        // Written out instead of using fieldsOf because the guests gathered for the merge stand in
        // a DataWindow. Its krbh column shows whether a failed run kept both of them.
        const auto fields = [w] {
            return QStringList{textOf(child<QWidget>(*w, QStringLiteral("sle_2")))} + listColumn(*w, "dw_1", QStringLiteral("krbh"));
        };
        const auto swept = f.sweep(account_merge::kFailedText, fields, [&] { driver::click(*w, QStringLiteral("cb_3")); });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(owner(f, QStringLiteral("303")), kZhao);
        QCOMPARE(made().count(), 0);
    }

    void accountSplit()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(accounts(f));
        QPointer<SheetWindow> w = f.open(names::w_kffz);
        QVERIFY(w);
        QVERIFY(pickInTree(*w, "tv_1", QStringLiteral("301")));
        // Emits the tree's signal directly for the item made current above, so no mouse position
        // has to be worked out.
        child<GuestTree>(*w, QStringLiteral("tv_1"))->doubleClicked();
        driver::settle();
        // 孙三 has no room yet and receives 301, while 赵一 keeps 302.
        typeInto(child<QWidget>(*w, QStringLiteral("sle_1")), kSun);
        typeInto(child<QWidget>(*w, QStringLiteral("em_1")), QStringLiteral("150.25"));
        const auto swept = f.sweep(account_split::kFailedText, fieldsOf(w, {"sle_1", "em_1", "st_fh", "st_9"}),
                                   [&] { driver::click(*w, QStringLiteral("cb_1")); });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(owner(f, QStringLiteral("301")), kSun);
        QCOMPARE(made().count(), 0);
    }

    // --- settlement ---

    void settlement_data()
    {
        // The bill is 380 for the room, 35.50 for dining and 12.34 for telephone: 427.84. In cash
        // the takings rise from 2000 to 2427.84. By stored value the card falls from 1000 to
        // 572.16 and the takings stay. In the joint case 200 of cash raises the takings to 2200
        // and 227.84 goes to the bank card. For a guest who ran away the whole deposit of 500
        // counts as paid, so the takings become 2500.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("payment");  // the guest's 付费方式
        QTest::addColumn<int>("vouchers");  // the write-off asks for none
        QTest::addColumn<QString>("window");
        // 付费方式 | 实付款 | xj | yhk | the card's balance | card rows | write-off rows | the shift's
        // takings and deposits (2000 and 1000 before; the 500 of deposit leaves it).
        QTest::addColumn<QString>("expected");
        const QString chinese = QString::fromLatin1(names::w_trans_pay);
        const QString english = QString::fromLatin1(names::w_trans_pay_e);
        const QString cash = QStringLiteral("1|427.84|0.00|0.00|0.00|0|0|2427.84|500.00");
        const QString runAway = QStringLiteral("1|500.00|0.00|0.00|0.00|0|1|2500.00|500.00");
        QTest::newRow("cash") << "cash" << 1 << 1 << chinese << cash;
        QTest::newRow("bank card") << "bank card" << 1 << 1 << chinese << "5|427.84|0.00|0.00|0.00|1|0|2000.00|500.00";
        QTest::newRow("sign bill") << "sign bill" << 2 << 1 << chinese << "2|427.84|0.00|0.00|0.00|0|0|2000.00|500.00";
        QTest::newRow("stored value") << "stored value" << 1 << 1 << chinese
                                      << "6|427.84|0.00|0.00|572.16|0|0|2000.00|500.00";
        QTest::newRow("run-away write-off") << "run away" << 1 << 0 << chinese << runAway;
        QTest::newRow("joint") << "joint" << 1 << 1 << chinese << "7|427.84|200.00|227.84|0.00|1|0|2200.00|500.00";
        QTest::newRow("cash, English") << "cash" << 1 << 1 << english << cash;
        QTest::newRow("run-away write-off, English") << "run away" << 1 << 0 << english << runAway;
    }
    void settlement()
    {
        QFETCH(QString, kind);
        QFETCH(int, payment);
        QFETCH(int, vouchers);
        QFETCH(QString, window);
        QFETCH(QString, expected);
        Desk f;
        REQUIRE_DATABASE(f.database);
        // 赵一 checked out of 301 (380) with dining 35.5 and telephone 12.34, 500 of deposit.
        f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao, .payment = payment})
            .pastStay(kZhao, QStringLiteral("301"), {.due = yuan("380")})
            .deposit(kZhao, yuan("500"));
        QVERIFY(f.ready());
        f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                              "VALUES ('301', ?, 12.34, 35.5, 0, 0, 0, 0, 0)"),
               {kZhao});
        // The department and the signer are set for each kind of payment, so the sign bill row
        // differs from the cash row in its payment alone.
        f.exec(QStringLiteral("INSERT INTO 签单部门表 (部门名称, 简称) VALUES ('财务部', 'CWB')"));
        f.exec(QStringLiteral("UPDATE 客人信息表 SET 签单部门 = '财务部', 具体签单人 = '钱经理' WHERE 客人编号 = ?"), {kZhao});
        if (kind == QLatin1String("stored value")) {
            // The password has to match the 135 typed into the prompt below; the balance of 1000
            // is what the expected 572.16 is reckoned from.
            QVERIFY(fixtures::Members(f.t()).card(QStringLiteral("8001"), {.balance = yuan("1000"), .password = QStringLiteral("135")}).ok());
            f.exec(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES ('需要')"));
            f.exec(QStringLiteral("UPDATE 客人信息表 SET yktkh = '8001' WHERE 客人编号 = ?"), {kZhao});
        }
        // The guest must be handed over before the window opens, since the fields below are ticked
        // and read at once without a guest being looked up.
        handover::handToSettlement(kZhao, QStringLiteral("赵一"));
        QPointer<SheetWindow> w = f.open(qPrintable(window));
        QVERIFY(w);
        if (kind == QLatin1String("bank card"))
            QVERIFY(driver::click(*w, QStringLiteral("cbx_3")));
        if (kind == QLatin1String("run away"))
            QVERIFY(driver::click(*w, QStringLiteral("cbx_2")));
        // Opening and ticking must not have raised a box the test did not expect. Checked before
        // the sweep, such a box is reported with its text instead of confusing the first run.
        QVERIFY2(f.messages.unanswered().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
        const auto run = [&] {
            if (kind == QLatin1String("stored value")) {
                // Set again in each run because the prompt comes up each time the settlement is
                // tried.
                f.responses.on(QString::fromLatin1(names::w_hymm), [](ResponseWindow &prompt) {
                    child<QLineEdit>(prompt, QStringLiteral("sle_1"))->setText(QStringLiteral("135"));
                    driver::click(prompt, QStringLiteral("cb_2"));
                });
            }
            if (kind == QLatin1String("joint")) {
                f.responses.on(QString::fromLatin1(names::w_lhjz), [](ResponseWindow &split) {
                    // The two parts have to make up the bill: 200 and 227.84 are 427.84. The joint
                    // settlement starts from cb_5 and not from cb_2, hence the early return.
                    child<QLineEdit>(split, QStringLiteral("sle_1"))->setText(QStringLiteral("200"));
                    child<QLineEdit>(split, QStringLiteral("sle_3"))->setText(QStringLiteral("227.84"));
                    driver::click(split, QStringLiteral("cb_1"));
                });
                f.messages.answer(1);  // the voucher
                driver::click(*w, QStringLiteral("cb_5"));
                return;
            }
            f.messages.answer(1);  // Yes: the guest ran away, or to the voucher
            driver::click(*w, QStringLiteral("cb_2"));
        };
        const auto swept =
            f.sweep(settlement::kErrorTitle, fieldsOf(w, {"st_11", "st_16", "em_1", "cbx_2", "cbx_3", "cbx_4"}), run);
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kZhao}).toInt(), 1);
        // The column name is put in with arg() because a bound value cannot stand for a column;
        // the guest number stays a bound value.
        const QString guest = QStringLiteral("SELECT %1 FROM 客人信息表 WHERE 客人编号 = ?");
        // The order of these values is the order of the parts in the expected text. Joining them
        // lets one comparison show the whole state of the books when a single part is wrong.
        const QStringList books{f.scalar(guest.arg(QStringLiteral("付费方式")), {kZhao}).toString(),
                                f.money(guest.arg(QStringLiteral("实付款")), {kZhao}),
                                f.money(guest.arg(QStringLiteral("xj")), {kZhao}),
                                f.money(guest.arg(QStringLiteral("yhk")), {kZhao}),
                                f.money(QStringLiteral("SELECT czje FROM xy_hygl")),
                                f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_yhjz")).toString(),
                                f.scalar(QStringLiteral("SELECT COUNT(*) FROM jd_krtz")).toString(),
                                f.money(QStringLiteral("SELECT qyy FROM u_zbyb")),
                                f.money(QStringLiteral("SELECT qyf FROM u_zbyb"))};
        QCOMPARE(books.join(QLatin1Char('|')), expected);
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 已结账 = 0")).toInt(), 0);
        QCOMPARE(made().prints.size(), vouchers);
        // The pointer turns null when the window object is destroyed, not when it is asked to
        // close, so pending events have to run before the test looks.
        driver::settle();
        QVERIFY(!w);  // closed after the settlement
    }

    // --- check-out, its undo, the cancel of a check-in ---

    void checkOut_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<int>("files");  // the police record of the guest's own room, Chinese desk only
        QTest::newRow("Chinese") << QString::fromLatin1(names::w_trans_leave) << QString::fromLatin1(names::w_trans_leave_box) << 1;
        QTest::newRow("English") << QString::fromLatin1(names::w_trans_leave_e) << QString::fromLatin1(names::w_trans_leave_box_e)
                                 << 0;
    }
    void checkOut()
    {
        QFETCH(QString, window);
        QFETCH(QString, confirmation);
        QFETCH(int, files);
        leave_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        MessageRecorder &messages = f.messages;
        ResponseScript responses;
        registerAllWindows();
        // Replaces both settlement windows with empty sheets after the real ones were registered.
        // A check-out that goes on to settlement then opens a sheet that does no work of its own,
        // and the books read below come from the check-out.
        for (const char *settlement : {names::w_trans_pay, names::w_trans_pay_e}) {
            const QString name = QString::fromLatin1(settlement);
            windows::registerWindow(name, [name] { return new SheetWindow(name); });
        }
        // Made after the windows are registered, for the same reason as in Desk, and declared
        // after the fixture, so it is destroyed before it.
        Outputs outputs;
        session::Rights rights;
        rights.flags[0] = 1;
        session::setRights(rights);
        session::setFrontDesk(session::current().login_name, leave_test::kNow);
        tavrinel().g_gajk = 1;
        // With the police folder set, the files written there are counted along with the vouchers
        // and cards, so a record written by a failed run would be noticed.
        outputs.folder = police_reports::folder();
        f.stay(QStringLiteral("301"), {.occupy = true});
        f.stay(QStringLiteral("302"), {.occupy = true});
        QVERIFY(f.hotel->ok());
        QVERIFY(f.member(QStringLiteral("M001"), QStringLiteral("一星"), 90));
        // Makes 301 the guest's own room. Two rooms leave but one is the guest's own, hence one
        // police file and not two.
        QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET fj = '301' WHERE 客人编号 = ?"), {leave_test::kGuest}));
        handover::pickRoom(QStringLiteral("301"), leave_test::kGuest, leave_test::kGuestName);
        QPointer<SheetWindow> w = windows::openByName(window);
        driver::settle();
        QVERIFY(w);
        // Every room leaves, 301 at an amount typed, 302 at the member's discount: a failed
        // commit keeps the rooms chosen, the card and both amounts for the next try.
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        auto *leaving = child<QListWidget>(*w, QStringLiteral("lb_2"));
        // em_3 belongs to the room current in the list: the 280 typed here is for 301, and once
        // row 1 is current the same field shows the amount of 302.
        leaving->setCurrentRow(0);
        driver::settle();
        typeInto(child<QWidget>(*w, QStringLiteral("em_3")), QStringLiteral("280"));
        leaving->setCurrentRow(1);
        driver::settle();
        QVERIFY(driver::click(*w, QStringLiteral("cbx_2")));
        auto *card = child<QWidget>(*w, QStringLiteral("sle_1"));
        QVERIFY(driver::type(card, QStringLiteral("M001")));
        pressEnter(card);
        pressEnter(card);
        // Proves that the card was accepted and the discount applied to 302 before any fault is
        // armed. Otherwise the sweep would compare fields that had never been filled as intended.
        QCOMPARE(Money::parseOrZero(textOf(child<QWidget>(*w, QStringLiteral("em_3")))), Money::fromCents(42300));
        // em_3 shows the amount of 302 alone, as that row is still current. That 301 kept its 280
        // through the failed runs is seen at the end, from the price in its history row.
        const auto fields = fieldsOf(w, {"lb_1", "lb_2", "cbx_2", "sle_1", "em_3"});
        const auto swept = sweepWindow(f.t(), messages, outputs, check_out::kFailed, fields, [&] {
            // The confirmation opens anew at each try, so its answer is scripted inside the run.
            responses.on(confirmation,
                         [](ResponseWindow &dialog) { driver::click(dialog, QStringLiteral("cb_1")); });
            driver::click(*w, QStringLiteral("cb_4"));
            driver::settle();
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表")).toInt(), 0);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {leave_test::kGuest}).toInt(), 2);
        // 28000 cents is the amount typed for 301 and 42300 the discounted amount of 302: each
        // room must reach the history with its own price.
        for (const auto &[room, cents] : {std::pair{QStringLiteral("301"), 28000}, std::pair{QStringLiteral("302"), 42300}})
            QCOMPARE(Money::fromVariant(f.database.scalar(
                         QStringLiteral("SELECT 应付价格 FROM 客房客人入住历史表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                         {leave_test::kGuest, room})),
                     Money::fromCents(cents));
        // One card is cancelled for each room, in the order of the list. A second entry for a room
        // would mean its card was cancelled more than once.
        QCOMPARE(made().cards, (QStringList{QStringLiteral("cancel 301"), QStringLiteral("cancel 302")}));
        QCOMPARE(outputs.files().size(), files);
        QVERIFY(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT ljxf FROM u_hyb WHERE kh = 'M001'"))) > Money());
        QVERIFY(!w);
    }

    void checkOutUndo()
    {
        TemporarySettings settings;
        undo_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        driver::closeWorkWindows();
        registerAllWindows();
        MessageRecorder messages;
        Outputs outputs;
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_trans_leave2));
        driver::settle();
        QVERIFY(w);
        auto *sle_bh = child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        driver::type(sle_bh, f.guest);
        pressEnter(sle_bh);
        // The field function keeps its own QPointer to the window, taken by value, so it does not
        // depend on the local variable of the test.
        const QPointer<SheetWindow> window = w;
        const auto fields = [window] {
            return QStringList{textOf(child<QWidget>(*window, QStringLiteral("sle_bh")))}
                   + listColumn(*window, "dw_1", QStringLiteral("房间名称"));
        };
        // Fixes the starting point: the guest's number is in the field and room 101 is in the
        // list. An empty list would also stay unchanged through the failed runs and prove nothing.
        QCOMPARE(fields(), (QStringList{f.guest, QStringLiteral("101")}));
        const auto swept = sweepWindow(f.t(), messages, outputs, check_out_undo::kFailed, fields,
                                       [&] { driver::click(*w, QStringLiteral("cb_1")); });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        // The undo has to bring back the state of the room as well as the stay; the message that
        // follows names the same room.
        QCOMPARE(f.roomState(QStringLiteral("101")), int(room_state::Occupied));
        QCOMPARE(messages.last().text, QStringLiteral("房间101退房恢复成功!"));
        QVERIFY(made().prints.isEmpty());
        // Closed by hand while the fixture is still alive, because the window works on the
        // fixture's database.
        driver::closeWorkWindows();
    }

    void checkInCancel()
    {
        cancel_test::Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        driver::closeWorkWindows();
        registerAllWindows();
        Outputs outputs;
        QPointer<SheetWindow> w = windows::openByName(QString::fromLatin1(names::w_trans_qxstay));
        driver::settle();
        QVERIFY(w);
        auto *sle_bh = child<QLineEdit>(*w, QStringLiteral("sle_bh"));
        // This is the number of the fixture's guest, not the kZhao of this file, hence the
        // qualified name here and in the query below.
        driver::type(sle_bh, cancel_test::kZhao);
        pressEnter(sle_bh);
        QVERIFY(pickInList(*w, "dw_1", QStringLiteral("房间名称"), QStringLiteral("101")));
        auto *mle_1 = child<QPlainTextEdit>(*w, QStringLiteral("mle_1"));
        mle_1->setFocus();
        driver::type(mle_1, QStringLiteral("no show"));
        const QPointer<SheetWindow> window = w;
        // Besides the number and the reason typed, the current row is compared: a failed run that
        // reloaded the list and moved to another row would leave the next try cancelling a
        // different room.
        const auto fields = [window] {
            return QStringList{textOf(child<QWidget>(*window, QStringLiteral("sle_bh"))),
                               textOf(child<QWidget>(*window, QStringLiteral("mle_1"))),
                               QString::number(child<dw::DataWindow>(*window, QStringLiteral("dw_1"))->getRow())}
                   + listColumn(*window, "dw_1", QStringLiteral("房间名称"));
        };
        const auto swept = sweepWindow(f.t(), f.messages, outputs, check_in_cancel::kFailTitle, fields, [&] {
            f.messages.answer(1);
            driver::click(*w, QStringLiteral("cb_1"));
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表 WHERE 客人编号 = ?"), {cancel_test::kZhao}).toInt(), 0);
        // The card is cancelled under its own kind, "cancel check-in", which differs from the
        // "cancel" recorded by a check-out.
        QCOMPARE(made().cards, QStringList{QStringLiteral("cancel check-in 101")});
        QVERIFY(made().prints.isEmpty());
        driver::closeWorkWindows();
    }

    // --- interim settlement ---

    void interimSettlementOfRooms_data()
    {
        QTest::addColumn<bool>("bankCard");
        QTest::newRow("cash") << false;
        QTest::newRow("bank card") << true;
    }
    void interimSettlementOfRooms()
    {
        QFETCH(bool, bankCard);
        Desk f;
        REQUIRE_DATABASE(f.database);
        // 赵一 checked out of 301 (300, dining 35.5) and 302 (50), still in 303.
        f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao})
            .pastStay(kZhao, QStringLiteral("301"), {.due = yuan("300")})
            .pastStay(kZhao, QStringLiteral("302"), {.due = yuan("50")})
            .stay(kZhao, QStringLiteral("303"), {.occupy = true});
        QVERIFY(f.ready());
        f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                              "VALUES ('301', ?, 0, 35.5, 0, 0, 0, 0, 0)"),
               {kZhao});
        handover::handToSettlement(kZhao, QStringLiteral("赵一"));
        QPointer<SheetWindow> w = f.open(names::w_trans_pay2);
        QVERIFY(w);
        // The signal of the first cell is emitted in place of a double click; row 0 is room 301.
        // Both tables are among the fields, so a failed run must leave the split between rooms to
        // settle and rooms to leave as it was.
        Q_EMIT child<QTableWidget>(*w, QStringLiteral("dw_4"))->cellDoubleClicked(0, 0);  // 301 is settled now
        driver::settle();
        if (bankCard)
            QVERIFY(driver::click(*w, QStringLiteral("cbx_3")));
        const auto swept = f.sweep(interim::kErrorTitle, fieldsOf(w, {"dw_4", "dw_5", "em_1", "st_16", "cbx_3"}), [&] {
            f.messages.answer(1).answer(1);  // Yes to the question, Yes to the voucher
            driver::click(*w, QStringLiteral("cb_2"));
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        // 301 is settled and 302 must stay open: the sum paid is 300 for the room and 35.50 of
        // dining, 335.50, without the 50 of room 302.
        QCOMPARE(f.scalar(QStringLiteral("SELECT 房间名称 FROM 客房客人入住历史表 WHERE 已结账 = 1")).toString().trimmed(),
                 QStringLiteral("301"));
        QCOMPARE(f.money(QStringLiteral("SELECT 实付款 FROM 客人信息表 WHERE 客人编号 = ?"), {kZhao}), QStringLiteral("335.50"));
        QCOMPARE(made().prints, QStringList{QString::fromLatin1(names::w_list_dwprint)});
    }

    void interimSettlementOfOtherCharges()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        // 赵一 in 301: dining 150.30 of which 50.10 paid.
        f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao}).stay(kZhao, QStringLiteral("301"), {.occupy = true});
        QVERIFY(f.ready());
        f.exec(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjcyf) "
                              "VALUES ('301', ?, 20, 150.30, 5, 0, 50.10)"),
               {kZhao});
        QPointer<SheetWindow> w = f.open(names::w_kfztjz);
        QVERIFY(w);
        auto *stays = child<QTableWidget>(*w, QStringLiteral("dw_2"));
        // Checked before the signal below names row 0, so that the row is known to exist.
        QCOMPARE(stays->rowCount(), 1);
        Q_EMIT stays->cellDoubleClicked(0, 1);
        QVERIFY(driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), QStringLiteral("餐饮费")));
        auto *amount = child<QLineEdit>(*w, QStringLiteral("sle_jz"));
        // Emptied first, so the 50 typed next replaces whatever amount the window put there.
        amount->clear();
        QVERIFY(driver::type(amount, QStringLiteral("50")));
        const auto swept = f.sweep(other_charges::kFailed, fieldsOf(w, {"ddlb_1", "sle_wj", "sle_jz"}), [&] {
            f.messages.answer(1);  // the voucher
            driver::click(*w, QStringLiteral("cb_3"));
        });
        QVERIFY2(swept.ok(), qPrintable(swept.why()));
        // 50.10 was paid before and 50 is paid now, which makes 100.10 of the 150.30; the
        // remaining 50.20 stays open.
        QCOMPARE(f.money(QStringLiteral("SELECT yjcyf FROM 附加费用表 WHERE 客人编号 = ?"), {kZhao}), QStringLiteral("100.10"));
        QCOMPARE(made().prints, QStringList{QString::fromLatin1(names::w_list_dwprint)});
    }

    // --- the voucher reprint ---

    // The reprint writes nothing: it runs no operation, so no fault can reach it, the database
    // stays as it was, and the voucher prints once, when the operator asks.
    void voucherReprintWritesNothing()
    {
        Desk f;
        REQUIRE_DATABASE(f.database);
        f.hotel->guest(QStringLiteral("赵一"), {.number = kZhao, .left = 1})
            .pastStay(kZhao, QStringLiteral("301"), {.due = yuan("300"), .settled = 1});
        QVERIFY(f.ready());
        registerAllWindows();  // the real voucher window this time
        bool printed = false;
        // Both answers are set before the list opens. The list's answer clicks cb_1, which brings
        // up the voucher, whose own answer then presses print and records that it did.
        f.responses.on(QString::fromLatin1(names::w_list_dwprint), [&](ResponseWindow &voucher) {
            printed = driver::click(voucher, QStringLiteral("cb_3"));
        });
        f.responses.on(QString::fromLatin1(names::w_list_bill), [&](ResponseWindow &list) {
            // QVERIFY inside this function leaves the function alone. The voucher is then not
            // opened, `printed` stays false, and the check at the end fails too.
            QVERIFY(driver::choose(child<QComboBox>(list, QStringLiteral("ddlb_1")), QStringLiteral("结账单")));
            QVERIFY(pickInList(list, "dw_1", QStringLiteral("userid"), kZhao));
            Q_EMIT child<dw::DataWindow>(list, QStringLiteral("dw_1"))->clicked(1, QStringLiteral("客人信息表_姓名"));
            driver::click(list, QStringLiteral("cb_1"));
        });
        // The first statement of any operation would fail, and any commit.
        const faults::Snapshot before = faults::Snapshot::take(f.t());
        f.t().armFaults({1, true});
        windows::openByName(QString::fromLatin1(names::w_list_bill));
        driver::settle();
        // Both values are read before the faults are disarmed, while they still describe this run.
        // The disarming then has to come before the second snapshot, which uses the same
        // transaction and would itself meet the fault.
        const bool hit = f.t().faultHit();
        const int statements = f.t().countedStatements();
        f.t().disarmFaults();
        QVERIFY(!hit);
        QCOMPARE(statements, 0);
        QCOMPARE(before.difference(faults::Snapshot::take(f.t())), QString());
        QVERIFY(printed);
        // With the real voucher window in place the print goes to the recorded printer, so its
        // jobs are counted here rather than made().prints.
        QCOMPARE(f.outputs->printer.jobs().size(), 1);
        QVERIFY(f.messages.boxes().isEmpty());
    }
};

// Supplies main() and the application object the windows need. The .moc file included after it is
// required because a class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(DepartureFaultsTest)
#include "tst_faults_departure.moc"
