/*
 * Checks how a new item is entered: first the two functions that turn a name into its mnemonic and
 * a text into a price, then the window w_xfxmlr that saves items with them. The window tests seed
 * categories, register a script, and open the window by name; the script types, clicks or leaves
 * fields and keeps what it saw in locals for comparison after openByName() returns. Saved items
 * are read over a separate connection, so a row counts once it is committed. Checks inside a
 * script end just the script when they fail.
 */
#include "charges/items/items_data.h"
#include "charges/items/names.h"
#include "items_fixture.h"
#include "platform/text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using driver::child;
using driver::click;
using items_test::Fixture;
using items_test::itemFacts;

namespace {

// Seeded in an order that differs from the one the combo box must show, so a list left in table
// order fails the test.
const QStringList kCategories{QStringLiteral("1|饮料"), QStringLiteral("2|酒水"), QStringLiteral("3|香烟")};

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

QLineEdit *field(QWidget &window, const char *name)
{
    return child<QLineEdit>(window, QLatin1String(name));
}

// Clears first so that the new text replaces the old one. Focus is not taken away, which lets a
// test change a name without leaving the field.
void retype(QLineEdit *edit, const QString &text)
{
    edit->clear();
    driver::type(edit, text);
}

} // namespace

// The first two tests call charge_items directly and need no database; the others each build their
// own Fixture and open the window.
class TestItemEntry : public QObject {
    Q_OBJECT
private slots:
    void mnemonicOfTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mnemonic");
        QTest::newRow("Chinese") << "酒店管理" << "jdgl";
        // The first character is read chang and the second jiu, which gives c and j. It covers
        // characters outside the common level-1 set.
        QTest::newRow("level-2 character") << "鬯酒" << "cj";
        QTest::newRow("ASCII lower-cased, blanks inside kept") << "Cola 330ML" << "cola 330ml";
        QTest::newRow("mixed, blanks around dropped") << "  可乐Cola2  " << "klcola2";
        // The full-width brackets are dropped without leaving a gap: te, jia, pi, jiu give tjpj.
        QTest::newRow("full-width symbols give nothing") << "（特价）啤酒" << "tjpj";
        // The limit applies to the result: 21 characters would give 21 letters, and the last one
        // is cut.
        QTest::newRow("cut to 20 bytes") << QString(21, QChar(0x9152)) << QString(20, QLatin1Char('j'));
        QTest::newRow("blank") << "   " << "";
    }
    void mnemonicOfTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, mnemonic);
        QCOMPARE(charge_items::mnemonicOf(name), mnemonic);
    }

    void blankPricesAreZero_data()
    {
        QTest::addColumn<QString>("typed");
        // Cents need 64 bits here: the largest price is 999999999999 cents, far beyond a 32-bit
        // integer.
        QTest::addColumn<qint64>("cents");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blanks") << "   " << qint64(0);
        QTest::newRow("letters only") << "abc" << qint64(0);
        QTest::newRow("a sign alone") << "-" << qint64(0);
        QTest::newRow("a point alone") << "." << qint64(0);
        // Blanks around the number are ignored and the missing decimal counts as zero: 12.5 is
        // 12.50, or 1250 cents.
        QTest::newRow("one decimal") << " 12.5 " << qint64(1250);
        QTest::newRow("largest, exact") << "9999999999.99" << qint64(999999999999);
    }
    void blankPricesAreZero()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, cents);
        QCOMPARE(charge_items::priceOf(typed).cents(), cents);
    }

    void inputIsLimitedToTheColumnWidths_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Chinese characters count two bytes each, so 42 bytes hold 21 of the 22 typed, and 36
        // bytes hold 18 of 19. The barcode is ASCII, one byte per digit.
        QTest::newRow("name 42 bytes") << "sle_spmc" << QString(22, QChar(0x9152)) << QString(21, QChar(0x9152));
        QTest::newRow("model 36 bytes") << "sle_gg" << QString(19, QChar(0x74F6)) << QString(18, QChar(0x74F6));
        QTest::newRow("barcode 26 bytes") << "sle_txm" << QString(27, QLatin1Char('6')) << QString(26, QLatin1Char('6'));
        // A price takes any text; only an amount beyond the NUMERIC(12,2) column is not taken.
        QTest::newRow("price: letters and a third decimal") << "sle_dj" << "12.345abc" << "12.345abc";
        // NUMERIC(12,2) leaves ten digits before the point, so the eleventh is not taken.
        QTest::newRow("price: ten whole digits") << "sle_dj2" << "12345678901" << "1234567890";
        QTest::newRow("price: a minus anywhere") << "sle_dj3" << "-5-" << "-5-";
    }
    void inputIsLimitedToTheColumnWidths()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QString shown;
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            auto *edit = child<QLineEdit>(window, field);
            driver::type(edit, typed);
            // Read straight after typing and without a save, so the limit is shown to act in the
            // field and not just on the way to the database.
            shown = edit->text();
        });
        windows::openByName(names::w_xfxmlr);
        QCOMPARE(shown, kept);
    }

    // Each 确定 writes one item, trimmed, and empties the fields for the next; category, stock
    // flag and mnemonic stay. The same name twice gives two items.
    void saveWritesOneItemEachTime()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QStringList categories, flags, afterSave;
        QString category, flag, mnemonic;
        int savedAfterFirst = -1;
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("消费项目录入"));
            auto *ddlb_1 = child<QComboBox>(window, "ddlb_1");
            auto *ddlb_2 = child<QComboBox>(window, "ddlb_2");
            // Lists and selections are copied before anything is chosen, so they show the state
            // the window opens with.
            categories = itemsOf(ddlb_1);
            flags = itemsOf(ddlb_2);
            category = ddlb_1->currentText();
            flag = ddlb_2->currentText();
            QCOMPARE(field(window, "sle_cjf")->text(), QString());
            QVERIFY(field(window, "sle_cjf")->isReadOnly());

            driver::choose(ddlb_1, QStringLiteral("饮料"));
            driver::choose(ddlb_2, QStringLiteral("是"));
            driver::type(field(window, "sle_spmc"), QStringLiteral(" 可口可乐 "));
            driver::type(field(window, "sle_gg"), QStringLiteral(" 330ml "));
            driver::type(field(window, "sle_dj"), QStringLiteral("12.5"));
            driver::type(field(window, "sle_txm"), QStringLiteral("690123"));
            click(window, "cb_3");
            // Counted while the window is still open, which proves that the first click committed
            // its item by itself.
            savedAfterFirst = f.savedItems().size();
            for (const char *name : {"sle_spmc", "sle_gg", "sle_dj", "sle_dj2", "sle_dj3", "sle_txm", "sle_cjf"})
                afterSave << field(window, name)->text();
            afterSave << ddlb_1->currentText() << ddlb_2->currentText();

            // Just the name is typed again. Category and stock flag come from the previous item,
            // and the emptied prices must be saved as zero.
            driver::type(field(window, "sle_spmc"), QStringLiteral("可口可乐"));
            click(window, "cb_3");
        });
        windows::openByName(names::w_xfxmlr);

        // This is the order of the pinyin: jiushui, xiangyan, yinliao. Code point order would put
        // 饮料 before 香烟.
        QCOMPARE(categories, (QStringList{"酒水", "香烟", "饮料"}));
        QCOMPARE(category, QStringLiteral("酒水"));
        QCOMPARE(flags, (QStringList{"否", "是"}));
        QCOMPARE(flag, QStringLiteral("否"));
        QCOMPARE(f.recorder.texts(), QStringList());
        QCOMPARE(savedAfterFirst, 1);
        // The six typed fields are empty, while the mnemonic kkkl, from ke kou ke le, and both
        // choices remain.
        QCOMPARE(afterSave, (QStringList{"", "", "", "", "", "", "kkkl", "饮料", "是"}));
        // Name and model are stored without the blanks typed around them. In the second item the
        // model and barcode are empty strings, not null, since rows() would print NULL for those.
        QCOMPARE(f.savedItems(), (QStringList{QStringLiteral("饮料|可口可乐|kkkl|12.50|0.00|0.00|330ml|690123|是"),
                                              QStringLiteral("饮料|可口可乐|kkkl|0.00|0.00|0.00|||是")}));
        // Two different ids confirm that the second save added an item and did not overwrite the
        // one of the same name.
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(DISTINCT u_id) FROM u_xfxmb")).toInt(), 2);
    }

    // Each price is the value of its text: a text without a number gives 0, a third decimal is
    // taken to the nearest cent.
    void pricesAreTheValuesOfTheirTexts_data()
    {
        QTest::addColumn<QString>("price1");
        QTest::addColumn<QString>("price2");
        QTest::addColumn<QString>("price3");
        QTest::addColumn<QString>("saved");  // jg|jg2|jg3
        QTest::newRow("letters only") << "abc" << "元" << "" << "0.00|0.00|0.00";
        // The text has to be a number as a whole: 12元 gives 0, not 12.
        QTest::newRow("digits with letters") << "12元" << "3a" << "-" << "0.00|0.00|0.00";
        // 12.345 rounds up to 12.35, a negative price is accepted, and the comma in 1,200.5 is
        // read as a thousands separator.
        QTest::newRow("numbers") << " 12.345 " << "-3" << "1,200.5" << "12.35|-3.00|1200.50";
    }
    void pricesAreTheValuesOfTheirTexts()
    {
        QFETCH(QString, price1);
        QFETCH(QString, price2);
        QFETCH(QString, price3);
        QFETCH(QString, saved);
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            driver::type(field(window, "sle_spmc"), QStringLiteral("可乐"));
            driver::type(field(window, "sle_dj"), price1);
            driver::type(field(window, "sle_dj2"), price2);
            driver::type(field(window, "sle_dj3"), price3);
            click(window, "cb_3");
        });
        windows::openByName(names::w_xfxmlr);
        QCOMPARE(f.recorder.texts(), QStringList());
        // No category or flag is chosen, so the defaults 酒水 and 否 are stored. The three bars
        // before 否 enclose the empty model and barcode.
        QCOMPARE(f.savedItems(), QStringList{QStringLiteral("酒水|可乐|kl|") + saved + QStringLiteral("|||否")});
    }

    void leavingTheNameFillsTheMnemonic()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QStringList shown;
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            QLineEdit *name = field(window, "sle_spmc");
            QLineEdit *mnemonic = field(window, "sle_cjf");
            driver::type(name, QStringLiteral("雪碧Sprite"));
            // Still empty at this point: typing the name does not fill the mnemonic, leaving the
            // field does.
            shown << mnemonic->text();
            driver::leave(name);
            shown << mnemonic->text();
            // A blank name leaves the mnemonic as it was.
            retype(name, QStringLiteral("   "));
            driver::leave(name);
            shown << mnemonic->text();
        });
        windows::openByName(names::w_xfxmlr);
        QCOMPARE(shown, (QStringList{"", "xbsprite", "xbsprite"}));
        // The save button was not clicked, so closing the window must not have stored the item.
        QCOMPARE(f.savedItems(), QStringList());
    }

    // Enter in a field saves, with the initials of the name as typed even when the focus never
    // left the name (the mnemonic shown is still the previous item's).
    void enterSavesWithTheNamesOwnMnemonic()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QString mnemonicBefore, mnemonicAfter;
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            window.show();  // Enter reaches only buttons the user sees
            QLineEdit *name = field(window, "sle_spmc");
            // This first name puts xb into the mnemonic field, so that a stale value is there when
            // the second name is saved.
            driver::type(name, QStringLiteral("雪碧"));
            driver::leave(name);
            // The name changes but the field is not left, so the mnemonic shown still belongs to
            // the old name.
            retype(name, QStringLiteral("Fanta芬达"));
            mnemonicBefore = field(window, "sle_cjf")->text();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            // The key goes straight to the name field, with no click that could move the focus
            // first. sendEvent() handles it before returning, so an event on the stack is fine.
            QApplication::sendEvent(name, &enter);
            driver::settle();
            mnemonicAfter = field(window, "sle_cjf")->text();
        });
        windows::openByName(names::w_xfxmlr);
        QCOMPARE(mnemonicBefore, QStringLiteral("xb"));
        QCOMPARE(mnemonicAfter, QStringLiteral("fantafd"));
        // The price is passed as 0.00 because the price fields were left empty and itemFacts()
        // would otherwise assume 1.00.
        QCOMPARE(f.savedItems(), QStringList{itemFacts(QStringLiteral("酒水"), QStringLiteral("Fanta芬达"),
                                                       QStringLiteral("fantafd"), QStringLiteral("0.00"))});
    }

    void emptyCategoryOrNameIsRefused_data()
    {
        QTest::addColumn<bool>("withCategories");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no category at all") << false << "可乐" << "ddlb_1";
        QTest::newRow("empty name") << true << "" << "sle_spmc";
        QTest::newRow("name of blanks") << true << "   " << "sle_spmc";
        // With both missing there is one message, and the focus goes to the category, so that
        // check comes before the name.
        QTest::newRow("both: the category first") << false << "" << "ddlb_1";
    }
    void emptyCategoryOrNameIsRefused()
    {
        QFETCH(bool, withCategories);
        QFETCH(QString, name);
        QFETCH(QString, focus);
        Fixture f(withCategories ? kCategories : QStringList());
        REQUIRE_FIXTURE(f);
        QString focused;
        QStringList kept;
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            window.show();
            driver::type(field(window, "sle_spmc"), name);
            driver::type(field(window, "sle_gg"), QStringLiteral("大瓶"));
            driver::type(field(window, "sle_dj"), QStringLiteral("3"));
            click(window, "cb_3");
            // Asks the window for its own focus child, which does not depend on the window being
            // the active one on the desktop.
            focused = window.focusWidget() ? window.focusWidget()->objectName() : QString();
            kept << field(window, "sle_spmc")->text() << field(window, "sle_gg")->text() << field(window, "sle_dj")->text();
        });
        windows::openByName(names::w_xfxmlr);
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("提示："));
        QCOMPARE(f.recorder.last().text, QStringLiteral("该项不能为空!"));
        QCOMPARE(f.recorder.last().icon, msg::Icon::Information);
        QCOMPARE(focused, focus);
        // A refusal leaves the input as typed; even the name made of blanks is not trimmed in its
        // field.
        QCOMPARE(kept, (QStringList{name, "大瓶", "3"}));
        QCOMPARE(f.savedItems(), QStringList());
    }

    // A refused insert writes nothing and keeps the input for another try.
    void failedInsertKeepsTheInput()
    {
        Fixture f(kCategories);
        REQUIRE_FIXTURE(f);
        QString keptName;
        f.script.on(names::w_xfxmlr, [&](ResponseWindow &window) {
            driver::type(field(window, "sle_spmc"), QStringLiteral("可乐"));
            // The table is dropped once the window is open, so opening works as usual and the
            // insert is what fails.
            QVERIFY(f.otherPc(QStringLiteral("DROP TABLE u_xfxmb")));
            click(window, "cb_3");
            keptName = field(window, "sle_spmc")->text();
        });
        windows::openByName(names::w_xfxmlr);
        // The check relies on the field and the message, because savedItems() has no table left to
        // read.
        QCOMPARE(keptName, QStringLiteral("可乐"));
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误："));
        // Compares the start of the text, leaving room for details that follow it.
        QVERIFY(f.recorder.last().text.startsWith(QStringLiteral("保存数据不成功!")));
    }
};

// Provides main() and the QApplication for the widgets; the moc include below belongs to the
// Q_OBJECT class defined in this source file.
QTEST_MAIN(TestItemEntry)
#include "tst_item_entry.moc"
