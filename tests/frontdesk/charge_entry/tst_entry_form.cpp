/*
 * Checks the entry form without a window, by feeding it values and reading back its fields and its
 * draft. The amount table runs short scripts of operator steps through apply on a fresh form, so
 * the order of steps within a row is part of the case. Two further tests cover how raw field text
 * becomes a draft, and what reset and clearItem leave behind.
 */
#include "frontdesk/charge_entry/entry_form.h"

#include <QTest>

using charge_entry::EntryForm;

// The entry fields of "消费录入" and their one amount rule: every change of price, quantity or
// discount sets the amount to price × quantity × discount ÷ 100 to the cent; an amount typed by
// hand stays until one of the three changes.
namespace {

// One step of the operator: "item:12.50" (an item whose price column gives 12.50),
// "item:" (an item at a point without that price column), "price:…", "quantity:…",
// "discount:…", "type:…" (the amount typed by hand).
void apply(EntryForm &form, const QString &step)
{
    // The step is cut at its first colon and the rest is passed on untouched, so "price: 12.5 "
    // reaches the form with its blanks.
    const qsizetype colon = step.indexOf(QLatin1Char(':'));
    const QString what = step.left(colon);
    const QString value = step.mid(colon + 1);
    if (what == QLatin1String("item")) {
        // An empty value means that no price is given, which differs from a price of zero: the
        // form then keeps the price it has.
        const std::optional<Money> price = value.isEmpty() ? std::nullopt : Money::parse(value);
        form.takeItem(7, QStringLiteral("啤酒"), QStringLiteral("瓶"), price);
    } else if (what == QLatin1String("price")) {
        form.setPrice(value);
    } else if (what == QLatin1String("quantity")) {
        form.setQuantity(value);
    } else if (what == QLatin1String("discount")) {
        form.setDiscount(value);
    } else if (what == QLatin1String("type")) {
        form.typeAmount(value);
    } else {
        // QFAIL leaves only this helper; the remaining steps still run, but the row is recorded as
        // failed.
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

} // namespace

// Each test builds its own EntryForm, so no field or typed-amount flag carries over between rows.
class EntryFormTest : public QObject {
    Q_OBJECT
private slots:
    void amountFollowsTheFields_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("price");   // the price field afterwards
        QTest::addColumn<QString>("amount");  // the amount field afterwards
        QTest::addColumn<bool>("byHand");
        QTest::addColumn<qint64>("draftCents");  // the amount the line would take

        // Choosing an item discards the 99 typed before. The price field drops the trailing zero
        // and shows "12.5", while the amount always has two decimals here.
        QTest::newRow("an item chosen brings its amount, not the one shown before")
            << QStringList{"type:99", "item:12.50"} << "12.5" << "12.50" << false << qint64(1250);
        QTest::newRow("discount 85") << QStringList{"item:10", "discount:85"} << "10" << "8.50" << false << qint64(850);
        // 9.99 × 90 ÷ 100 = 8.991, which becomes 8.99.
        QTest::newRow("9.99 at 90 rounds once") << QStringList{"price:9.99", "discount:90"} << "9.99" << "8.99" << false
                                                << qint64(899);
        QTest::newRow("price changed after a discount keeps the discount")
            << QStringList{"item:10", "discount:90", "price:20"} << "20" << "18.00" << false << qint64(1800);
        // 0.333 × 3 = 0.999, which rounds to 1.00. Rounding the price to cents first would give
        // 0.33 × 3 = 0.99, so rounding has to wait for the end.
        QTest::newRow("0.333 x 3 is 1.00") << QStringList{"price:0.333", "quantity:3"} << "0.333" << "1.00" << false
                                           << qint64(100);
        // 0.05 × 50 ÷ 100 = 0.025 lies exactly between two cents and goes up to 0.03; rounding
        // halves to even would give 0.02.
        QTest::newRow("halves away from zero") << QStringList{"price:0.05", "discount:50"} << "0.05" << "0.03" << false
                                               << qint64(3);
        QTest::newRow("a discount above 100 raises") << QStringList{"price:10", "discount:120"} << "10" << "12.00"
                                                      << false << qint64(1200);
        // The field keeps the text as typed, blanks included; they are ignored only in the
        // calculation.
        QTest::newRow("blanks around the price") << QStringList{"price: 12.5 "} << " 12.5 " << "12.50" << false
                                                 << qint64(1250);
        // Text that is no number stays visible in the field but counts as zero, so the earlier
        // amount of 10.00 does not survive.
        QTest::newRow("letters in the price charge nothing") << QStringList{"item:10", "price:abc"} << "abc" << "0.00"
                                                             << false << qint64(0);
        QTest::newRow("an emptied discount charges nothing") << QStringList{"item:10", "discount:"} << "10" << "0.00"
                                                             << false << qint64(0);
        QTest::newRow("no quantity charges nothing") << QStringList{"item:10", "quantity:"} << "10" << "0.00" << false
                                                     << qint64(0);
        // The item brings no price, so the 8 typed before stays and the amount is worked out from
        // it again.
        QTest::newRow("a point without the price column keeps the price")
            << QStringList{"price:8", "item:"} << "8" << "8.00" << false << qint64(800);
        QTest::newRow("typed amount stays") << QStringList{"item:10", "discount:90", "type:7.77"} << "10" << "7.77"
                                            << true << qint64(777);
        // The amount field keeps the separator as typed, while the draft reads the same text as
        // 123450 cents.
        QTest::newRow("typed amount with separators") << QStringList{"item:10", "type:1,234.50"} << "10" << "1,234.50"
                                                      << true << qint64(123450);
        // The amount is computed from price and discount, 10 × 50 ÷ 100 = 5.00, and not from the
        // typed 7.77; the by-hand flag is dropped along with it.
        QTest::newRow("typed amount gives way to a discount")
            << QStringList{"item:10", "type:7.77", "discount:50"} << "10" << "5.00" << false << qint64(500);
        QTest::newRow("typed amount gives way to a price") << QStringList{"item:10", "type:7.77", "price:3"} << "3"
                                                           << "3.00" << false << qint64(300);
        QTest::newRow("typed amount gives way to a quantity")
            << QStringList{"item:10", "type:7.77", "quantity:2"} << "10" << "20.00" << false << qint64(2000);
        QTest::newRow("typed amount gives way to another item")
            << QStringList{"item:10", "type:7.77", "item:4"} << "4" << "4.00" << false << qint64(400);
        // 9999999999.99 × 999 ÷ 100 is about 99.9 billion. The field goes blank, and the draft
        // carries one cent more than the largest amount, so that a check against the limit refuses
        // it where a zero would slip through.
        QTest::newRow("too large to store: no amount, and the draft cannot pass")
            << QStringList{"price:9999999999.99", "discount:999"} << "9999999999.99" << "" << false
            << charge_entry::kLargestAmountCents + 1;
    }
    void amountFollowsTheFields()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(bool, byHand);
        QFETCH(qint64, draftCents);
        EntryForm form;
        for (const QString &step : steps)
            apply(form, step);
        QCOMPARE(form.price(), price);
        QCOMPARE(form.amount(), amount);
        QCOMPARE(form.amountTypedByHand(), byHand);
        // The draft is compared in cents, apart from the field's text, because the two can differ,
        // as in the row that is too large to store.
        QCOMPARE(form.draft().amount.cents(), draftCents);
    }

    // The draft is what checkDraft and lineOf take: the item, texts trimmed, the price as typed,
    // the quantity when it is one, the discount as a whole number.
    void draftDescribesTheFields_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<qint64>("hundredths");  // -1: no quantity
        QTest::addColumn<int>("discountTaken");
        QTest::newRow("defaults") << "1" << "100" << qint64(100) << 100;
        QTest::newRow("blanks around") << " 2 " << " 90 " << qint64(200) << 90;
        // An emptied discount becomes 0 in the draft and does not fall back to the default 100.
        QTest::newRow("no quantity, empty discount") << "" << "" << qint64(-1) << 0;
        // A quantity of zero counts as no quantity at all, just like an empty field.
        QTest::newRow("zero quantity, letters") << "0" << "x" << qint64(-1) << 0;
        // A discount has to be a whole number: 95.5 is taken as 0 and not cut to 95.
        QTest::newRow("negative quantity, fraction of a percent") << "-1" << "95.5" << qint64(-1) << 0;
    }
    void draftDescribesTheFields()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, discount);
        QFETCH(qint64, hundredths);
        QFETCH(int, discountTaken);
        EntryForm form;
        // The blanks around both names are there to be trimmed. 550 cents must appear as "5.5",
        // the same short form the price field uses.
        form.takeItem(42, QStringLiteral(" 花生 "), QStringLiteral(" 袋 "), Money::fromCents(550));
        form.setQuantity(quantity);
        form.setDiscount(discount);
        const charge_entry::Draft draft = form.draft();
        QCOMPARE(draft.itemId, qint64(42));
        QCOMPARE(draft.item, QStringLiteral("花生"));
        QCOMPARE(draft.model, QStringLiteral("袋"));
        QCOMPARE(draft.unitPrice, QStringLiteral("5.5"));
        // The draft's quantity is optional; -1 can stand for a missing one because negative
        // quantities are never accepted.
        QCOMPARE(draft.quantity ? draft.quantity->hundredths() : qint64(-1), hundredths);
        QCOMPARE(draft.discount, discountTaken);
    }

    // After a line was added, and when the window opens: nothing chosen, the defaults back,
    // also after a typed amount; a mnemonic that found nothing empties the item.
    void resetAndClear()
    {
        EntryForm form;
        // Item, discount and typed amount are all moved off their defaults first, so a field that
        // reset forgot would be noticed.
        form.takeItem(42, QStringLiteral("花生"), QStringLiteral("袋"), Money::fromCents(550));
        form.setDiscount(QStringLiteral("80"));
        form.typeAmount(QStringLiteral("3"));
        form.reset();
        const EntryForm fresh;
        // The same checks run on a newly built form, which ties reset to the constructor's
        // defaults. The cast gives both pointers one type, as the braced list requires.
        for (const EntryForm *f : {static_cast<const EntryForm *>(&form), &fresh}) {
            QCOMPARE(f->itemId(), qint64(0));
            QCOMPARE(f->item(), QString());
            QCOMPARE(f->model(), QString());
            QCOMPARE(f->price(), QStringLiteral("0"));
            QCOMPARE(f->quantity(), QStringLiteral("1"));
            QCOMPARE(f->discount(), QStringLiteral("100"));
            QCOMPARE(f->amount(), QStringLiteral("0.00"));
            QVERIFY(!f->amountTypedByHand());
        }

        form.takeItem(42, QStringLiteral("花生"), QStringLiteral("袋"), Money::fromCents(550));
        // Unlike reset, this empties the price to blank text and not to "0", and the discount
        // stays as it was.
        form.clearItem();
        QCOMPARE(form.itemId(), qint64(0));
        QCOMPARE(form.item(), QString());
        QCOMPARE(form.price(), QString());
        QCOMPARE(form.amount(), QStringLiteral("0.00"));
        QCOMPARE(form.discount(), QStringLiteral("100"));
    }
};

// The form needs no widgets, so the test runs on a plain QCoreApplication without a display.
QTEST_GUILESS_MAIN(EntryFormTest)
#include "tst_entry_form.moc"
