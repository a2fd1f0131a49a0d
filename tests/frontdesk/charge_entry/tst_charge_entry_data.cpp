/*
 * Checks charge entry from a typed draft to the point where a bill can be settled, against a real
 * database with a fixed clock and a logged-in clerk. Most tests build a Bill and a Draft by hand,
 * call one charge_entry function, and compare its result with literal text or numbers. Tests that
 * need the database create their own Fixture, which resets the globals on entry and exit, so rows
 * of a data table do not affect one another. The checks must only read: a refusal is returned as a
 * value, while the stock stays as it was. Only the last test settles a bill, to see two
 * connections compete for one number.
 */
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "hotel/session.h"
#include "message_recorder.h"
#include "other_pc.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <limits>

// The steps of charge entry before the settlement: the bill numbers of a cash point, the one
// amount rule, the checks of a new line and of a quantity change against the stock on hand.
using charge_entry::Bill;
using charge_entry::CashPoint;
using charge_entry::Draft;
using charge_entry::Line;
using charge_entry::LineRefusal;
using stock_moves::Quantity;
using Reason = charge_entry::LineRefusal::Reason;

// QTest keeps the cells of a data table by metatype, so this lets a Reason be a column and be
// fetched again. The macro has to stand at global scope, outside the namespace below, and before
// the first use of the type in a table.
Q_DECLARE_METATYPE(charge_entry::LineRefusal::Reason)

namespace {

// The expected bill numbers depend on this date: 2026-03-05 gives the leading 260305, and the row
// with yesterday's number holds 260304. Changing the day means changing those literals too.
const QDateTime kNow = at(QStringLiteral("2026-03-05 10:00:00"));
const QString kClerk = QStringLiteral("张三");
const QString kBar = QStringLiteral("吧台仓");
const QString kStore = QStringLiteral("总仓");

// For ASCII literals only, since the text is read as Latin-1.
Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// Quantities are counted in hundredths of a unit, so units(3) holds 300. Tests that need a
// fraction call fromHundredths directly, as with 125 for 1.25.
Quantity units(qint64 whole)
{
    return Quantity::fromHundredths(whole * 100);
}

// The items by name: 啤酒 (counted, 10 at the bar and 100 in the store), 矿泉水 (not counted),
// 香烟 (counted, its kc null), 花生 (counted, no stock row at the bar).
struct Fixture {
    // Declared first and so destroyed last, after the recorder and the clock.
    TestDatabase database;
    // Stands in for the PC clock at kNow, so the date in a bill number does not depend on the day
    // the tests run.
    FakePcClock pcClock{kNow};
    MessageRecorder messages;  // the steps show nothing themselves
    // Item name to u_id. The database hands out the ids, so tests look them up here instead of
    // writing numbers.
    QHash<QString, qint64> items;

    Fixture()
    {
        // Clears what an earlier test may have left. A failed QCOMPARE leaves its test function at
        // once, so a test that resets the globals in its last line cannot be relied on to have got
        // there.
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("收银"), QString(), kNow);
        // Without a database the fixture stays half built, with no items or tables filled. That is
        // why a test puts REQUIRE_DATABASE directly after creating it, before using anything else.
        if (!database.isReady())
            return;
        exec(QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc) VALUES ('01', ?), ('02', ?)"), {kStore, kBar});
        // '1' and '12' begin alike, and '1' is the row the two-PC test locks. The numbering tests
        // also use points with no row here, such as 'a' and '1_'; they pass the point's number in
        // directly.
        exec(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('1', '一号吧', '1', ?), ('12', '十二吧', '1', ''), "
                            "('01', '大堂吧', '1', ?)"),
             {kBar, kBar});
        // The second value goes into u_xfxmb.kcjs: 是 makes the stock check apply to the item, 否
        // lets any quantity pass.
        const QList<std::pair<QString, QString>> counted{
            {QStringLiteral("啤酒"), QStringLiteral("是")}, {QStringLiteral("矿泉水"), QStringLiteral("否")},
            {QStringLiteral("香烟"), QStringLiteral("是")}, {QStringLiteral("花生"), QStringLiteral("是")}};
        for (const auto &[name, kcjs] : counted) {
            // RETURNING gives back the new id in the same statement. The items are inserted one at
            // a time so that each id can be filed under its name.
            const auto row = t().selectOne(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, ggsm, kcjs) VALUES (?, 'x', 8, '瓶', ?) "
                                                          "RETURNING u_id"),
                                           {name, kcjs});
            if (!row || !t().commit())
                QFAIL(qPrintable(t().sqlerrtext));
            items.insert(name, row->integer(QStringLiteral("u_id")));
        }
        // The store holds plenty of 啤酒 and some 花生 so that a check looking at the wrong warehouse
        // would show: 10.1 啤酒 must be refused at the bar although 100 lie in the store.
        exec(QStringLiteral("INSERT INTO u_kcb (xfxmid, ckmc, kc) VALUES (?, ?, 10), (?, ?, 100), (?, ?, NULL), (?, ?, 5)"),
             {item("啤酒"), kBar, item("啤酒"), kStore, item("香烟"), kBar, item("花生"), kStore});
    }
    // The login is global state, so it must not outlive the test that made it.
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    // An unknown name gives 0, the same id checkDraft's test uses for no item chosen, so a
    // misspelt name does not fail here but shows up as a different refusal.
    qint64 item(const char *name) const { return items.value(QString::fromUtf8(name)); }

    // Commits after each statement, so the rows are visible to a second connection and no
    // transaction stays open. The draft test requires at its end that none is open.
    void exec(const QString &sql, const QVariantList &binds = {})
    {
        if (!t().execute(sql, binds) || !t().commit())
            QFAIL(qPrintable(sql + QLatin1Char('\n') + t().sqlerrtext));
    }

    // Stored lines with these bill numbers (only dh matters to the numbering).
    void storeNumbers(const QStringList &numbers)
    {
        for (const QString &number : numbers)
            exec(QStringLiteral("INSERT INTO u_xfsyb (dh, xmmc, je) VALUES (?, '啤酒', 8)"), {number});
    }

    // The stock as text with two decimals, so 10 reads as 10.00 whatever type the driver returns.
    // A null is kept apart as "null", so it is not mistaken for a stock of zero.
    QString stockAtBar(const char *name) const
    {
        const QVariant kc = database.scalar(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ? AND ckmc = ?"),
                                            {item(name), kBar});
        // The null test comes first because a null turned into Money could no longer be told from
        // zero.
        return kc.isNull() ? QStringLiteral("null") : Money::fromVariant(kc).toPlain();
    }
};

// What a refusal shows: title|text.
QString shownFor(Reason reason)
{
    switch (reason) {
    case Reason::NoItem: return QStringLiteral("提示：|项目不能为空!");
    case Reason::NoQuantity: return QStringLiteral("提示：|该项不能为空!");
    case Reason::NotEnoughStock: return QStringLiteral("提示:|所输数量超出了库存量!");
    case Reason::NoAmount: return QStringLiteral("提示：|") + charge_entry::kPriceTooLarge;
    case Reason::None:
    // Both give empty title and text. For None that is the expected result; an unreadable stock
    // has a text that varies, so its own test checks it without this function.
    case Reason::Unreadable: break;
    }
    return QStringLiteral("|");
}

// The name is the same for any number, so these tests tell points apart by number and warehouse
// alone. An empty warehouse means the stock is not checked.
CashPoint point(const QString &number, const QString &warehouse = kBar)
{
    return CashPoint{QStringLiteral("一号吧"), number, QStringLiteral("1"), warehouse};
}

// A bill line priced by the same rule as the program, from a price in whole cents. An amount that
// does not fit becomes zero instead of failing. Tests that need a hand-typed amount overwrite it
// afterwards; time and operator are left unset.
Line line(qint64 itemId, const QString &item, Money price, Quantity quantity, int discount = 100)
{
    Line l;
    l.itemId = itemId;
    l.item = item;
    l.unitPrice = price;
    l.quantity = quantity;
    l.discount = discount;
    l.amount = charge_entry::lineAmount(price, quantity, discount).value_or(Money());
    return l;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once for each row.
class ChargeEntryDataTest : public QObject {
    Q_OBJECT

private slots:
    // The number after the greatest of the day: four digits, carried at each power of ten, none
    // after 9999.
    void numberAfter_data()
    {
        QTest::addColumn<QString>("greatest");  // empty: none today
        QTest::addColumn<QString>("next");      // empty: none
        // The two adjacent literals join into one string, here 090305010001. They are split to
        // show the prefix of date and point apart from the four counting digits.
        QTest::newRow("first of the day") << "" << "09030501" "0001";
        QTest::newRow("0009") << "09030501" "0009" << "09030501" "0010";
        QTest::newRow("0099") << "09030501" "0099" << "09030501" "0100";
        QTest::newRow("0999") << "09030501" "0999" << "09030501" "1000";
        QTest::newRow("9998") << "09030501" "9998" << "09030501" "9999";
        QTest::newRow("9999 is the last") << "09030501" "9999" << "";
    }
    void numberAfter()
    {
        QFETCH(QString, greatest);
        QFETCH(QString, next);
        // The prefix is the date as yyMMdd and then the point's number: 5 March 2009 at point 01
        // gives 090305 and 01. The leading zero of the point is kept, so 01 and 1 are different
        // points.
        const QString prefix = charge_entry::billNumberPrefix(QDate(2009, 3, 5), QStringLiteral("01"));
        QCOMPARE(prefix, QStringLiteral("09030501"));
        // An empty cell becomes nullopt, which is how the function is told that there is no number
        // yet today. An empty result means the opposite end: no number is left.
        const auto after = charge_entry::billNumberAfter(prefix, greatest.isEmpty() ? std::nullopt : std::optional(greatest));
        QCOMPARE(after.value_or(QString()), next);
    }

    // The next number of a cash point reads only that point's numbers of the day: exactly its
    // number as stored, then four digits.
    void nextNumber_data()
    {
        QTest::addColumn<QString>("pointNumber");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("next");  // empty: the day's numbers are used up

        QTest::newRow("first of the day") << "1" << QStringList{} << "26030510001";
        QTest::newRow("the greatest of the day") << "1" << QStringList{"26030510009", "26030510002"} << "26030510010";
        QTest::newRow("yesterday's ignored") << "1" << QStringList{"26030410041"} << "26030510001";
        // Length separates the two points. Point 1 has 7 characters of prefix and 4 digits, 11 in
        // all; 260305120007 has 12, although it starts with the same 2603051.
        QTest::newRow("'1' does not see '12'") << "1" << QStringList{"260305120007", "26030510003"} << "26030510004";
        QTest::newRow("'12' does not see '1'") << "12" << QStringList{"26030510093", "260305120007"} << "260305120008";
        QTest::newRow("no number") << "" << QStringList{"26030510009", "2603050004"} << "2603050005";
        QTest::newRow("letter case counts") << "a" << QStringList{"260305A0004"} << "260305a0001";
        // In SQL LIKE an underscore matches any character, so an unescaped pattern for 1_ would
        // also find the number of point 12 and go on from 0007 to 0008.
        QTest::newRow("wildcards stand for themselves") << "1_" << QStringList{"260305120007"} << "2603051_0001";
        QTest::newRow("used up") << "1" << QStringList{"26030519999"} << "";
        // This number has the right prefix and length, but its ending is not four digits, so it
        // must be passed over: the greatest is 0007 and the next 0008. The row below asks the same
        // of a digit outside ASCII, which Unicode-aware digit tests accept.
        QTest::newRow("a letter among the digits") << "1" << QStringList{"26030510007", "2603051000a"} << "26030510008";
        QTest::newRow("a wide digit") << "1" << QStringList{"26030510007", "2603051000９"} << "26030510008";
    }
    void nextNumber()
    {
        QFETCH(QString, pointNumber);
        QFETCH(QStringList, stored);
        QFETCH(QString, next);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.storeNumbers(stored);

        QCOMPARE(charge_entry::nextBillNumber(f.t(), point(pointNumber), kNow.date()), next);
        // Read only: asking again gives the same number.
        QCOMPARE(charge_entry::nextBillNumber(f.t(), point(pointNumber), kNow.date()), next);
    }

    // price × quantity × discount ÷ 100, exact, rounded once to the cent, halves away from zero.
    void amountRule_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("hundredths");  // quantity
        QTest::addColumn<int>("discount");
        QTest::addColumn<QString>("amount");  // empty: none

        // Prices of whole cents also go through the Money overload, with the same result.
        QTest::newRow("12.50 × 1 at 100") << "12.50" << qint64(100) << 100 << "12.50";
        QTest::newRow("10 × 1 at 85") << "10" << qint64(100) << 85 << "8.50";
        QTest::newRow("9.99 × 1 at 90") << "9.99" << qint64(100) << 90 << "8.99";
        // 0.333 × 3 is 0.999, so 1.00. Rounding the price to 0.33 first would give 0.99, which is
        // why the text overload has to keep the price as typed.
        QTest::newRow("0.333 × 3") << "0.333" << qint64(300) << 100 << "1.00";
        QTest::newRow("10 × 3 at 90") << "10" << qint64(300) << 90 << "27.00";
        QTest::newRow("discount above 100") << "10" << qint64(100) << 120 << "12.00";
        QTest::newRow("half a cent up") << "0.005" << qint64(100) << 100 << "0.01";
        QTest::newRow("half a cent away from zero") << "-0.005" << qint64(100) << 100 << "-0.01";
        QTest::newRow("just below half") << "0.0049999" << qint64(100) << 100 << "0.00";
        // 3.33 × 1.5 is 4.995, exactly half a cent, and goes up to 5.00. A binary fraction cannot
        // hold such values exactly and could fall on either side.
        QTest::newRow("half a unit") << "3.33" << qint64(150) << 100 << "5.00";
        QTest::newRow("blanks around") << " 12.5 " << qint64(200) << 100 << "25.00";
        QTest::newRow("grouped thousands") << "1,234.5" << qint64(100) << 100 << "1234.50";
        QTest::newRow("empty") << "" << qint64(100) << 100 << "0.00";
        QTest::newRow("letters") << "abc" << qint64(100) << 100 << "0.00";
        QTest::newRow("largest that fits") << "9999999999.99" << qint64(100) << 100 << "9999999999.99";
        // The column ends at 9999999999.99, the amount of the row above. Doubling it gives no
        // amount at all, not a value cut down to the limit.
        QTest::newRow("beyond NUMERIC(12,2)") << "9999999999.99" << qint64(200) << 100 << "";
        QTest::newRow("beyond 64 bits") << "99999999999999999" << qint64(99999999999) << 100 << "";
    }
    void amountRule()
    {
        QFETCH(QString, price);
        QFETCH(qint64, hundredths);
        QFETCH(int, discount);
        QFETCH(QString, amount);
        const Quantity quantity = Quantity::fromHundredths(hundredths);

        const auto fromText = charge_entry::lineAmount(price, quantity, discount);
        QCOMPARE(fromText ? fromText->toPlain() : QString(), amount);
        // Counts the decimals typed, after trimming so that trailing blanks are not taken for
        // digits. A price such as 0.333 has three and is left out below, since Money would round
        // it and rightly give another amount.
        const QString fraction = price.trimmed().section(QLatin1Char('.'), 1);
        const auto cents = Money::parse(price);
        if (cents && fraction.size() <= 2) {
            const auto fromMoney = charge_entry::lineAmount(*cents, quantity, discount);
            QCOMPARE(fromMoney ? fromMoney->toPlain() : QString(), amount);
        }
    }

    void amountOverflowThroughMoney()
    {
        // The raw factors multiply to about 8.5e39, more than even 128 bits hold, so the function
        // has to notice the overflow and not return a wrapped number.
        const Money most = Money::fromCents(std::numeric_limits<qint64>::max());
        QVERIFY(!charge_entry::lineAmount(most, Quantity::fromHundredths(std::numeric_limits<qint64>::max()), 100));
        QVERIFY(!charge_entry::lineAmount(most, units(1), 100));
        // The limit applies to the amount, not to the price: at a discount of 0 the same huge
        // price gives a valid amount of zero.
        QCOMPARE(charge_entry::lineAmount(most, units(1), 0), Money());
    }

    void unitPrice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("price");  // empty: none
        QTest::newRow("exact") << "12.50" << "12.50";
        QTest::newRow("third place rounds") << "0.335" << "0.34";
        QTest::newRow("third place down") << "0.333" << "0.33";
        QTest::newRow("blanks") << " 8 " << "8.00";
        // Text that is no number reads as a price of zero, while a number too large gives no
        // price. Callers can therefore refuse the second without refusing the first.
        QTest::newRow("not a number") << "8元" << "0.00";
        QTest::newRow("too large") << "10000000000" << "";
    }
    void unitPrice()
    {
        QFETCH(QString, text);
        QFETCH(QString, price);
        const auto read = charge_entry::unitPriceOf(text);
        QCOMPARE(read ? read->toPlain() : QString(), price);
    }

    void totalIsTheSumOfTheLines()
    {
        Bill bill;
        QCOMPARE(bill.total(), Money());
        bill.lines << line(1, QStringLiteral("啤酒"), yuan("8"), units(2)) << line(2, QStringLiteral("矿泉水"), yuan("2.5"), units(1))
                   << line(1, QStringLiteral("啤酒"), yuan("8"), units(1), 90);
        bill.lines[1].amount = yuan("2");  // typed by hand
        // The sum takes the amounts as they stand: 16.00, the typed 2.00 in place of 2.50, and 8 ×
        // 0.9 = 7.20, together 25.20.
        QCOMPARE(bill.total(), yuan("25.20"));
        QCOMPARE(bill.quantityOf(1).hundredths(), 300);
        QCOMPARE(bill.quantityOf(1, 0).hundredths(), 100);
        QCOMPARE(bill.quantityOf(3).hundredths(), 0);
        QCOMPARE(charge_entry::paymentCode(charge_entry::PaymentMode::Cash), QStringLiteral("1"));
        QCOMPARE(charge_entry::paymentCode(charge_entry::PaymentMode::RoomAccount), QStringLiteral("2"));
        QCOMPARE(charge_entry::paymentCode(charge_entry::PaymentMode::Card), QStringLiteral("3"));
    }

    // A new line needs an item and a quantity; a counted item at a point with a warehouse needs
    // the stock for it and the item's lines already in the bill.
    void checkDraft_data()
    {
        QTest::addColumn<QString>("item");      // empty: none chosen
        QTest::addColumn<QString>("name");      // the item field
        QTest::addColumn<qint64>("quantity");   // hundredths; -1: none
        QTest::addColumn<QList<qint64>>("inBill");  // quantities of the item's lines in the bill (hundredths)
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("price");
        QTest::addColumn<Reason>("reason");

        const QList<qint64> none;
        QTest::newRow("no item chosen") << "" << "啤酒" << qint64(100) << none << kBar << "8" << Reason::NoItem;
        QTest::newRow("item field empty") << "啤酒" << " " << qint64(100) << none << kBar << "8" << Reason::NoItem;
        QTest::newRow("no quantity") << "啤酒" << "啤酒" << qint64(-1) << none << kBar << "8" << Reason::NoQuantity;
        QTest::newRow("zero quantity") << "啤酒" << "啤酒" << qint64(0) << none << kBar << "8" << Reason::NoQuantity;
        // 1.25 has a second decimal and is refused as if no quantity were given. The 10.10 two
        // rows below passes this check and only fails on the stock.
        QTest::newRow("finer than the line keeps") << "啤酒" << "啤酒" << qint64(125) << none << kBar << "8"
                                                   << Reason::NoQuantity;
        QTest::newRow("stock equal") << "啤酒" << "啤酒" << qint64(1000) << none << kBar << "8" << Reason::None;
        QTest::newRow("stock exceeded") << "啤酒" << "啤酒" << qint64(1010) << none << kBar << "8" << Reason::NotEnoughStock;
        // The bill already holds 4 and 3, so 3 more make exactly the 10 on hand and pass; the next
        // row asks for 4, makes 11 and is refused.
        QTest::newRow("earlier lines fit") << "啤酒" << "啤酒" << qint64(300) << QList<qint64>{400, 300} << kBar << "8"
                                           << Reason::None;
        QTest::newRow("earlier lines counted") << "啤酒" << "啤酒" << qint64(400) << QList<qint64>{400, 300} << kBar << "8"
                                               << Reason::NotEnoughStock;
        QTest::newRow("no stock row") << "花生" << "花生" << qint64(100) << none << kBar << "8" << Reason::NotEnoughStock;
        QTest::newRow("null stock") << "香烟" << "香烟" << qint64(100) << none << kBar << "8" << Reason::NotEnoughStock;
        QTest::newRow("not counted") << "矿泉水" << "矿泉水" << qint64(100000) << none << kBar << "2" << Reason::None;
        QTest::newRow("no warehouse") << "啤酒" << "啤酒" << qint64(100000) << none << "" << "8" << Reason::None;
        QTest::newRow("price beyond the column") << "啤酒" << "啤酒" << qint64(100) << none << kBar << "10000000000"
                                                 << Reason::NoAmount;
    }
    void checkDraft()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QFETCH(qint64, quantity);
        QFETCH(QList<qint64>, inBill);
        QFETCH(QString, warehouse);
        QFETCH(QString, price);
        QFETCH(Reason, reason);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // An empty name stands for no choice and gives id 0; the draft's item field is set
        // separately, so the table can test either one missing.
        const qint64 itemId = item.isEmpty() ? 0 : f.items.value(item);
        Bill bill;
        bill.cashPoint = point(QStringLiteral("1"), warehouse);
        // Another item's line does not count against this one.
        bill.lines << line(f.item("矿泉水"), QStringLiteral("矿泉水"), yuan("2"), units(50));
        for (const qint64 hundredths : inBill)
            bill.lines << line(itemId, item, yuan("8"), Quantity::fromHundredths(hundredths));
        Draft draft;
        draft.itemId = itemId;
        draft.item = name;
        draft.unitPrice = price;
        // With -1 the quantity is not assigned at all, which keeps "none entered" apart from an
        // entered zero. Both must be refused for the same reason.
        if (quantity >= 0)
            draft.quantity = Quantity::fromHundredths(quantity);
        draft.amount = yuan("8");
        const QString stockBefore = f.stockAtBar("啤酒");

        const LineRefusal refusal = charge_entry::checkDraft(f.t(), bill, draft);

        QCOMPARE(refusal.reason, reason);
        QCOMPARE(refusal.title + QLatin1Char('|') + refusal.text, shownFor(reason));
        // The check neither books nor reserves: the stock is unchanged, no transaction is left
        // open to hold locks, and showing the refusal is left to the caller.
        QCOMPARE(f.stockAtBar("啤酒"), stockBefore);
        QVERIFY(!f.t().inTransaction());
        QCOMPARE(f.messages.count(), 0);
    }

    // A sale never lowers a bill: a price or an amount below 0 is refused.
    void checkDraftRefusesNegatives()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Bill bill;
        bill.cashPoint = point(QStringLiteral("1"));
        // Price and amount are separate fields, so each must be refused when it alone is negative;
        // the last pair has a negative price with an amount of 0.
        const struct {
            const char *price;
            const char *amount;
        } cases[] = {{"-8", "-8"}, {"8", "-8"}, {"-8", "0"}};
        for (const auto &c : cases) {
            Draft draft;
            // An item without stock counting, so a refusal can only come from the price or the
            // amount.
            draft.itemId = f.item("矿泉水");
            draft.item = QStringLiteral("矿泉水");
            draft.unitPrice = QString::fromLatin1(c.price);
            draft.quantity = units(1);
            draft.amount = yuan(c.amount);
            const LineRefusal refusal = charge_entry::checkDraft(f.t(), bill, draft);
            QCOMPARE(refusal.reason, Reason::NoAmount);
            QCOMPARE(refusal.text, charge_entry::kNegativeAmount);
        }
    }

    void checkDraftReportsAnUnreadableStock()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Makes the stock query itself fail. This must be told apart from a stock of zero, which
        // would wrongly tell the clerk that the goods have run out.
        f.exec(QStringLiteral("DROP TABLE u_kcb"));
        Bill bill;
        bill.cashPoint = point(QStringLiteral("1"));
        Draft draft;
        draft.itemId = f.item("啤酒");
        draft.item = QStringLiteral("啤酒");
        draft.unitPrice = QStringLiteral("8");
        draft.quantity = units(1);

        const LineRefusal refusal = charge_entry::checkDraft(f.t(), bill, draft);

        QCOMPARE(refusal.reason, Reason::Unreadable);
        QCOMPARE(refusal.title, QStringLiteral("错误"));
        // Only the fixed first line is compared; what follows the line break depends on the
        // database.
        QVERIFY2(refusal.text.startsWith(charge_entry::kStockUnreadable + QLatin1Char('\n')), qPrintable(refusal.text));
    }

    // The line of a draft: the price as stored (to the cent), the amount field as it stood, the
    // PC clock and the operator.
    void lineOfDraft()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("收银"), QString(), kNow);
        // 75 seconds after the login, so a line stamped with the login time in place of the
        // current time would fail the check of addedAt.
        const FakePcClock clock(kNow.addSecs(75));
        Draft draft;
        draft.itemId = 7;
        draft.item = QStringLiteral(" 啤酒 ");
        draft.model = QStringLiteral(" 听 ");
        draft.unitPrice = QStringLiteral("0.335");
        draft.quantity = units(3);
        draft.discount = 90;
        // The rule would give 0.335 × 3 × 0.9 = 0.9045, so 0.90. The different value shows that
        // lineOf copies the amount and does not work it out again.
        draft.amount = yuan("0.95");  // typed by hand: it stays

        const Line l = charge_entry::lineOf(draft);

        QCOMPARE(l.itemId, qint64(7));
        QCOMPARE(l.item, QStringLiteral("啤酒"));
        QCOMPARE(l.model, QStringLiteral("听"));
        QCOMPARE(l.unitPrice, yuan("0.34"));
        QCOMPARE(l.quantity.hundredths(), 300);
        QCOMPARE(l.discount, 90);
        QCOMPARE(l.amount, yuan("0.95"));
        QCOMPARE(l.addedAt, kNow.addSecs(75));
        QCOMPARE(l.operatorCode, kClerk);
        resetGlobals();
    }

    // A quantity change of a line: more needs the stock for all the item's lines, less always
    // passes; the amount follows the one rule with the line's discount.
    void changeQuantity_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("onHand");     // u_kcb.kc of 啤酒 at the bar
        QTest::addColumn<qint64>("lineUnits");
        QTest::addColumn<qint64>("otherUnits");  // another line of the same item; 0: none
        QTest::addColumn<int>("discount");
        QTest::addColumn<qint64>("newUnits");
        QTest::addColumn<Reason>("reason");
        QTest::addColumn<QString>("amount");  // the line's amount afterwards

        // The line's own 3 units are not counted twice: 8 is compared with the whole 10 on hand,
        // not with the 7 left over.
        QTest::newRow("7 left, 3 to 8") << "啤酒" << "10" << qint64(3) << qint64(0) << 100 << qint64(8) << Reason::None << "80.00";
        QTest::newRow("2 left, 3 to 6") << "啤酒" << "5" << qint64(3) << qint64(0) << 100 << qint64(6) << Reason::NotEnoughStock
                                        << "30.00";
        // Only 2 are on hand, yet going from 8 down to 5 passes, because a smaller quantity is not
        // checked against the stock. Otherwise a clerk could not reduce a line once the stock had
        // dropped.
        QTest::newRow("less than the stock left") << "啤酒" << "2" << qint64(8) << qint64(0) << 100 << qint64(5) << Reason::None
                                                  << "50.00";
        QTest::newRow("unchanged") << "啤酒" << "0" << qint64(3) << qint64(0) << 100 << qint64(3) << Reason::None << "30.00";
        // The new 7 and the other line's 4 make 11, one more than the 10 on hand; with 6 in the
        // next row the sum is exactly 10.
        QTest::newRow("the other line counted") << "啤酒" << "10" << qint64(3) << qint64(4) << 100 << qint64(7)
                                                << Reason::NotEnoughStock << "30.00";
        QTest::newRow("the other line fits") << "啤酒" << "10" << qint64(3) << qint64(4) << 100 << qint64(6) << Reason::None
                                             << "60.00";
        QTest::newRow("discount kept") << "啤酒" << "10" << qint64(1) << qint64(0) << 85 << qint64(3) << Reason::None << "25.50";
        QTest::newRow("not counted") << "矿泉水" << "0" << qint64(1) << qint64(0) << 100 << qint64(500) << Reason::None
                                     << "5000.00";
        QTest::newRow("zero") << "啤酒" << "10" << qint64(3) << qint64(0) << 100 << qint64(0) << Reason::NoQuantity << "30.00";
    }
    void changeQuantity()
    {
        QFETCH(QString, item);
        QFETCH(QString, onHand);
        QFETCH(qint64, lineUnits);
        QFETCH(qint64, otherUnits);
        QFETCH(int, discount);
        QFETCH(qint64, newUnits);
        QFETCH(Reason, reason);
        QFETCH(QString, amount);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.exec(QStringLiteral("UPDATE u_kcb SET kc = ? WHERE xfxmid = ? AND ckmc = ?"), {onHand, f.item("啤酒"), kBar});
        const qint64 itemId = f.items.value(item);
        Bill bill;
        bill.cashPoint = point(QStringLiteral("1"));
        if (otherUnits > 0)
            bill.lines << line(itemId, item, yuan("10"), units(otherUnits));
        // The line to change goes last, so when there is another line its index is 1 and the check
        // has to leave out the right one.
        bill.lines << line(itemId, item, yuan("10"), units(lineUnits), discount);
        const int index = int(bill.lines.size()) - 1;
        // A refused change must leave this 30.00 alone, while an accepted one replaces it: 3 units
        // at 10 and 85 percent give 25.50.
        bill.lines[index].amount = yuan("30");  // as it stood, typed by hand

        const LineRefusal refusal = charge_entry::changeQuantity(f.t(), bill, index, units(newUnits));

        QCOMPARE(refusal.reason, reason);
        QCOMPARE(refusal.title + QLatin1Char('|') + refusal.text, shownFor(reason));
        const Line &changed = bill.lines[index];
        QCOMPARE(changed.quantity.hundredths(), (reason == Reason::None ? newUnits : lineUnits) * 100);
        QCOMPARE(changed.amount.toPlain(), amount);
        QCOMPARE(changed.discount, discount);
        QCOMPARE(f.stockAtBar("啤酒"), Money::parseOrZero(onHand).toPlain());
    }

    // A line added at a price typed finer than the cent keeps its amount when the quantity dialog
    // confirms the same quantity, and prices a new one the same way.
    void changeQuantityPricesByThePriceAsTyped()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Bill bill;
        bill.cashPoint = point(QStringLiteral("1"));
        Draft draft;
        draft.itemId = f.item("矿泉水");
        draft.item = QStringLiteral("矿泉水");
        draft.unitPrice = QStringLiteral("0.333");
        draft.quantity = units(3);
        // Priced from the text, 0.333 × 3 = 0.999, so 1.00. The price stored to the cent is 0.33,
        // so the line has to remember the typed price for the changes below.
        draft.amount = charge_entry::lineAmount(draft.unitPrice, units(3), 100).value_or(Money());
        bill.lines << charge_entry::lineOf(draft);
        QCOMPARE(bill.lines[0].amount.toPlain(), QStringLiteral("1.00"));

        QCOMPARE(charge_entry::changeQuantity(f.t(), bill, 0, units(3)).reason, Reason::None);
        QCOMPARE(bill.lines[0].amount.toPlain(), QStringLiteral("1.00"));
        // 0.333 × 6 = 1.998 gives 2.00; the stored price of 0.33 would give 1.98.
        QCOMPARE(charge_entry::changeQuantity(f.t(), bill, 0, units(6)).reason, Reason::None);
        QCOMPARE(bill.lines[0].amount.toPlain(), QStringLiteral("2.00"));
        QCOMPARE(charge_entry::changeQuantity(f.t(), bill, 0, Quantity::fromHundredths(125)).reason, Reason::NoQuantity);
    }

    void changeQuantityOfNoLine()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Bill bill;
        bill.lines << line(f.item("啤酒"), QStringLiteral("啤酒"), yuan("8"), units(1));
        // The positions just before and just after the single line. Both must be refused without
        // touching the list.
        for (const int index : {-1, 1}) {
            const LineRefusal refusal = charge_entry::changeQuantity(f.t(), bill, index, units(2));
            QCOMPARE(refusal.reason, Reason::NoItem);
        }
        QCOMPARE(bill.lines[0].quantity.hundredths(), 100);
    }

    // Two PCs of one cash point: the second waits for the first's number and draws the next.
    void twoPcsDrawTwoNumbers()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("two PCs at once need the server");
        // The UPDATE changes no value, but PostgreSQL locks the row until the transaction ends.
        // The locked row must be that of the bill's own cash point, or settling would have nothing
        // to wait for.
        OtherPc other(f.database.connectionSpec(), [](Operation &op) {
            return op.execute(QStringLiteral("UPDATE u_syd SET bh = bh WHERE bh = '1'"), {}, QString())
                   && op.execute(QStringLiteral("INSERT INTO u_xfsyb (dh, xmmc, je) VALUES ('26030510001', '啤酒', 8)"), {},
                                 QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        // Answers no to a card confirmation, so the test cannot go on by way of a card payment.
        struct NoPrompts final : charge_entry::Prompts {
            bool confirmCard(const QString &, const QString &, bool) override { return false; }
        } prompts;
        Bill bill;
        // No warehouse and an item that is not counted keep stock out of this test; only the
        // numbering is at stake.
        bill.cashPoint = point(QStringLiteral("1"), QString());
        bill.lines << line(f.item("矿泉水"), QStringLiteral("矿泉水"), yuan("2"), units(1));
        const charge_entry::Outcome outcome = charge_entry::settle(bill, prompts);

        QVERIFY(other.finish());
        QCOMPARE(outcome.kind, charge_entry::Outcome::Kind::Settled);
        QCOMPARE(outcome.number, QStringLiteral("26030510002"));
        // Counts different numbers, so two sales that both took 0001 would give 1.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(DISTINCT dh) FROM u_xfsyb")).toInt(), 2);
    }
};

// Supplies main and runs the class. The .moc include has to follow the class, because a Q_OBJECT
// class defined in a .cpp file needs its generated code compiled in the same file.
QTEST_MAIN(ChargeEntryDataTest)
#include "tst_charge_entry_data.moc"
