#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/reservations/reserve_form.h"

#include <QTest>

// The reservation window's rules without the window: the amount of a room, the days, what 添加
// writes into the basket and the lines the window keeps as its own.
namespace {

const QString kGuest = QStringLiteral("26-05-10001");
const QString kStandard = QStringLiteral("标准间");

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

basket::Entry entry(const QString &room, const char *price, const QString &type = kStandard)
{
    basket::Entry e;
    e.room = room;
    e.type = type;
    e.price = yuan(price);
    e.guest = kGuest;
    return e;
}

QStringList roomsOf(const reserve_form::AddedLines &lines)
{
    QStringList rooms;
    for (const reservations::BasketLine &line : lines.lines())
        rooms << line.room;
    return rooms;
}

reserve_form::AddFields validFields()
{
    reserve_form::AddFields fields;
    fields.guest = QStringLiteral(" %1 ").arg(kGuest);
    fields.room = QStringLiteral(" 101 ");
    fields.standardPrice = QStringLiteral("199");
    fields.type = QStringLiteral(" %1 ").arg(kStandard);
    fields.days = QStringLiteral("3");
    fields.amount = QStringLiteral("567.15");
    fields.discount = QStringLiteral("95%");
    fields.note = QStringLiteral(" 靠窗 ");
    fields.freeBeds = QStringLiteral("2");
    return fields;
}

} // namespace

class ReserveFormTest : public QObject {
    Q_OBJECT
private slots:
    // sle_10 and the proposal for em_2: price × days × percent to the cent; days below 1 and
    // texts that are not numbers as the window reads them.
    void amount_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no discount") << "280" << "3" << "不打折" << "840";
        QTest::newRow("95%") << "280" << "3" << "95%" << "798";
        QTest::newRow("5%") << "280" << "3" << "5%" << "42";
        QTest::newRow("free") << "280" << "3" << "全免" << "0";
        QTest::newRow("cents kept") << "199" << "1" << "95%" << "189.05";
        QTest::newRow("one decimal shown") << "188" << "3" << "95%" << "535.8";
        QTest::newRow("price with cents") << "99.90" << "2" << "不打折" << "199.8";
        QTest::newRow("rounded half up") << "0.05" << "1" << "50%" << "0.03";
        QTest::newRow("0 days as one") << "280" << "0" << "不打折" << "280";
        QTest::newRow("empty days as one") << "280" << " " << "不打折" << "280";
        QTest::newRow("price not a number") << "abc" << "3" << "不打折" << "0";
        QTest::newRow("discount not on the list") << "100" << "2" << "33%" << "200";
    }
    void amount()
    {
        QFETCH(QString, price);
        QFETCH(QString, days);
        QFETCH(QString, discount);
        QTEST(reserve_form::amountText(reserve_form::amountOf(reserve_form::AmountFields{price, days, discount})),
              "shown");
    }

    // The 21 discounts in the order shown, and the percent each stands for.
    void discounts()
    {
        const QStringList items = reserve_form::discountItems();
        QCOMPARE(items.size(), 21);
        QCOMPARE(items.first(), QStringLiteral("不打折"));
        QCOMPARE(items.at(1), QStringLiteral("95%"));
        QCOMPARE(items.at(19), QStringLiteral("5%"));
        QCOMPARE(items.last(), QStringLiteral("全免"));
        int previous = 101;
        for (const QString &item : items) {
            const int percent = reserve_form::discountOf(item);
            QVERIFY2(percent < previous, qPrintable(item));
            QCOMPARE(percent % 5, 0);
            previous = percent;
        }
        QCOMPARE(reserve_form::discountOf(QStringLiteral(" 70% ")), 70);
    }

    // What 添加 writes: the days (at least 1, as many as typed), the amount as typed to the cent
    // (0 for a text that is not one), the discount's percent, the note without the hint, the free
    // beds; or why nothing is written.
    void addPlan_data()
    {
        QTest::addColumn<QString>("field");  // the field changed from validFields()
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");  // empty: a row is planned
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("note");
        QTest::addColumn<int>("beds");
        QTest::newRow("as typed") << "" << "" << "" << 3 << "567.15" << "靠窗" << 2;
        QTest::newRow("0 days kept as 1") << "days" << "0" << "" << 1 << "567.15" << "靠窗" << 2;
        QTest::newRow("60 days") << "days" << "60" << "" << 60 << "567.15" << "靠窗" << 2;
        QTest::newRow("61 days") << "days" << "61" << "" << 61 << "567.15" << "靠窗" << 2;
        QTest::newRow("9999 days") << "days" << "9999" << "" << 9999 << "567.15" << "靠窗" << 2;
        QTest::newRow("amount overtyped") << "amount" << "500" << "" << 3 << "500" << "靠窗" << 2;
        QTest::newRow("empty amount is 0") << "amount" << "" << "" << 3 << "0" << "靠窗" << 2;
        QTest::newRow("negative amount") << "amount" << "-5" << reserve_form::kBadAmount << 0 << "" << "" << 0;
        QTest::newRow("amount not a number is 0") << "amount" << "12a" << "" << 3 << "0" << "靠窗" << 2;
        QTest::newRow("the hint is no note") << "note" << entry_fields::kNoteHint << "" << 3 << "567.15" << "" << 2;
        QTest::newRow("200 characters") << "note" << QString(200, QChar(0x6ce8)) << "" << 3 << "567.15"
                                        << QString(200, QChar(0x6ce8)) << 2;
        QTest::newRow("201 characters") << "note" << QString(201, QChar(0x6ce8)) << reserve_form::kNoteTooLong << 0
                                        << "" << "" << 0;
        QTest::newRow("no free bed") << "beds" << "-1" << "" << 3 << "567.15" << "靠窗" << 0;
        QTest::newRow("no room picked") << "room" << "  " << entry_fields::kChooseRoom << 0 << "" << "" << 0;
        QTest::newRow("no price shown") << "price" << "" << entry_fields::kChooseRoom << 0 << "" << "" << 0;
    }
    void addPlan()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        reserve_form::AddFields fields = validFields();
        if (field == QLatin1String("days"))
            fields.days = value;
        else if (field == QLatin1String("amount"))
            fields.amount = value;
        else if (field == QLatin1String("note"))
            fields.note = value;
        else if (field == QLatin1String("beds"))
            fields.freeBeds = value;
        else if (field == QLatin1String("room"))
            fields.room = value;
        else if (field == QLatin1String("price"))
            fields.standardPrice = value;

        const reserve_form::AddPlan plan = reserve_form::planAdd(fields);

        QFETCH(QString, refusal);
        QCOMPARE(plan.refusal, refusal);
        QCOMPARE(plan.entry.has_value(), refusal.isEmpty());
        if (!plan.entry)
            return;
        QCOMPARE(plan.entry->room, QStringLiteral("101"));
        QCOMPARE(plan.entry->type, kStandard);
        QCOMPARE(plan.entry->guest, kGuest);
        QCOMPARE(plan.entry->discount, 95);
        QCOMPARE(plan.entry->pricing, QStringLiteral("1"));
        QTEST(plan.entry->days, "days");
        QFETCH(QString, amount);
        QCOMPARE(plan.entry->price, yuan(amount.toLatin1().constData()));
        QTEST(plan.entry->note, "note");
        QTEST(plan.entry->beds, "beds");
    }

    // The lines the window added: in the order added, one per room and type, its total to the
    // cent; forgetting one leaves the others as they were. A line of another guest is refused
    // while the first guest's lines are held, so that none is forgotten or completed as his.
    void addedLines()
    {
        reserve_form::AddedLines lines;
        QVERIFY(lines.isEmpty());
        lines.add(kGuest, entry(QStringLiteral("201"), "840"));
        lines.add(QStringLiteral(" %1 ").arg(kGuest), entry(QStringLiteral("101"), "189.05"));
        lines.add(kGuest, entry(QStringLiteral("102"), "42"));
        QCOMPARE(lines.guest(), kGuest);
        QCOMPARE(roomsOf(lines), (QStringList{QStringLiteral("201"), QStringLiteral("101"), QStringLiteral("102")}));
        QCOMPARE(lines.total(), yuan("1071.05"));
        QVERIFY(lines.contains(QStringLiteral(" 101 "), kStandard));
        QVERIFY(!lines.contains(QStringLiteral("101"), QStringLiteral("豪华套房")));

        // Added again (after another window took it out): one line, the newer one.
        lines.add(kGuest, entry(QStringLiteral("201"), "798"));
        QCOMPARE(roomsOf(lines), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}));
        QCOMPARE(lines.total(), yuan("1029.05"));

        lines.forget(QStringLiteral("101"), QStringLiteral("豪华套房"));
        QCOMPARE(lines.count(), 3);
        lines.forget(QStringLiteral("101 "), kStandard);
        QCOMPARE(roomsOf(lines), (QStringList{QStringLiteral("102"), QStringLiteral("201")}));
        QCOMPARE(lines.total(), yuan("840"));

        // A line for another guest while the first guest's lines are held: refused, nothing lost.
        const QString other = QStringLiteral("26-05-10002");
        QVERIFY(lines.heldForAnother(other));
        QVERIFY(!lines.heldForAnother(QStringLiteral(" %1 ").arg(kGuest)));
        QVERIFY(!lines.add(other, entry(QStringLiteral("301"), "100")));
        QCOMPARE(lines.guest(), kGuest);
        QCOMPARE(roomsOf(lines), (QStringList{QStringLiteral("102"), QStringLiteral("201")}));
        QCOMPARE(lines.total(), yuan("840"));

        // Once they have left the basket the window takes the other guest's lines.
        lines.clear();
        QVERIFY(lines.isEmpty());
        QCOMPARE(lines.total(), Money());
        QVERIFY(!lines.heldForAnother(other));
        QVERIFY(lines.add(other, entry(QStringLiteral("301"), "100")));
        QCOMPARE(lines.guest(), other);
        QCOMPARE(roomsOf(lines), QStringList{QStringLiteral("301")});
    }

    // The basket as read decides which lines are still the window's: a line gone from the table
    // leaves, one that is there shows what the table holds, and another guest's or another
    // window's row of the same guest is never taken over.
    void keepPresent()
    {
        reserve_form::AddedLines lines;
        lines.add(kGuest, entry(QStringLiteral("101"), "100"));
        lines.add(kGuest, entry(QStringLiteral("102"), "200"));
        lines.add(kGuest, entry(QStringLiteral("103"), "300"));

        basket::Entry stored = entry(QStringLiteral("103 "), "299.50");
        stored.days = 2;
        const QList<basket::Entry> basket = {entry(QStringLiteral("104"), "50"), stored,
                                             entry(QStringLiteral("101"), "100")};
        const QList<basket::Entry> shown = lines.keepPresent(basket);

        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0).room, QStringLiteral("101"));
        QCOMPARE(shown.at(1).room, QStringLiteral("103 "));
        QCOMPARE(roomsOf(lines), (QStringList{QStringLiteral("101"), QStringLiteral("103")}));
        QCOMPARE(lines.total(), yuan("399.50"));
        QCOMPARE(lines.lines().at(1).days, 2);
        QVERIFY(lines.keepPresent({}).isEmpty());
        QVERIFY(lines.isEmpty());
    }

    // The completion gets the fields trimmed and the window's own lines, nothing else.
    void completion()
    {
        reserve_form::AddedLines lines;
        basket::Entry first = entry(QStringLiteral("101"), "388.60");
        first.days = 3;
        first.discount = 95;
        first.note = QStringLiteral("靠窗");
        lines.add(kGuest, first);
        lines.add(kGuest, entry(QStringLiteral("102"), "42"));
        const QDate arrival(2026, 5, 12);
        const QDate departure(2026, 5, 14);
        const reservations::Completion c = reserve_form::completionOf(
            reservations::Language::English,
            {QStringLiteral(" %1 ").arg(kGuest), QStringLiteral(" 赵一 "), QStringLiteral(" 王五 "),
             QStringLiteral(" 13800138000 "), arrival, departure},
            lines);
        QCOMPARE(c.language, reservations::Language::English);
        QCOMPARE(c.guest, kGuest);
        QCOMPARE(c.guestName, QStringLiteral("赵一"));
        QCOMPARE(c.booker, QStringLiteral("王五"));
        QCOMPARE(c.phone, QStringLiteral("13800138000"));
        QCOMPARE(c.arrival, arrival);
        QCOMPARE(c.departure, departure);
        QCOMPARE(c.lines.size(), 2);
        QCOMPARE(c.lines.at(0).room, QStringLiteral("101"));
        QCOMPARE(c.lines.at(0).type, kStandard);
        QCOMPARE(c.lines.at(0).amount, yuan("388.60"));
        QCOMPARE(c.lines.at(0).days, 3);
        QCOMPARE(c.lines.at(0).discount, 95);
        QCOMPARE(c.lines.at(0).note, QStringLiteral("靠窗"));
    }

    // The room types: "选择客房规格．．．" first, meaning every type.
    void roomTypes()
    {
        QCOMPARE(entry_fields::typeItems({kStandard}), (QStringList{entry_fields::kAnyType, kStandard}));
        QCOMPARE(entry_fields::typeCondition(entry_fields::kAnyType), std::nullopt);
        QCOMPARE(entry_fields::typeCondition(QStringLiteral(" %1 ").arg(kStandard)), std::optional<QString>(kStandard));
    }
};

QTEST_GUILESS_MAIN(ReserveFormTest)
#include "tst_reserve_form.moc"
