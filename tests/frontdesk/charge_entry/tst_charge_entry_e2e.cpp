/*
 * Drives the charge windows from the frame's menu, then compares what they show with the tables,
 * the print jobs and the message boxes. A Fixture seeds the hotel for each test, and small helpers
 * type into fields, find windows and flatten rows to text for comparison. Response windows open
 * inside the click that calls them, so their scripts are registered beforehand and report back
 * through captured locals. The first test follows a sale on account through check-out, settlement
 * and reprint. The second makes the store's commit fail during a card payment and follows the
 * debit at the head office.
 */
#include "frame_drive.h"
#include "invariants.h"
#include "app/all_windows.h"
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_krxf.h"
#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/names.h"
#include "frontdesk/settlement/settlement_data.h"
#include "frontdesk/vouchers/bill_list_data.h"
#include "frontdesk/vouchers/names.h"
#include "frontdesk/vouchers/w_list_bill.h"
#include "frontdesk/vouchers/w_list_dwprint_zs.h"
#include "hotel/session.h"
#include "hotel/stored_value.h"
#include "hotel_builder.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "recording_printer.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/guest_tree.h"
#include "window_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// One guest in two rooms, from the frame's menu to his itemised bill: the operator sells three
// lines at the bar onto room A's account, the guest checks out of both rooms and settles, and
// the reprinted bill shows every room with the bar's lines and their unit prices on room A.
// What the cashier stored, the stock, the sundry lines, the room account, the settlement and
// the printed bill must agree.
namespace {

using frame_drive::doubleClickStay;

// Both fake clocks and the login start from this moment. The expected bill numbers depend on it:
// 260510010001 is the date 260510, the cash point's number 01 and the counter 0001, so another
// date here needs other bill numbers below.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kClerk = QStringLiteral("收银01");
const QString kTerminal = QStringLiteral("前台一号机");
const QString kGuest = QStringLiteral("26-05-09001");
const QString kName = QStringLiteral("赵一");
const QString kRoomA = QStringLiteral("101");
const QString kRoomB = QStringLiteral("102");
const QString kPoint = QStringLiteral("酒吧");  // number 01, price column 1
const QString kWarehouse = QStringLiteral("吧台仓");
const QString kBeer = QStringLiteral("啤酒");  // counted, 10 at the bar, 12.50
const QString kBeerBarcode = QStringLiteral("6901234567890");
const QString kTea = QStringLiteral("绿茶");  // not counted, 18.00, mnemonic lc
const QString kFirstBill = QStringLiteral("260510010001");
const QString kNextBill = QStringLiteral("260510010002");

// parseOrZero turns text it cannot parse into zero, so a mistyped expected amount shows up as a
// comparison with 0.00 and not as a parse error.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// A cash settlement asks nothing; no run-away, no card.
struct CashPrompts final : settlement::Prompts {
    bool confirmRunAway(const QString &, const QString &) override { return false; }
    bool confirmCard(const QString &, const QString &, bool) override { return true; }
};

// One hotel with one guest in two rooms, a bar with a warehouse, and two items. Each seeding step
// is committed, since the windows under test read the same database. The flag ready turns true
// only after every step has succeeded, and a test checks it before it goes on.
struct Fixture {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    RecordingPrinter printer;
    // The u_id the database gave the beer, needed to find its stock row; it stays 0 until the item
    // is stored.
    qint64 beer = 0;
    bool ready = false;

    Fixture()
    {
        // Windows are closed before the globals are reset, so that none is still open when the
        // state it may read goes back to its defaults. The destructor keeps the same order.
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kNow);
        session::setTerminal(kTerminal);
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        // Both stays carry the same guest number, which is what makes the later settlement and the
        // reprinted bill cover two rooms.
        h.type(QStringLiteral("标准间"), {Money::fromYuan(200)})
            .floor(QStringLiteral("一楼"))
            .room(kRoomA)
            .room(kRoomB)
            .guest(kName, {.number = kGuest})
            .stay(kGuest, kRoomA, {.checkIn = at(QStringLiteral("2026-05-09 14:00:00")), .occupy = true})
            .stay(kGuest, kRoomB, {.checkIn = at(QStringLiteral("2026-05-09 15:00:00")), .occupy = true})
            .terminal(kTerminal)
            .shift(kTerminal);
        // Room A's open account: a telephone call and a laundry line posted at the desk; room
        // B's: a dinner.
        ready = h.ok()
                && run(QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账, yjdhf, yjcyf, yjzf) "
                                      "VALUES (?, ?, 8, 0, 5, 0, 0, 0, 0), (?, ?, 0, 20, 0, 0, 0, 0, 0)"),
                       {kRoomA, kGuest, kRoomB, kGuest})
                && run(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq) VALUES (?, ?, ?, '洗衣', 5, ?, ?)"),
                       {kGuest, kName, kRoomA, kClerk, at(QStringLiteral("2026-05-09 20:00:00"))})
                && run(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('02', ?)"), {kWarehouse})
                && run(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('01', ?, '1', ?)"), {kPoint, kWarehouse})
                && run(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('01', '酒水')"));
        // The && chain stops at the first statement that fails, and run has already printed its
        // error, so the constructor just leaves ready false.
        if (!ready)
            return;
        // The beer goes in before its stock row because that row refers to it by the generated id.
        beer = item(kBeer, QStringLiteral("pj"), QStringLiteral("12.50"), kBeerBarcode, true);
        // The stock of 10 is matched by a receipt of 10, so the two agree before anything is sold.
        // An id of 0 from item counts as failure and ends the chain. The tea is not counted and
        // gets no stock row.
        ready = beer && item(kTea, QStringLiteral("lc"), QStringLiteral("18"), {}, false)
                && run(QStringLiteral("INSERT INTO u_kcb (xfxmid, spmc, ckmc, kc) VALUES (?, ?, ?, 10)"), {beer, kBeer, kWarehouse})
                && run(QStringLiteral("INSERT INTO u_rkb (spmc, sl, cfck, flag) VALUES (?, 10, ?, 'rk')"), {kBeer, kWarehouse});
    }
    ~Fixture()
    {
        // This body runs before the members are destroyed, so the windows close while the
        // database, the clocks and the recorders still exist.
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    // Executes one statement and commits it at once. On failure it prints the statement with its
    // error before rolling back, because the rollback goes through the same Transaction that holds
    // the error text.
    bool run(const QString &sql, const QVariantList &binds = {})
    {
        if (t().execute(sql, binds) && t().commit())
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        t().rollback();
        return false;
    }
    qint64 item(const QString &name, const QString &mnemonic, const QString &price, const QString &barcode, bool counted)
    {
        // The price is written to all three price columns. An empty barcode is bound as NULL and
        // not as an empty string. RETURNING hands back the new id in the same statement, so no
        // second query is needed to find it.
        const auto row = t().selectOne(
            QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, jg2, jg3, ggsm, xmlb, txm, kcjs) "
                           "VALUES (?, ?, ?, ?, ?, '份', '酒水', ?, ?) RETURNING u_id"),
            {name, mnemonic, price, price, price, barcode.isEmpty() ? QVariant() : QVariant(barcode),
             counted ? QStringLiteral("是") : QStringLiteral("否")});
        if (!row || !t().commit()) {
            qWarning("%s", qPrintable(t().sqlerrtext));
            return 0;
        }
        return row->integer(QStringLiteral("u_id"));
    }

    // The rows of a query as "a|b|c"; columns with a leading '$' are amounts ("12.50").
    QStringList rows(const QString &table, const QStringList &columns, const QString &rest = {})
    {
        QStringList names;
        // The '$' is only a mark for this helper and must not reach the SQL. The original columns
        // list is kept beside names, because the marks decide the formatting further down.
        for (const QString &column : columns)
            names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
        // Table, columns and the trailing clause are pasted into the statement as text, without
        // binds, so callers pass constants or numbers.
        const QList<Row> read = t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest));
        // The error is copied before the rollback below, which ends the read so that no
        // transaction stays open between the test's checks and the next window's work.
        const QString error = t().sqlcode == -1 ? t().sqlerrtext : QString();
        t().rollback();
        // A failed query comes back as a single "<error>" row. An empty list would look like an
        // empty table and could satisfy a comparison that expects no rows.
        if (!error.isEmpty())
            return {QStringLiteral("<%1>").arg(error)};
        QStringList result;
        for (const Row &row : read) {
            QStringList fields;
            // A NULL amount becomes an empty field while a zero reads "0.00", so the two stay
            // distinguishable: the seeded laundry line without a unit price reads "洗衣||5.00".
            for (qsizetype i = 0; i < columns.size(); ++i)
                fields << (columns[i].startsWith(QLatin1Char('$'))
                               ? (row.isNull(names[i]) ? QString() : row.money(names[i]).toPlain())
                               : row.text(names[i]).trimmed());
            result << fields.join(QLatin1Char('|'));
        }
        return result;
    }

    // The guest leaves both rooms (one day each) and pays his whole bill in cash, as the
    // check-out and the settlement windows post it.
    settlement::Outcome checkOutAndSettle()
    {
        // Check-out comes first and has to commit, because the settlement below is built from the
        // stays and open charges that are read back afterwards.
        check_out::Request leaving;
        leaving.guest = kGuest;
        leaving.guestName = kName;
        // Room B leaves at 180 although its room type costs 200, so charges swapped between the
        // rooms would show in the per-room bills.
        leaving.leaving = {{kRoomA, QStringLiteral("标准间"), room_charge::Count{2}, yuan("200")},
                           {kRoomB, QStringLiteral("标准间"), room_charge::Count{2}, yuan("180")}};
        if (check_out::commit(leaving).kind != check_out::Outcome::Kind::Committed)
            return {};

        settlement::Request r;
        r.guest = kGuest;
        r.guestName = kName;
        r.kind = settlement::PaymentKind::Cash;
        // The amounts due are taken from the database and not from the request above, so the
        // settlement works on what check-out really stored. A failed read yields an empty list,
        // and the total checked by the test would then be short.
        const auto stays = bill_data::readUnsettledStays(t(), kGuest);
        const auto others = bill_data::readOpenCharges(t(), kGuest);
        t().rollback();
        for (const bill_data::Stay &stay : stays.rows.value_or(QList<bill_data::Stay>()))
            r.rooms << settlement::RoomLine{stay.historyId, stay.room, stay.due};
        r.others = others.rows.value_or(QList<settlement::OtherCharges>());
        // The request carries the lines twice: as they are to be settled and as they were loaded.
        // Nothing was edited in between, so both are the same here.
        r.roomsAsLoaded = r.rooms;
        r.othersAsLoaded = r.others;
        CashPrompts prompts;
        return settlement::settle(r, prompts);
    }
};

template <typename T = QWidget>
T *control(const QWidget &window, const char *name)
{
    return driver::child<T>(window, QString::fromLatin1(name));
}

QString text(const QWidget &window, const char *name)
{
    return control<QLabel>(window, name)->text();
}

// Sends the press and the release straight to the widget, so the field needs no keyboard focus.
// sendEvent returns only after the event has been handled, which keeps the two in order. The typed
// text travels with the key, as "\r" does for Return.
void press(QWidget *target, int key, const QString &typed)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QApplication::sendEvent(target, &up);
    driver::settle();
}

void typeMnemonic(const QWidget &entry, const QString &code)
{
    // The field is cleared first because the same entry window gets several codes in a row, and a
    // leftover "lc" would otherwise run into the next "pj".
    auto *mnemonic = control<QLineEdit>(entry, "sle_1");
    mnemonic->clear();
    driver::type(mnemonic, code);
    press(mnemonic, Qt::Key_Return, QStringLiteral("\r"));
}

// Searches all widgets and not just the top-level ones, since inside the frame the cashier is a
// child. Hidden instances are passed over, and the result is null when none is visible, which
// callers must check.
w_krxf *openCashier()
{
    // On their own, or in the frame.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *cashier = qobject_cast<w_krxf *>(widget); cashier && cashier->isVisible())
            return cashier;
    }
    return nullptr;
}

// A bill's lines as "item|unit price|amount|deposit".
QStringList linesOf(const dw::DataStore &bill)
{
    // Rows of a DataStore count from 1, so the loop runs up to and including rowCount.
    QStringList lines;
    for (int row = 1; row <= bill.rowCount(); ++row) {
        // A missing deposit and a deposit of zero are kept apart: the room line ends in "|0", a
        // telephone line in "|". Amounts use the short form, so 12.50 appears as "12.5" while
        // 10.63 stays whole.
        const QVariant deposit = bill.item(row, QStringLiteral("dje"));
        lines << QStringList{bill.itemString(row, QStringLiteral("xfxm")), bill.itemString(row, QStringLiteral("xfdh")),
                             bill.itemMoney(row, QStringLiteral("jje")).toShortText(),
                             deposit.isNull() ? QString() : bill.itemMoney(row, QStringLiteral("dje")).toShortText()}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace

// Two scenarios, each with a fresh Fixture: a sale on a room's account followed to the printed
// bill, and a stored-value card sale whose store commit fails, run once per data row.
class ChargeEntryEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void cleanup() { driver::settle(); }

    void soldToTheRoomThenSettledAndReprinted()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);

        // --- 客人消费收银 from the frame's menu: the cash point chosen, the cashier opens ---
        f.responses.on(QString::fromLatin1(names::w_xzsyd), [](ResponseWindow &chooser) {
            // This script has to exist before the menu item is chosen, because the chooser opens
            // and is answered during that call.
            driver::choose(control<QComboBox>(chooser, "ddlb_1"), kPoint);
            driver::click(chooser, QStringLiteral("uo_1"));
        });
        session::setFrontDesk(kClerk, kNow);  // the clerk holds this terminal's shift
        frame_drive::Frame frame({1, 15});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银")));
        driver::settle();
        // A QPointer turns null if the window is deleted, so the same variable can later prove
        // that the cashier outlived the entry window.
        QPointer<w_krxf> cashier = openCashier();
        QVERIFY(cashier);
        QCOMPARE(text(*cashier, "st_1"), kPoint);

        QVERIFY(doubleClickStay(*cashier, kRoomA, kGuest));
        QVERIFY(driver::click(*cashier, QStringLiteral("rb_2")));  // 记帐
        // No box may have appeared so far; the list of texts checked after the sale relies on
        // starting empty.
        QCOMPARE(f.messages.count(), 0);

        // --- the entry window: a barcode, a mnemonic, a line at 85 percent; settled, no receipt ---
        bool closedSettled = false;
        // The three lines are added in three different ways: by barcode, by Return in the quantity
        // field and by the button uo_2. A QCOMPARE that fails in here leaves only the lambda, so
        // closedSettled stays false and the check after the click fails as well.
        f.responses.on(QString::fromLatin1(names::w_xflr), [&](ResponseWindow &entry) {
            auto *barcode = control<QLineEdit>(entry, "sle_tm");
            driver::type(barcode, kBeerBarcode);
            // The first beer line needs nothing more than this: no Return in the quantity field
            // and no button. It is stored with quantity 1 at 100 percent.
            press(barcode, Qt::Key_X, QStringLiteral("x"));

            typeMnemonic(entry, QStringLiteral("lc"));
            // The quantity is left at its default, so Return adds one tea at 18.00.
            press(control<QLineEdit>(entry, "sle_sl"), Qt::Key_Return, QStringLiteral("\r"));

            typeMnemonic(entry, QStringLiteral("pj"));
            auto *discount = control<QLineEdit>(entry, "sle_zk");
            // The field already holds 100; selecting it lets the typed 85 replace that value and
            // not join it.
            discount->selectAll();
            driver::type(discount, QStringLiteral("85"));
            driver::click(entry, QStringLiteral("uo_2"));
            // 12.50 + 18.00 + 10.63 = 41.13. The last line is 12.50 × 85 ÷ 100 = 10.625, rounded
            // up to 10.63.
            QCOMPARE(text(entry, "st_hj"), QStringLiteral("合计:41.13"));

            // The answer is queued before the click because the question is asked while the click
            // is being handled.
            f.messages.answer(2);  // no receipt
            driver::click(entry, QStringLiteral("uo_1"));
            // The script still runs inside the window, which may have only asked to close by now,
            // so either state counts as closed.
            closedSettled = entry.closeRequested() || entry.isClosed();
        });
        QVERIFY(driver::click(*cashier, QStringLiteral("uo_2")));  // 录入
        QVERIFY(closedSettled);
        QCOMPARE(f.messages.texts(), QStringList{charge_entry::kPrintQuestion});
        QCOMPARE(f.responses.opened().count(QString::fromLatin1(names::w_syprint)), 0);

        // One bill number, the room account's code, the lines as entered.
        const QString billLine = QStringLiteral("|%1|2|%2|%3|%4").arg(kFirstBill, kGuest, kRoomA, kPoint);
        // The discount touches only the amount: the third line keeps its unit price of 12.50
        // beside 85 and 10.63. All three lines share one bill number, and the code 2 belongs to
        // the 记帐 button pressed above.
        QCOMPARE(f.rows(QStringLiteral("u_xfsyb"), {"xmmc", "$dj", "$sl", "zk", "$je", "dh", "jzfs", "krbh", "fjmc", "syd"},
                        QStringLiteral("ORDER BY u_id")),
                 (QStringList{QStringLiteral("啤酒|12.50|1.00|100|12.50") + billLine,
                              QStringLiteral("绿茶|18.00|1.00|100|18.00") + billLine,
                              QStringLiteral("啤酒|12.50|1.00|85|10.63") + billLine}));
        // Ten in stock less the two beers sold, one by barcode and one at a discount; a discounted
        // line takes a whole unit too.
        QCOMPARE(f.rows(QStringLiteral("u_kcb"), {"$kc"}, QStringLiteral("WHERE xfxmid = %1").arg(f.beer)),
                 QStringList{QStringLiteral("8.00")});
        REQUIRE_BOOKS_BALANCE(f.t());
        // The seeded laundry line comes first and has no unit price. The bar's lines follow in the
        // order of entry, with the discounted beer again showing its full price beside the reduced
        // amount.
        QCOMPARE(f.rows(QStringLiteral("杂费详单表"), {"krbh", "fjh", "xmmc", "$dj", "$je"}, QStringLiteral("ORDER BY u_id")),
                 (QStringList{kGuest + QStringLiteral("|101|洗衣||5.00"), kGuest + QStringLiteral("|101|啤酒|12.50|12.50"),
                              kGuest + QStringLiteral("|101|绿茶|18.00|18.00"), kGuest + QStringLiteral("|101|啤酒|12.50|10.63")}));
        // 5 + 12.50 + 18.00 + 10.63 on room A's open row; room B's untouched.
        QCOMPARE(f.rows(QStringLiteral("附加费用表"), {"房间名称", "$电话费", "$餐饮费", "$杂费", "结账"}, QStringLiteral("ORDER BY 附加编号")),
                 (QStringList{QStringLiteral("101|8.00|0.00|46.13|0"), QStringLiteral("102|0.00|20.00|0.00|0")}));
        // The cashier is on its next bill.
        QVERIFY(cashier);
        QCOMPARE(cashier->bill().number, kNextBill);
        QCOMPARE(text(*cashier, "st_23"), QStringLiteral("合计￥0.00元"));
        QCOMPARE(control<dw::DataWindow>(*cashier, "dw_1")->store().rowCount(), 0);

        // --- check-out of both rooms and the settlement: the bar's lines are in the total ---
        const settlement::Outcome settled = f.checkOutAndSettle();
        // The kind is checked before the voucher, whose figures mean something only for a
        // settlement that went through.
        QCOMPARE(settled.kind, settlement::Outcome::Kind::Settled);
        QCOMPARE(settled.voucher.total, yuan("454.13"));  // 200 + 180 + 8 + 46.13 + 20
        QCOMPARE(settled.voucher.sundry, yuan("46.13"));
        QCOMPARE(f.rows(QStringLiteral("客人信息表"), {"离开"}, QStringLiteral("WHERE 客人编号 = '%1'").arg(kGuest)),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(f.rows(QStringLiteral("附加费用表"), {"结账"}), (QStringList{"1", "1"}));

        // --- 票据打印: 结账单, the guest's row, 选定 opens the itemised bill of every room ---
        tavrinel().g_print = 1;
        // The receipt question from the sale is dropped here, so the final count of zero speaks
        // for the reprint alone.
        f.messages.clear();
        QStringList rooms;
        QStringList billA;
        QStringList billB;
        Money totalA;
        Money totalB;
        QStringList printed;
        // The bill window opens from within the list window's script, so both scripts are in place
        // before the menu is used. Its contents are copied into locals, since the comparisons run
        // after it is gone.
        f.responses.on(QString::fromLatin1(names::w_list_dwprint_zs), [&](ResponseWindow &window) {
            auto *bill = dynamic_cast<w_list_dwprint_zs *>(&window);
            QVERIFY(bill);
            rooms = bill->rooms();
            // Without exactly two rooms bill(1) could not be read; the comparison of rooms further
            // down then reports what was found.
            if (rooms.size() != 2)
                return;
            billA = linesOf(bill->bill(0));
            billB = linesOf(bill->bill(1));
            // The total is evaluated from the bill's own computed field and not added up here, so
            // the figure on the printed form is what gets tested.
            totalA = bill->bill(0).evaluate(QStringLiteral("compute_2")).value<Money>();
            totalB = bill->bill(1).evaluate(QStringLiteral("compute_2")).value<Money>();
            QTest::keyClick(bill, Qt::Key_Return);
            driver::settle();
            for (const RecordingPrinter::Job &job : f.printer.jobs())
                printed << job.job.documentName;
        });
        bool listed = false;
        f.responses.on(QString::fromLatin1(names::w_list_bill), [&](ResponseWindow &window) {
            driver::choose(control<QComboBox>(window, "ddlb_1"), QStringLiteral("结账单"));
            auto *list = control<dw::DataWindow>(window, "dw_1");
            // The name of the room column depends on the kind of bill listed, so it is asked for
            // and not written out.
            const QString roomColumn = bill_list::roomColumn(bill_list::Kind::Settlement);
            for (int row = 1; row <= list->store().rowCount(); ++row) {
                // Only room A's row is picked, yet the bill that opens must hold both rooms. If no
                // row matches, listed stays false and the check after the menu call fails.
                if (list->store().itemString(row, bill_list::kGuestColumn) == kGuest
                    && list->store().itemString(row, roomColumn).trimmed() == kRoomA) {
                    listed = true;
                    Q_EMIT list->clicked(row, bill_list::kNameColumn);
                }
            }
            driver::click(window, QStringLiteral("cb_1"));
        });
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_票据打印")));
        driver::settle();
        QVERIFY(listed);
        QCOMPARE(f.responses.opened().count(QString::fromLatin1(names::w_list_dwprint_zs)), 1);

        QCOMPARE(rooms, (QStringList{kRoomA, kRoomB}));
        QCOMPARE(billA, (QStringList{"101房费|200|200|0", "电话费||8|", "洗衣|0|5|", "啤酒|12.5|12.5|", "绿茶|18|18|",
                                     "啤酒|12.5|10.63|"}));
        // 200 + 8 + 5 + 12.50 + 18 + 10.63 = 254.13; room B adds 180 + 20 = 200, and together they
        // must equal the settled 454.13.
        QCOMPARE(totalA, yuan("254.13"));
        QCOMPARE(billB, (QStringList{"102房费|180|180|0", "餐饮费||20|"}));
        QCOMPARE(totalB, yuan("200"));
        QCOMPARE(totalA + totalB, settled.voucher.total);
        QCOMPARE(printed, (QStringList{QStringLiteral("dw_list_leave_zs 101"), QStringLiteral("dw_list_leave_zs 102")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // The cards at a head office (chain mode): a bar bill paid by stored-value card through the
    // cashier, the store's commit failing after the card's debit was committed. The store is
    // asked whether the bill went through all the same (a connection lost during its COMMIT):
    // found saved, the bill stands with its debit, settled; not saved, the debit goes back to
    // the card; while the store cannot be asked, the debit stays pending and is named with the
    // card, the amount and the bill, and the card manager opened next (as after the next login)
    // settles it. The books balance throughout.
    void cardBillWhoseStoreCommitFails_data()
    {
        QTest::addColumn<bool>("wentThrough");  // the bill committed, its answer lost
        QTest::addColumn<bool>("answers");      // the store answers the question after it
        QTest::addColumn<QString>("told");      // the error box; empty: settled
        QTest::addColumn<int>("lines");         // the bill's lines stored
        QTest::addColumn<QString>("card");      // czje at the head office
        QTest::addColumn<QString>("payment");   // its state at the head office (xy_hyfk zt)
        // The card starts with 100 and the tea costs 18.00, so it holds 82.00 wherever the debit
        // stands and 100.00 where it was returned.
        QTest::newRow("lost after saving, the store answers") << true << true << "" << 1 << "82.00" << "已结";
        QTest::newRow("lost after saving, the store cannot be asked yet")
            << true << false << "账单260510010001是否已保存尚不能确定，储值卡C001已扣的18.00元暂留待定，能读取门店数据时再处理。" << 1
            << "82.00" << "待定";
        QTest::newRow("refused") << false << true << "账单260510010001未能保存，储值卡C001已扣的18.00元已退回卡中。" << 0
                                 << "100.00" << "冲正";
    }
    void cardBillWhoseStoreCommitFails()
    {
        QFETCH(bool, wentThrough);
        QFETCH(bool, answers);
        QFETCH(QString, told);
        QFETCH(int, lines);
        QFETCH(QString, card);
        QFETCH(QString, payment);
        const QString kCard = QStringLiteral("C001");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        HeadOfficeDatabase office;
        REQUIRE_HEAD_OFFICE(office);
        Transaction &headOffice = office.sqlhy();
        QVERIFY(fixtures::Members(headOffice).card(kCard, {.balance = yuan("100"), .password = QStringLiteral("pw")}).ok());
        session::setStore(QStringLiteral("东城店"));
        tavrinel().g_ykt = 1;
        Transaction &store = f.t();
        // Only the first commit fails, so the work that follows it can still be committed.
        // committedFirst decides whether the data was really stored before the failure is
        // reported. A failStatement of 0 lets every statement through.
        Transaction::FaultPlan plan{.failStatement = 0, .failCommit = true, .atStatement = {}, .firstCommitOnly = true,
                                    .committedFirst = wentThrough};
        // Right after the failed commit the store is armed again, now to fail its next statement,
        // so the question whether the bill was saved gets no answer.
        if (!answers)
            plan.afterCommit = [&store] { store.armFaults({.failStatement = 1, .failCommit = false, .atStatement = {}}); };
        // Reads without a condition because the single sale leaves one payment row. The rollback
        // ends the read at the head office, and a missing row gives an empty string.
        const auto paymentState = [&headOffice] {
            const auto row = headOffice.selectOne(QStringLiteral("SELECT zt FROM xy_hyfk"));
            headOffice.rollback();
            return row ? row->text(QStringLiteral("zt")) : QString();
        };
        const auto cardHolds = [&office, &kCard] {
            return Money::fromVariant(office.scalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = ?"), {kCard})).toPlain();
        };
        // Checks the store and the head office together. A failing QVERIFY2 returns from the
        // lambda only, but the test is still recorded as failed.
        const auto booksBalance = [&] {
            const auto violations = invariants::check(f.t(), headOffice);
            QVERIFY2(violations.isEmpty(), qPrintable(invariants::describe(violations)));
        };

        // --- 客人消费收银, 储值卡, 录入: green tea, the card, 结帐 with its password ---
        f.responses.on(QString::fromLatin1(names::w_xzsyd), [](ResponseWindow &chooser) {
            driver::choose(control<QComboBox>(chooser, "ddlb_1"), kPoint);
            driver::click(chooser, QStringLiteral("uo_1"));
        });
        session::setFrontDesk(kClerk, kNow);
        frame_drive::Frame frame({1, 8, 15});
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_客人消费收银")));
        driver::settle();
        QPointer<w_krxf> cashier = openCashier();
        QVERIFY(cashier);
        QVERIFY(driver::click(*cashier, QStringLiteral("rb_3")));  // 储值卡
        f.responses.returns(QString::fromLatin1(names::w_hymm), stored_value::kPasswordConfirmed);
        bool closed = false;
        f.responses.on(QString::fromLatin1(names::w_xflr), [&](ResponseWindow &entry) {
            typeMnemonic(entry, QStringLiteral("lc"));
            press(control<QLineEdit>(entry, "sle_sl"), Qt::Key_Return, QStringLiteral("\r"));
            driver::type(control<QLineEdit>(entry, "sle_5"), kCard);
            // Cleared just before settling, so that last() below is a box from this attempt.
            f.messages.clear();
            f.messages.answer(2);  // no receipt
            // The fault is armed only now, because earlier statements or commits of the entry
            // window would use it up. It is disarmed right after the click, so the checks and the
            // card manager find a working store.
            store.armFaults(plan);
            driver::click(entry, QStringLiteral("uo_1"));
            store.disarmFaults();
            closed = entry.closeRequested() || entry.isClosed();
            // After an error the entry window stays open; uo_3 closes it so that control returns
            // to the cashier.
            if (!closed)
                driver::click(entry, QStringLiteral("uo_3"));
        });
        QVERIFY(driver::click(*cashier, QStringLiteral("uo_2")));  // 录入

        QCOMPARE(closed, told.isEmpty());
        if (told.isEmpty()) {
            QCOMPARE(f.messages.last().text, charge_entry::kPrintQuestion);
        } else {
            QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
            const QString text = f.messages.last().text;
            // The expected sentence must be the whole first line, hence the newline; the
            // database's own error text follows it.
            QVERIFY2(text.startsWith(told + QLatin1Char('\n')) && text.contains(Transaction::kInjectedFault), qPrintable(text));
        }
        QCOMPARE(f.rows(QStringLiteral("u_xfsyb"), {"xmmc", "$je", "dh", "jzfs"}),
                 lines ? QStringList{kTea + QStringLiteral("|18.00|") + kFirstBill + QStringLiteral("|3")} : QStringList());
        QCOMPARE(cardHolds(), card);
        QCOMPARE(paymentState(), payment);
        booksBalance();

        // --- the card manager, opened next: a pending debit whose bill was saved is settled ---
        f.messages.clear();
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")));
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList());
        // With the store answering again, 待定 moves on to 已结 because the bill was found saved. The
        // other two states are final and must not change.
        QCOMPARE(paymentState(), payment == QStringLiteral("待定") ? QStringLiteral("已结") : payment);
        // Settling a pending debit changes its state only: the card keeps 82.00 and is not charged
        // a second time.
        QCOMPARE(cardHolds(), card);
        booksBalance();
    }
};

// QTEST_MAIN sets up a QApplication, which the widgets driven here require.
QTEST_MAIN(ChargeEntryEndToEndTest)
#include "tst_charge_entry_e2e.moc"
