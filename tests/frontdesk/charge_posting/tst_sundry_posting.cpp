/*
 * Drives the two sundry windows through their widgets against a test database and then reads the
 * tables back. A test prepares items, cash point, stock and open row first, opens the window,
 * chooses a stay, fills in item and quantity, clears the recorded messages and saves. The helpers
 * turn database rows and window fields into single strings, so one comparison covers a whole line
 * or form. Most tests run for both windows, with the expected wording taken from the window's own
 * edition.
 */
#include "posting_fixture.h"
#include "refused_updates.h"

#include <QLabel>

// Posting a sundry item through 杂费入账 and its English copy: the amount from the item's price
// and the quantity, the stock of the front desk's warehouse, what is refused, and what the window
// shows after a posting.
using namespace posting_test;

namespace {

// Used as the cash point's warehouse in u_syd and as the warehouse of the stock rows in u_kcb; the
// two have to match for a posting to find the stock.
const QString kWarehouse = QStringLiteral("总仓");
// setCashPoint updates or deletes this row and never inserts it, so it has to be in the database
// the fixture provides.
const QString kCashPoint = QStringLiteral("前台杂费");

// The tests loop over this list to build their rows, so another sundry window added here is
// covered by them as well.
const char *const kSundryWindows[] = {names::w_trans_cf, names::w_trans_cf_e};

// The items, by mnemonic: 咖啡 KF 12.50, 可乐 KL 5.00 and 矿泉水 KQS 3.00 keep stock; 毛巾 MJ 10.00 does not.
bool addItems(Fixture &f)
{
    // The insertion order differs from the order by mnemonic (KF, KL, KQS, MJ) on purpose: a list
    // sorted by insertion would start with 可乐 instead of 咖啡, and the tests on prefixes and on the
    // first item would notice.
    const QList<QVariantList> items = {
        {QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("5.00"), QStringLiteral("是")},
        {QStringLiteral("毛巾"), QStringLiteral("MJ"), QStringLiteral("10.00"), QStringLiteral("否")},
        {QStringLiteral("咖啡"), QStringLiteral("KF"), QStringLiteral("12.50"), QStringLiteral("是")},
        {QStringLiteral("矿泉水"), QStringLiteral("KQS"), QStringLiteral("3.00"), QStringLiteral("是")},
    };
    for (const QVariantList &item : items) {
        if (!f.run(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, kcjs) VALUES (?, ?, ?, ?)"), item))
            return false;
    }
    return true;
}

// The front desk's cash point takes its stock from `warehouse` ("-": there is no such cash point).
bool setCashPoint(Fixture &f, const QString &warehouse)
{
    // "-" removes the cash point itself, while an empty warehouse keeps its row and only leaves it
    // without a warehouse; the stock test treats these as separate cases.
    if (warehouse == QLatin1String("-"))
        return f.run(QStringLiteral("DELETE FROM u_syd WHERE syd = ?"), {kCashPoint});
    return f.run(QStringLiteral("UPDATE u_syd SET ckck = ? WHERE syd = ?"), {warehouse, kCashPoint});
}

bool setStock(Fixture &f, const QString &item, const QString &quantity)
{
    // The item's key is looked up by name, so the item has to be inserted before its stock.
    return f.run(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES ((SELECT u_id FROM u_xfxmb WHERE xmmc = ?), ?, ?)"),
                 {item, kWarehouse, quantity});
}

// The stock of the item in the warehouse ("none" without a row).
QString stockOf(Fixture &f, const QString &item)
{
    const QVariant kc = f.value(QStringLiteral("SELECT k.kc FROM u_kcb k JOIN u_xfxmb x ON x.u_id = k.xfxmid "
                                               "WHERE x.xmmc = ? AND k.ckmc = ?"),
                                {item, kWarehouse});
    // A missing row reads as "none" and a used-up stock as "0.00", so a test can tell that no
    // stock row was created.
    return kc.isValid() ? Money::fromVariant(kc).toPlain() : QStringLiteral("none");
}

// The sundry lines as "krbh krxm fjh xmmc je syy rq dj".
QStringList sundryLines(Fixture &f)
{
    // Reads through a connection of its own instead of the window's transaction, so the result
    // does not depend on what that session holds.
    Transaction reader(QStringLiteral("reader"));
    // A failed connection returns its error text as the only line; the comparison then fails with
    // the reason in its output instead of passing as an empty table.
    if (!reader.connect(f.database.connectionSpec()))
        return {reader.sqlerrtext};
    QStringList lines;
    for (const Row &row : reader.select(QStringLiteral("SELECT * FROM 杂费详单表 ORDER BY u_id")))
        lines << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(row.text(QStringLiteral("krbh")), row.text(QStringLiteral("krxm")), row.text(QStringLiteral("fjh")),
                          row.text(QStringLiteral("xmmc")), row.money(QStringLiteral("je")).toPlain(),
                          row.text(QStringLiteral("syy")),
                          row.dateTime(QStringLiteral("rq")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          row.isNull(QStringLiteral("dj")) ? QStringLiteral("null") : row.text(QStringLiteral("dj")));
    return lines;
}

// Builds the expected text in the format of sundryLines. The posting time is a constant, so a
// match relies on the fixture's fixed time, and the trailing "null" states that a posting leaves
// dj unset.
QString lineOf(const QString &guest, const QString &name, const QString &room, const QString &item, const QString &amount)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6 2026-05-10 14:30:00 null").arg(guest, name, room, item, amount, kClerk);
}

QComboBox *itemList(QWidget *window)
{
    return control<QComboBox>(window, "ddlb_1");
}

// Everything the operator filled: the stay, the item and the quantity.
QString filled(QWidget *window)
{
    // stayFields supplies guest, room, name, shown sum and amount; with the item and quantity that
    // makes seven parts, for example "|||0.00|0.00|可乐|2" once the stay is cleared.
    return stayFields(window) + QLatin1Char('|') + text(window, "ddlb_1") + QLatin1Char('|') + text(window, "sle_sl");
}

// Chooses the item: picked from the list, or a mnemonic typed and Enter (text starting with '?').
bool chooseItem(QWidget *window, const QString &item)
{
    // The leading '?' only selects this route and is cut off before typing: "?k" types "k" and
    // presses Enter in the list's edit field.
    if (item.startsWith(QLatin1Char('?'))) {
        if (!retype(window, "ddlb_1", item.mid(1)))
            return false;
        pressEnter(itemList(window)->lineEdit());
        return true;
    }
    // findText matches the whole text and its case, so text that isn't exactly a list entry is
    // typed and the field is left, without the Enter that would look up a mnemonic.
    if (itemList(window)->findText(item) < 0) {  // an item of the operator's own words
        if (!retype(window, "ddlb_1", item))
            return false;
        driver::leave(itemList(window)->lineEdit());
        return true;
    }
    return driver::choose(itemList(window), item);
}

bool typeQuantity(QWidget *window, const QString &quantity)
{
    if (!retype(window, "sle_sl", quantity))
        return false;
    // Enter completes the entry, as an operator would do it; refusedInput types its quantity
    // without this step.
    pressEnter(control(window, "sle_sl"));
    return true;
}

// The base fixture is fully built before this body runs, so the items go into a ready database.
// The && skips them when the base setup failed and leaves ready false, which the tests check
// before going on.
struct SundryFixture : Fixture {
    SundryFixture() { ready = ready && addItems(*this); }
};

} // namespace

class SundryPostingTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this once before the first test; the tests below open their windows by name and
    // rely on this registration.
    void initTestCase() { registerAllWindows(); }

    // The item's stock moves only when the cash point has a warehouse and the item's stock is
    // counted; more than the stock on hand (none without a stock row) is refused.
    void stock_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("warehouse");  // of 前台杂费; "-": no such cash point
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("stockBefore");  // empty: no stock row
        QTest::addColumn<QString>("quantity");
        // An empty amount also decides which half of stock() runs: the refusal checks or the
        // checks of a completed posting.
        QTest::addColumn<QString>("amount");  // the amount posted; empty: refused
        QTest::addColumn<QString>("stockAfter");
        for (const char *window : kSundryWindows) {
            const QString name = QString::fromLatin1(window);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name;
            };
            // Five are sold with one in stock: 毛巾 is not counted, so 5 × 10.00 is posted and the
            // stock stays at 1.00.
            row("stock not counted") << kWarehouse << QStringLiteral("毛巾") << QStringLiteral("1") << QStringLiteral("5")
                                     << QStringLiteral("50.00") << QStringLiteral("1.00");
            // 可乐 is counted, but without a cash point there is no warehouse to take it from, so
            // five are posted and the single one in stock is left alone.
            row("no cash point") << QStringLiteral("-") << QStringLiteral("可乐") << QStringLiteral("1") << QStringLiteral("5")
                                 << QStringLiteral("25.00") << QStringLiteral("1.00");
            row("cash point without warehouse") << QString() << QStringLiteral("可乐") << QStringLiteral("1")
                                                << QStringLiteral("5") << QStringLiteral("25.00") << QStringLiteral("1.00");
            // A counted item without a stock row counts as having none, so even one is refused,
            // and the refusal must not create the row.
            row("no stock row") << kWarehouse << QStringLiteral("可乐") << QString() << QStringLiteral("1") << QString()
                                << QStringLiteral("none");
            // The limit itself is allowed: 3 of 3 leaves 0.00. The next row asks for 4 and is
            // refused with the stock still at 3.00.
            row("quantity equal to the stock") << kWarehouse << QStringLiteral("可乐") << QStringLiteral("3")
                                               << QStringLiteral("3") << QStringLiteral("15.00") << QStringLiteral("0.00");
            row("quantity above the stock") << kWarehouse << QStringLiteral("可乐") << QStringLiteral("3")
                                            << QStringLiteral("4") << QString() << QStringLiteral("3.00");
            // Fractions go through price and stock alike: 12.50 × 1.5 = 18.75, and 2.5 - 1.5
            // leaves 1.00.
            row("some of the stock") << kWarehouse << QStringLiteral("咖啡") << QStringLiteral("2.5")
                                     << QStringLiteral("1.5") << QStringLiteral("18.75") << QStringLiteral("1.00");
        }
    }
    void stock()
    {
        QFETCH(QString, window);
        QFETCH(QString, warehouse);
        QFETCH(QString, item);
        QFETCH(QString, stockBefore);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, stockAfter);
        SundryFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(setCashPoint(f, warehouse));
        if (!stockBefore.isEmpty())
            QVERIFY(setStock(f, item, stockBefore));
        // Starts the sundry column at 50.00, so a refused posting can be told from one that wrote
        // to the ledger, and a completed one has to add to the sum instead of replacing it.
        f.openRow(kZhao, QStringLiteral("101"), {}, {}, yuan("50"));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        // The window was opened without a room, so the stay has to be chosen from the tree before
        // anything can be posted.
        QVERIFY(doubleClickItem(win, QStringLiteral("101"), kZhao));
        QVERIFY(typeQuantity(win, quantity));
        QVERIFY(chooseItem(win, item));
        const QString before = filled(win);
        // Drops whatever was shown while the form was being filled, so the counts below cover the
        // Save alone.
        f.messages.clear();
        QVERIFY(save(win));

        const posting::Edition &e = win->edition();
        QCOMPARE(stockOf(f, item), stockAfter);
        if (amount.isEmpty()) {
            // Two boxes, the confirmation and then the refusal: the stock is checked only after
            // the operator has agreed.
            QCOMPARE(f.messages.count(), 2);
            QCOMPARE(f.messages.last().title, e.notEnoughStock.title);
            QCOMPARE(f.messages.last().text, e.notEnoughStock.text);
            QCOMPARE(sundryLines(f), QStringList());
            QCOMPARE(f.ledger(QStringLiteral("杂费"), kZhao, QStringLiteral("101")), yuan("50"));
            // A refusal keeps the stay, item, quantity and amount, so the operator can correct the
            // quantity and save again.
            QCOMPARE(filled(win), before);
            return;
        }
        QCOMPARE(f.messages.last().title, e.success.title);
        QCOMPARE(f.messages.last().text, e.success.text);
        QCOMPARE(sundryLines(f), QStringList{lineOf(kZhao, QStringLiteral("赵一"), QStringLiteral("101"), item, amount)});
        // The ledger holds the old sum plus the new line, for example 50.00 + 25.00 = 75.00.
        QCOMPARE(f.ledger(QStringLiteral("杂费"), kZhao, QStringLiteral("101")), yuan("50") + Money::parseOrZero(amount));
    }

    // em_2 holds the unit price times the quantity, whichever of the two is given last; the
    // operator may still type another amount, and the amount shown is the one posted.
    void amount_data()
    {
        QTest::addColumn<QString>("window");
        // Steps run in the order listed, and that order is what several rows are about.
        QTest::addColumn<QStringList>("steps");  // "item:<name or ?mnemonic>", "quantity:<text>", "amount:<text>"
        QTest::addColumn<QString>("item");       // as ddlb_1 shows it then
        QTest::addColumn<QString>("shown");      // em_2
        for (const char *window : kSundryWindows) {
            const QString name = QString::fromLatin1(window);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name;
            };
            row("item, then quantity") << QStringList{QStringLiteral("item:可乐"), QStringLiteral("quantity:3")}
                                       << QStringLiteral("可乐") << QStringLiteral("15.00");
            // With the quantity given first no price is known yet; choosing the item then has to
            // use the quantity already there, 12.50 × 2 = 25.00.
            row("quantity, then item") << QStringList{QStringLiteral("quantity:2"), QStringLiteral("item:咖啡")}
                                       << QStringLiteral("咖啡") << QStringLiteral("25.00");
            // The blanks and the case of " kl " are ignored, so it finds KL, and 5.00 × 2 gives
            // 10.00.
            row("mnemonic in lower case with blanks") << QStringList{QStringLiteral("quantity:2"), QStringLiteral("item:? kl ")}
                                                      << QStringLiteral("可乐") << QStringLiteral("10.00");
            // "k" fits KF, KL and KQS; KF comes first by mnemonic although 可乐 was inserted
            // earlier. No quantity is typed, so the 12.50 also shows that the field starts at one.
            row("mnemonic prefix takes the first by mnemonic")
                << QStringList{QStringLiteral("item:?k")} << QStringLiteral("咖啡") << QStringLiteral("12.50");
            // A full name typed with Enter counts as choosing the item: its price is known
            // afterwards, so the later quantity of 3 recalculates to 15.00.
            row("whole name typed") << QStringList{QStringLiteral("quantity:2"), QStringLiteral("item:?可乐"),
                                                   QStringLiteral("quantity:3")}
                                    << QStringLiteral("可乐") << QStringLiteral("15.00");
            row("half units") << QStringList{QStringLiteral("item:毛巾"), QStringLiteral("quantity:1.5")}
                              << QStringLiteral("毛巾") << QStringLiteral("15.00");
            // Choosing an item always recalculates, so the 99 typed before gives way to 3.00 × 1.
            row("picked item replaces a typed amount")
                << QStringList{QStringLiteral("amount:99"), QStringLiteral("item:矿泉水")} << QStringLiteral("矿泉水")
                << QStringLiteral("3.00");
            // The price would give 15.00, but the amount typed last stands and is what gets
            // posted.
            row("amount typed over the price") << QStringList{QStringLiteral("item:可乐"), QStringLiteral("quantity:3"),
                                                              QStringLiteral("amount:12")}
                                               << QStringLiteral("可乐") << QStringLiteral("12.00");
            // Without a match the typed text stays in the item field and the amount keeps the
            // previous item's 5.00; the Save below then posts a line named "zz" with that amount.
            row("unknown mnemonic changes nothing")
                << QStringList{QStringLiteral("item:可乐"), QStringLiteral("item:?zz")} << QStringLiteral("zz")
                << QStringLiteral("5.00");
        }
    }
    void amount()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, steps);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        SundryFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // The cash point stays as the fixture provides it and no stock rows are added. With a
        // warehouse set on it, counted items such as 可乐 would be refused for want of stock and the
        // Save at the end would write no line.
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        for (const QString &step : steps) {
            // Takes everything after the first colon, so "item:? kl " keeps its '?' and its blanks
            // for chooseItem.
            const QString value = step.section(QLatin1Char(':'), 1);
            if (step.startsWith(QLatin1String("item:")))
                QVERIFY(chooseItem(win, value));
            else if (step.startsWith(QLatin1String("quantity:")))
                QVERIFY(typeQuantity(win, value));
            else
                QVERIFY(retype(win, "em_2", value));
        }
        QCOMPARE(text(win, "ddlb_1"), item);
        QCOMPARE(text(win, "em_2"), shown);
        QVERIFY(save(win));
        // Saving shows that the line carries the item and amount as displayed, not values worked
        // out again from the price.
        QCOMPARE(sundryLines(f), QStringList{lineOf(kZhao, QStringLiteral("赵一"), QStringLiteral("101"), item, shown)});
    }

    // Save refuses an empty item and a quantity that is no number above zero, after the
    // question, with the focus on the field; nothing is written and nothing typed is lost.
    void refusedInput_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("field");  // where the focus goes
        for (const char *window : kSundryWindows) {
            const QString name = QString::fromLatin1(window);
            auto row = [&](const char *label) -> QTestData & {
                return QTest::newRow(qPrintable(name + QLatin1Char(' ') + QLatin1String(label))) << name;
            };
            row("no item") << QString() << QStringLiteral("1") << QStringLiteral("ddlb_1");
            row("letters") << QStringLiteral("可乐") << QStringLiteral("abc") << QStringLiteral("sle_sl");
            row("zero") << QStringLiteral("可乐") << QStringLiteral("0") << QStringLiteral("sle_sl");
            row("negative") << QStringLiteral("可乐") << QStringLiteral("-2") << QStringLiteral("sle_sl");
            row("empty") << QStringLiteral("可乐") << QString() << QStringLiteral("sle_sl");
            // 1.125 is a number above zero and is still refused: a quantity may have at most two
            // decimal places.
            row("three places") << QStringLiteral("可乐") << QStringLiteral("1.125") << QStringLiteral("sle_sl");
        }
    }
    void refusedInput()
    {
        QFETCH(QString, window);
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(QString, field);
        SundryFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY(setCashPoint(f, kWarehouse));
        // Five in stock would cover a valid quantity, so the refusal can't come from the stock
        // check, and a quantity of -2 that slipped through would show as 7.00 instead of 5.00.
        QVERIFY(setStock(f, QStringLiteral("可乐"), QStringLiteral("5")));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        // An empty item is typed directly, because chooseItem would search the list for empty text
        // first.
        if (item.isEmpty())
            QVERIFY(retype(win, "ddlb_1", QString()));
        else
            QVERIFY(chooseItem(win, item));
        QVERIFY(retype(win, "sle_sl", quantity));
        // Set last, so that 8 stands at Save whatever the quantity did to the amount. The new
        // total is then above zero, which leaves the item or the quantity as the only reason to
        // refuse.
        QVERIFY(retype(win, "em_2", QStringLiteral("8")));
        const QString before = filled(win);
        f.messages.clear();
        QVERIFY(save(win));

        const posting::Edition &e = win->edition();
        // The field that should get the focus also tells which of the two refusals is expected.
        const posting::Box &refusal = field == QLatin1String("ddlb_1") ? e.missingItem : e.badQuantity;
        QCOMPARE(f.messages.count(), 2);
        QCOMPARE(f.messages.boxes().first().text, e.confirmation.text);
        QCOMPARE(f.messages.last().title, refusal.title);
        QCOMPARE(f.messages.last().text, refusal.text);
        QVERIFY(win->focusWidget());
        // ddlb_1 is an editable list, so the focus may be on the list or on the edit field inside
        // it; comparing the parent accepts both. The object name is printed when neither fits.
        QVERIFY2(win->focusWidget() == control(win, field.toLatin1().constData())
                     || win->focusWidget()->parentWidget() == control(win, field.toLatin1().constData()),
                 qPrintable(win->focusWidget()->objectName()));
        QCOMPARE(filled(win), before);
        QCOMPARE(sundryLines(f), QStringList());
        // No open row was prepared, so a count of zero shows that the refused Save did not create
        // one.
        QCOMPARE(f.count(QStringLiteral("附加费用表")), 0);
        QCOMPARE(stockOf(f, QStringLiteral("可乐")), QStringLiteral("5.00"));
    }

    // A failing statement shows the error box (the stock's titled as the window words it) and
    // takes back the stock, the line and the ledger together; every field stays as filled.
    void failingStatementKeepsTheFields_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("openRow");
        QTest::addColumn<QString>("title");
        const QString error = QStringLiteral("错误");
        // The stock failure has its own rows because its title differs between the two windows,
        // "错误" and "error"; the failures below use "错误" in both.
        QTest::newRow("stock") << QString::fromLatin1(names::w_trans_cf) << QStringLiteral("u_kcb") << QStringLiteral("UPDATE")
                               << false << error;
        QTest::newRow("stock, English") << QString::fromLatin1(names::w_trans_cf_e) << QStringLiteral("u_kcb")
                                        << QStringLiteral("UPDATE") << false << QStringLiteral("error");
        for (const char *window : kSundryWindows) {
            const QString name = QString::fromLatin1(window);
            QTest::newRow(qPrintable(name + QStringLiteral(" line"))) << name << QStringLiteral("杂费详单表")
                                                                       << QStringLiteral("INSERT") << true << error;
            // Whether an open row exists decides which ledger statement the posting runs: without
            // one it inserts, with one it updates. The openRow column therefore has to go with the
            // statement being refused.
            QTest::newRow(qPrintable(name + QStringLiteral(" new open row")))
                << name << QStringLiteral("附加费用表") << QStringLiteral("INSERT") << false << error;
            QTest::newRow(qPrintable(name + QStringLiteral(" addition")))
                << name << QStringLiteral("附加费用表") << QStringLiteral("UPDATE") << true << error;
        }
    }
    void failingStatementKeepsTheFields()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        QFETCH(QString, statement);
        QFETCH(bool, openRow);
        QFETCH(QString, title);
        SundryFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // A warehouse and a counted item are needed for the posting to touch u_kcb at all;
        // otherwise the stock rows would never meet their refusal.
        QVERIFY(setCashPoint(f, kWarehouse));
        QVERIFY(setStock(f, QStringLiteral("可乐"), QStringLiteral("5")));
        if (openRow)
            f.openRow(kZhao, QStringLiteral("101"), {}, {}, yuan("50"));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), QStringLiteral("101"));
        QVERIFY(win);
        // Installed after the preparation, so the fixture's own inserts go through and the refusal
        // meets only what the window runs from here on.
        QVERIFY(fixtures::refuseStatements(f.t(), table, statement));
        QVERIFY(chooseItem(win, QStringLiteral("可乐")));
        QVERIFY(typeQuantity(win, QStringLiteral("2")));
        const QString before = filled(win);
        f.messages.clear();
        QVERIFY(save(win));
        QCOMPARE(f.messages.last().title, title);
        // The text begins in Chinese in the English window too, even where its title is "error".
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("入账操作出现如下错误：\n")), qPrintable(f.messages.last().text));
        QCOMPARE(filled(win), before);
        QCOMPARE(sundryLines(f), QStringList());
        // Selling 2 of 5 would leave 3.00 if the stock change outlived the failure; 5.00 shows it
        // was taken back with the rest.
        QCOMPARE(stockOf(f, QStringLiteral("可乐")), QStringLiteral("5.00"));
        // The ledger falls back to its state before the Save: the prepared 50.00, or zero when
        // there was no open row.
        QCOMPARE(f.ledger(QStringLiteral("杂费"), kZhao, QStringLiteral("101")), openRow ? yuan("50") : Money());
    }

    // After a posting the stay's lines are listed with their sum, on the list's one summary line
    // ("合计：" under the item, the sum under the amount), and the stay is forgotten; a
    // window opened for a board's room chooses that room's stay again, with the new sum, and its
    // item list starts again at the first item.
    void afterPosting_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("fromBoard");
        // In the format of filled(): the stay's five parts, then the item and the quantity.
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("sumLabel");
        for (const char *window : kSundryWindows) {
            const QString name = QString::fromLatin1(window);
            const QString sumLabel = posting::edition(name)->language == posting::Language::English
                                         ? QStringLiteral("Sum total：")
                                         : QStringLiteral("合计：");
            // From the menu the stay and the amount are emptied, while the item and the quantity
            // remain for the next guest.
            QTest::newRow(qPrintable(name + QStringLiteral(" from the menu")))
                << name << false << QStringLiteral("|||0.00|0.00|可乐|2") << sumLabel;
            // From a board the room's stay returns with 20.00 + 10.00 = 30.00 as its sum. The item
            // goes back to 咖啡, the first by mnemonic, the quantity stays at 2, and the amount is
            // 0.00 all the same.
            QTest::newRow(qPrintable(name + QStringLiteral(" from a board")))
                << name << true << QStringLiteral("%1|101|赵一|30.00|0.00|咖啡|2").arg(kZhao) << sumLabel;
        }
    }
    void afterPosting()
    {
        QFETCH(QString, window);
        QFETCH(bool, fromBoard);
        QFETCH(QString, fields);
        QFETCH(QString, sumLabel);
        SundryFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        // An earlier line of 赵一 in 101, and one of 钱二 in 102 that is not listed.
        QVERIFY(f.run(QStringLiteral("INSERT INTO 杂费详单表 (krbh, krxm, fjh, xmmc, je, syy, rq) VALUES "
                                     "(?, '赵一', '101', '毛巾', 20, 'x', '2026-05-10 10:00:00'), "
                                     "(?, '钱二', '102', '毛巾', 7, 'x', '2026-05-10 10:00:00')"),
                      {kZhao, kQian}));
        // The open row holds the same 20 as the earlier line, so the ledger sum and the sum of the
        // listed lines both reach 30.00 after the posting.
        f.openRow(kZhao, QStringLiteral("101"), {}, {}, yuan("20"));
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData(), fromBoard ? QStringLiteral("101") : QString());
        QVERIFY(win);
        if (!fromBoard)
            QVERIFY(doubleClickItem(win, QStringLiteral("101"), kZhao));
        // One row before the posting: the stay's earlier line is listed as soon as the stay is
        // chosen, and the line of the other guest is not.
        QCOMPARE(control<dw::DataWindow>(win, "dw_2")->rowCount(), 1);
        QVERIFY(chooseItem(win, QStringLiteral("可乐")));
        QVERIFY(typeQuantity(win, QStringLiteral("2")));
        QVERIFY(save(win));
        QCOMPARE(filled(win), fields);
        auto *lines = control<dw::DataWindow>(win, "dw_2");
        // The summary line is not counted as a row, so the earlier line and the new one make two.
        QCOMPARE(lines->rowCount(), 2);
        // Rows count from 1, so row 2 is the line just posted, listed after the earlier one.
        QCOMPARE(lines->store().itemString(2, QStringLiteral("xmmc")), QStringLiteral("可乐"));
        QCOMPARE(lines->summaryText(posting::kDetailSumLabel), sumLabel);
        QCOMPARE(lines->summaryText(posting::kDetailSum), QStringLiteral("30.00"));
        // The sum belongs to the list's summary line; a separate st_sum label beside it would show
        // it twice.
        QVERIFY(!win->findChild<QLabel *>(QStringLiteral("st_sum")));
        // The room handed over by the board is shared state outside the window. It has to survive
        // the posting, and a window opened from the menu has to leave it empty.
        QCOMPARE(handover::current().g_fjh, fromBoard ? QStringLiteral("101") : QString());
    }

    // A guest who left without settling is listed under 已退未结 and posted to like a guest in house.
    void guestLeftUnsettled_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : kSundryWindows)
            QTest::newRow(window) << QString::fromLatin1(window);
    }
    void guestLeftUnsettled()
    {
        QFETCH(QString, window);
        SundryFixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QPointer<w_trans_charge_posting> win = f.open(window.toLatin1().constData());
        QVERIFY(win);
        // Has to come before the double-click: it switches the tree to the guests who left without
        // settling, and room 401 is looked for there.
        QVERIFY(driver::click(*win, QStringLiteral("rb_2")));
        QVERIFY(doubleClickItem(win, QStringLiteral("401"), kWu));
        QCOMPARE(stayFields(win), QStringLiteral("%1|401|吴六|0.00|0.00").arg(kWu));
        // The list of the current stay is empty for such a guest, and the posting below has to
        // work without it.
        QCOMPARE(control<dw::DataWindow>(win, "dw_1")->rowCount(), 0);  // no current stay
        // The quantity is left as the window sets it, one, so the line amounts to 1 × 10.00.
        QVERIFY(chooseItem(win, QStringLiteral("毛巾")));
        QVERIFY(save(win));
        QCOMPARE(f.messages.last().text, win->edition().success.text);
        QCOMPARE(sundryLines(f), QStringList{lineOf(kWu, QStringLiteral("吴六"), QStringLiteral("401"), QStringLiteral("毛巾"),
                                                    QStringLiteral("10.00"))});
        // No open row was prepared for this guest, so the posting has to create it, and its sundry
        // sum is the 10 just posted.
        QCOMPARE(f.ledger(QStringLiteral("杂费"), kWu, QStringLiteral("401")), yuan("10"));
    }
};

QTEST_MAIN(SundryPostingTest)
#include "tst_sundry_posting.moc"
