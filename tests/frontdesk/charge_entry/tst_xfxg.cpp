#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_xfxg.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLineEdit>
#include <QTest>

// "修改数量": a new whole quantity for a line of the bill being entered. The amount follows the
// one rule with the line's discount; the stock of counted items at the cash point's warehouse
// is only read (the item's other lines in the bill count against it); a refusal keeps the
// dialog; nothing is ever written to the database.
namespace {

const QString kWarehouse = QStringLiteral("吧台仓");
const QString kStockRefused = QStringLiteral("所输数量超出了库存量!");
const QString kNoQuantity = QStringLiteral("该项不能为空!");
const Money kPrice = Money::fromCents(1250);

stock_moves::Quantity whole(int quantity)
{
    return stock_moves::Quantity::fromHundredths(qint64(quantity) * 100);
}

// What the dialog showed and did while the test drove it.
struct Seen {
    bool opened = false;
    bool closed = false;
    QString amountShown;
};

struct Fixture {
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    charge_entry::Bill bill;
    qint64 item = 0;

    Fixture()
    {
        resetGlobals();
        bill.cashPoint = {QStringLiteral("酒吧"), QStringLiteral("01"), QStringLiteral("1"), kWarehouse};
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    bool run(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
    // The item of the lines (u_xfxmb) and, unless `onHand` is empty, its stock at the warehouse.
    bool addItem(bool counted, const QString &onHand)
    {
        const auto row = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, kcjs) VALUES"
                                                      " ('啤酒', 'PJ', 12.50, '瓶', ?) RETURNING u_id"),
                                       {counted ? QStringLiteral("是") : QStringLiteral("否")});
        if (!row || !t().commit())
            return false;
        item = row->integer(QStringLiteral("u_id"));
        return onHand.isEmpty()
            || run(QStringLiteral("INSERT INTO u_kcb (xfxmid, spmc, ckmc, kc) VALUES (?, '啤酒', ?, ?)"),
                   {item, kWarehouse, onHand});
    }
    void addLine(int quantity, int discount = 100, std::optional<Money> amount = std::nullopt)
    {
        charge_entry::Line line;
        line.itemId = item;
        line.item = QStringLiteral("啤酒");
        line.model = QStringLiteral("瓶");
        line.unitPrice = kPrice;
        line.quantity = whole(quantity);
        line.discount = discount;
        line.amount = amount.value_or(charge_entry::lineAmount(kPrice, whole(quantity), discount).value_or(Money()));
        bill.lines.append(line);
    }
    // The stock as another PC sees it; "none" without a row.
    QString onHand() const
    {
        const QVariant kc = database.scalar(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ?"), {item});
        return kc.isValid() ? Money::fromVariant(kc).toShortText() : QStringLiteral("none");
    }

    // Opens the dialog on line `index`, lets `drive` act on it, and tells what happened.
    Seen open(int index, const std::function<void(ResponseWindow &, Seen &)> &drive = {})
    {
        Seen seen;
        responses.on(QString::fromLatin1(names::w_xfxg), [&](ResponseWindow &w) {
            seen.opened = true;
            if (drive)
                drive(w, seen);
            seen.closed = w.closeRequested();
        });
        windows::open(new w_xfxg(bill, index));
        return seen;
    }
    // Types a quantity over the one shown and presses 确定 (or 退出).
    Seen change(int index, const QString &typed, const char *button = "uo_1")
    {
        return open(index, [&](ResponseWindow &w, Seen &seen) {
            retype(w, typed);
            seen.amountShown = amountShown(w);
            driver::click(w, QString::fromLatin1(button));
        });
    }
    static void retype(ResponseWindow &w, const QString &typed)
    {
        auto *quantity = driver::child<nvo_color_editmask>(w, QStringLiteral("sle_sl"));
        quantity->setText(QString());
        driver::type(quantity, typed);
    }
    static QString amountShown(ResponseWindow &w) { return driver::child<QLineEdit>(w, QStringLiteral("sle_je"))->text(); }
};

} // namespace

class QuantityDialogTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { driver::settle(); }

    // The dialog shows the line: its name, price, quantity and its own amount (typed by hand
    // here); the amount is only shown: it stays as it is while a quantity is typed.
    void showsTheLine()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addItem(true, QStringLiteral("50")));
        f.addLine(1);
        f.addLine(2, 80, Money::fromCents(2000));
        const Seen seen = f.open(1, [](ResponseWindow &w, Seen &) {
            QCOMPARE(w.windowTitle(), QStringLiteral("修改数量"));
            QCOMPARE(driver::child<QLineEdit>(w, QStringLiteral("sle_mc"))->text(), QStringLiteral("啤酒"));
            QCOMPARE(driver::child<QLineEdit>(w, QStringLiteral("sle_dj"))->text(), QStringLiteral("12.50"));
            QCOMPARE(driver::child<nvo_color_editmask>(w, QStringLiteral("sle_sl"))->text(), QStringLiteral("2"));
            QCOMPARE(Fixture::amountShown(w), QStringLiteral("20.00"));
            QVERIFY(driver::child<QLineEdit>(w, QStringLiteral("sle_je"))->isReadOnly());
            Fixture::retype(w, QStringLiteral("3"));
            QCOMPARE(Fixture::amountShown(w), QStringLiteral("20.00"));
            driver::type(driver::child<nvo_color_editmask>(w, QStringLiteral("sle_sl")), QStringLiteral("1"));
            QCOMPARE(Fixture::amountShown(w), QStringLiteral("20.00"));
        });
        QVERIFY(seen.opened);
        QCOMPARE(f.messages.count(), 0);
    }

    // What a confirmed quantity does to the line, by the stock on hand (u_kcb.kc as stored: the
    // bill's lines are not taken off it until the settlement). The stock never moves and no
    // transaction is left open.
    void confirmsOrRefuses_data()
    {
        QTest::addColumn<bool>("counted");    // u_xfxmb.kcjs "是"
        QTest::addColumn<bool>("warehouse");  // the cash point has one
        QTest::addColumn<QString>("onHand");  // empty: no stock row
        QTest::addColumn<int>("quantity");    // of the line
        QTest::addColumn<int>("discount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // empty: accepted
        QTest::addColumn<int>("quantityAfter");
        QTest::addColumn<QString>("amountAfter");

        QTest::newRow("more, within the stock") << true << true << "10" << 3 << 100 << "8" << "" << 8 << "100.00";
        QTest::newRow("more, exactly the stock") << true << true << "8" << 3 << 100 << "8" << "" << 8 << "100.00";
        QTest::newRow("more than the stock") << true << true << "5" << 3 << 100 << "6" << kStockRefused << 3 << "37.50";
        QTest::newRow("less, stock below the line") << true << true << "2" << 8 << 100 << "5" << "" << 5 << "62.50";
        QTest::newRow("no stock row: more refused") << true << true << "" << 1 << 100 << "2" << kStockRefused << 1 << "12.50";
        QTest::newRow("no stock row: less passes") << true << true << "" << 3 << 100 << "1" << "" << 1 << "12.50";
        QTest::newRow("stock not counted") << false << true << "0" << 1 << 100 << "20" << "" << 20 << "250.00";
        QTest::newRow("cash point without warehouse") << true << false << "0" << 1 << 100 << "20" << "" << 20 << "250.00";
        QTest::newRow("discount kept") << true << true << "100" << 1 << 90 << "3" << "" << 3 << "33.75";
        QTest::newRow("discount kept, rounded once") << true << true << "100" << 1 << 85 << "7" << "" << 7 << "74.38";
        QTest::newRow("zero refused") << true << true << "10" << 3 << 100 << "0" << kNoQuantity << 3 << "37.50";
        QTest::newRow("empty refused") << true << true << "10" << 3 << 100 << "" << kNoQuantity << 3 << "37.50";
        QTest::newRow("only digits are taken") << true << true << "10" << 3 << 100 << "-4.x" << "" << 4 << "50.00";
        QTest::newRow("at most five digits") << false << true << "0" << 1 << 100 << "1234567" << "" << 12345 << "154312.50";
    }
    void confirmsOrRefuses()
    {
        QFETCH(bool, counted);
        QFETCH(bool, warehouse);
        QFETCH(QString, onHand);
        QFETCH(int, quantity);
        QFETCH(int, discount);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(int, quantityAfter);
        QFETCH(QString, amountAfter);

        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addItem(counted, onHand));
        if (!warehouse)
            f.bill.cashPoint.warehouse.clear();
        f.addLine(quantity, discount);
        const QString stockBefore = f.onHand();
        const QString amountBefore = f.bill.lines.at(0).amount.toPlain();

        const Seen seen = f.change(0, typed);
        QVERIFY(seen.opened);
        QCOMPARE(seen.amountShown, amountBefore);  // shown only, as the line had it
        QCOMPARE(seen.closed, refusal.isEmpty());
        QCOMPARE(f.messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(f.bill.lines.size(), 1);
        QCOMPARE(f.bill.lines.at(0).quantity.hundredths(), qint64(quantityAfter) * 100);
        QCOMPARE(f.bill.lines.at(0).amount.toPlain(), amountAfter);
        QCOMPARE(f.bill.lines.at(0).discount, discount);
        QCOMPARE(f.bill.total().toPlain(), amountAfter);
        QCOMPARE(f.onHand(), stockBefore);
        QVERIFY(!f.t().inTransaction());
    }

    // The item's other lines count against the stock; after a refusal the dialog stays with the
    // typed quantity and the next confirm starts from the line as it was.
    void otherLinesCountAndARefusalCanBeCorrected()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addItem(true, QStringLiteral("10")));
        f.addLine(3);
        f.addLine(4);
        const Seen seen = f.open(0, [&f](ResponseWindow &w, Seen &) {
            Fixture::retype(w, QStringLiteral("7"));
            driver::click(w, QStringLiteral("uo_1"));
            QVERIFY(!w.closeRequested());
            QCOMPARE(f.messages.texts(), QStringList{kStockRefused});
            QCOMPARE(driver::child<nvo_color_editmask>(w, QStringLiteral("sle_sl"))->text(), QStringLiteral("7"));
            QCOMPARE(f.bill.lines.at(0).quantity.hundredths(), qint64(300));
            Fixture::retype(w, QStringLiteral("6"));
            driver::click(w, QStringLiteral("uo_1"));
        });
        QVERIFY(seen.closed);
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.bill.lines.at(0).quantity.hundredths(), qint64(600));
        QCOMPARE(f.bill.lines.at(1).quantity.hundredths(), qint64(400));
        QCOMPARE(f.bill.total().toPlain(), QStringLiteral("125.00"));
        QCOMPARE(f.onHand(), QStringLiteral("10"));
    }

    // Confirming the quantity the line has keeps an amount typed by hand: only a new quantity
    // prices the line anew.
    void sameQuantityKeepsATypedAmount()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addItem(true, QStringLiteral("10")));
        f.addLine(2, 100, Money::parseOrZero(QStringLiteral("20")));
        const Seen seen = f.change(0, QStringLiteral("2"));
        QVERIFY(seen.closed);
        QCOMPARE(seen.amountShown, QStringLiteral("20.00"));
        QCOMPARE(f.bill.lines.at(0).amount.toPlain(), QStringLiteral("20.00"));
    }

    // 退出 leaves the line as it was, whatever was typed.
    void exitChangesNothing()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addItem(true, QStringLiteral("10")));
        f.addLine(2, 90);
        const Seen seen = f.change(0, QStringLiteral("9"), "uo_2");
        QVERIFY(seen.closed);
        QCOMPARE(f.messages.count(), 0);
        QCOMPARE(f.bill.lines.at(0).quantity.hundredths(), qint64(200));
        QCOMPARE(f.bill.lines.at(0).amount.toPlain(), QStringLiteral("22.50"));
    }

    // A line the bill does not have: the dialog says so and closes; the bill stays as it was.
    void noSuchLine_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("index");
        QTest::newRow("empty bill") << 0 << 0;
        QTest::newRow("before the first") << 1 << -1;
        QTest::newRow("after the last") << 1 << 1;
    }
    void noSuchLine()
    {
        QFETCH(int, lines);
        QFETCH(int, index);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.addItem(true, QStringLiteral("10")));
        for (int i = 0; i < lines; ++i)
            f.addLine(1);
        const Seen seen = f.open(index);
        QVERIFY(!seen.opened);  // closed as it opened: it never waited for the operator
        QCOMPARE(f.messages.texts(), QStringList{w_xfxg::kNoLine});
        QCOMPARE(f.bill.lines.size(), lines);
        if (lines > 0)
            QCOMPARE(f.bill.lines.at(0).quantity.hundredths(), qint64(100));
    }
};

QTEST_MAIN(QuantityDialogTest)
#include "tst_xfxg.moc"
