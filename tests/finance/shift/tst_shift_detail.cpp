/*
 * Runs shift_detail::build, buildShift and followRoomChanges against known hotel facts and
 * compares the resulting lines. Each database test makes its own Fixture, writes facts through the
 * hotel builder, checks that the builder reports no error, and only then builds the report. Order
 * matters twice in the expected lists: the order number groups the lines, and lines within a group
 * have a fixed sequence too. The facts are stamped by offsets from one shift start, so a row lies
 * inside or outside a period by its offset alone. The room walk is tested separately on a plain
 * hash, without a database.
 */
#include "finance/shift/shift_detail_data.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>
#include <functional>

// The shift detail as it is built: a table of cases, each on a fresh database, compared line by
// line as "order|item|room|amount|guest" in the order of the report.
using shift_detail::Period;

namespace {

// Both times lie on a whole minute. The bounds test depends on that, because it writes rows
// exactly at these two times and one 30 seconds after the second.
const QDateTime kStart = at(QStringLiteral("2026-03-01 08:00:00"));
const QDateTime kEnd = at(QStringLiteral("2026-03-01 23:59:00"));
// Facts written without a clerk turn up in this operator's report, so a case names a clerk only
// when the row should belong to somebody else.
const QString kOnDuty = fixtures::kSeededOperator;
const QString kOther = QStringLiteral("李四");

// Time n minutes after the start of the shift: minute(5) is 08:05. Cases use n of 1 or more, since
// a current shift leaves out a row stamped exactly at its start.
QDateTime minute(int n)
{
    return kStart.addSecs(n * 60);
}

Money yuan(qint64 amount)
{
    return Money::fromYuan(amount);
}

// A fresh database with the rooms and guests that the facts refer to. Globals are reset both on
// entry and on exit, so state left by one test reaches neither the next one nor a test that uses
// no fixture.
struct Fixture {
    TestDatabase database;
    FakeServerClock serverClock{minute(1)};
    // Declared after the database because members are built in declaration order and this one is
    // built from database.sqlca(). Destruction runs the other way, so the builder goes before its
    // database.
    fixtures::Hotel hotel{database.sqlca()};

    Fixture()
    {
        resetGlobals();
        hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        for (const char *room : {"101", "102", "103", "104"})
            hotel.room(QString::fromLatin1(room));
        // The numbers G1 to G3 are what the last column shows on settlement lines. Sundry, deposit
        // and unsettled lines leave that column empty.
        hotel.guest(QStringLiteral("赵一"), {.number = QStringLiteral("G1")})
            .guest(QStringLiteral("钱二"), {.number = QStringLiteral("G2")})
            .guest(QStringLiteral("孙三"), {.number = QStringLiteral("G3")});
    }
    ~Fixture() { resetGlobals(); }

    // Turns a report into strings so that QCOMPARE can show the first line that differs. A failed
    // build gives a single "failed: ..." line, so it cannot pass for an empty report and its
    // reason appears in the test output.
    QStringList lines(const QString &op, const Period &period)
    {
        const shift_detail::Report report = shift_detail::build(database.sqlca(), op, period);
        if (!report.failure.isEmpty())
            return {QStringLiteral("failed: ") + report.failure};
        QStringList out;
        for (const shift_detail::Line &l : report.lines) {
            // A line without an order number prints an empty first field, as in "||103|0.00|G3".
            // The five strings go into one arg() call, which replaces all places in one pass, so a
            // percent sign in a name is not taken for another place marker.
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(l.order ? QString::number(*l.order) : QString(), l.item, l.room, l.amount.toPlain(), l.guest);
        }
        return out;
    }
};

// One row of the table: facts writes the rows through the builder, and expected holds the whole
// report in order, so an extra line fails the case just as a missing one does.
struct Case {
    const char *name;
    std::function<void(fixtures::Hotel &)> facts;
    QStringList expected;
};

const QList<Case> &cases()
{
    using fixtures::CardFacts;
    using fixtures::PastStayFacts;
    // Built once, on the first call. The data slot and the test slot therefore see the same list,
    // and an index taken in one is valid in the other.
    static const QList<Case> all{
        {"sundries numbered by first appearance, other operators left out",
         [](fixtures::Hotel &h) {
             // The item of minute 1 gets number 1 and that of minute 2 gets number 2. The 5.00 of
             // minute 3 repeats the first item, so it is listed under 1, ahead of the earlier
             // 20.00. The 7.00 of the other operator is missing altogether.
             h.sundry(QStringLiteral("饮料"), yuan(10), {.room = QStringLiteral("101"), .when = minute(1)})
                 .sundry(QStringLiteral("洗衣"), yuan(20), {.room = QStringLiteral("102"), .when = minute(2)})
                 .sundry(QStringLiteral("饮料"), yuan(5), {.room = QStringLiteral("103"), .when = minute(3)})
                 .sundry(QStringLiteral("饮料"), yuan(7), {.room = QStringLiteral("104"), .when = minute(4), .clerk = kOther});
         },
         {"1|饮料|101|10.00|", "1|饮料|103|5.00|", "2|洗衣|102|20.00|"}},
        {"deposit follows A to B to C; card by the card row written with it",
         [](fixtures::Hotel &h) {
             // The deposit was taken in 101 but is listed under 103, where two room changes have
             // brought the guest. The .card amount is what puts it in group 90 rather than in 91,
             // the cash group.
             h.deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(1), .card = yuan(500)})
                 .roomChange(QStringLiteral("赵一"), QStringLiteral("101"), QStringLiteral("102"))
                 .roomChange(QStringLiteral("赵一"), QStringLiteral("102"), QStringLiteral("103"))
                 .deposit(QStringLiteral("钱二"), yuan(300), {.room = QStringLiteral("104"), .when = minute(2), .card = yuan(300)});
         },
         {"90|押金(银行卡)|103|500.00|", "90|押金(银行卡)|104|300.00|"}},
        {"each deposit row by its own kind: the card rows written with it; a refund partly to the card splits",
         [](fixtures::Hotel &h) {
             // The refund of -400 has -100 on the card, so it gives two lines: -100.00 in group 90
             // and the remaining -300.00 in group 91. The 300 deposit has no card amount and stays
             // cash, although the same guest also paid by card.
             h.deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(1), .card = yuan(500)})
                 .deposit(QStringLiteral("赵一"), yuan(300), {.room = QStringLiteral("101"), .when = minute(2)})
                 .deposit(QStringLiteral("赵一"), yuan(-400),
                          {.room = QStringLiteral("101"), .when = minute(3), .note = QStringLiteral("退返押金"), .card = yuan(-100)});
         },
         {"90|押金(银行卡)|101|500.00|", "90|押金(银行卡)|101|-100.00|", "91|押金(现金)|101|300.00|",
          "91|押金(现金)|101|-300.00|"}},
        {"in one second, each deposit row by its own kind: cash and card taken, a refund partly to the card and a card deposit",
         [](fixtures::Hotel &h) {
             // Guest, room and second are the same within each pair of rows, so these three cannot
             // tell which deposit a card amount belongs to. Minute 1 must still give 300 cash and
             // 500 card, and minute 2 must split -400 into -100 card and -300 cash beside a card
             // deposit of 200.
             h.deposit(QStringLiteral("赵一"), yuan(300), {.room = QStringLiteral("101"), .when = minute(1)})
                 .deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(1), .card = yuan(500)})
                 .deposit(QStringLiteral("赵一"), yuan(-400),
                          {.room = QStringLiteral("101"), .when = minute(2), .note = QStringLiteral("退返押金"), .card = yuan(-100)})
                 .deposit(QStringLiteral("赵一"), yuan(200), {.room = QStringLiteral("101"), .when = minute(2), .card = yuan(200)});
         },
         {"90|押金(银行卡)|101|500.00|", "90|押金(银行卡)|101|-100.00|", "90|押金(银行卡)|101|200.00|",
          "91|押金(现金)|101|300.00|", "91|押金(现金)|101|-300.00|"}},
        {"a card deposit moved with its guest to another room stays a card deposit",
         [](fixtures::Hotel &h) {
             h.deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(1), .card = yuan(500)})
                 .roomChange(QStringLiteral("赵一"), QStringLiteral("101"), QStringLiteral("102"))
                 .deposit(QStringLiteral("钱二"), yuan(200), {.room = QStringLiteral("103"), .when = minute(2)});
         },
         {"90|押金(银行卡)|102|500.00|", "91|押金(现金)|103|200.00|"}},
        {"card deposits went back to the card: the refund is the cash deposits less the cash paid",
         [](fixtures::Hotel &h) {
             // Writes a card row flagged as a deposit, positive when taken and negative when given
             // back. Such rows change the refund but give no line in group 93, the card
             // settlements.
             const auto card = [&](const char *guest, const char *room, qint64 amount, int at) {
                 h.cardPayment(QString::fromUtf8(guest), QString::fromUtf8(room), yuan(amount),
                               CardFacts{.flag = QStringLiteral("押金"), .when = minute(at)});
             };
             // 赵一: 500 by card, 300 paid in cash.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                        PastStayFacts{.checkOut = minute(5), .due = yuan(300), .settled = 1, .deposit = yuan(500)});
             // Deposit 500 less due 300 less the 500 returned to the card gives -300: no cash was
             // deposited, and 300 was paid in.
             card("赵一", "101", 500, 1);
             card("赵一", "101", -500, 5);
             // 钱二: 300 in cash and 200 by card, 400 paid in cash.
             h.pastStay(QStringLiteral("钱二"), QStringLiteral("102"),
                        PastStayFacts{.checkOut = minute(6), .due = yuan(400), .settled = 1, .deposit = yuan(500)});
             // Only 200 of the 500 deposit was by card. 500 - 400 - 200 gives -100, the same as
             // 300 of cash deposits less the 400 due.
             card("钱二", "102", 200, 1);
             card("钱二", "102", -200, 6);
             // 孙三: two rooms settled at once, 500 by card; the card goes back once, on the first.
             h.pastStay(QStringLiteral("孙三"), QStringLiteral("103"),
                        PastStayFacts{.checkOut = minute(7), .due = yuan(100), .settled = 1, .deposit = yuan(300)})
                 .pastStay(QStringLiteral("孙三"), QStringLiteral("104"),
                           PastStayFacts{.checkOut = minute(7), .due = yuan(100), .settled = 1, .deposit = yuan(200)});
             // The returned 500 names both rooms but is taken off the first only: 300 - 100 - 500
             // = -300 for 103 and 200 - 100 = 100 for 104. Together that is -200, the cash paid
             // for the two stays. Taking it off both rooms would give -700.
             card("孙三", "103", 500, 1);
             card("孙三", "103;104", -500, 7);
         },
         {"97|结帐退款|101|-300.00|G1", "97|结帐退款|102|-100.00|G2", "97|结帐退款|103|-300.00|G3",
          "97|结帐退款|104|100.00|G3"}},
        {"a sign-bill guest gets his cash deposit back",
         [](fixtures::Hotel &h) {
             // The signed amount covers the 300 due, so the refund is 200 - 300 + 300 = 200, the
             // full deposit.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                        PastStayFacts{.checkOut = minute(5), .due = yuan(300), .settled = 1, .deposit = yuan(200)})
                 .signBill(QStringLiteral("赵一"), QStringLiteral("101"), yuan(300));
         },
         {"95|签单结帐|101|300.00|G1", "97|结帐退款|101|200.00|G1"}},
        {"deposit walk stops at a repeated room; a room left twice stays",
         [](fixtures::Hotel &h) {
             // G1 goes from 101 to 102 and back, so the walk must end at 101 instead of circling.
             // G2 has two changes out of 102, which leave no single next room, and the deposit
             // stays listed under 102.
             h.deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(1)})
                 .roomChange(QStringLiteral("赵一"), QStringLiteral("101"), QStringLiteral("102"))
                 .roomChange(QStringLiteral("赵一"), QStringLiteral("102"), QStringLiteral("101"))
                 .deposit(QStringLiteral("钱二"), yuan(300), {.room = QStringLiteral("102"), .when = minute(2)})
                 .roomChange(QStringLiteral("钱二"), QStringLiteral("102"), QStringLiteral("103"))
                 .roomChange(QStringLiteral("钱二"), QStringLiteral("102"), QStringLiteral("104"));
         },
         {"91|押金(现金)|101|500.00|", "91|押金(现金)|102|300.00|"}},
        {"unsettled check-out adds its extension and the room moved out of",
         [](fixtures::Hotel &h) {
             // The three unsettled rows become one line on the last room: 80 for the room moved
             // out of, 200 for the stay and 50 for the extension make 330.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                        {.checkOut = minute(5), .due = yuan(80), .flag = QStringLiteral("换房"), .continuedIn = QStringLiteral("102")})
                 .pastStay(QStringLiteral("赵一"), QStringLiteral("102"), {.checkOut = minute(10), .due = yuan(200)})
                 .pastStay(QStringLiteral("赵一"), QStringLiteral("102"),
                           {.checkOut = minute(10), .due = yuan(50), .flag = QStringLiteral("异价续房")});
         },
         {"92|已退未结|102|330.00|"}},
        {"cash settlement shows only its refund",
         [](fixtures::Hotel &h) {
             // The refund is 500 - 300 = 200. The cash payment itself has no line, unlike card and
             // signed payments, which are listed in groups 93 and 95.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                        PastStayFacts{.checkOut = minute(5), .due = yuan(300), .settled = 1, .deposit = yuan(500)});
         },
         {"97|结帐退款|101|200.00|G1"}},
        {"refund P-S-Q+B over every settled row of the guest and room",
         [](fixtures::Hotel &h) {
             // Deposit 500, less dues of 300 + 100, less extra charges of 20 + 30 + 10, plus 250
             // by card gives 290. The phone charge of 99 is marked unsettled and must stay out;
             // with it the result would be 191.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                        PastStayFacts{.checkOut = minute(5), .due = yuan(300), .settled = 1, .deposit = yuan(500)})
                 .pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                           PastStayFacts{.checkOut = minute(5), .due = yuan(100), .settled = 1, .flag = QStringLiteral("异价续房")})
                 .extraCharges(QStringLiteral("赵一"), QStringLiteral("101"), {.phone = yuan(20), .dining = yuan(30), .sundry = yuan(10)})
                 .extraCharges(QStringLiteral("赵一"), QStringLiteral("101"), {.phone = yuan(99), .settled = 0})
                 .cardPayment(QStringLiteral("赵一"), QStringLiteral("101"), yuan(250));
         },
         {"93|银行卡结帐|101|250.00|G1", "97|结帐退款|101|290.00|G1"}},
        {"card parts once, on the guest's first card room; the cash part removed, the signed part refunded",
         [](fixtures::Hotel &h) {
             // There is no deposit here. Room 101 gives -100 due + 100 card + 80 signed = 80, and
             // room 102 gives -200 due + 150 card = -50. The signed part counts on 101 alone;
             // counted on both, it would turn the second refund into 30.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"), PastStayFacts{.checkOut = minute(5), .due = yuan(100), .settled = 1})
                 .pastStay(QStringLiteral("赵一"), QStringLiteral("102"), PastStayFacts{.checkOut = minute(6), .due = yuan(200), .settled = 1})
                 .cardPayment(QStringLiteral("赵一"), QStringLiteral("101"), yuan(100))
                 .cardPayment(QStringLiteral("赵一"), QStringLiteral("102"), yuan(150))
                 .combinedParts(QStringLiteral("赵一"), yuan(50), yuan(80));
         },
         {"93|银行卡结帐|101|100.00|G1", "93|银行卡结帐|102|150.00|G1", "95|签单结帐|101|80.00|G1",
          "97|结帐退款|101|80.00|G1", "97|结帐退款|102|-50.00|G1"}},
        {"a sign bill over two rooms signs for both, counted once; the signed part of a combined payment without card",
         [](fixtures::Hotel &h) {
             // The bill of 500 is listed by what each room owes, 300 and 200, but enters the
             // refund once, on 101: 600 - 300 + 500 = 800, against -200 for 102. The sum is 600,
             // the whole deposit. For G2 the bill has no room and its 300 also appears as the
             // signed part, yet it counts once: 500 - 400 + 300 = 400.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"),
                        PastStayFacts{.checkOut = minute(5), .due = yuan(300), .settled = 1, .deposit = yuan(600)})
                 .pastStay(QStringLiteral("赵一"), QStringLiteral("102"), PastStayFacts{.checkOut = minute(5), .due = yuan(200), .settled = 1})
                 .signBill(QStringLiteral("赵一"), QStringLiteral("101;102"), yuan(500))
                 .pastStay(QStringLiteral("钱二"), QStringLiteral("103"),
                           PastStayFacts{.checkOut = minute(6), .due = yuan(400), .settled = 1, .deposit = yuan(500)})
                 .signBill(QStringLiteral("钱二"), QString(), yuan(300))
                 .combinedParts(QStringLiteral("钱二"), yuan(100), yuan(300));
         },
         {"95|签单结帐|101|300.00|G1", "95|签单结帐|102|200.00|G1", "95|签单结帐|103|300.00|G2", "97|结帐退款|101|800.00|G1",
          "97|结帐退款|102|-200.00|G1", "97|结帐退款|103|400.00|G2"}},
        {"sign bill, free of charge, and charge 0 with a discount (no item, first)",
         [](fixtures::Hotel &h) {
             // Two stays are due 0 and differ only in their discount: 0 puts one in group 94,
             // while 50 gives a line with neither number nor item, sorted ahead of the numbered
             // ones. Refunds of 0.00 are still listed for all three stays.
             h.pastStay(QStringLiteral("赵一"), QStringLiteral("101"), PastStayFacts{.checkOut = minute(5), .due = yuan(300), .settled = 1})
                 .signBill(QStringLiteral("赵一"), QStringLiteral("101"), yuan(300))
                 .pastStay(QStringLiteral("钱二"), QStringLiteral("102"),
                           PastStayFacts{.checkOut = minute(6), .due = Money(), .settled = 1, .discount = 0})
                 .pastStay(QStringLiteral("孙三"), QStringLiteral("103"),
                           PastStayFacts{.checkOut = minute(7), .due = Money(), .settled = 1, .discount = 50});
         },
         {"||103|0.00|G3", "94|免单结帐|102|0.00|G2", "95|签单结帐|101|300.00|G1", "97|结帐退款|101|0.00|G1",
          "97|结帐退款|102|0.00|G2", "97|结帐退款|103|0.00|G3"}},
    };
    return all;
}

// The facts of the bounds test: of each source one row at the start; sundries also at the end
// and half a minute after it.
void factsAtTheBounds(fixtures::Hotel &h)
{
    using fixtures::PastStayFacts;
    h.sundry(QStringLiteral("甲"), yuan(1), {.when = kStart})
        .sundry(QStringLiteral("乙"), yuan(2), {.when = kEnd})
        .sundry(QStringLiteral("丙"), yuan(3), {.when = kEnd.addSecs(30)})
        .deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = kStart})
        .pastStay(QStringLiteral("钱二"), QStringLiteral("102"), {.checkOut = kStart, .due = yuan(200)})
        .pastStay(QStringLiteral("孙三"), QStringLiteral("103"),
                  PastStayFacts{.checkOut = kStart.addSecs(-3600), .due = yuan(100), .settled = 1, .settledAt = kStart});
}

} // namespace

// QTest runs each private slot as a test, and a slot of the same name ending in _data supplies its
// rows. A new pair must keep that naming, and the column names must match those given to QFETCH.
class TestShiftDetail : public QObject {
    Q_OBJECT
private slots:
    void buildsTheGroups_data()
    {
        // Only the index travels through the data table. The facts are a std::function and are
        // looked up again in cases().
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases().at(i).name) << i;
    }
    void buildsTheGroups()
    {
        QFETCH(int, index);
        const Case &c = cases().at(index);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        c.facts(f.hotel);
        // Checked before the report is built, so a fact that could not be written shows the
        // builder's own error instead of a puzzling difference in the lines.
        QVERIFY2(f.hotel.ok(), qPrintable(f.hotel.error()));
        // The shift starts a minute before kStart, which keeps the rows of minute 1 well clear of
        // the excluded start.
        QCOMPARE(f.lines(kOnDuty, Period::currentShift(kStart.addSecs(-60))), c.expected);
    }

    // The current shift leaves out what is stamped at its start and has no end; a chosen period
    // holds both of its ends, to the minute.
    void reportBounds_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QStringList>("expected");
        // The rows stamped at the start are absent, and the one after kEnd is present. Sundry
        // numbers are given within the period, so the item that is 1 here is 2 in the chosen
        // period, where an earlier item takes 1.
        QTest::newRow("current shift: after the start, no end")
            << false << QStringList{"1|乙||2.00|", "2|丙||3.00|"};
        // The sundry of 23:59:30 is left out: an end of 23:59 takes in the row at 23:59:00 but not
        // the rest of that minute.
        QTest::newRow("chosen period: both ends included")
            << true
            << QStringList{"1|甲||1.00|", "2|乙||2.00|", "91|押金(现金)|101|500.00|", "92|已退未结|102|200.00|",
                           "97|结帐退款|103|-100.00|G3"};
    }
    void reportBounds()
    {
        QFETCH(bool, chosen);
        QFETCH(QStringList, expected);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        factsAtTheBounds(f.hotel);
        QVERIFY2(f.hotel.ok(), qPrintable(f.hotel.error()));
        QCOMPARE(f.lines(kOnDuty, chosen ? Period::between(kStart, kEnd) : Period::currentShift(kStart)), expected);
    }

    // A refund is listed with its stored negative amount in either report, so the deposit group
    // totals the net of deposits and refunds.
    void refundsKeepTheirStoredSign_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("current shift") << false;
        QTest::newRow("chosen period") << true;
    }
    void refundsKeepTheirStoredSign()
    {
        QFETCH(bool, chosen);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // The last refund has an empty note and its guest has no deposit in the shift, yet it is
        // listed like the noted one. The three lines total 500 - 100 - 50 = 350.
        f.hotel.deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(1)})
            .deposit(QStringLiteral("赵一"), yuan(-100), {.room = QStringLiteral("101"), .when = minute(2), .note = QStringLiteral("退返押金")})
            .deposit(QStringLiteral("钱二"), yuan(-50), {.room = QStringLiteral("102"), .when = minute(3), .note = QString()});
        QVERIFY(f.hotel.ok());
        const Period period = chosen ? Period::between(kStart, kEnd) : Period::currentShift(kStart);
        QCOMPARE(f.lines(kOnDuty, period), (QStringList{"91|押金(现金)|101|500.00|", "91|押金(现金)|101|-100.00|",
                                                         "91|押金(现金)|102|-50.00|"}));
    }

    // The whole report takes the same few statements however many rows it has.
    void statementsDoNotGrowWithTheRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        Transaction &t = f.database.sqlca();
        // Builds the report once and returns its statement count with its number of lines. The
        // count is read before disarmFaults, while the counting begun by armFaults is still on.
        const auto statements = [&] {
            Operation reading(t);
            t.armFaults({});
            const shift_detail::Report report = shift_detail::build(t, kOnDuty, Period::currentShift(kStart));
            const int counted = t.countedStatements();
            t.disarmFaults();
            return std::pair{counted, int(report.lines.size())};
        };
        // Adds a row to each kind of source the report reads: sundry, deposit, room change,
        // unsettled stay, settled stay and card payment. A query repeated for each row of any of
        // these would raise the count.
        const auto addOneOfEach = [&](const QString &guest, const QString &room, int n) {
            using fixtures::PastStayFacts;
            f.hotel.sundry(QStringLiteral("饮料"), yuan(n), {.room = room, .when = minute(n)})
                .deposit(guest, yuan(100), {.room = room, .when = minute(n)})
                .roomChange(guest, room, QStringLiteral("104"))
                .pastStay(guest, room, {.checkOut = minute(n), .due = yuan(50)})
                .pastStay(guest, room, PastStayFacts{.checkOut = minute(n), .due = yuan(80), .settled = 1})
                .cardPayment(guest, room, yuan(80));
        };
        addOneOfEach(QStringLiteral("赵一"), QStringLiteral("101"), 1);
        QVERIFY(f.hotel.ok());
        const auto [few, fewLines] = statements();
        // Guards the comparison below, since a report without lines would say nothing about the
        // cost of rows.
        QVERIFY(fewLines > 0);
        // Eleven more guests, each with a number of their own, so that work repeated per guest
        // would show up as well as work repeated per row.
        for (int n = 2; n <= 12; ++n) {
            const QString number = QStringLiteral("N%1").arg(n);
            f.hotel.guest(number, {.number = number});
            addOneOfEach(number, n % 2 ? QStringLiteral("102") : QStringLiteral("103"), n);
        }
        QVERIFY(f.hotel.ok());
        const auto [many, manyLines] = statements();
        // Proves that the second report really is much larger. Without it, equal counts could
        // simply mean that the added facts never reached the report.
        QVERIFY(manyLines > fewLines * 5);
        QCOMPARE(many, few);
        // Equal counts alone would also pass with a large fixed number of statements, so the
        // number itself is capped.
        QVERIFY2(few <= 5, qPrintable(QString::number(few)));
    }

    // The shift of a terminal: the operator on duty's rows, and another operator's whose money
    // moved the terminal's account at their time (a deposit correction, a settlement); his rows
    // at another terminal are not the shift's.
    void terminalShiftTakesTheRowsWrittenAtIt()
    {
        using fixtures::PastStayFacts;
        const QString desk = QStringLiteral("总台1");
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Writes an account movement of the other operator at a terminal. It names the guest by
        // number, while the deposits and stays name him by name, and its minute matches that of
        // the row it goes with.
        const auto moved = [&](const QString &guest, Money deposits, Money takings, int at, const QString &terminal) {
            f.hotel.movement({.guest = guest, .deposits = deposits, .takings = takings, .when = minute(at), .clerk = kOther,
                              .terminal = terminal});
        };
        f.hotel.sundry(QStringLiteral("饮料"), yuan(10), {.room = QStringLiteral("101"), .when = minute(1)})
            .deposit(QStringLiteral("赵一"), yuan(500), {.room = QStringLiteral("101"), .when = minute(2), .clerk = kOther})
            .deposit(QStringLiteral("钱二"), yuan(300), {.room = QStringLiteral("102"), .when = minute(3), .clerk = kOther})
            .pastStay(QStringLiteral("孙三"), QStringLiteral("103"),
                      PastStayFacts{.checkOut = minute(4), .due = yuan(100), .settled = 1, .clerk = kOther});
        // The movements at this desk bring in the 500 deposit of minute 2 and the settlement of
        // minute 4, whose refund is 0 - 100 = -100. The 300 of minute 3 moved at another terminal
        // and must not appear.
        moved(QStringLiteral("G1"), yuan(500), Money(), 2, desk);
        moved(QStringLiteral("G2"), yuan(300), Money(), 3, QStringLiteral("总台2"));
        moved(QStringLiteral("G3"), Money(), yuan(100), 4, desk);
        QVERIFY2(f.hotel.ok(), qPrintable(f.hotel.error()));
        const auto lines = [&](const QString &terminal) {
            const shift_detail::Report report = shift_detail::buildShift(f.database.sqlca(), terminal, kOnDuty, kStart);
            // The failure text comes first, so the expected lists open with an empty string and a
            // failed build shows its reason there.
            QStringList out{report.failure};
            for (const shift_detail::Line &l : report.lines)
                out << QStringLiteral("%1|%2|%3|%4").arg(l.order ? QString::number(*l.order) : QString(), l.item, l.room,
                                                         l.amount.toPlain());
            return out;
        };
        QCOMPARE(lines(desk), (QStringList{"", "1|饮料|101|10.00", "91|押金(现金)|101|500.00", "97|结帐退款|103|-100.00"}));
        // A PC of no terminal: the operator on duty's rows only.
        QCOMPARE(lines(QString()), (QStringList{"", "1|饮料|101|10.00"}));
    }

    void followsRoomChanges_data()
    {
        // These cases use a hash only, so no fixture is needed. When the walk returns to a room
        // already seen it ends in that room: A to B to C to B gives B, not C. When a room has two
        // ways out it ends there, even after earlier steps.
        QTest::addColumn<QStringList>("changes");  // "old>new"
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("stands");
        QTest::newRow("no change") << QStringList{} << "A" << "A";
        QTest::newRow("A to B to C") << QStringList{"A>B", "B>C"} << "A" << "C";
        QTest::newRow("A to B to A") << QStringList{"A>B", "B>A"} << "A" << "A";
        QTest::newRow("A to B to C to B") << QStringList{"A>B", "B>C", "C>B"} << "A" << "B";
        QTest::newRow("A left twice") << QStringList{"A>B", "A>C"} << "A" << "A";
        QTest::newRow("B left twice further on") << QStringList{"A>B", "B>C", "B>D"} << "A" << "B";
    }
    void followsRoomChanges()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, from);
        QFETCH(QString, stands);
        // A multi-hash keeps both changes out of one room. A plain hash would overwrite the first,
        // and "A left twice" would look like a single move to C.
        QMultiHash<QString, QString> next;
        for (const QString &change : changes)
            next.insert(change.section(QLatin1Char('>'), 0, 0), change.section(QLatin1Char('>'), 1));
        QCOMPARE(shift_detail::followRoomChanges(next, from), stands);
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
QTEST_MAIN(TestShiftDetail)
#include "tst_shift_detail.moc"
