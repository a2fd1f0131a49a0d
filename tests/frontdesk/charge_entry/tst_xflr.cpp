/*
 * Works the entry window through its controls as a cashier would, and compares the bill, the
 * screen and the database. A test builds a Fixture, which seeds categories, items and stock,
 * changes its bill or the globals where needed, and only then calls Fixture::open. The window
 * works on the Fixture's own bill, so a callback can check the lines after each click and the test
 * can check them again once the window is gone. Settling delivers an Outcome to the settled list;
 * leaving any other way tested here adds none. Answers to message boxes are queued before the
 * click that raises them.
 */
#include "app/all_windows.h"
#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_xflr.h"
#include "frontdesk/settlement/names.h"
#include "hotel/stored_value.h"
#include "member_fixture.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using charge_entry::Outcome;

// "消费录入": items from the category tree, the list, the mnemonic and the barcode become lines
// of the cashier's bill; nothing is written and the stock only read until the bill is settled,
// in one transaction; leaving puts the bill's lines back as they were.
namespace {

// The fake PC clock is built on this moment, so the time of an added line and the date part of a
// bill number can be compared exactly.
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kWarehouse = QStringLiteral("吧台仓");
const QString kBeer = QStringLiteral("啤酒");
// This is the nuts code followed by a 0. Typing 0 after the 12 characters of kNutsBarcode
// therefore completes the beer code, which one row of barcodeKeys uses.
const QString kBeerBarcode = QStringLiteral("6901234567890");  // 13 characters
const QString kNuts = QStringLiteral("花生");
const QString kNutsBarcode = QStringLiteral("690123456789");  // 12 characters
const QString kLongBarcode = QStringLiteral("79012345678901");  // 14 characters, 奥尼尔's

// The items, in the order they are made: name, mnemonic (empty: null), prices 1 to 3,
// model, category, barcode (empty: null), stock counted, stock on hand (empty: no row).
struct ItemRow {
    const char *name;
    const char *mnemonic;
    // The three entries go to jg, jg2 and jg3, and the price column of the cash point, "1" to "3",
    // picks among them. 啤酒 has three different prices, so a wrong pick shows.
    const char *prices[3];
    const char *model;
    const char *category;
    const char *barcode;
    // Stored in kcjs as 是 or 否. Only a counted item is held against the stock: 啤酒 may be sold
    // twice from its 2, while 花生 sells without any stock row.
    bool counted;
    const char *onHand;
};
// The order matters to the tests. 啤酒大 (pjd) stands before 啤酒 (pj), so typing "pj" lists the longer
// code first and an exact match has to win over the first row. The items also follow the order of
// kCategories, which is the order the lists are expected in.
const ItemRow kItems[] = {
    {"啤酒大", "pjd", {"20", "18", "16"}, "扎", "酒水", "", false, ""},
    {"啤酒", "pj", {"12.50", "11", "10"}, "瓶", "酒水", "6901234567890", true, "2"},
    {"花生", "hs", {"5.50", "5", "4.5"}, "袋", "小吃", "690123456789", false, ""},
    {"奥尼尔", "o'n", {"3", "3", "3"}, "份", "小吃", "79012345678901", false, ""},
    {"百分", "a%b", {"1", "1", "1"}, "份", "小吃", "", false, ""},
    {"字母", "abc", {"1", "1", "1"}, "份", "小吃", "", false, ""},
    {"下划", "a_c", {"1", "1", "1"}, "份", "小吃", "", false, ""},
    {"无码", "", {"2", "2", "2"}, "份", "小吃", "", false, ""},
    {"瓜子", "gz", {"6", "6", "6"}, "袋", "小吃", "", true, ""},
    {"汽水", "QS", {"4", "4", "4"}, "瓶", "饮料", "", false, ""},
};
// The tree is expected to show the categories in this order, and tests address them by index: 0 is
// 酒水, 2 is 饮料, and 3 is 空类, which has no items.
const QStringList kCategories{QStringLiteral("酒水"), QStringLiteral("小吃"), QStringLiteral("饮料"),
                              QStringLiteral("空类")};

QVariant textOrNull(const char *text)
{
    // An invalid QVariant is bound as SQL NULL. An item without a mnemonic thus differs from one
    // whose code is an empty text.
    return *text ? QVariant(QString::fromUtf8(text)) : QVariant();
}

// The default type is enough for checks that need just a QWidget, such as visibility; callers that
// read or type name the concrete class.
template <typename T = QWidget>
T *control(const QWidget &w, const char *name)
{
    return driver::child<T>(w, QString::fromLatin1(name));
}

// A key pressed and released in the control, and what it posted handled.
void press(QWidget *target, int key, const QString &text = {})
{
    // The events go straight to the widget with sendEvent, so the keyboard focus plays no part.
    // Press and release are both sent, so that a handler on either one runs, and settle() comes
    // last because a handler may put work off until later.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
    driver::settle();
}

void pressEnter(QWidget *target)
{
    press(target, Qt::Key_Return, QStringLiteral("\r"));
}

// Replaces what a field holds by typing over all of it.
void retype(QLineEdit *field, const QString &text)
{
    field->selectAll();
    // Typing an empty text would send no key and leave the selected content standing, so the
    // selection is erased with Backspace instead.
    if (text.isEmpty())
        press(field, Qt::Key_Backspace);
    else
        driver::type(field, text);
}

// Types a mnemonic into the emptied field and presses Enter.
void chooseByMnemonic(const QWidget &w, const QString &code)
{
    auto *mnemonic = control<QLineEdit>(w, "sle_1");
    // clear() sends no key events, so the list first reacts to the typed code. Enter follows once
    // the whole code is in the field.
    mnemonic->clear();
    driver::type(mnemonic, code);
    pressEnter(mnemonic);
}

// The defaults read the item names of the selection list dw_2; with "dw_1" the same helper reads
// the bill's grid. Rows are numbered from 1.
QStringList listed(const QWidget &w, const char *list = "dw_2", const char *column = "xmmc")
{
    const dw::DataStore &store = control<dw::DataWindow>(w, list)->store();
    QStringList names;
    for (int row = 1; row <= store.rowCount(); ++row)
        names << store.itemString(row, QString::fromLatin1(column));
    return names;
}

QString shown(const QWidget &w, const char *field)
{
    // The amount field is an edit mask and not a QLineEdit, so asking for it with the other type
    // would not fit; it is the one field singled out by name here.
    if (QString::fromLatin1(field) == QLatin1String("em_je"))
        return control<nvo_color_editmask>(w, field)->text();
    return control<QLineEdit>(w, field)->text();
}

// One test's whole world: the database, the fixed clock, the recorders and the bill. The window's
// callback refers to this object, so it has to outlive the open window.
struct Fixture {
    TestDatabase database;
    FakePcClock pcClock{kNow};
    MessageRecorder messages;
    ResponseScript responses;
    charge_entry::Bill bill;
    QList<Outcome> settled;
    QHash<QString, qint64> ids;

    Fixture()
    {
        resetGlobals();
        registerAllWindows();
        // Name, code, price column and warehouse, the same four values that seed() stores in
        // u_syd. Tests that need another price column change the bill before opening the window.
        bill.cashPoint = {QStringLiteral("酒吧"), QStringLiteral("01"), QStringLiteral("1"), kWarehouse};
        bill.number = QStringLiteral("260510010001");
        // Seeding is left out when the database is not ready, so the constructor still completes
        // and the test body gets as far as its REQUIRE_DATABASE line.
        if (database.isReady())
            seed();
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    // A failed check in here ends the seeding but not the test that built the Fixture; the failure
    // is recorded all the same. The commit at the end makes the rows visible to other connections.
    void seed()
    {
        QVERIFY(t().execute(QStringLiteral("INSERT INTO u_syd (bh, syd, jgxh, ckck) VALUES ('01', '酒吧', '1', ?)"),
                            {kWarehouse}));
        for (const QString &category : kCategories)
            QVERIFY(t().execute(QStringLiteral("INSERT INTO u_xmlb (bh, xmlb) VALUES ('01', ?)"), {category}));
        for (const ItemRow &item : kItems) {
            // RETURNING gives back the id the database assigned. It is needed at once for the
            // stock row and is kept by name in ids for later comparisons.
            const auto row = t().selectOne(
                QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, jg2, jg3, ggsm, xmlb, txm, kcjs) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING u_id"),
                {QString::fromUtf8(item.name), textOrNull(item.mnemonic), QString::fromLatin1(item.prices[0]),
                 QString::fromLatin1(item.prices[1]), QString::fromLatin1(item.prices[2]), QString::fromUtf8(item.model),
                 QString::fromUtf8(item.category), textOrNull(item.barcode),
                 item.counted ? QStringLiteral("是") : QStringLiteral("否")});
            QVERIFY2(row, qPrintable(t().sqlerrtext));
            const qint64 id = row->integer(QStringLiteral("u_id"));
            ids.insert(QString::fromUtf8(item.name), id);
            // An empty onHand writes no stock row at all, which is a different case from a row
            // holding 0: 瓜子 is counted but has no row.
            if (*item.onHand)
                QVERIFY(t().execute(QStringLiteral("INSERT INTO u_kcb (xfxmid, spmc, ckmc, kc) VALUES (?, ?, ?, ?)"),
                                    {id, QString::fromUtf8(item.name), kWarehouse, QString::fromLatin1(item.onHand)}));
        }
        QVERIFY2(t().commit(), qPrintable(t().sqlerrtext));
    }

    // Opens the window on the bill; `drive` works it while it is open. False when it closed
    // before anybody could work it.
    bool open(const std::function<void(ResponseWindow &)> &drive)
    {
        // Stays false when the window closes before the script gets hold of it. That is a failure
        // for most callers, but the expected result in refusesWithoutAPriceColumn.
        bool driven = false;
        responses.on(QString::fromLatin1(names::w_xflr), [&](ResponseWindow &w) {
            driven = true;
            drive(w);
        });
        // The window gets the bill and a callback that appends each Outcome, so the length of
        // settled tells how often a bill was settled, not merely whether it was.
        windows::open(new w_xflr(bill, [this](const Outcome &outcome) { settled.append(outcome); }));
        return driven;
    }

    // As another PC sees them.
    QString beerOnHand() const
    {
        // The short text drops trailing zeros, so a stock stored with decimals still compares
        // equal to "2".
        return Money::fromVariant(database.scalar(QStringLiteral("SELECT kc FROM u_kcb WHERE xfxmid = ?"),
                                                  {ids.value(kBeer)}))
            .toShortText();
    }
    int storedLines() const { return database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_xfsyb")).toInt(); }

    // A line left in the bill by an earlier entry window.
    charge_entry::Line earlierLine() const
    {
        // Quantity and discount keep the defaults of Line. 花生 is not counted in stock, so removing
        // this line or putting it back does not affect the stock figures.
        charge_entry::Line line;
        line.itemId = ids.value(kNuts);
        line.item = kNuts;
        line.unitPrice = Money::fromCents(550);
        line.amount = Money::fromCents(550);
        // A minute before the fixed clock. A line added during the test would carry kNow, so this
        // time tells a line put back from one entered anew.
        line.addedAt = kNow.addSecs(-60);
        return line;
    }
};

// Gives the names in the order of the lines, so a comparison also notices two lines that changed
// places.
QStringList lineItems(const charge_entry::Bill &bill)
{
    QStringList items;
    for (const charge_entry::Line &line : bill.lines)
        items << line.item;
    return items;
}

} // namespace

class EntryWindowTest : public QObject {
    Q_OBJECT
private slots:
    // QTest calls this after each data row, so events still waiting from one window are handled
    // before the next row starts.
    void cleanup() { driver::settle(); }

    // A cash point without a price column cannot sell: the message, and the window closes
    // before anything can be entered; the bill keeps its lines.
    void refusesWithoutAPriceColumn_data()
    {
        QTest::addColumn<QString>("priceColumn");
        QTest::newRow("empty") << "";
        // Blanks alone count as no price column, just like an empty text.
        QTest::newRow("blanks") << "  ";
    }
    void refusesWithoutAPriceColumn()
    {
        QFETCH(QString, priceColumn);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.bill.cashPoint.priceColumn = priceColumn;
        // The bill starts with a line so that the refusal can be seen to leave it alone; an empty
        // bill would look the same whether or not it had been cleared.
        f.bill.lines = {f.earlierLine()};
        // The callback is empty because it must not be reached: open() returning false is the
        // proof that the window closed first.
        QVERIFY(!f.open([](ResponseWindow &) {}));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示："));
        QCOMPARE(f.messages.last().text, QStringLiteral("请先设好该收银点的销售价格!"));
        QCOMPARE(lineItems(f.bill), QStringList{kNuts});
    }

    // The list shows the cash point's price column; a category double-click narrows it, and an
    // item double-clicked brings its price and its own amount (not the one shown before).
    void listsAtThePriceColumn_data()
    {
        QTest::addColumn<QString>("priceColumn");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("shownColumn");
        QTest::addColumn<QString>("price");   // sle_dj after the double-click
        QTest::addColumn<QString>("amount");  // em_je after it
        // The two fields format the same price differently: sle_dj shows the short 12.5, the
        // amount field two decimals, 12.50.
        QTest::newRow("first price") << "1" << "d_xfxmb5" << "jg" << "12.5" << "12.50";
        QTest::newRow("second price") << "2" << "d_xfxmb52" << "jg2" << "11" << "11.00";
        QTest::newRow("third price") << "3" << "d_xfxmb53" << "jg3" << "10" << "10.00";
        // Code 4 has no price of its own. The list falls back to the jg layout, the price field
        // stays at 0, and the amount becomes 0.00 instead of keeping the 99 typed before.
        QTest::newRow("unknown code: first list, the price field kept") << "4" << "d_xfxmb5" << "jg" << "0" << "0.00";
    }
    void listsAtThePriceColumn()
    {
        QFETCH(QString, priceColumn);
        QFETCH(QString, layout);
        QFETCH(QString, shownColumn);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.bill.cashPoint.priceColumn = priceColumn;
        QVERIFY(f.open([&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("消费录入"));
            auto *tree = control<QTreeWidget>(w, "tv_1");
            QStringList categories;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                categories << tree->topLevelItem(i)->text(0);
            QCOMPARE(categories, kCategories);
            auto *list = control<dw::DataWindow>(w, "dw_2");
            QCOMPARE(list->store().definition().name(), layout);
            // The layout name alone would not show which price is on view, so the column itself is
            // looked up and has to be visible under the heading 单价.
            const dw::Column *priceShown = list->store().definition().findColumn(shownColumn);
            QVERIFY(priceShown && priceShown->isVisible);
            QCOMPARE(priceShown->headingText, QStringLiteral("单价"));
            // Nothing is listed until a category or a mnemonic asks for it.
            QCOMPARE(list->rowCount(), 0);

            // The signal is emitted directly, which avoids mouse coordinates. The current item is
            // set first, so that a handler finds the same item whether it uses the argument or the
            // tree's selection.
            auto chooseCategory = [tree](int index) {
                tree->setCurrentItem(tree->topLevelItem(index));
                Q_EMIT tree->itemDoubleClicked(tree->topLevelItem(index), 0);
            };
            chooseCategory(0);
            QCOMPARE(listed(w), (QStringList{QStringLiteral("啤酒大"), kBeer}));

            auto *amountField = control<nvo_color_editmask>(w, "em_je");
            // Puts a stale 99 in the amount field and leaves it, so that the check after the
            // double-click can tell a newly worked out amount from one left standing.
            amountField->setText(QString());
            driver::type(amountField, QStringLiteral("99"));
            driver::leave(amountField);
            // Row 2 is 啤酒. Picking a row other than the first shows that the clicked row decides,
            // not the top of the list.
            Q_EMIT list->doubleClicked(2, QStringLiteral("xmmc"));
            QCOMPARE(shown(w, "sle_spmc"), kBeer);
            QCOMPARE(shown(w, "sle_gg"), QStringLiteral("瓶"));
            QCOMPARE(shown(w, "sle_dj"), price);
            QCOMPARE(shown(w, "em_je"), amount);
            Q_EMIT list->doubleClicked(0, QString());  // the heading: nothing
            QCOMPARE(shown(w, "sle_spmc"), kBeer);

            // The empty category has to clear the list; rows left over from 酒水 would show up here.
            chooseCategory(3);
            QCOMPARE(listed(w), QStringList());
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Each key narrows the list to the items whose mnemonic begins with the text, any letter
    // case, from every category; quotes, '%' and '_' are only letters.
    void mnemonicNarrowsTheList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("erased");  // Backspaces after typing
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one letter") << "p" << 0 << QStringList{"啤酒大", "啤酒"};
        QTest::newRow("upper case typed") << "PJ" << 0 << QStringList{"啤酒大", "啤酒"};
        QTest::newRow("upper case stored") << "qs" << 0 << QStringList{"汽水"};
        QTest::newRow("whole code") << "pjd" << 0 << QStringList{"啤酒大"};
        QTest::newRow("longer than any code") << "pjdx" << 0 << QStringList();
        // The apostrophe is part of the stored code o'n. If it reached a filter or a statement
        // unescaped, it would end the text early.
        QTest::newRow("a quote") << "o'" << 0 << QStringList{"奥尼尔"};
        // As a wildcard, "a%" would also match abc and a_c; as a letter it matches a%b alone.
        QTest::newRow("percent is a letter") << "a%" << 0 << QStringList{"百分"};
        // As a wildcard for one character, "a_" would match a%b and abc too; only a_c really has
        // the underscore.
        QTest::newRow("underscore is a letter") << "a_" << 0 << QStringList{"下划"};
        // The typed text is an a and one backslash. No code contains it, so the list has to be
        // empty, with no message about a malformed pattern.
        QTest::newRow("a backslash") << "a\\" << 0 << QStringList();
        QTest::newRow("sorted by category") << "a" << 0 << QStringList{"百分", "字母", "下划"};
        // Typing p and erasing it brings nine of the ten items: 无码 has a null mnemonic and stays
        // out even when the text is empty.
        QTest::newRow("emptied: every item with a code")
            << "p" << 1 << QStringList{"啤酒大", "啤酒", "花生", "奥尼尔", "百分", "字母", "下划", "瓜子", "汽水"};
    }
    void mnemonicNarrowsTheList()
    {
        QFETCH(QString, typed);
        QFETCH(int, erased);
        QFETCH(QStringList, items);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open([&](ResponseWindow &w) {
            auto *tree = control<QTreeWidget>(w, "tv_1");
            // Chooses 饮料 first, which holds only 汽水. Finding 啤酒 under "p" afterwards shows that
            // the mnemonic searches beyond the chosen category.
            tree->setCurrentItem(tree->topLevelItem(2));
            Q_EMIT tree->itemDoubleClicked(tree->topLevelItem(2), 0);
            auto *mnemonic = control<QLineEdit>(w, "sle_1");
            driver::type(mnemonic, typed);
            for (int i = 0; i < erased; ++i)
                press(mnemonic, Qt::Key_Backspace);
            QCOMPARE(listed(w), items);
            auto *list = control<dw::DataWindow>(w, "dw_2");
            // The highlight has to sit on the current row and nowhere else, because that is the
            // row Enter takes when no code matches exactly.
            for (int row = 1; row <= list->rowCount(); ++row)
                QCOMPARE(list->isSelected(row), row == list->getRow());
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Enter takes the item whose code is exactly the text, else the list's current row, else
    // nothing; a second Enter (in the quantity field) adds what the fields hold.
    void mnemonicEnterThenEnterAdds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("refusal");
        // "pj" lists 啤酒大 and 啤酒. Taking the first row would give 20; the exact code has to give 啤酒
        // at 12.5.
        QTest::newRow("exact code over the highlighted row") << "pj" << "啤酒" << "12.5" << "";
        QTest::newRow("no exact code: the list's row") << "p" << "啤酒大" << "20" << "";
        // With nothing listed, the first Enter leaves name and price empty and is silent. The
        // refusal comes from the second Enter, which tries to add the empty fields.
        QTest::newRow("nothing listed: no item") << "zz" << "" << "" << "项目不能为空!";
    }
    void mnemonicEnterThenEnterAdds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, item);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open([&](ResponseWindow &w) {
            chooseByMnemonic(w, typed);
            QCOMPARE(shown(w, "sle_spmc"), item);
            QCOMPARE(shown(w, "sle_dj"), price);
            QCOMPARE(shown(w, "sle_sl"), QStringLiteral("1"));
            // The first Enter only fills the fields. Were the line added already at this point,
            // the Enter in the quantity field would act on an emptied form.
            QVERIFY(f.bill.lines.isEmpty());
            pressEnter(control<QLineEdit>(w, "sle_sl"));
        }));
        // A line that was added raises no message, so an empty message list stands for success and
        // the refusal text for the opposite.
        QCOMPARE(f.messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // Leaving dropped the line again: the bill is as it was.
        QVERIFY(f.bill.lines.isEmpty());
    }

    // A key in the barcode field while it holds a 13-character code (before that key changes
    // it) looks the code up and adds the item at once, with the discount standing; Enter only
    // fills the fields; anything else does nothing and says nothing.
    void barcodeKeys_data()
    {
        QTest::addColumn<QString>("typed");     // key by key
        QTest::addColumn<int>("key");           // then this key
        QTest::addColumn<QString>("discount");  // typed first
        QTest::addColumn<QString>("line");      // the line added: "item amount"; empty: none
        QTest::addColumn<QString>("filled");    // sle_spmc afterwards
        const int x = Qt::Key_X;
        const int enter = Qt::Key_Return;
        QTest::newRow("13, any key") << kBeerBarcode << x << "100" << "啤酒 12.50" << "";
        // Enter adds the item too when the field holds 13 characters: 12.50 at 90 percent is
        // 11.25. The cases where Enter just fills the fields have 12 or 14.
        QTest::newRow("13, Enter, a discount") << kBeerBarcode << enter << "90" << "啤酒 11.25" << "";
        // The 0 turns the nuts code into the complete beer code, yet no line may appear, because
        // the length is taken before the key changes the text. Another key would be needed to add
        // the beer.
        QTest::newRow("12, a key makes 13: nothing") << kNutsBarcode << int(Qt::Key_0) << "100" << "" << "";
        QTest::newRow("12, Enter fills") << kNutsBarcode << enter << "100" << "" << "花生";
        QTest::newRow("14, any key") << kLongBarcode << x << "100" << "" << "";
        QTest::newRow("14, Enter fills") << kLongBarcode << enter << "100" << "" << "奥尼尔";
        // A 13-character code that no item has adds nothing, fills nothing and raises no message,
        // so a misread barcode does not stop the cashier.
        QTest::newRow("13 unknown") << "6909999999999" << enter << "100" << "" << "";
        // With the blank in front the field holds 14 characters. Neither a line nor a filled field
        // is expected, so the blank is not quietly removed to find the beer.
        QTest::newRow("13 after a blank: looked up with it") << QLatin1Char(' ') + kBeerBarcode << x << "100" << "" << "";
    }
    void barcodeKeys()
    {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(QString, discount);
        QFETCH(QString, line);
        QFETCH(QString, filled);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open([&](ResponseWindow &w) {
            // The discount goes in before the code because the key after the 13th character adds
            // the line at once and leaves no time to change it.
            retype(control<QLineEdit>(w, "sle_zk"), discount);
            auto *barcode = control<QLineEdit>(w, "sle_tm");
            driver::type(barcode, typed);
            QVERIFY(f.bill.lines.isEmpty());  // never on the 13th character itself
            // Qt's codes for letters and digits equal their character codes, so Key_X becomes "x"
            // and Key_0 becomes "0". Enter carries a carriage return instead.
            press(barcode, key, key == Qt::Key_Return ? QStringLiteral("\r") : QString(QChar(key)).toLower());
            QStringList lines;
            for (const charge_entry::Line &l : std::as_const(f.bill.lines))
                lines << l.item + QLatin1Char(' ') + l.amount.toPlain();
            QCOMPARE(lines, line.isEmpty() ? QStringList() : QStringList{line});
            if (!line.isEmpty()) {
                // Quantities are held in hundredths, so 100 means one piece.
                QCOMPARE(f.bill.lines.first().quantity.hundredths(), qint64(100));
                QCOMPARE(f.bill.lines.first().discount, discount.toInt());
                // The field has to be empty after the line is added; neither the code nor the
                // extra key may remain, or the next scan would be appended to them.
                QCOMPARE(shown(w, "sle_tm"), QString());
            }
            QCOMPARE(shown(w, "sle_spmc"), filled);
        }));
        QCOMPARE(f.messages.count(), 0);
    }

    // Add takes the fields as they stand: the item's amount by the one rule, or the amount the
    // operator typed; the grid and the total follow the bill, the fields are ready for the next
    // item; nothing is written and the stock only read.
    void addTakesTheFields_data()
    {
        QTest::addColumn<QString>("discount");  // empty: left at 100
        QTest::addColumn<QString>("amount");    // typed by hand; empty: none
        QTest::addColumn<int>("zk");
        QTest::addColumn<QString>("je");
        QTest::addColumn<QString>("total");
        // The first line, 啤酒大 at 20, is the same in each row, so the total is 20 plus je: here 20
        // + 12.50 = 32.5.
        QTest::newRow("at its price") << "" << "" << 100 << "12.50" << "合计:32.5";
        QTest::newRow("discount 90") << "90" << "" << 90 << "11.25" << "合计:31.25";
        // The discount alone would give 11.25. The 10 typed after it wins, while the line still
        // records 90, so amount and discount need not agree.
        QTest::newRow("amount typed after the discount") << "90" << "10" << 90 << "10.00" << "合计:30";
        // The discount takes any text: above 100 raises the amount, no number is 0.
        QTest::newRow("discount 120") << "120" << "" << 120 << "15.00" << "合计:35";
        // The text "x" reads as 0, which makes the amount 0.00 and leaves the total at 20. The
        // line is added all the same, without a message.
        QTest::newRow("discount no number") << "x" << "" << 0 << "0.00" << "合计:20";
    }
    void addTakesTheFields()
    {
        QFETCH(QString, discount);
        QFETCH(QString, amount);
        QFETCH(int, zk);
        QFETCH(QString, je);
        QFETCH(QString, total);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.bill.cashPoint.priceColumn = QStringLiteral("1");
        QVERIFY(f.open([&](ResponseWindow &w) {
            // A first line is entered so that the line under test is number 2. This shows that
            // lines are appended and that the total covers more than the newest one.
            chooseByMnemonic(w, QStringLiteral("pjd"));
            driver::click(w, "uo_2");
            chooseByMnemonic(w, QStringLiteral("pj"));
            if (!discount.isEmpty())
                retype(control<QLineEdit>(w, "sle_zk"), discount);
            // The amount is typed last on purpose: a change of the discount works the amount out
            // again and would replace a figure typed before it.
            if (!amount.isEmpty()) {
                auto *amountField = control<nvo_color_editmask>(w, "em_je");
                amountField->setText(QString());
                driver::type(amountField, amount);
            }
            driver::click(w, "uo_2");

            QCOMPARE(f.messages.count(), 0);
            QCOMPARE(lineItems(f.bill), (QStringList{QStringLiteral("啤酒大"), kBeer}));
            // The bill's list counts from 0 and the grid from 1, so at(1) here and row 2 below are
            // the same line.
            const charge_entry::Line &line = f.bill.lines.at(1);
            QCOMPARE(line.itemId, f.ids.value(kBeer));
            QCOMPARE(line.model, QStringLiteral("瓶"));
            QCOMPARE(line.unitPrice.toPlain(), QStringLiteral("12.50"));
            QCOMPARE(line.quantity.hundredths(), qint64(100));
            QCOMPARE(line.discount, zk);
            QCOMPARE(line.amount.toPlain(), je);
            QCOMPARE(line.addedAt, kNow);

            QCOMPARE(listed(w, "dw_1"), lineItems(f.bill));
            const dw::DataStore &grid = control<dw::DataWindow>(w, "dw_1")->store();
            QCOMPARE(grid.itemMoney(2, QStringLiteral("je")).toPlain(), je);
            QCOMPARE(grid.itemLong(2, QStringLiteral("zk")), qint64(zk));
            // The grid rows carry the bill's number and payment mode as well, although nothing has
            // been stored yet.
            QCOMPARE(grid.itemString(2, QStringLiteral("dh")), f.bill.number);
            QCOMPARE(grid.itemString(2, QStringLiteral("jzfs")), QStringLiteral("1"));
            QCOMPARE(control<QLabel>(w, "st_hj")->text(), total);
            // The grid's own sum is compared with the bill's total, so the two ways of adding up
            // cannot drift apart unnoticed.
            QCOMPARE(Money::fromVariant(grid.evaluate(QStringLiteral("sum_je"))).toPlain(),
                     f.bill.total().toPlain());

            // The values of a fresh form. Quantity 1 and discount 100 are set again and not merely
            // emptied, so the next item can be added by its code alone.
            const std::pair<const char *, const char *> fresh[] = {{"sle_spmc", ""}, {"sle_gg", ""}, {"sle_dj", "0"},
                                                                   {"sle_sl", "1"},    {"sle_zk", "100"}, {"em_je", "0.00"},
                                                                   {"sle_tm", ""}};
            for (const auto &[field, value] : fresh)
                QCOMPARE(shown(w, field), QString::fromUtf8(value));
            // Besides no stored line and an unchanged stock of 2, no transaction may be left open
            // by the stock lookup, since it could hold locks while the cashier goes on typing.
            QCOMPARE(f.storedLines(), 0);
            QCOMPARE(f.beerOnHand(), QStringLiteral("2"));
            QVERIFY(!f.t().inTransaction());
        }));
    }

    // A refused line is not added, and the fields keep what was typed.
    void addRefusals_data()
    {
        QTest::addColumn<QString>("mnemonic");  // empty: no item chosen
        QTest::addColumn<QString>("price");     // typed; empty: the item's
        QTest::addColumn<QString>("discount");  // typed; empty: 100
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no item") << "" << "" << "" << 1 << 0 << "提示：" << "项目不能为空!";
        // The stock is 2. Two presses make two lines of one piece each; the third would need 3 and
        // is refused although no single line exceeds the stock.
        QTest::newRow("the bill's lines count against the stock")
            << "pj" << "" << "" << 3 << 2 << "提示:" << "所输数量超出了库存量!";
        // 瓜子 is counted but has no stock row. That is treated as nothing on hand, not as
        // unlimited.
        QTest::newRow("no stock row") << "gz" << "" << "" << 1 << 0 << "提示:" << "所输数量超出了库存量!";
        // 花生 is used for the range checks because it is not counted, so the stock rule cannot
        // refuse the line first.
        QTest::newRow("price too large") << "hs" << "99999999999" << "" << 1 << 0 << "提示：" << "单价超出范围,请重新输入!";
        // This price passes on its own. At 999 percent it grows to 99899999990.01, and it is the
        // amount that is refused, with its own message.
        QTest::newRow("amount too large") << "hs" << "9999999999" << "999" << 1 << 0 << "提示："
                                          << "金额超出范围,请重新输入!";
    }
    void addRefusals()
    {
        QFETCH(QString, mnemonic);
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(int, presses);
        QFETCH(int, lines);
        QFETCH(QString, title);
        QFETCH(QString, text);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open([&](ResponseWindow &w) {
            QString name;
            for (int i = 0; i < presses; ++i) {
                if (!mnemonic.isEmpty())
                    chooseByMnemonic(w, mnemonic);
                if (!price.isEmpty())
                    retype(control<QLineEdit>(w, "sle_dj"), price);
                if (!discount.isEmpty())
                    retype(control<QLineEdit>(w, "sle_zk"), discount);
                // Read just before each press, because a successful add empties the field. After
                // the loop it holds the name that stood there at the refused press.
                name = shown(w, "sle_spmc");
                driver::click(w, "uo_2");
            }
            QCOMPARE(f.bill.lines.size(), lines);
            // One message in all: the presses that succeeded before the refusal were silent.
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, title);
            QCOMPARE(f.messages.last().text, text);
            QCOMPARE(shown(w, "sle_spmc"), name);
            // The typed price has to be still there as text, so the cashier can correct it and
            // need not enter the line again.
            if (!price.isEmpty())
                QCOMPARE(shown(w, "sle_dj"), price);
            QVERIFY(!f.t().inTransaction());
        }));
        QCOMPARE(f.beerOnHand(), QStringLiteral("2"));
    }

    // Remove asks first (No by default), then takes the current line out of the bill; the
    // total follows. An empty bill asks nothing.
    void removeTakesTheCurrentLine()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open([&](ResponseWindow &w) {
            // On an empty bill the button does nothing. The count of 0 shows that no question was
            // raised about a line that does not exist.
            driver::click(w, "uo_5");
            QCOMPARE(f.messages.count(), 0);

            chooseByMnemonic(w, QStringLiteral("pj"));
            driver::click(w, "uo_2");
            chooseByMnemonic(w, QStringLiteral("hs"));
            driver::click(w, "uo_2");
            auto *grid = control<dw::DataWindow>(w, "dw_1");
            // Adding may have moved the current row, so it is set to the beer explicitly; the
            // later removal can then be told from one that takes the newest line.
            QVERIFY(grid->setRow(1));

            // Answers are button numbers: 2 is No and 1 is Yes. After No both lines have to be in
            // place still.
            f.messages.answer(2);
            driver::click(w, "uo_5");
            QCOMPARE(f.messages.count(), 1);
            // A copy, so the four checks below look at this question whatever is recorded later.
            const msg::Box question = f.messages.last();
            QCOMPARE(question.title, QStringLiteral("询问:"));
            QCOMPARE(question.text, QStringLiteral("你确实想删除吗!"));
            QCOMPARE(question.buttons, msg::Buttons::YesNo);
            QCOMPARE(question.defaultButton, 2);
            QCOMPARE(lineItems(f.bill), (QStringList{kBeer, kNuts}));

            f.messages.answer(1);
            driver::click(w, "uo_5");
            QCOMPARE(lineItems(f.bill), QStringList{kNuts});
            QCOMPARE(listed(w, "dw_1"), QStringList{kNuts});
            QCOMPARE(control<QLabel>(w, "st_hj")->text(), QStringLiteral("合计:5.5"));

            // No row is chosen this time: after the first removal the remaining line has to be the
            // current one already.
            f.messages.answer(1);
            driver::click(w, "uo_5");
            QVERIFY(f.bill.lines.isEmpty());
            QCOMPARE(control<QLabel>(w, "st_hj")->text(), QStringLiteral("合计:0"));
            // Three questions for three presses on a bill with lines; the press on the empty bill
            // at the start added none.
            QCOMPARE(f.messages.count(), 3);
        }));
    }

    // 修改 opens the quantity dialog on the current line (none without lines); the grid and
    // the total show what it changed.
    void quantityChangeActsOnTheCurrentLine()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The script for the dialog is registered before the entry window opens, because the
        // dialog runs inside the click on uo_4 and has to be answered there.
        f.responses.on(QString::fromLatin1(names::w_xfxg), [](ResponseWindow &dialog) {
            auto *quantity = control<nvo_color_editmask>(dialog, "sle_sl");
            quantity->setText(QString());
            driver::type(quantity, QStringLiteral("3"));
            driver::click(dialog, "uo_1");
        });
        QVERIFY(f.open([&](ResponseWindow &w) {
            driver::click(w, "uo_4");
            // With no lines there is nothing to change, so the dialog may not open; the script
            // would otherwise have been run already.
            QVERIFY(!f.responses.opened().contains(QString::fromLatin1(names::w_xfxg)));

            for (const QString &code : {QStringLiteral("pjd"), QStringLiteral("hs")}) {
                chooseByMnemonic(w, code);
                driver::click(w, "uo_2");
            }
            auto *grid = control<dw::DataWindow>(w, "dw_1");
            QVERIFY(grid->setRow(2));
            driver::click(w, "uo_4");
            // The first line keeps its quantity of 1, which shows that the dialog acted on row 2
            // and not on the first line.
            QCOMPARE(f.bill.lines.at(0).quantity.hundredths(), qint64(100));
            QCOMPARE(f.bill.lines.at(1).quantity.hundredths(), qint64(300));
            // Three at 5.50 make 16.50, and with the 20 of the first line the total below is 36.5.
            QCOMPARE(f.bill.lines.at(1).amount.toPlain(), QStringLiteral("16.50"));
            QCOMPARE(grid->store().itemMoney(2, QStringLiteral("sl")).toShortText(), QStringLiteral("3"));
            // The current row has to survive the refresh of the grid, so that a second change or a
            // removal still meets the same line.
            QCOMPARE(grid->getRow(), 2);
            QCOMPARE(control<QLabel>(w, "st_hj")->text(), QStringLiteral("合计:36.5"));
        }));
    }

    // However the window is left without settling, the bill's lines are those it had when the
    // window opened (added ones gone, removed ones back) and nothing is written.
    void leavingPutsTheBillBack_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("退出") << "uo_3";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("close box") << "close";
    }
    void leavingPutsTheBillBack()
    {
        QFETCH(QString, how);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The bill starts with one line so that both directions can be checked: this line is
        // removed and two others are added before the window is left.
        f.bill.lines = {f.earlierLine()};
        bool closed = false;
        QVERIFY(f.open([&](ResponseWindow &w) {
            QCOMPARE(listed(w, "dw_1"), QStringList{kNuts});
            control<dw::DataWindow>(w, "dw_1")->setRow(1);
            f.messages.answer(1);
            driver::click(w, "uo_5");
            // Two beers are as many as the stock of 2 allows; a third would raise a refusal and
            // disturb the script.
            for (int i = 0; i < 2; ++i) {
                chooseByMnemonic(w, QStringLiteral("pj"));
                driver::click(w, "uo_2");
            }
            QCOMPARE(lineItems(f.bill), (QStringList{kBeer, kBeer}));
            if (how == QLatin1String("uo_3"))
                driver::click(w, "uo_3");
            else if (how == QLatin1String("escape"))
                press(control<QLineEdit>(w, "sle_tm"), Qt::Key_Escape);
            else
                w.reject();  // what the close box does
            // Either sign counts, so the check does not depend on which of the two a particular
            // way of leaving sets.
            closed = w.closeRequested() || w.isClosed();
        }));
        QVERIFY(closed);
        QCOMPARE(lineItems(f.bill), QStringList{kNuts});
        // The name alone would also fit a line entered anew; the older time shows that the
        // original line came back with its data.
        QCOMPARE(f.bill.lines.first().addedAt, kNow.addSecs(-60));
        QVERIFY(f.settled.isEmpty());
        QCOMPARE(f.storedLines(), 0);
        QCOMPARE(f.beerOnHand(), QStringLiteral("2"));
        QVERIFY(!f.t().inTransaction());
    }

    // Cash: the lines stored once under one number, the counted stock issued, the cashier told
    // once, then the print question (No by default; Yes opens the receipt of that number); the
    // window closes with the bill's lines emptied.
    void settlesCash_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("printed");
        QTest::newRow("no receipt") << 2 << false;
        QTest::newRow("receipt") << 1 << true;
    }
    void settlesCash()
    {
        QFETCH(int, answer);
        QFETCH(bool, printed);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        bool closed = false;
        QVERIFY(f.open([&](ResponseWindow &w) {
            // Two beers use up the whole stock of 2, so the figure afterwards has to be exactly 0.
            // The nuts at 90 percent come to 4.95 and touch no stock.
            for (int i = 0; i < 2; ++i) {
                chooseByMnemonic(w, QStringLiteral("pj"));
                driver::click(w, "uo_2");
            }
            chooseByMnemonic(w, QStringLiteral("hs"));
            retype(control<QLineEdit>(w, "sle_zk"), QStringLiteral("90"));
            driver::click(w, "uo_2");
            // Queued before the click, because the print question appears while uo_1 is still
            // being handled.
            f.messages.answer(answer);
            driver::click(w, "uo_1");
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(f.settled.size(), 1);
        const Outcome &outcome = f.settled.first();
        // The outcome keeps its three lines although the bill's own list is empty by now, so
        // whoever receives it does not depend on the bill.
        QCOMPARE(outcome.lines.size(), 3);
        // Only the prefix made of the date and the cash point's code is fixed; the rest is
        // assigned on settling and need not equal the number the bill was opened with.
        QVERIFY(outcome.number.startsWith(charge_entry::billNumberPrefix(kNow.date(), QStringLiteral("01"))));
        QVERIFY(f.bill.lines.isEmpty());

        // Ordered by u_id, the order of insertion, so the comparison also shows that the lines
        // were stored in the order they were entered.
        const QList<Row> rows = f.t().select(QStringLiteral("SELECT xmmc, je, zk, dh, jzfs, syd FROM u_xfsyb ORDER BY u_id"));
        QStringList stored;
        for (const Row &row : rows) {
            QCOMPARE(row.text(QStringLiteral("dh")), outcome.number);
            QCOMPARE(row.text(QStringLiteral("jzfs")), QStringLiteral("1"));
            QCOMPARE(row.text(QStringLiteral("syd")), QStringLiteral("酒吧"));
            stored << row.text(QStringLiteral("xmmc")) + QLatin1Char(' ') + row.money(QStringLiteral("je")).toPlain()
                          + QLatin1Char(' ') + QString::number(row.integer(QStringLiteral("zk")));
        }
        QCOMPARE(stored, (QStringList{"啤酒 12.50 100", "啤酒 12.50 100", "花生 4.95 90"}));
        QCOMPARE(f.beerOnHand(), QStringLiteral("0"));

        // The question first and once; what the receipt says of itself is its own business.
        const msg::Box question = f.messages.boxes().first();
        QCOMPARE(question.title, QStringLiteral("询问："));
        QCOMPARE(question.text, QStringLiteral("结帐成功，是否打印结帐单?"));
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(f.messages.texts().count(question.text), 1);
        // The exact count is checked only without a receipt, since the receipt window may raise
        // messages of its own.
        if (!printed)
            QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.responses.opened().contains(QString::fromLatin1(names::w_syprint)), printed);
        QVERIFY(!f.t().inTransaction());
    }

    // The card field shows only with the one-card switch on and a card bill.
    void cardFieldShows_data()
    {
        QTest::addColumn<int>("ykt");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("visible");
        // Both conditions are needed; the other two rows switch off one of them each.
        QTest::newRow("switch on, card") << 1 << int(charge_entry::PaymentMode::Card) << true;
        QTest::newRow("switch off, card") << 0 << int(charge_entry::PaymentMode::Card) << false;
        QTest::newRow("switch on, cash") << 1 << int(charge_entry::PaymentMode::Cash) << false;
    }
    void cardFieldShows()
    {
        QFETCH(int, ykt);
        QFETCH(int, mode);
        QFETCH(bool, visible);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Set after the Fixture is built, because its constructor resets the globals and would
        // wipe the switch.
        tavrinel().g_ykt = ykt;
        f.bill.mode = charge_entry::PaymentMode(mode);
        QVERIFY(f.open([&](ResponseWindow &w) {
            // isVisibleTo asks whether the control would show if the window did, so the result
            // does not depend on the window being on screen. The label st_10 has to follow the
            // field.
            QCOMPARE(control(w, "sle_5")->isVisibleTo(&w), visible);
            QCOMPARE(control(w, "st_10")->isVisibleTo(&w), visible);
        }));
    }

    // The card's password is asked whatever the password switch (xy_yesno) holds, and checked
    // against the digest the card keeps: a wrong one refuses the payment and charges nothing.
    void cardPaymentAlwaysAsksThePassword_data()
    {
        QTest::addColumn<QString>("switchValue");  // empty: no row
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("storedValue");
        // A right password leaves 100 - 12.50 = 87.50 on the card; a refused one leaves the full
        // 100.00.
        QTest::newRow("asked, right") << "需要" << "pw" << "87.50";
        QTest::newRow("not asked, right") << "不需要" << "pw" << "87.50";
        QTest::newRow("not asked, wrong") << "不需要" << "pW" << "100.00";
        // The trailing blank makes the password wrong, as the capital W does in the row above: it
        // is compared as typed, neither trimmed nor folded to one case.
        QTest::newRow("no switch row, wrong") << "" << "pw " << "100.00";
    }
    void cardPaymentAlwaysAsksThePassword()
    {
        QFETCH(QString, switchValue);
        QFETCH(QString, typed);
        QFETCH(QString, storedValue);
        const bool right = typed == QLatin1String("pw");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::Members(f.t()).card(QStringLiteral("C001"), {.balance = Money::fromYuan(100), .password = QStringLiteral("pw")}).ok());
        // Existing rows go first, so that the table holds this one value or nothing. The chain
        // stops at the first failure and does not commit a half-made setup.
        QVERIFY(f.t().execute(QStringLiteral("DELETE FROM xy_yesno"))
                && (switchValue.isEmpty()
                    || f.t().execute(QStringLiteral("INSERT INTO xy_yesno (cardyesno) VALUES (?)"), {switchValue}))
                && f.t().commit());
        tavrinel().g_ykt = 1;
        f.bill.mode = charge_entry::PaymentMode::Card;
        f.responses.on(QString::fromLatin1(names::w_hymm), [&](ResponseWindow &prompt) {
            control<QLineEdit>(prompt, "sle_1")->setText(typed);
            driver::click(prompt, "cb_2");
            // A refused password keeps the prompt open, so the script leaves it with cb_3;
            // otherwise the payment would go on waiting for the prompt.
            if (!prompt.closeRequested())
                driver::click(prompt, "cb_3");
        });
        QVERIFY(f.open([&](ResponseWindow &w) {
            chooseByMnemonic(w, QStringLiteral("pj"));
            driver::click(w, "uo_2");
            driver::type(control<QLineEdit>(w, "sle_5"), QStringLiteral("C001"));
            f.messages.answer(2);
            driver::click(w, "uo_1");
            // Only a payment that went through may close the window; after a refusal it stays, and
            // the last message gives the reason.
            QCOMPARE(w.closeRequested(), right);
            if (!w.closeRequested())
                QCOMPARE(f.messages.last().text, stored_value::kPasswordRefused);
        }));
        // Exactly one prompt in each row: the switch cannot suppress it, and a wrong password does
        // not bring up a second one.
        QCOMPARE(f.responses.opened().count(QString::fromLatin1(names::w_hymm)), 1);
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = 'C001'")))
                     .toPlain(),
                 storedValue);
    }

    // A card that cannot pay keeps the window with its lines and writes nothing; the number
    // corrected, the next press settles once.
    void cardRefusalKeepsTheWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(fixtures::Members(f.t()).card(QStringLiteral("C001"), {.balance = Money::fromYuan(100), .password = QStringLiteral("pw")}).ok());
        tavrinel().g_ykt = 1;
        f.bill.mode = charge_entry::PaymentMode::Card;
        // The prompt is answered with a fixed result here, because this test is about the card
        // number and not about the password.
        f.responses.returns(QString::fromLatin1(names::w_hymm), QStringLiteral("ok"));
        QVERIFY(f.open([&](ResponseWindow &w) {
            chooseByMnemonic(w, QStringLiteral("pj"));
            driver::click(w, "uo_2");
            auto *card = control<QLineEdit>(w, "sle_5");
            driver::type(card, QStringLiteral("C999"));
            driver::click(w, "uo_1");
            QVERIFY(!w.closeRequested());
            QCOMPARE(f.messages.count(), 1);
            QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
            QCOMPARE(f.messages.last().text, QStringLiteral("该储值卡号不存在,请重新输入."));
            QCOMPARE(lineItems(f.bill), QStringList{kBeer});
            QVERIFY(f.settled.isEmpty());
            // The refusal has to leave no trace: no line stored, no outcome delivered, no
            // transaction open, and the beer still in the bill for the next attempt.
            QCOMPARE(f.storedLines(), 0);
            QVERIFY(!f.t().inTransaction());

            // The blanks around the number have to be ignored, so this input must find card C001.
            retype(card, QStringLiteral(" C001 "));
            f.messages.answer(2);
            driver::click(w, "uo_1");
            // On failure the recorded messages are printed, since they say why the window stayed
            // open.
            QVERIFY2(w.closeRequested(), qPrintable(f.messages.texts().join(QLatin1Char('|'))));
        }));
        // One outcome, one stored line, one beer issued and 12.50 taken from the card: the refused
        // attempt before it was not counted a second time anywhere.
        QCOMPARE(f.settled.size(), 1);
        QCOMPARE(f.storedLines(), 1);
        QCOMPARE(f.beerOnHand(), QStringLiteral("1"));
        QCOMPARE(Money::fromVariant(f.database.scalar(QStringLiteral("SELECT czje FROM xy_hygl WHERE hybh = 'C001'")))
                     .toPlain(),
                 QStringLiteral("87.50"));
        QVERIFY(f.bill.lines.isEmpty());
    }
};

// The include that follows supplies the moc code for the class above, which is declared in this
// source file and not in a header.
QTEST_MAIN(EntryWindowTest)
#include "tst_xflr.moc"
