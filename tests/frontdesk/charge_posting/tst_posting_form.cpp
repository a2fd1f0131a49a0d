/*
 * Feeds the posting_form and posting functions from tables of text and compares their answers,
 * with no window or database involved. QTest runs a slot once per row of the _data slot that
 * carries its name, and QFETCH takes the values by column name and type, so a column and its fetch
 * have to change together. Amounts travel as text and go through the Money parsing before the rule
 * under test sees them. The last two tests look an edition up by window name and check what that
 * edition decides.
 */
#include "frontdesk/charge_posting/names.h"
#include "frontdesk/charge_posting/posting_editions.h"
#include "frontdesk/charge_posting/posting_form.h"

#include <QTest>

// What the charge-posting window decides without widgets: a sundry item's amount from its price
// and the quantity typed, the check of the new total, and what a posting leaves in the fields.
class PostingFormTest : public QObject {
    Q_OBJECT
private slots:
    void sundryAmount_data()
    {
        // Price and quantity both come as text because the quantity is judged as the operator
        // typed it; an empty price or amount stands for "no value" further down.
        QTest::addColumn<QString>("price");     // empty: no item's price known
        QTest::addColumn<QString>("quantity");  // as typed
        QTest::addColumn<QString>("amount");    // empty: em_2 stays as it is
        QTest::newRow("whole units") << QStringLiteral("5.00") << QStringLiteral("3") << QStringLiteral("15.00");
        QTest::newRow("blanks around") << QStringLiteral("5.00") << QStringLiteral(" 2 ") << QStringLiteral("10.00");
        // 3.33 times 1.5 is 4.995, so this row fixes that the product is rounded to the nearest
        // cent (5.00) and not cut off at 4.99.
        QTest::newRow("half a unit, to the cent") << QStringLiteral("3.33") << QStringLiteral("1.5") << QStringLiteral("5.00");
        // 0.99 times 0.01 is 0.0099 and rounds up to one cent, so a tiny quantity still gives an
        // amount above zero.
        QTest::newRow("hundredths") << QStringLiteral("0.99") << QStringLiteral("0.01") << QStringLiteral("0.01");
        QTest::newRow("large") << QStringLiteral("99999.99") << QStringLiteral("1000") << QStringLiteral("99999990.00");
        // The sign of the price is kept, whereas a negative quantity, further down, gives no
        // amount at all.
        QTest::newRow("negative price") << QStringLiteral("-5.00") << QStringLiteral("2") << QStringLiteral("-10.00");
        QTest::newRow("letters") << QStringLiteral("5.00") << QStringLiteral("abc") << QString();
        QTest::newRow("zero") << QStringLiteral("5.00") << QStringLiteral("0") << QString();
        QTest::newRow("negative") << QStringLiteral("5.00") << QStringLiteral("-1") << QString();
        QTest::newRow("empty") << QStringLiteral("5.00") << QString() << QString();
        QTest::newRow("no price") << QString() << QStringLiteral("3") << QString();
    }
    void sundryAmount()
    {
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        // An empty price becomes nullopt, the state in which no item's price is known, and is kept
        // apart from a price of zero.
        const std::optional<Money> unitPrice = price.isEmpty() ? std::nullopt : Money::parse(price);
        const std::optional<Money> shown = posting_form::amountToShow(unitPrice, quantity);
        // A missing result is turned into empty text so that one column can express both outcomes;
        // a real amount has digits in its plain form and can't be mistaken for it.
        QCOMPARE(shown ? shown->toPlain() : QString(), amount);
    }

    void newTotal_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("added");
        QTest::addColumn<bool>("allowed");
        // The rule looks at the sum of the two columns, not at the amount alone: 50.00 + 20 =
        // 70.00 is above zero and allowed.
        QTest::newRow("added to a sum") << QStringLiteral("50.00") << QStringLiteral("20") << true;
        QTest::newRow("first amount") << QStringLiteral("0.00") << QStringLiteral("0.01") << true;
        QTest::newRow("nothing at all") << QStringLiteral("0") << QStringLiteral("0.00") << false;
        // 50.00 - 49.99 leaves 0.01, the smallest total that passes; the next row takes one cent
        // more, reaches 0.00 and is refused.
        QTest::newRow("correction") << QStringLiteral("50.00") << QStringLiteral("-49.99") << true;
        QTest::newRow("correction to zero") << QStringLiteral("50.00") << QStringLiteral("-50") << false;
        // The fields can show thousands separators, so amountOf has to read "1,234.50" in full;
        // the total here is again 0.01, and a parse that stopped at the comma would give a
        // different answer.
        QTest::newRow("thousands as shown") << QStringLiteral("1,234.50") << QStringLiteral("-1,234.49") << true;
        // An empty amount counts as zero, so the total stays 12.00 and is allowed.
        QTest::newRow("empty amount") << QStringLiteral("12.00") << QString() << true;
    }
    void newTotal()
    {
        QFETCH(QString, shown);
        QFETCH(QString, added);
        QFETCH(bool, allowed);
        QCOMPARE(posting_form::newTotalAllowed(posting_form::amountOf(shown), posting_form::amountOf(added)), allowed);
    }

    // A posting clears the stay, except in the English telephone and dining windows after an
    // addition to the stay's open row; a posting that did not happen keeps everything.
    void afterPosting_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<bool>("addedToOpenRow");
        // The enum travels as an int, which QTest can store and print without any further
        // registration.
        QTest::addColumn<int>("after");
        using A = posting_form::AfterPosting;
        for (const char *window : {names::w_trans_telephone, names::w_trans_restaurant, names::w_trans_cf,
                                   names::w_trans_telephone_e, names::w_trans_restaurant_e, names::w_trans_cf_e}) {
            const QString name = QString::fromLatin1(window);
            // Works out the expectation from the window names: the "_e" suffix marks the English
            // windows, and the sundry one is excepted because it clears the stay like the Chinese
            // ones.
            const bool keeps = name.endsWith(QLatin1String("_e")) && name != QLatin1String(names::w_trans_cf_e);
            // addedToOpenRow is true here on purpose: a posting that did not happen has to win
            // over it and give Keep in all six windows.
            QTest::newRow(qPrintable(name + QStringLiteral(" refused"))) << name << false << true << int(A::Keep);
            QTest::newRow(qPrintable(name + QStringLiteral(" new row"))) << name << true << false << int(A::Clear);
            QTest::newRow(qPrintable(name + QStringLiteral(" open row")))
                << name << true << true << int(keeps ? A::KeepWithNewSum : A::Clear);
        }
    }
    void afterPosting()
    {
        QFETCH(QString, window);
        QFETCH(bool, posted);
        QFETCH(bool, addedToOpenRow);
        QFETCH(int, after);
        const posting::Edition *edition = posting::edition(window);
        // The lookup returns a pointer, and QVERIFY leaves the test at a null one before it is
        // dereferenced below.
        QVERIFY(edition);
        QCOMPARE(int(posting_form::afterPosting(*edition, posted, addedToOpenRow)), after);
    }

    // The designs' tab orders: the telephone windows begin with the tree, the others with the
    // guest number; fields of equal position follow the table.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("order");
        // The Chinese and English copies of a window share one expected list, so a change to the
        // order of one copy alone fails its row.
        const QStringList telephone = {QStringLiteral("tv_1"), QStringLiteral("sle_bh"), QStringLiteral("dw_1"), QStringLiteral("sle_4"),
                                       QStringLiteral("sle_1"), QStringLiteral("sle_2"), QStringLiteral("em_1"), QStringLiteral("em_2"),
                                       QStringLiteral("cb_1"), QStringLiteral("cb_2")};
        const QStringList dining = {QStringLiteral("sle_bh"), QStringLiteral("tv_1"), QStringLiteral("sle_1"), QStringLiteral("sle_2"),
                                    QStringLiteral("em_1"),   QStringLiteral("em_2"), QStringLiteral("cb_1"),  QStringLiteral("dw_1"),
                                    QStringLiteral("cb_2"),   QStringLiteral("sle_4")};
        // The sundry windows have the item list ddlb_1, the quantity sle_sl and the line list dw_2
        // in their order, and no sle_4.
        const QStringList sundry = {QStringLiteral("sle_bh"), QStringLiteral("tv_1"), QStringLiteral("sle_1"), QStringLiteral("sle_2"),
                                    QStringLiteral("em_1"),   QStringLiteral("em_2"), QStringLiteral("cb_1"),  QStringLiteral("dw_1"),
                                    QStringLiteral("ddlb_1"), QStringLiteral("cb_2"), QStringLiteral("sle_sl"), QStringLiteral("dw_2")};
        QTest::newRow("telephone") << QString::fromLatin1(names::w_trans_telephone) << telephone;
        QTest::newRow("telephone, English") << QString::fromLatin1(names::w_trans_telephone_e) << telephone;
        QTest::newRow("dining") << QString::fromLatin1(names::w_trans_restaurant) << dining;
        QTest::newRow("dining, English") << QString::fromLatin1(names::w_trans_restaurant_e) << dining;
        QTest::newRow("sundry") << QString::fromLatin1(names::w_trans_cf) << sundry;
        QTest::newRow("sundry, English") << QString::fromLatin1(names::w_trans_cf_e) << sundry;
    }
    void tabOrder()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, order);
        // Comparing whole lists catches a missing or additional field as well as a swapped pair.
        QCOMPARE(posting::edition(window)->tabOrder(), order);
    }
};

// The test class is declared in this .cpp, so its generated meta-object code has to be included
// after it or the program won't link.
QTEST_MAIN(PostingFormTest)
#include "tst_posting_form.moc"
