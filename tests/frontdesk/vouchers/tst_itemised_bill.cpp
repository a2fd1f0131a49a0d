/*
 * Feeds hand-built sources for one room to build() and compares the bill it returns, with no
 * database involved. The helpers turn short literals into segments and sundry lines, and render()
 * flattens the resulting lines to strings, so an expected bill reads as a list of rows. The same
 * sample stays serve both the line tests and the totals tests, so changing a figure in them means
 * reworking the expectations in both. The remaining tests call unitPriceText(), printedRoomFee()
 * and headingTexts() directly, without a bill.
 */
#include "frontdesk/vouchers/itemised_bill.h"
#include "frontdesk/vouchers/itemised_bill_data.h"

#include <QTest>

// The itemised room bill built from what was read for one room: which lines, in which order,
// with which unit prices and amounts; the totals; the room fee printed instead of the posted
// one; the texts around the lines.
using namespace itemised;

Q_DECLARE_METATYPE(itemised::RoomSources)
Q_DECLARE_METATYPE(std::optional<Money>)
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

// The literal must have exactly this form: other text parses to an invalid date, which render()
// turns into an empty part instead of an error.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm"));
}

Segment segment(const char *room, const char *checkIn, const char *due, std::optional<double> days, const char *deposit = nullptr)
{
    Segment s;
    s.room = QString::fromUtf8(room);
    s.checkIn = at(checkIn);
    // The check-out is derived, not given: whole days, and one day when the length is unknown. So
    // 2 gives two days later, 0 gives the check-in itself, and a fraction such as 1.5 would be cut
    // to one day.
    s.checkOut = s.checkIn.addDays(qint64(days.value_or(1)));
    s.due = yuan(due);
    s.days = days;
    // No deposit and a deposit of "0" are different: the first stays unset and renders as an empty
    // part, the second renders as 0.
    if (deposit)
        s.deposit = yuan(deposit);
    return s;
}

SundryLine sundry(const char *item, const char *when, const char *amount, const char *unitPrice)
{
    SundryLine s;
    s.item = QString::fromUtf8(item);
    s.when = at(when);
    s.amount = yuan(amount);
    // An omitted unit price stays unset here; the bill prints it as 0, unlike a room line without
    // a unit price, which is left blank.
    if (unitPrice)
        s.unitPrice = yuan(unitPrice);
    return s;
}

// A line as "item|date|unit price|amount|deposit"; a null part is empty.
QString render(const Line &line)
{
    // An unset value still takes its place, so a line has four bars whatever is missing: a charge
    // with neither date nor unit price reads 电话费|||12.34|. The year is not part of the text.
    return QStringList{line.item, line.date.isValid() ? line.date.toString(QStringLiteral("MM-dd HH:mm")) : QString(),
                       line.unitPrice, line.amount ? line.amount->toShortText() : QString(),
                       line.deposit ? line.deposit->toShortText() : QString()}
        .join(QLatin1Char('|'));
}

QStringList render(const RoomBill &bill)
{
    QStringList lines;
    for (const Line &line : bill.lines)
        lines << render(line);
    return lines;
}

// Room 301: an extended stay (200 over 2 days with the deposit, then 150 for 1 day).
RoomSources extendedStay()
{
    RoomSources r;
    r.room = QStringLiteral("301");
    r.own = {segment("301", "2026-05-01 14:00", "200", 2, "500"), segment("301", "2026-05-03 12:00", "150", 1, "0")};
    return r;
}

// Room C, reached from A and then B by room changes; charges, interim payments and sundries.
RoomSources endOfAChain()
{
    RoomSources r;
    r.room = QStringLiteral("C");
    r.own = {segment("C", "2026-05-05 09:00", "300", 1, "100")};
    r.earlier = {segment("A", "2026-05-01 14:00", "400", 2, "600"), segment("B", "2026-05-03 10:00", "500", 2)};
    // In order: telephone, dining, then the interim payments for telephone, dining and sundries.
    // The interim ones are entered as positive amounts and come out of build() negated, 30 as -30.
    r.totals = {yuan("12.34"), yuan("35.5"), yuan("30"), yuan("50"), yuan("20")};
    r.sundries = {sundry("洗衣", "2026-05-02 08:00", "15", nullptr), sundry("矿泉水", "2026-05-05 20:00", "6", "3")};
    return r;
}

} // namespace

// QTest pairs each test slot with the _data slot of the same name and runs it once per row of that
// table. A new case is therefore a new row, and the row's tag is what a failure reports.
class ItemisedBillTest : public QObject {
    Q_OBJECT
private slots:
    // The lines of a room's bill in print order, with and without a printed room fee.
    void lines_data()
    {
        // Values are streamed in the order of these columns and their types must match exactly,
        // which is why rows spell out std::optional<Money>() and do not pass std::nullopt or a
        // bare Money.
        QTest::addColumn<RoomSources>("sources");
        QTest::addColumn<std::optional<Money>>("fee");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("one room, two segments") << extendedStay() << std::optional<Money>()
                                                << QStringList{"301房费|05-01 14:00|100|200|500", "301房费|05-03 12:00|150|150|0"};
        // Own segment first, then the earlier rooms, then 电话费, 餐饮费, the interim telephone
        // and dining deductions, the sundry lines (null unit price "0") and the interim sundry one.
        QTest::newRow("A -> B -> C, charges and interim payments")
            << endOfAChain() << std::optional<Money>()
            << QStringList{"C房费|05-05 09:00|300|300|100",
                           "A房费|05-01 14:00|200|400|600",
                           "B房费|05-03 10:00|250|500|",
                           "电话费|||12.34|",
                           "餐饮费|||35.5|",
                           "中途结电话费|||-30|",
                           "中途结餐饮费|||-50|",
                           "洗衣|05-02 08:00|0|15|",
                           "矿泉水|05-05 20:00|3|6|",
                           "中途结杂费|||-20|"};
        // The typed fee goes on every own segment; the unit prices stay the posted ones.
        QTest::newRow("fee 300 on two segments") << extendedStay() << std::optional<Money>(yuan("300"))
                                                 << QStringList{"301房费|05-01 14:00|100|300|500", "301房费|05-03 12:00|150|300|0"};
        // Earlier rooms keep their posted charges; deductions stay.
        QTest::newRow("fee 300 after room changes")
            << endOfAChain() << std::optional<Money>(yuan("300"))
            << QStringList{"C房费|05-05 09:00|300|300|100", "A房费|05-01 14:00|200|400|600", "B房费|05-03 10:00|250|500|",
                           "电话费|||12.34|", "餐饮费|||35.5|", "中途结电话费|||-30|", "中途结餐饮费|||-50|",
                           "洗衣|05-02 08:00|0|15|", "矿泉水|05-05 20:00|3|6|", "中途结杂费|||-20|"};
        QTest::newRow("fee -50") << extendedStay() << std::optional<Money>(yuan("-50"))
                                 << QStringList{"301房费|05-01 14:00|100|-50|500", "301房费|05-03 12:00|150|-50|0"};

        // Down to one segment, with totals that are set to zero. A zero total drops its line,
        // whereas the zero deposit of the extended stay is printed.
        RoomSources zeroTotals = extendedStay();
        zeroTotals.own.removeLast();
        zeroTotals.totals = {Money(), Money(), Money(), Money(), Money()};
        QTest::newRow("totals of 0 give no line") << zeroTotals << std::optional<Money>()
                                                  << QStringList{"301房费|05-01 14:00|100|200|500"};
        // Signs run opposite ways: a telephone total of -8 prints as -8, but an interim payment is
        // subtracted, so -5 prints as 5.
        RoomSources correction = zeroTotals;
        correction.totals.telephone = yuan("-8");
        correction.totals.interimDining = yuan("-5");  // a corrected interim payment: a plus line
        QTest::newRow("negative totals are lines")
            << correction << std::optional<Money>()
            << QStringList{"301房费|05-01 14:00|100|200|500", "电话费|||-8|", "中途结餐饮费|||5|"};
        RoomSources noDays = zeroTotals;
        noDays.own = {segment("301", "2026-05-01 14:00", "88", 0), segment("301", "2026-05-02 14:00", "99", std::nullopt)};
        QTest::newRow("no days, no unit price") << noDays << std::optional<Money>()
                                                << QStringList{"301房费|05-01 14:00||88|", "301房费|05-02 14:00||99|"};
        // The fee replaces the amounts of own segments alone. With none there, no fee line is
        // added and A keeps its posted 400 at 200 a day.
        RoomSources onlyEarlier;
        onlyEarlier.room = QStringLiteral("B");
        onlyEarlier.earlier = {segment("A", "2026-05-01 14:00", "400", 2)};
        QTest::newRow("fee with no own segment") << onlyEarlier << std::optional<Money>(yuan("300"))
                                                 << QStringList{"A房费|05-01 14:00|200|400|"};
    }
    void lines()
    {
        QFETCH(RoomSources, sources);
        QFETCH(std::optional<Money>, fee);
        const RoomBill bill = build(sources, fee);
        QTEST(render(bill), "expected");
    }

    // TOTAL is the sum of the amounts, NET PAYMENT that less the deposits; the header's rate is
    // the first own segment's posted charge, whatever fee is printed.
    void totals_data()
    {
        QTest::addColumn<RoomSources>("sources");
        QTest::addColumn<std::optional<Money>>("fee");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("net");
        QTest::addColumn<std::optional<Money>>("rate");

        RoomSources single;
        single.room = QStringLiteral("101");
        single.own = {segment("101", "2026-05-01 14:00", "540", 3, "1000")};
        // The net goes below zero when the deposit exceeds the charge: 540 - 1000 = -460. The rate
        // is the whole 540 posted for the three days, not the 180 a day of the unit price.
        QTest::newRow("540 against a deposit of 1000") << single << std::optional<Money>() << yuan("540") << yuan("-460")
                                                       << std::optional<Money>(yuan("540"));
        // 300 + 400 + 500 + 12.34 + 35.5 − 30 − 50 + 15 + 6 − 20; deposits 100 + 600.
        QTest::newRow("deductions lower the total") << endOfAChain() << std::optional<Money>() << yuan("1168.84")
                                                    << yuan("468.84") << std::optional<Money>(yuan("300"));
        // 200 + 150 posted; 300 twice printed: 250 more.
        QTest::newRow("fee 300") << extendedStay() << std::optional<Money>(yuan("300")) << yuan("600") << yuan("100")
                                 << std::optional<Money>(yuan("200"));
        // Twice -50 makes -100, and the first segment's deposit of 500 takes the net to -600. The
        // rate is still the posted 200.
        QTest::newRow("fee -50") << extendedStay() << std::optional<Money>(yuan("-50")) << yuan("-100") << yuan("-600")
                                 << std::optional<Money>(yuan("200"));
        QTest::newRow("no lines") << RoomSources{} << std::optional<Money>() << Money() << Money() << std::optional<Money>();
    }
    void totals()
    {
        QFETCH(RoomSources, sources);
        QFETCH(std::optional<Money>, fee);
        const RoomBill bill = build(sources, fee);
        QTEST(bill.total(), "total");
        QTEST(bill.netPayment(), "net");
        QTEST(bill.rate, "rate");
        // The row without lines has no own segment, and first() must not be called on an empty
        // list. Arrival and departure come from the same first segment, so for the extended stay
        // they are 05-01 14:00 and 05-03 14:00, two days apart.
        if (!sources.own.isEmpty()) {
            QCOMPARE(bill.arrival, sources.own.first().checkIn);
            QCOMPARE(bill.departure, sources.own.first().checkOut);
        }
    }

    // The daily price: the charge over the days, whole yuan, halves away from zero.
    void unitPrice_data()
    {
        QTest::addColumn<std::optional<Money>>("due");
        QTest::addColumn<std::optional<double>>("days");
        QTest::addColumn<QString>("expected");
        using M = std::optional<Money>;
        using D = std::optional<double>;
        QTest::newRow("540 / 3") << M(yuan("540")) << D(3) << "180";
        QTest::newRow("500 / 3") << M(yuan("500")) << D(3) << "167";
        QTest::newRow("half up") << M(yuan("5")) << D(2) << "3";
        QTest::newRow("half away below 0") << M(yuan("-5")) << D(2) << "-3";
        // 4.99 / 2 = 2.495 must be rounded once: going through cents first would make it 2.50 and
        // then 3.
        QTest::newRow("just under a half") << M(yuan("4.99")) << D(2) << "2";
        QTest::newRow("tenths of a day") << M(yuan("250")) << D(1.5) << "167";
        QTest::newRow("half a day") << M(yuan("300")) << D(0.5) << "600";
        // The division needs a length other than zero and a known charge, so three rows expect an
        // empty text. A charge of zero is known, and prints as 0.
        QTest::newRow("0 days") << M(yuan("300")) << D(0) << "";
        QTest::newRow("no days") << M(yuan("300")) << D() << "";
        QTest::newRow("no charge") << M() << D(2) << "";
        QTest::newRow("nothing charged") << M(Money()) << D(2) << "0";
    }
    void unitPrice()
    {
        QFETCH(std::optional<Money>, due);
        QFETCH(std::optional<double>, days);
        QTEST(unitPriceText(due, days), "expected");
    }

    // What the cashier types: only a number other than 0 replaces the posted room fee.
    void printedFee_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<Money>>("expected");
        QTest::newRow("empty") << "" << std::optional<Money>();
        // Zero means the same as leaving the field empty, and it is judged by value, so 0.00
        // counts too.
        QTest::newRow("0") << "0" << std::optional<Money>();
        QTest::newRow("0.00") << "0.00" << std::optional<Money>();
        QTest::newRow("not a number") << "abc" << std::optional<Money>();
        // The whole text has to be a number: leading digits do not count, but blanks around it are
        // ignored, as the next row shows.
        QTest::newRow("number and text") << "300元" << std::optional<Money>();
        QTest::newRow("300") << " 300 " << std::optional<Money>(yuan("300"));
        QTest::newRow("cents") << "288.5" << std::optional<Money>(yuan("288.5"));
        QTest::newRow("negative") << "-50" << std::optional<Money>(yuan("-50"));
    }
    void printedFee()
    {
        QFETCH(QString, typed);
        QTEST(printedRoomFee(typed), "expected");
    }

    // The texts around the lines: a null value leaves its line to the layout; without the
    // hotel's row the lines keep their labels.
    void headings_data()
    {
        // hotelRow decides whether a contact is passed at all; nullAddress takes effect only
        // together with it, since there is no address to clear otherwise.
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("hotelRow");
        QTest::addColumn<bool>("nullAddress");
        QTest::addColumn<bool>("nullClerk");
        QTest::addColumn<QStringList>("expected");
        const QString wide(QChar(0x3000));
        const QString t1 = QStringLiteral("t_1=山水宾馆客房结帐单");
        const QString t3 = QStringLiteral("t_3=王五 ");
        const QString t4 = QStringLiteral("t_4=地址(ADD):春城路8号") + wide + QStringLiteral("邮编:650000");
        const QString t8 = QStringLiteral("t_8=电话(TEL):0871-1234567") + wide + QStringLiteral("传真(FAX):0871-7654321");
        QTest::newRow("everything") << kChineseHeading << true << false << false << QStringList{t1, t3, t4, t8};
        QTest::newRow("English heading") << kEnglishHeading << true << false << false
                                         << QStringList{QStringLiteral("t_1=山水宾馆 Receipt"), t3, t4, t8};
        // Address and postcode go together: without an address the whole of t_4 is left out,
        // although a postcode is present.
        QTest::newRow("null address") << kChineseHeading << true << true << false << QStringList{t1, t3, t8};
        QTest::newRow("null clerk") << kChineseHeading << true << false << true << QStringList{t1, t4, t8};
        // No contact is not the same as a null address: t_4 and t_8 are returned, with their
        // labels and nothing after them.
        QTest::newRow("no hotel row") << kChineseHeading << false << false << false
                                      << QStringList{t1, t3, QStringLiteral("t_4=地址(ADD):") + wide + QStringLiteral("邮编:"),
                                                     QStringLiteral("t_8=电话(TEL):") + wide + QStringLiteral("传真(FAX):")};
    }
    void headings()
    {
        QFETCH(QString, heading);
        QFETCH(bool, hotelRow);
        QFETCH(bool, nullAddress);
        QFETCH(bool, nullClerk);
        std::optional<vouchers::Contact> contact;
        if (hotelRow) {
            contact = vouchers::Contact{QStringLiteral("0871-1234567"), QStringLiteral("0871-7654321"), QStringLiteral("春城路8号"),
                                        QStringLiteral("650000"), QStringLiteral("www.shanshui.cn"), std::nullopt};
            if (nullAddress)
                contact->address.reset();
        }
        const std::optional<QString> clerk = nullClerk ? std::nullopt : std::optional<QString>(QStringLiteral("王五 "));
        QStringList texts;
        // Joining name and value into one string lets the comparison cover which texts are
        // returned, their values and their order.
        for (const auto &[name, value] : headingTexts(QStringLiteral("山水宾馆"), heading, contact, clerk))
            texts << name + QLatin1Char('=') + value;
        QTEST(texts, "expected");
    }
};

QTEST_MAIN(ItemisedBillTest)
#include "tst_itemised_bill.moc"
