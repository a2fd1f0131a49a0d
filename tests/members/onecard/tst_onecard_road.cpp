/*
 * Drives the program's real windows as an operator would and then reads both databases to see what
 * was written. Two tests run a chain desk, where desk.database.sqlca() is the store's database and
 * desk.sqlhy() the head office's; the third uses a desk with default options. A handler for a
 * response window must be registered before the click that opens it, and whatever it learns goes
 * into locals that are checked once driver::settle() has run. A failing QVERIFY inside a handler
 * or helper returns from that function alone, so flags such as issued, setUp and opened show
 * whether a handler got far enough. Figures asserted late in a test depend on the cards, levels
 * and bills made earlier in it.
 */
#include "form_drive.h"
#include "issued_cards.h"
#include "recording_printer.h"

#include "frontdesk/settlement/names.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/handover.h"
#include "invariants.h"
#include "members/onecard/w_yktcx.h"
#include "platform/dw_control.h"
#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"
#include "printing/print_tool/w_printtool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>

// A chain store's day with one-card accounts, as the operators go: from 一卡通管理 a stored-value
// card of 500.00, a count card and a range of ten discount cards issued; a guest's bill paid
// from the stored-value card with its password at settlement; the manager then showing the
// card's figures at this store and 一卡通资料查询 finding the cards. The card's balance, its
// journal, its movement and the store's bills agree, and the books balance on both databases.
using driver::child;
using namespace form_drive;

namespace {

const QString kStoredValue = QStringLiteral("V500");
const QString kCount = QStringLiteral("T01");
// Serves as guest number and as bill number: the head office's xy_hyfk row is looked up by it, and
// the message about a returned debit names it.
const QString kGuest = QStringLiteral("26-12-19001");
// The fixture's shift is opened on this terminal, and the two chain tests pass the same name to
// session::setTerminal, so the two must stay equal.
const QString kTerminal = QStringLiteral("总台1");
const QString kPassword = QStringLiteral("135 7");  // a blank inside: taken as typed

// Empties the field before typing, so a preset value does not mix with the text. A failed check
// leaves this helper but not its caller, which goes on to the next field with the test already
// marked as failed.
void typeIn(ResponseWindow &w, const char *field, const QString &text)
{
    QLineEdit *edit = form_drive::edit(w, field);
    edit->clear();
    QVERIFY(driver::type(edit, text));
}

// 钱二 left room 301 (380.00) unsettled, registered with the stored-value card.
void guestWithCard(member_desk::Desk &desk)
{
    // The amount due equals the room price, 380.00, and later figures rest on it: a card of 500.00
    // ends at 120.00, and one point per 10 yuan gives 38 points.
    fixtures::Hotel h = desk.hotel();
    h.type(QStringLiteral("标准间"), {Money::fromYuan(380)})
        .floor(QStringLiteral("三楼"))
        .room(QStringLiteral("301"))
        .guest(QStringLiteral("钱二"), {.number = kGuest})
        .pastStay(kGuest, QStringLiteral("301"), {.due = Money::fromYuan(380)})
        .terminal(kTerminal)
        .shift(kTerminal);
    // The fixture chain gathers errors instead of stopping, so one check at its end covers the
    // calls above.
    QVERIFY2(h.ok(), qPrintable(h.error()));
    Transaction &store = desk.database.sqlca();
    // Ties the guest to the card by number alone. In both tests that call this helper the card is
    // created afterwards, so nothing here may require that it exists.
    QVERIFY(store.execute(QStringLiteral("UPDATE 客人信息表 SET yktkh = ? WHERE 客人编号 = ?"), {kStoredValue, kGuest}));
    QVERIFY(store.commit());
    // This row goes through the other connection and so needs its own commit; the commit on the
    // store's connection does not cover it.
    QVERIFY(desk.sqlhy().execute(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES ('需要')")));
    QVERIFY(desk.sqlhy().commit());
}

void retype(QLineEdit *field, const QString &text)
{
    // Gives the field the focus first, unlike typeIn, then replaces what a setup form or tool
    // already shows in it.
    field->setFocus();
    field->clear();
    QVERIFY(driver::type(field, text));
}

// 一卡通管理, the card's row, then 充值 (`cb_4`) or 充次 (`cb_11`): the amount paid and, for a count
// card, the uses bought, then 确定.
void topUp(member_desk::Desk &desk, const QString &card, const char *button, const char *window, const QString &amount,
           const QString &uses = {})
{
    // inManagerWindow opens the manager for the given card, presses the button and passes the
    // window that comes up to the lambda. Its result is checked here, while the checks inside the
    // lambda end just the lambda.
    QVERIFY(inManagerWindow(desk, button, window, [&](ResponseWindow &w) {
        QVERIFY(driver::type(edit(w, "em_1"), amount));
        // A stored-value top-up passes no uses, and sle_3 is then left alone.
        if (!uses.isEmpty())
            QVERIFY(driver::type(edit(w, "sle_3"), uses));
        QVERIFY(driver::click(w, QStringLiteral("cb_8")));
    }, card));
}

// 钱二's bill paid from his stored-value card at settlement, its password typed: whether the
// settlement window closed (the bill settled).
bool settleByCard(member_desk::Desk &desk)
{
    // The guest has to be handed over before the settlement window opens, since the window is
    // opened by name with no argument for whom to settle.
    handover::handToSettlement(kGuest, QStringLiteral("钱二"));
    // A QPointer becomes null when the window is destroyed, and that is how the outcome is read
    // below: null after the click means the bill was settled.
    QPointer<SheetWindow> pay = windows::openByName(QString::fromLatin1(names::w_trans_pay));
    driver::settle();
    // False also covers a window that did not open or a card box that is not ticked, cases in
    // which no debit was tried. A caller expecting false therefore has to look at the card's
    // figures too, as the cut-off test does.
    if (!pay || !child<QCheckBox>(*pay, QStringLiteral("cbx_4"))->isChecked())
        return false;
    // The answers to the password prompt, the print list and the voucher question are laid out
    // before the click, because that click runs through them before it returns.
    desk.responses.on(QString::fromLatin1(names::w_hymm), [](ResponseWindow &prompt) {
        child<QLineEdit>(prompt, QStringLiteral("sle_1"))->setText(kPassword);
        driver::click(prompt, QStringLiteral("cb_2"));
    });
    desk.responses.on(QString::fromLatin1(names::w_list_dwprint), [](ResponseWindow &) {});
    desk.messages.answer(2);  // no voucher
    driver::click(*pay, QStringLiteral("cb_2"));
    // Pending events must run before the pointer is tested, or a window already closing could
    // still seem to be there.
    driver::settle();
    if (!pay)
        return true;
    // An unsettled bill leaves the window open. Closing it here lets a later call on the same desk
    // start with a fresh one.
    pay->close();
    driver::settle();
    return false;
}

} // namespace

// Each slot builds its own desk, so no test relies on rows left by another. Qt Test pairs the slot
// ending in _data with the one of the same name and runs that one once per row.
class OneCardRoadTest : public QObject {
    Q_OBJECT
private slots:
    // One long run in which later steps use what earlier ones wrote: the card issued first pays
    // the bill, and that payment is what the queries at the end list. Moving a step changes the
    // figures expected after it.
    void aChainStoresCardsFromIssueToSettlement()
    {
        member_desk::Desk desk({.chain = true, .rights = {2, 8}});
        REQUIRE_MEMBER_DESK(desk);
        tavrinel().g_ykt = 1;
        session::setTerminal(kTerminal);
        // The second value of a level comes back as dqjf on cards issued at that level: the ten
        // cards of 金卡 are later counted by dqjf = 1000.
        QVERIFY(addLevels(desk, {{QStringLiteral("银卡"), QStringLiteral("100")}, {QStringLiteral("金卡"), QStringLiteral("1000")}}));
        // This is the single article set up, so the picker opened from the count card's form must
        // show exactly one row.
        QVERIFY(addGoods(desk, {{QStringLiteral("X01"), QStringLiteral("洗浴"), QStringLiteral("XY"), QStringLiteral("康乐")}},
                         {QStringLiteral("康乐")}));
        guestWithCard(desk);

        // 一卡通管理: 发卡 twice, then 批量发卡.
        bool issued = false;
        // Handlers nest as the windows do: the manager's handler registers the one for each form
        // just before pressing the button that opens it. The captured locals stay valid because
        // the menu call runs inside this scope.
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            desk.responses.on(QString::fromLatin1(names::w_zjhy), [&](ResponseWindow &w) {
                QVERIFY(shown(w));
                typeIn(w, "sle_1", kStoredValue);
                typeIn(w, "sle_2", QStringLiteral("钱二"));
                driver::choose(list(w, "ddlb_1"), QStringLiteral("储值卡"));
                typeIn(w, "em_2", QStringLiteral("500.00"));
                typeIn(w, "sle_4", kPassword);
                typeIn(w, "sle_5", kPassword);
                driver::choose(list(w, "ddlb_4"), QStringLiteral("银卡"));
                QVERIFY(driver::click(w, QStringLiteral("cb_13")));
            });
            QVERIFY(driver::click(manager, QStringLiteral("cb_1")));
            // Both presses of 发卡 open a window of the same name, so the handler is registered anew
            // between them; otherwise the second card would be filled in with the stored-value
            // card's entries.
            desk.responses.on(QString::fromLatin1(names::w_zjhy), [&](ResponseWindow &w) {
                QVERIFY(shown(w));
                typeIn(w, "sle_1", kCount);
                driver::choose(list(w, "ddlb_1"), QStringLiteral("计次卡"));
                typeIn(w, "em_2", QStringLiteral("300"));
                typeIn(w, "sle_cs", QStringLiteral("10"));
                // The picker opens from a click on the field itself, not from a button, and hands
                // its choice back as a return value. The check on sle_sb afterwards shows that the
                // code X01 arrived in the form.
                desk.responses.on(QString::fromLatin1(names::w_xzsb), [](ResponseWindow &picker) {
                    auto *goods = child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
                    QCOMPARE(goods->rowCount(), 1);
                    picker.closeWithReturn(goods->store().itemString(1, QStringLiteral("xmbm")));
                });
                QTest::mouseClick(edit(w, "sle_sb"), Qt::LeftButton);
                driver::settle();
                QCOMPARE(edit(w, "sle_sb")->text(), QStringLiteral("X01"));
                driver::choose(list(w, "ddlb_4"), QStringLiteral("银卡"));
                QVERIFY(driver::click(w, QStringLiteral("cb_13")));
            });
            QVERIFY(driver::click(manager, QStringLiteral("cb_1")));
            // Both ends of the range count: 8001 to 8010 makes 8010 - 8001 + 1 = 10 cards.
            desk.responses.on(QString::fromLatin1(names::w_plzjhy), [&](ResponseWindow &w) {
                QVERIFY(shown(w));
                typeIn(w, "sle_1", QStringLiteral("8001"));
                typeIn(w, "sle_2", QStringLiteral("8010"));
                driver::choose(list(w, "ddlb_4"), QStringLiteral("金卡"));
                QVERIFY(driver::click(w, QStringLiteral("cb_13")));
            });
            QVERIFY(driver::click(manager, QStringLiteral("cb_12")));
            auto *cards = child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
            // One stored-value card, one count card and ten of the range make 12. The result is
            // kept in a flag instead of compared on the spot, because a failed comparison would
            // leave the handler before cb_10 is pressed.
            issued = cards->rowCount() == 12;
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        });
        frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
        driver::settle();
        QVERIFY2(issued, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        // Comparing the whole list also proves that issuing the two single cards raised no
        // message.
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("批量发卡成功!")});
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kStoredValue})),
                 Money::fromYuan(500));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT cs FROM xy_hygl WHERE hybh = ?"), {kCount}).toLongLong(), 10);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT sbbm FROM xy_hygl WHERE hybh = ?"), {kCount}).toString(), QStringLiteral("X01"));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE hyklx = '折扣卡' AND dqjf = 1000")).toInt(), 10);
        // The two cards sold: bills in the store's database only, their journal rows naming them.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jz")).toInt(), 2);
        // The bill line carries the card number in sph and the 500 paid, which ties the store's
        // bill to a card held in the other database.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_jzzd WHERE sph = ? AND xfxm = '会员充值' AND xmzj = 500"),
                                      {kStoredValue})
                     .toInt(),
                 1);
        // Twelve cards but two journal rows: the ten discount cards of the range, issued without
        // an amount, add neither a bill nor a journal row.
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), 2);

        // Settlement: 钱二's bill paid from the card, its password asked.
        handover::handToSettlement(kGuest, QStringLiteral("钱二"));
        // The same steps as settleByCard, spelled out so that a failure points at the step that
        // broke instead of a plain false.
        QPointer<SheetWindow> pay = windows::openByName(QString::fromLatin1(names::w_trans_pay));
        driver::settle();
        QVERIFY(pay);
        QVERIFY(child<QCheckBox>(*pay, QStringLiteral("cbx_4"))->isChecked());
        desk.responses.on(QString::fromLatin1(names::w_hymm), [](ResponseWindow &prompt) {
            child<QLineEdit>(prompt, QStringLiteral("sle_1"))->setText(kPassword);
            driver::click(prompt, QStringLiteral("cb_2"));
        });
        desk.responses.on(QString::fromLatin1(names::w_list_dwprint), [](ResponseWindow &) {});
        // Drops the earlier 批量发卡 message, so the text shown if the window stays open comes from
        // this settlement alone.
        desk.messages.clear();
        desk.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*pay, QStringLiteral("cb_2")));
        driver::settle();
        QVERIFY2(!pay, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toInt(), 1);

        // The card, its journal and its movement agree.
        const Money paid = Money::fromVariant(
            desk.memberScalar(QStringLiteral("SELECT xfze FROM xy_hyxf WHERE hykh = ? AND mdmc = ?"), {kStoredValue, member_desk::kStore}));
        // The head office files the spending under card and store name. The 380 here, the balance
        // of 500 - 380 = 120 and the journal row below must tell the same story.
        QCOMPARE(paid, Money::fromYuan(380));
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kStoredValue})),
                 Money::fromYuan(120));
        // Amounts may come out of the concatenation as reals, such as -380.0. The replacement
        // drops a .0 that stands before a bar; the last figure has no bar after it and is compared
        // just as the database writes it.
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT lx || '|' || je || '|' || ye FROM xy_hygl_mx WHERE hybh = ? AND lx = '消费'"),
                                   {kStoredValue})
                     .toString()
                     .replace(QStringLiteral(".0|"), QStringLiteral("|")),
                 QStringLiteral("消费|-380|120"));
        const QList<invariants::Violation> broken = invariants::check(desk.database.sqlca(), desk.sqlhy());
        QVERIFY2(broken.isEmpty(), qPrintable(invariants::describe(broken)));

        // 一卡通消费查询: the card's payment at this store, its sums under the list.
        QStringList payments;
        desk.responses.on(QString::fromLatin1(names::w_hyxxxx), [&](ResponseWindow &w) {
            QVERIFY(driver::click(w, QStringLiteral("cb_2")));
            auto *movements = child<dw::DataWindow>(w, QStringLiteral("dw_1"));
            // Rows of a DataWindow count from 1 up to and including rowCount(). The sum is
            // appended after them, so a second payment in the list would push it to third place
            // and fail the comparison.
            for (int row = 1; row <= movements->rowCount(); ++row)
                payments << movements->store().itemString(row, QStringLiteral("hykh"));
            payments << movements->summaryText(QStringLiteral("compute_xfze"));
            QVERIFY(driver::click(w, QStringLiteral("cb_6")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通消费查询")));
        driver::settle();
        QCOMPARE(payments, (QStringList{kStoredValue, QStringLiteral("380.00")}));

        // 一卡通管理 again: the card's figures at this store.
        QStringList figures;
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            auto *cards = child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
            // find returns a row number counted from 1, so a value above 0 means the card is in
            // the list.
            const int row = cards->store().find(dw::where(QStringLiteral("hybh"), dw::Op::Eq, kStoredValue));
            QVERIFY(row > 0);
            // bdcs is a count, but it passes through Money like the two amounts, which is why one
            // payment is expected as 1.00.
            for (const char *column : {"czje", "bdxf", "bdcs"})
                figures << Money::parseOrZero(cards->store().itemString(row, QString::fromLatin1(column))).toPlain();
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        });
        frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理"));
        driver::settle();
        QCOMPARE(figures, (QStringList{QStringLiteral("120.00"), QStringLiteral("380.00"), QStringLiteral("1.00")}));

        // 一卡通资料查询 steps through the range's cards.
        QPointer<w_yktcx> query = desk.open<w_yktcx>(QStringLiteral("m_一卡通资料查询"), names::w_yktcx);
        QVERIFY(query);
        auto *list = child<dw::DataWindow>(*query, QStringLiteral("dw_1"));
        QCOMPARE(list->rowCount(), 12);
        // The text is the beginning of a number: 8001 to 8009 contain it, while 8010, V500 and T01
        // do not. Each press of uo_1 must move to the next match, so three presses give three
        // different cards.
        child<QLineEdit>(*query, QStringLiteral("sle_1"))->setText(QStringLiteral("800"));
        QStringList found;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(driver::click(*query, QStringLiteral("uo_1")));
            found << list->store().itemString(list->getRow(), QStringLiteral("hybh"));
        }
        QCOMPARE(found, (QStringList{QStringLiteral("8001"), QStringLiteral("8002"), QStringLiteral("8003")}));
        // The store's database holds no member row.
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl_mx")).toInt(), 0);
    }

    // A settlement by card cut off between the head office's commit and the store's, or after
    // both before the head office heard of the bill (the head office refusing what a stopped
    // program would never have sent): the next opening of 一卡通管理 takes the debit of the bill
    // left open back, with the points it granted even when the points rule has changed since,
    // and tells the operator card, amount and bill; the debit of the bill saved stays. The bill
    // left open is then settled with one debit, and the books balance.
    void aDebitCutOffFromItsBillIsMendedInTheManager_data()
    {
        // billSaved is what settleByCard is expected to return, and in these rows it is the
        // opposite of storeCommitLost. A new row has to keep the two consistent, since the fault
        // decides the outcome.
        QTest::addColumn<bool>("storeCommitLost");
        QTest::addColumn<QString>("ruleAfter");  // the points rule by the time the manager opens
        QTest::addColumn<bool>("billSaved");
        QTest::newRow("the store's commit lost") << true << "10" << false;
        // The debit grants 380 / 10 = 38 points. Working them out again under the new rule of 100
        // would give far fewer, so the card returns to 0 points only if the number actually
        // granted is taken back.
        QTest::newRow("the store's commit lost, the points rule changed") << true << "100" << false;
        QTest::newRow("the clearing of the head office's mark lost") << false << "10" << true;
    }
    // Runs in four stages: put the faults in place, settle, lift the faults, open the manager. The
    // card's figures are read before and after the last stage, so the correction can be credited
    // to opening the manager.
    void aDebitCutOffFromItsBillIsMendedInTheManager()
    {
        QFETCH(bool, storeCommitLost);
        QFETCH(QString, ruleAfter);
        QFETCH(bool, billSaved);
        member_desk::Desk desk({.chain = true, .rights = {2, 8}});
        REQUIRE_MEMBER_DESK(desk);
        tavrinel().g_ykt = 1;
        session::setTerminal(kTerminal);
        guestWithCard(desk);
        // The card is written straight to the member tables with the password settleByCard types;
        // no issuing window runs, so the balance of 500 is simply given.
        QVERIFY(desk.members().card(kStoredValue, {.balance = Money::fromYuan(500), .password = kPassword}).ok());
        Transaction &office = desk.sqlhy();
        Transaction &store = desk.database.sqlca();
        // Makes the head office refuse one kind of write through a trigger named refuse_ plus the
        // table name, the name used to drop it later. The table fills %1 in two places, so arg
        // takes its values in another order than the parameters stand. The return value covers the
        // commit as well.
        const auto refuse = [&office](const QString &event, const QString &table, const QString &when) {
            return office.execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %2 ON %1 WHEN %3 BEGIN SELECT "
                                                 "RAISE(ABORT, 'refused'); END")
                                      .arg(table, event, when))
                   && office.commit();
        };
        // One point per 10 yuan holds while the bill is being settled; ruleAfter replaces it
        // later.
        QVERIFY(office.execute(QStringLiteral("INSERT INTO xy_hysz_hyzc (jfjf, zdvl) VALUES ('10', '0')")) && office.commit());
        // Nothing reaches the head office after its commit.
        QVERIFY2(refuse(QStringLiteral("INSERT"), QStringLiteral("xy_hygl_mx"), QStringLiteral("NEW.lx = '冲正'"))
                     && refuse(QStringLiteral("UPDATE"), QStringLiteral("xy_hyfk"), QStringLiteral("1 = 1")),
                 qPrintable(office.sqlerrtext));
        // Armed last, right before the settlement: any earlier and a commit of the fixtures above
        // would be the one to fail.
        if (storeCommitLost)
            store.armFaults({.failStatement = 0, .failCommit = true, .atStatement = {}});

        QCOMPARE(settleByCard(desk), billSaved);
        store.disarmFaults();
        // The faults have to be gone before the manager opens, because its correction writes the
        // very rows refused so far. The points rule changes here too, after the debit was made and
        // before it is taken back.
        QVERIFY(office.execute(QStringLiteral("DROP TRIGGER refuse_xy_hygl_mx")) && office.execute(QStringLiteral("DROP TRIGGER refuse_xy_hyfk"))
                && office.execute(QStringLiteral("UPDATE xy_hysz_hyzc SET jfjf = ?"), {ruleAfter}) && office.commit());
        // Reads balance, points, number of payments and the sum of bcjf as one string, afresh on
        // each call. The inner sum is not limited to the card, which works while this test has a
        // single one. With no row in xy_hyxf the sum would be NULL and so would the whole string.
        const auto card = [&desk] {
            return desk.memberScalar(QStringLiteral("SELECT czje || '|' || dqjf || '|' || xfcs || '|' || "
                                                    "(SELECT SUM(bcjf) FROM xy_hyxf) FROM xy_hygl WHERE hybh = ?"),
                                     {kStoredValue})
                .toString()
                .replace(QStringLiteral(".0|"), QStringLiteral("|"));
        };
        // In all three cases the debit stands at this point: 500 - 380 = 120, with 38 points and
        // one payment, even where the store has no saved bill for it.
        QCOMPARE(card(), QStringLiteral("120|38|1|38"));

        // From here on the list holds just what opening the manager says, which is compared as a
        // whole below.
        desk.messages.clear();
        bool opened = false;
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            opened = true;
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")));
        driver::settle();
        QVERIFY(opened);

        const QStringList told = billSaved ? QStringList()
                                           : QStringList{QStringLiteral("储值卡%1为账单%2扣的380.00元已退回卡中(账单未能保存)。")
                                                             .arg(kStoredValue, kGuest)};
        QCOMPARE(desk.messages.texts(), told);
        // After a reversal the last 0 is a real sum, so xy_hyxf still holds a row for the payment,
        // now without points.
        QCOMPARE(card(), billSaved ? QStringLiteral("120|38|1|38") : QStringLiteral("500|0|0|0"));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT zt FROM xy_hyfk WHERE dh = ?"), {kGuest}).toString(),
                 billSaved ? QStringLiteral("已结") : QStringLiteral("冲正"));
        QList<invariants::Violation> broken = invariants::check(store, office);
        QVERIFY2(broken.isEmpty(), qPrintable(invariants::describe(broken)));
        // A saved bill leaves nothing to settle; the other two cases go on to settle the same bill
        // a second time.
        if (billSaved)
            return;

        desk.messages.clear();
        QVERIFY2(settleByCard(desk), qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));
        // 120 proves a single debit: had the first one stayed on the card, a second would have
        // meant 120 - 380 = -260.
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kStoredValue})),
                 Money::fromYuan(120));
        broken = invariants::check(store, office);
        QVERIFY2(broken.isEmpty(), qPrintable(invariants::describe(broken)));
    }

    // 一卡通设置: one point per 10 yuan and a top-up ratio of 1.2, a level added and renamed (the
    // cards that hold it follow); 一卡通管理: a stored-value card topped up with 100 (120 credited),
    // a count card buying 5 uses; bills, top-up records, the card journal and the cards agree;
    // 打印 of the manager prints the chosen columns of its list in landscape at 80 %.
    void levelsTopUpsAndThePrintTool()
    {
        member_desk::Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        RecordingPrinter printer;
        dw::setCurrentPrinter(&printer);
        // Clears the global printer pointer on every way out, including the early return of a
        // failed check. Declared after the printer, the guard runs before the printer is
        // destroyed, so the pointer is not left dangling.
        const auto restorePrinter = qScopeGuard([] { dw::setCurrentPrinter(nullptr); });

        bool setUp = false;
        desk.responses.on(QString::fromLatin1(names::w_hysz), [&](ResponseWindow &setup) {
            QVERIFY(shown(setup));
            retype(edit(setup, "em_1"), QStringLiteral("10"));
            // A click toggles the box, so it is pressed only when not yet ticked; an unconditional
            // click could switch it off.
            if (!driver::child<QCheckBox>(setup, QStringLiteral("cbx_2"))->isChecked())
                QVERIFY(driver::click(setup, QStringLiteral("cbx_2")));
            retype(edit(setup, "em_2"), QStringLiteral("1.2"));
            QVERIFY(driver::click(setup, QStringLiteral("cb_4")));
            desk.responses.on(QString::fromLatin1(names::w_hysz_xzhy), [](ResponseWindow &form) {
                QVERIFY(shown(form));
                retype(edit(form, "sle_bh"), QStringLiteral("03"));
                retype(edit(form, "sle_1"), QStringLiteral("铂金卡"));
                retype(edit(form, "em_2"), QStringLiteral("9"));
                QVERIFY(driver::click(form, QStringLiteral("cb_4")));
            });
            QVERIFY(driver::click(setup, QStringLiteral("cb_5")));
            // Stands last, so it stays false if a check in this handler returned early. A failure
            // inside the nested form does not stop it, but that is recorded as a failure of the
            // test anyway.
            setUp = true;
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通设置")));
        driver::settle();
        QVERIFY2(setUp, qPrintable(desk.messages.texts().join(QLatin1Char('\n'))));

        fixtures::Members members = desk.members();
        // Both cards take level 铂金卡 between the two visits to the setup window: the level has to
        // exist before they are made, and they have to exist before it is renamed.
        members.card(QStringLiteral("A001"), {.holder = QStringLiteral("张三"), .balance = Money::fromYuan(50),
                                              .level = QStringLiteral("铂金卡")})
            .card(QStringLiteral("B001"), {.holder = QStringLiteral("李四"), .kind = QStringLiteral("计次卡"), .uses = 10,
                                           .level = QStringLiteral("铂金卡")});
        QVERIFY2(members.ok(), qPrintable(members.error()));

        // Replaces the handler of the first visit, which would otherwise add level 03 again. The
        // row is found by the level number, which stays the same while the name changes.
        desk.responses.on(QString::fromLatin1(names::w_hysz), [&](ResponseWindow &setup) {
            QVERIFY(clickRow(driver::child<dw::DataWindow>(setup, QStringLiteral("dw_1")), QStringLiteral("hydjbh"),
                             QStringLiteral("03")));
            desk.responses.on(QString::fromLatin1(names::w_hysz_xghy), [](ResponseWindow &form) {
                QVERIFY(shown(form));
                retype(edit(form, "sle_1"), QStringLiteral("钻石卡"));
                QVERIFY(driver::click(form, QStringLiteral("cb_4")));
            });
            QVERIFY(driver::click(setup, QStringLiteral("cb_6")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通设置")));
        driver::settle();
        // A single row shows that saving the rule did not leave an older one beside it.
        QCOMPARE(desk.sqlhy().select(QStringLiteral("SELECT jfjf, zdvl FROM xy_hysz_hyzc")).size(), 1);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT jfjf || '|' || zdvl FROM xy_hysz_hyzc")).toString(),
                 QStringLiteral("10|1.2"));
        // Cards hold the level by its name, not its number, so a rename that changed xy_hysz alone
        // would leave both of them on a level that no longer exists.
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl WHERE hydj = '钻石卡'")).toInt(), 2);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT hydj FROM xy_hysz WHERE hydjbh = '03'")).toString(),
                 QStringLiteral("钻石卡"));

        // 100 paid at a ratio of 1.2 credits 120, and 50 + 120 = 170. The count card's 5 uses add
        // to its 10, making 15, and the 20 paid does not become a balance.
        topUp(desk, QStringLiteral("A001"), "cb_4", names::w_hygl_hycz, QStringLiteral("100"));
        topUp(desk, QStringLiteral("B001"), "cb_11", names::w_hygl_hycc, QStringLiteral("20"), QStringLiteral("5"));
        QCOMPARE(Money::fromVariant(desk.memberScalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = 'A001'"))),
                 Money::fromYuan(170));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT cs FROM xy_hygl WHERE hybh = 'B001'")).toLongLong(), 15);
        // Each top-up: its bill (the amount paid), its record under that bill, its journal row.
        const QStringList bills = issued::bills(desk.database.sqlca());
        QCOMPARE(bills.size(), 2);
        QStringList billed;
        for (const QString &bill : bills) {
            const QStringList b = bill.split(QLatin1Char('|'));
            // Picks bill number, card and amount by their place in the string from issued::bills;
            // a change in that column order has to be followed here.
            billed << b[0] + QLatin1Char('|') + b[11] + QLatin1Char('|') + b[1];
        }
        QStringList recorded;
        for (const Row &r : desk.sqlhy().select(QStringLiteral("SELECT dh, hykbh, ccczje, zdxjje, ccczhje FROM xy_hygl_hycz ORDER BY dh")))
            recorded << QStringList{issued::cell(r, "dh"), issued::cell(r, "hykbh"), issued::money(r, "ccczje"),
                                    issued::money(r, "zdxjje"), issued::money(r, "ccczhje")}
                            .join(QLatin1Char('|'));
        // The bills are expected in the order they were made, A001 then B001. The records above
        // are sorted by bill number to line up with them.
        const QString first = bills.at(0).section(QLatin1Char('|'), 0, 0);
        const QString second = bills.at(1).section(QLatin1Char('|'), 0, 0);
        QCOMPARE(billed, (QStringList{first + QStringLiteral("|A001|100.00"), second + QStringLiteral("|B001|20.00")}));
        // Paid, credited and balance afterwards: 100, 120 and 170 for A001. For B001 the ratio is
        // not applied, as 20 stays 20 instead of 24, and the balance is 0.
        QCOMPARE(recorded, (QStringList{first + QStringLiteral("|A001|100.00|120.00|170.00"),
                                        second + QStringLiteral("|B001|20.00|20.00|0.00")}));
        QStringList moved;
        for (const QString &row : issued::journal(desk.sqlhy())) {
            const QStringList j = row.split(QLatin1Char('|'));
            // Keeps top-ups alone, as card, kind, amount, uses and bill number. A001 moves money
            // and no uses, B001 uses and no money.
            if (j[1] == QStringLiteral("充值") || j[1] == QStringLiteral("充次"))
                moved << QStringList{j[0], j[1], j[2], j[3], j[6]}.join(QLatin1Char('|'));
        }
        QCOMPARE(moved, (QStringList{QStringLiteral("A001|充值|120.00|0|") + first, QStringLiteral("B001|充次|0.00|5|") + second}));
        const QList<invariants::Violation> broken = invariants::check(desk.database.sqlca());
        QVERIFY2(broken.isEmpty(), qPrintable(invariants::describe(broken)));

        // 一卡通充值充次查询: the month's two top-up bills and their total, then only A001's by 刷新.
        QStringList listed;
        desk.responses.on(QString::fromLatin1(names::w_bb_hyczcx), [&](ResponseWindow &w) {
            auto *list = driver::child<dw::DataWindow>(w, QStringLiteral("dw_1"));
            // Within this handler the name hides form_drive's shown. It sorts the bill numbers, so
            // the comparison does not depend on the list's order, and adds the total.
            const auto shown = [list] {
                QStringList listedBills;
                for (int row = 1; row <= list->rowCount(); ++row)
                    listedBills << list->store().itemString(row, QStringLiteral("dh"));
                listedBills.sort();
                return listedBills.join(QLatin1Char(' ')) + QLatin1Char('|') + list->summaryText(QStringLiteral("compute_zj"));
            };
            QVERIFY(driver::click(w, QStringLiteral("cb_3")));
            listed << shown();
            auto *card = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            card->setFocus();
            QVERIFY(driver::type(card, QStringLiteral("A001")));
            QVERIFY(driver::click(w, QStringLiteral("cb_4")));
            listed << shown();
            QVERIFY(driver::click(w, QStringLiteral("cb_7")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通充值充次查询")));
        driver::settle();
        // The total counts what was paid, 100 + 20 = 120.00, not what was credited; narrowed to
        // A001 it is 100.00.
        QCOMPARE(listed, (QStringList{first + QLatin1Char(' ') + second + QStringLiteral("|120.00"), first + QStringLiteral("|100.00")}));

        // 打印: the print tool on the manager's list; the holder's name left out, landscape, 80 %.
        QString leftOut;
        int callerWidth = 0;
        desk.responses.on(QString::fromLatin1(names::w_yktgl), [&](ResponseWindow &manager) {
            auto *cards = driver::child<dw::DataWindow>(manager, QStringLiteral("dw_1"));
            QVERIFY(driver::click(manager, QStringLiteral("cb_9")));
            driver::settle();
            // The tool is looked up among the open windows instead of getting a handler, so it is
            // worked while the manager's handler is still running.
            QPointer<w_printtool> tool = windows::find<w_printtool>(QString::fromLatin1(names::w_printtool));
            QVERIFY(tool);
            auto *columns = driver::child<dw::DataWindow>(*tool, QStringLiteral("dw_1"));
            const int row = columns->store().find(dw::where(QStringLiteral("cdataname"), dw::Op::Eq, QStringLiteral("hyxm")));
            QVERIFY(row > 0);
            leftOut = columns->store().itemString(row, QStringLiteral("cdisplayname"));
            // Noted before the tool changes anything, to show later that hiding a column affects
            // the tool's copy and not the manager's own list.
            callerWidth = cards->store().definition().findColumn(QStringLiteral("hyxm"))->widthPx;
            QTableView *view = columns->grid();
            // Rows of the store count from 1 and those of the Qt model from 0, hence row - 1. The
            // click goes to the viewport because that is where an item view receives mouse events.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row - 1, 0)).center());
            driver::settle();
            QVERIFY(driver::click(*tool, QStringLiteral("cbx_2")));
            QVERIFY(driver::click(*tool, QStringLiteral("cbx_1")));
            retype(edit(*tool, "em_1"), QStringLiteral("80"));
            // Tab moves the focus on and so ends the edit of the zoom before cb_6 is pressed.
            QTest::keyClick(edit(*tool, "em_1"), Qt::Key_Tab);
            QVERIFY(driver::click(*tool, QStringLiteral("cb_6")));
            const auto *copy = driver::child<print_tool::ReportCopy>(*tool, QStringLiteral("dw_2"));
            // A column left out stays in the copy's definition with a width of 0, so it can still
            // be found by name.
            QCOMPARE(copy->store().definition().findColumn(QStringLiteral("hyxm"))->widthPx, 0);
            QCOMPARE(copy->zoom(), 80);
            QCOMPARE(cards->store().definition().findColumn(QStringLiteral("hyxm"))->widthPx, callerWidth);
            QVERIFY(driver::click(*tool, QStringLiteral("cb_cancel")));
            driver::settle();
            // The pointer going null confirms that cancelling destroyed the tool, before the
            // manager beneath it is closed.
            QVERIFY(!tool);
            QVERIFY(driver::click(manager, QStringLiteral("cb_10")));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")));
        driver::settle();
        QCOMPARE(leftOut, QStringLiteral("会员姓名"));
        QVERIFY(callerWidth > 0);
        // Exactly one job also makes the first() calls below valid, since a failed comparison
        // returns from the test here.
        QCOMPARE(printer.jobs().size(), 1);
        QVERIFY(printer.jobs().first().job.landscape);
        QVERIFY(RecordingPrinter::pdfPageCount(printer.jobs().first().pdf) >= 1);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM tbl_log WHERE dActeOut IS NOT NULL")).toInt(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code has to be included after it.
QTEST_MAIN(OneCardRoadTest)
#include "tst_onecard_road.moc"
