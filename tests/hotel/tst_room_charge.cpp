/*
 * Tests room_charge::compute, which turns one stay and its settings into a count of days, hours or
 * months, a charge, and notices for the operator. dayStay and hourStay build an Inputs, a test
 * changes the fields it is about, and the departure time is part of that value, so no real clock
 * is involved. The unit price comes from price and planned days; mode and count follow, and the
 * amount is taken from them or, for day stays with posted fees, from the posted total. The last
 * group uses Form::Report, which leaves out months, posted fees and the hourly rule.
 */
#include "hotel/room_charge.h"
#include "test_environment.h"

#include <QTest>

using room_charge::Count;
using room_charge::Form;
using room_charge::Inputs;
using room_charge::Mode;
using room_charge::Notice;
using room_charge::Result;

Q_DECLARE_METATYPE(room_charge::Mode)

// The room charge of one stay: day, hour and month modes, the posted-fee rules, the money
// rounding, and the reduced form of the reports.
namespace {

Money yuan(const QString &text)
{
    return Money::parseOrZero(text);
}

// Early check-in rule: "" off, else the time S.
std::optional<QTime> earlyRule(const QString &until)
{
    // No value means that the rule is off; an actual time such as 00:00:00 would be a rule that is
    // on.
    if (until.isEmpty())
        return std::nullopt;
    return QTime::fromString(until, QStringLiteral("HH:mm:ss"));
}

// A day stay of `price` for `days` days, leaving at `now`, L 12:00, M 18:00.
Inputs dayStay(const QString &price, int days, const QString &checkIn, const QDateTime &now, const QString &early = {})
{
    Inputs in;
    // price is for the whole planned stay, so the day price is price / days: 376 for 2 days gives
    // 188. days is that divisor and nothing more; the days charged come from checkIn and now.
    // leaveBy and lateUntil are not set here and keep the defaults of Inputs.
    in.stay = {.plannedDays = days, .price = yuan(price), .checkIn = at(checkIn), .pricing = room_charge::kByDay};
    in.settings.earlyUntil = earlyRule(early);
    in.now = now;
    return in;
}

// An hourly stay at 20.00 an hour (60 for 3 hours) with the part-hour rule fz1 30 "1小时",
// fz2 10 "半小时" and 3 base-fee hours.
Inputs hourStay(const QString &checkIn, const QString &now, const QString &scheme, int jbf = 60, int bj = 16)
{
    Inputs in;
    // plannedDays holds the 3 hours here: the same field divides the price in either mode.
    in.stay = {.plannedDays = 3, .price = yuan(QStringLiteral("60")), .checkIn = at(checkIn), .pricing = QStringLiteral("0")};
    // A part hour of more than 30 minutes counts as a whole hour, more than 10 as a half, and 10
    // or less as nothing. Under the base-fee scheme jbf pays for the first jbfxs hours together.
    in.hourly = {.scheme = scheme,
                 .fz1 = 30,
                 .xs1 = room_charge::kWholeHour,
                 .fz2 = 10,
                 .xs2 = room_charge::kHalfHour,
                 .jbfxs = 3,
                 .jbf = Money::fromYuan(jbf),
                 .bj = Money::fromYuan(bj)};
    in.now = at(now);
    return in;
}

// "both" is expected by no row, so a result that carries the two flags at once fails the
// comparison by name.
QString flagOf(const Result &r)
{
    if (r.halfDay && r.fullDay)
        return QStringLiteral("both");
    return r.halfDay ? QStringLiteral("half") : r.fullDay ? QStringLiteral("full") : QStringLiteral("none");
}

QStringList noticeTexts(const Result &r)
{
    QStringList texts;
    for (const Notice &n : r.notices)
        texts << n.title + QLatin1Char('|') + n.text;
    return texts;
}

const QString kHalfNotice = room_charge::kNoticeTitle + QLatin1Char('|') + room_charge::kHalfDayAdded;
const QString kFullNotice = room_charge::kNoticeTitle + QLatin1Char('|') + room_charge::kFullDayAdded;

} // namespace

class RoomChargeTest : public QObject {
    Q_OBJECT
private slots:
    // --- by the day ---

    void dayCount_data()
    {
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("early");  // S, "" rule off
        // D is the number of calendar days between the two dates, without the additions; count
        // includes them. The row "early check-in and after M" has D 1 and count 3.
        QTest::addColumn<int>("days");       // D
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("charge");  // P = 376 / 2 = 188

        const QString s = QStringLiteral("04:00:00");
        QTest::newRow("before L") << "2024-03-01 14:00:00" << at("2024-03-03 11:30:00") << s << 2 << "2" << "none" << "376.00";
        QTest::newRow("exactly L is on time") << "2024-03-01 14:00:00" << at("2024-03-03 12:00:00") << s << 2 << "2" << "none" << "376.00";
        // Both deadlines are strict: 12:00:00 is on time and 12:00:01 is late, 18:00:00 still
        // costs a half and 18:00:01 a whole day.
        QTest::newRow("L + 1 s adds half") << "2024-03-01 14:00:00" << at("2024-03-03 12:00:01") << s << 2 << "2.5" << "half" << "470.00";
        QTest::newRow("between L and M") << "2024-03-01 14:00:00" << at("2024-03-03 15:30:00") << s << 2 << "2.5" << "half" << "470.00";
        QTest::newRow("exactly M is half") << "2024-03-01 14:00:00" << at("2024-03-03 18:00:00") << s << 2 << "2.5" << "half" << "470.00";
        QTest::newRow("M + 1 s is a whole day") << "2024-03-01 14:00:00" << at("2024-03-03 18:00:01") << s << 2 << "3" << "full" << "564.00";
        // Here exactTimes keeps its default, so the 400 ms are dropped before the comparison with
        // L; exactDeadlines covers the other setting.
        QTest::newRow("a fraction past L is still L")
            << "2024-03-01 14:00:00" << at("2024-03-03 12:00:00").addMSecs(400) << s << 2 << "2" << "none" << "376.00";
        QTest::newRow("early check-in adds a day") << "2024-03-01 03:10:00" << at("2024-03-02 11:00:00") << s << 1 << "2" << "none" << "376.00";
        QTest::newRow("early check-in and after M: D + 2")
            << "2024-03-01 03:10:00" << at("2024-03-02 19:00:00") << s << 1 << "3" << "full" << "564.00";
        QTest::newRow("rule off: no early day") << "2024-03-01 03:10:00" << at("2024-03-02 11:00:00") << "" << 1 << "1" << "none" << "188.00";
        QTest::newRow("rule off, after M") << "2024-03-01 03:10:00" << at("2024-03-02 19:00:00") << "" << 1 << "2" << "full" << "376.00";
        QTest::newRow("check-in at exactly S is early") << "2024-03-01 04:00:00" << at("2024-03-02 11:00:00") << s << 1 << "2" << "none" << "376.00";
        QTest::newRow("check-in S + 1 s is not") << "2024-03-01 04:00:01" << at("2024-03-02 11:00:00") << s << 1 << "1" << "none" << "188.00";
        // Arrival and departure on one date give D 0, which is raised to one day. No late
        // surcharge comes on top, so 20:00 and 23:00, both after M, still cost 188.
        QTest::newRow("D 0: one day") << "2024-03-01 14:00:00" << at("2024-03-01 20:00:00") << s << 0 << "1" << "none" << "188.00";
        QTest::newRow("D 0 after M, not early: no surcharge")
            << "2024-03-01 14:00:00" << at("2024-03-01 23:00:00") << s << 0 << "1" << "none" << "188.00";
        // Here the early rule supplies the one day, so nothing is raised from 0 and the deadlines
        // apply again: 1 + 0.5 = 1.5, and 1 + 1 = 2 after M. With the rule off the same arrival
        // falls back to one day.
        QTest::newRow("D 0 early, after L") << "2024-03-01 02:00:00" << at("2024-03-01 15:00:00") << s << 0 << "1.5" << "half" << "282.00";
        QTest::newRow("D 0 early, after M") << "2024-03-01 02:00:00" << at("2024-03-01 19:00:00") << s << 0 << "2" << "full" << "376.00";
        QTest::newRow("D 0 early, before L") << "2024-03-01 02:00:00" << at("2024-03-01 11:00:00") << s << 0 << "1" << "none" << "188.00";
        QTest::newRow("D 0 early, rule off") << "2024-03-01 02:00:00" << at("2024-03-01 19:00:00") << "" << 0 << "1" << "none" << "188.00";
        // Dates are compared, not hours: 20 minutes across midnight are D 1 and cost one day.
        QTest::newRow("just after midnight counts one day")
            << "2024-03-01 23:50:00" << at("2024-03-02 00:10:00") << s << 1 << "1" << "none" << "188.00";
        QTest::newRow("over the year end") << "2023-12-31 20:00:00" << at("2024-01-02 13:00:00") << "" << 2 << "2.5" << "half" << "470.00";
    }
    void dayCount()
    {
        QFETCH(QString, checkIn);
        QFETCH(QDateTime, now);
        QFETCH(QString, early);
        QFETCH(int, days);
        QFETCH(QString, count);
        QFETCH(QString, flag);
        QFETCH(QString, charge);
        const Result r = room_charge::compute(dayStay(QStringLiteral("376"), 2, checkIn, now, early));
        QCOMPARE(r.mode, Mode::Day);
        QCOMPARE(r.days, qint64(days));
        QCOMPARE(r.count.toText(), count);
        QCOMPARE(flagOf(r), flag);
        QCOMPARE(r.charge.toPlain(), charge);
        QVERIFY(r.notices.isEmpty());
        QVERIFY(!r.stopped);
    }

    // Compared with their fractions of a second (the English check-out), the deadlines L and M
    // and the early rule's S are passed by a moment; to the second (the Chinese one), they are not.
    void exactDeadlines_data()
    {
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("flag");
        const QString afternoon = QStringLiteral("2024-03-01 14:00:00");
        const QDateTime noon = at("2024-03-03 12:00:00");
        const QDateTime six = at("2024-03-03 18:00:00");
        QTest::newRow("exactly L, exact") << afternoon << noon << true << "2" << "none";
        // 0.4 s past noon is late when fractions count, and still noon when they are cut: 2.5 days
        // against 2.
        QTest::newRow("L + 0.4 s, exact") << afternoon << noon.addMSecs(400) << true << "2.5" << "half";
        QTest::newRow("L + 0.4 s, to the second") << afternoon << noon.addMSecs(400) << false << "2" << "none";
        QTest::newRow("exactly M, exact") << afternoon << six << true << "2.5" << "half";
        QTest::newRow("M + 0.4 s, exact") << afternoon << six.addMSecs(400) << true << "3" << "full";
        QTest::newRow("M + 0.4 s, to the second") << afternoon << six.addMSecs(400) << false << "2.5" << "half";
        QTest::newRow("check-in at exactly S, exact") << "2024-03-01 04:00:00" << at("2024-03-02 11:00:00") << true << "2" << "none";
    }
    void exactDeadlines()
    {
        QFETCH(QString, checkIn);
        QFETCH(QDateTime, now);
        QFETCH(bool, exact);
        QFETCH(QString, count);
        QFETCH(QString, flag);
        Inputs in = dayStay(QStringLiteral("376"), 2, checkIn, now, QStringLiteral("04:00:00"));
        in.exactTimes = exact;
        const Result r = room_charge::compute(in);
        QCOMPARE(r.count.toText(), count);
        QCOMPARE(flagOf(r), flag);
    }

    // The three deadline tests run in turn, a later one winning: with M before L a departure
    // between them counts the whole day.
    void deadlinesInTheWrongOrder_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("flag");
        QTest::newRow("before M") << at("2024-03-03 10:30:00") << "2" << "none";
        // 11:30 is past M (11:00) but not past L (12:00). The test for M does not require L to be
        // passed, so the full day counts: 2 + 1 = 3.
        QTest::newRow("between M and L") << at("2024-03-03 11:30:00") << "3" << "full";
        // Past both times the result must carry the full flag alone; a half left standing beside
        // it would read "both".
        QTest::newRow("after L") << at("2024-03-03 12:30:00") << "3" << "full";
    }
    void deadlinesInTheWrongOrder()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, count);
        QFETCH(QString, flag);
        Inputs in = dayStay(QStringLiteral("200"), 1, QStringLiteral("2024-03-01 14:00:00"), now);
        in.settings.leaveBy = QTime(12, 0);
        in.settings.lateUntil = QTime(11, 0);
        const Result r = room_charge::compute(in);
        QCOMPARE(r.count.toText(), count);
        QCOMPARE(flagOf(r), flag);
    }

    // A stay taken by the hour and turned into a day stay keeps its check-in time, so its days
    // count from the hour it came.
    void hourlyStayTurnedDaily()
    {
        // 02:30 is before 04:00 and adds a day, 13:00 is past L and adds a half: 1 + 1 + 0.5 =
        // 2.5, and at 188 a day that is 470.
        Inputs in = dayStay(QStringLiteral("188"), 1, QStringLiteral("2024-03-01 02:30:00"), at("2024-03-02 13:00:00"),
                            QStringLiteral("04:00:00"));
        const Result r = room_charge::compute(in);
        QCOMPARE(r.count.toText(), QStringLiteral("2.5"));
        QCOMPARE(r.charge.toPlain(), QStringLiteral("470.00"));
    }

    // --- by the hour ---

    void hourCount_data()
    {
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("jbf");
        QTest::addColumn<int>("bj");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("perHour");
        QTest::addColumn<QString>("baseFee");

        // 4 h 25 min: 25 is above 10 and not above 30, so 4.5 hours. By the hour 4.5 × 20 = 90; by
        // the base fee 60 + 1.5 × 16 = 84.
        QTest::newRow("25 min above fz2: half") << "2024-03-01 10:20:00" << "2024-03-01 14:45:00" << 60 << 16 << "4.5" << "90.00" << "84.00";
        QTest::newRow("10 min not above fz2") << "2024-03-01 10:20:00" << "2024-03-01 12:30:00" << 60 << 16 << "2" << "40.00" << "60.00";
        QTest::newRow("over midnight 22:30 to 01:10") << "2024-03-01 22:30:00" << "2024-03-02 01:10:00" << 60 << 16 << "3" << "60.00" << "60.00";
        QTest::newRow("over midnight 22:30 to 00:50") << "2024-03-01 22:30:00" << "2024-03-02 00:50:00" << 60 << 16 << "2.5" << "50.00" << "60.00";
        QTest::newRow("45 min above fz1: whole") << "2024-03-01 10:00:00" << "2024-03-01 12:45:00" << 50 << 15 << "3" << "60.00" << "50.00";
        QTest::newRow("30 min equal to fz1: the fz2 band") << "2024-03-01 10:00:00" << "2024-03-01 12:30:00" << 50 << 15 << "2.5" << "50.00" << "50.00";
        QTest::newRow("10 min equal to fz2: nothing") << "2024-03-01 10:00:00" << "2024-03-01 12:10:00" << 50 << 15 << "2" << "40.00" << "50.00";
        // Seconds do not make a part hour: 2 h 30 s counts as 2 hours with 0 minutes left. The
        // report form differs and counts a single second as an hour.
        QTest::newRow("whole hours: no part hour") << "2024-03-01 10:00:00" << "2024-03-01 12:00:30" << 50 << 15 << "2" << "40.00" << "50.00";
        QTest::newRow("beyond the base hours") << "2024-03-01 10:00:00" << "2024-03-01 15:40:00" << 50 << 15 << "6" << "120.00" << "95.00";
        QTest::newRow("base fee keeps the half yuan") << "2024-03-01 10:00:00" << "2024-03-01 15:15:00" << 50 << 15 << "5.5" << "110.00" << "87.50";
        QTest::newRow("count equal to jbfxs: base fee alone") << "2024-03-01 10:00:00" << "2024-03-01 13:05:00" << 50 << 15 << "3" << "60.00" << "50.00";
        QTest::newRow("under an hour") << "2024-03-01 10:20:00" << "2024-03-01 10:50:00" << 50 << 15 << "0.5" << "10.00" << "50.00";
        // Hours are counted through the days and do not turn into day charges: 47 × 20 = 940, and
        // 50 + 44 × 15 = 710.
        QTest::newRow("two days on") << "2024-03-01 10:00:00" << "2024-03-03 09:00:00" << 50 << 15 << "47" << "940.00" << "710.00";
    }
    void hourCount()
    {
        QFETCH(QString, checkIn);
        QFETCH(QString, now);
        QFETCH(int, jbf);
        QFETCH(int, bj);
        QFETCH(QString, count);
        QFETCH(QString, perHour);
        QFETCH(QString, baseFee);
        // One stay is priced under both schemes. The scheme may change the amount alone, so mode,
        // count and flags are checked for the two results together.
        const Result rolling = room_charge::compute(hourStay(checkIn, now, room_charge::kPerHour, jbf, bj));
        const Result based = room_charge::compute(hourStay(checkIn, now, room_charge::kBaseFee, jbf, bj));
        for (const Result &r : {rolling, based}) {
            QCOMPARE(r.mode, Mode::Hour);
            QCOMPARE(r.count.toText(), count);
            QVERIFY(!r.stopped);
            QVERIFY(r.notices.isEmpty());
            QVERIFY(!r.halfDay && !r.fullDay);
        }
        QCOMPARE(rolling.charge.toPlain(), perHour);
        QCOMPARE(based.charge.toPlain(), baseFee);
    }

    // An hourly stay in a room without an hourly scheme stops with its notice; a null pricing
    // mode skips the part hour and the check and is priced per hour.
    void hourlyScheme_data()
    {
        QTest::addColumn<QVariant>("pricing");  // null: no value
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("charge");

        // A stop leaves count and charge at 0, which the amount alone would show as a free stay;
        // stopped and the notice tell the difference.
        QTest::newRow("no scheme") << QVariant(QStringLiteral("0")) << "" << true << "0" << "0.00";
        QTest::newRow("no hourly use") << QVariant(QStringLiteral("2")) << "不开设钟点房" << true << "0" << "0.00";
        QTest::newRow("empty pricing text is hourly") << QVariant(QStringLiteral("")) << "" << true << "0" << "0.00";
        // 4 h 25 min with the part hour skipped are 4 hours: 4 × 20 = 80. The missing scheme
        // causes no stop here.
        QTest::newRow("null pricing, no scheme") << QVariant() << "" << false << "4" << "80.00";
        // The base fee would give 60 + 1 × 16 = 76, so 80.00 shows the per-hour price.
        QTest::newRow("null pricing ignores the base fee") << QVariant() << room_charge::kBaseFee << false << "4" << "80.00";
        QTest::newRow("per hour") << QVariant(QStringLiteral("0")) << room_charge::kPerHour << false << "4.5" << "90.00";
    }
    void hourlyScheme()
    {
        QFETCH(QVariant, pricing);
        QFETCH(QString, scheme);
        QFETCH(bool, stopped);
        QFETCH(QString, count);
        QFETCH(QString, charge);
        Inputs in = hourStay(QStringLiteral("2024-03-01 10:20:00"), QStringLiteral("2024-03-01 14:45:00"), scheme);
        // A null QVariant becomes an empty optional, while "" stays a value. The two must be kept
        // apart: the empty text stops without a scheme and the missing value does not.
        in.stay.pricing = pricing.isNull() ? std::nullopt : std::optional<QString>(pricing.toString());
        in.stay.guestType = QStringLiteral("包月");  // a stop comes before the months
        in.g_gff = 3;
        const Result r = room_charge::compute(in);
        QCOMPARE(r.stopped, stopped);
        // The unit price is present even in a stopped result, since it rests on price and planned
        // time alone: 60 / 3 = 20.
        QCOMPARE(r.unitPrice, std::optional<Money>(Money::fromYuan(20)));
        if (stopped) {
            QCOMPARE(r.mode, Mode::Hour);
            QCOMPARE(r.notices.size(), 1);
            QCOMPARE(r.notices[0].kind, Notice::Kind::NotAnHourlyRoom);
            QCOMPARE(r.notices[0].title, QStringLiteral("出错"));
            QCOMPARE(r.notices[0].text, QStringLiteral("该房未设置钟点房!"));
            QCOMPARE(r.count.toText(), count);
            QCOMPARE(r.charge.toPlain(), charge);
            return;
        }
        QVERIFY(r.notices.isEmpty());
        // With the monthly guest type the count would be months. Clearing it and computing again
        // brings out the hours and the per-hour amount expected by the row.
        in.stay.guestType.clear();
        const Result hourly = room_charge::compute(in);
        QCOMPARE(hourly.count.toText(), count);
        QCOMPARE(hourly.charge.toPlain(), charge);
    }

    // --- by the month ---

    void months_data()
    {
        QTest::addColumn<QString>("pricing");
        QTest::addColumn<QString>("guestType");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("charge");  // P 3000

        // Calendar months touched are counted, not days passed: January, February and March make 3
        // for a stay of 37 days.
        QTest::newRow("three calendar months") << "1" << "包月" << "2024-01-25 10:00:00" << "2024-03-02 09:00:00" << "3" << "9000.00";
        // 20:00 is past M, yet no surcharge is added to the months: 2 × 3000 = 6000.
        QTest::newRow("over the year end") << "1" << "包月" << "2023-12-20 10:00:00" << "2024-01-05 20:00:00" << "2" << "6000.00";
        // The year has to enter the difference: December to January is 12 + 1 - 12 + 1 = 2 and not
        // a negative number.
        QTest::newRow("one night over new year") << "1" << "包月" << "2023-12-31 22:00:00" << "2024-01-01 08:00:00" << "2" << "6000.00";
        QTest::newRow("same month") << "1" << "包月" << "2024-03-01 10:00:00" << "2024-03-30 23:00:00" << "1" << "3000.00";
        QTest::newRow("包月 anywhere in the type") << "1" << "长期包月客" << "2024-01-20 10:00:00" << "2024-03-05 10:00:00" << "3" << "9000.00";
        // Monthly guests are charged by the month even when the stay is priced by the hour; the 45
        // minutes play no part.
        QTest::newRow("by the hour") << "0" << "包月" << "2024-01-20 10:00:00" << "2024-03-05 10:45:00" << "3" << "9000.00";
        QTest::newRow("not monthly") << "1" << "散客" << "2024-03-01 10:00:00" << "2024-03-03 11:00:00" << "2" << "6000.00";
    }
    void months()
    {
        QFETCH(QString, pricing);
        QFETCH(QString, guestType);
        QFETCH(QString, checkIn);
        QFETCH(QString, now);
        QFETCH(QString, count);
        QFETCH(QString, charge);
        // One planned day makes the unit price 3000, which is then the price of a month.
        Inputs in = dayStay(QStringLiteral("3000"), 1, checkIn, at(now));
        in.stay.pricing = pricing;
        in.stay.guestType = guestType;
        // Without a scheme the row priced by the hour would stop before the months are reached.
        in.hourly.scheme = room_charge::kPerHour;
        const Result r = room_charge::compute(in);
        QCOMPARE(r.mode, guestType.contains(QStringLiteral("包月")) ? Mode::Month : Mode::Day);
        QCOMPARE(r.count.toText(), count);
        QCOMPARE(r.charge.toPlain(), charge);
    }

    // --- posted room fees ---

    void postedFees_data()
    {
        QTest::addColumn<QString>("price");  // 预定价格 for one day
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("early");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("charge");
        QTest::addColumn<QStringList>("notices");

        const QStringList none;
        // The charge is the posted total plus the surcharge for a late departure; the count is
        // still worked out but does not multiply the price.
        QTest::newRow("posted, on time") << "200" << "2024-03-01 14:00:00" << "2024-03-03 11:30:00" << "" << "400" << "2" << "400.00" << none;
        QTest::newRow("posted + half") << "200" << "2024-03-01 14:00:00" << "2024-03-03 13:00:00" << "" << "400" << "2.5" << "500.00" << QStringList{kHalfNotice};
        QTest::newRow("posted + whole") << "200" << "2024-03-01 14:00:00" << "2024-03-03 19:00:00" << "" << "400" << "3" << "600.00" << QStringList{kFullNotice};
        // Nothing posted and D 0 gives one unit price. With D 1 the posted total stands as it is,
        // so the same empty total gives 0.00 the next morning.
        QTest::newRow("nothing posted, leaving on arrival day") << "200" << "2024-03-01 14:00:00" << "2024-03-01 20:00:00" << "" << "0" << "1" << "200.00" << none;
        // The count is 2 but the charge one day: the single day takes the place of the surcharge
        // as well, and without a surcharge there is no notice. With 200 already posted, the next
        // row charges 200 + 200.
        QTest::newRow("nothing posted, arrival day, early and late: one day, no notice")
            << "200" << "2024-03-01 04:30:00" << "2024-03-01 19:00:00" << "05:00:00" << "0" << "2" << "200.00" << none;
        QTest::newRow("posted, arrival day, early and late")
            << "200" << "2024-03-01 04:30:00" << "2024-03-01 19:00:00" << "05:00:00" << "200" << "2" << "400.00" << QStringList{kFullNotice};
        QTest::newRow("nothing posted, next morning: 0") << "200" << "2024-03-01 14:00:00" << "2024-03-02 11:30:00" << "" << "0" << "1" << "0.00" << none;
        QTest::newRow("nothing posted, next day late: only the surcharge")
            << "200" << "2024-03-01 14:00:00" << "2024-03-02 13:00:00" << "" << "0" << "1.5" << "100.00" << QStringList{kHalfNotice};
        QTest::newRow("half of an odd unit price to the cent")
            << "66.67" << "2024-03-01 14:00:00" << "2024-03-03 13:00:00" << "" << "133.34" << "2.5" << "166.68" << QStringList{kHalfNotice};
    }
    void postedFees()
    {
        QFETCH(QString, price);
        QFETCH(QString, checkIn);
        QFETCH(QString, now);
        QFETCH(QString, early);
        QFETCH(QString, posted);
        QFETCH(QString, count);
        QFETCH(QString, charge);
        QFETCH(QStringList, notices);
        Inputs in = dayStay(price, 1, checkIn, at(now), early);
        in.g_gff = 3;
        in.posted = yuan(posted);
        const Result r = room_charge::compute(in);
        QCOMPARE(r.count.toText(), count);
        QCOMPARE(r.charge.toPlain(), charge);
        QCOMPARE(noticeTexts(r), notices);

        in.g_gff = 1;  // computed at check-out: the posted total plays no part
        const Result computed = room_charge::compute(in);
        // The count is held in halves, so 2.5 days are 5 and the amount is unit price × 5 / 2,
        // rounded once. The count of the posted run is used here because g_gff must not alter it.
        QCOMPARE(computed.charge, computed.unitPrice.value_or(Money()).times(r.count.halves, 2));
        QVERIFY(computed.notices.isEmpty());
    }

    // Posted fees replace the monthly amount of a day stay (the months stay counted) and leave
    // hourly stays alone.
    void postedFeesApplyToDayStaysOnly()
    {
        // The months would give 3 × 3000 = 9000. The posted total takes their place, and 15:00,
        // past L, adds half of the unit price: 111000 + 1500 = 112500.
        Inputs monthly = dayStay(QStringLiteral("3000"), 1, QStringLiteral("2024-01-25 14:00:00"), at("2024-03-02 15:00:00"));
        monthly.stay.guestType = QStringLiteral("包月");
        monthly.g_gff = 3;
        monthly.posted = Money::fromYuan(111000);
        const Result m = room_charge::compute(monthly);
        QCOMPARE(m.mode, Mode::Month);
        QCOMPARE(m.count.toText(), QStringLiteral("3"));
        QCOMPARE(m.charge.toPlain(), QStringLiteral("112500.00"));
        QCOMPARE(noticeTexts(m), QStringList{kHalfNotice});

        Inputs hourly = hourStay(QStringLiteral("2024-03-01 10:20:00"), QStringLiteral("2024-03-01 14:45:00"), room_charge::kPerHour);
        hourly.g_gff = 3;
        hourly.posted = Money::fromYuan(500);
        QCOMPARE(room_charge::compute(hourly).charge.toPlain(), QStringLiteral("90.00"));
    }

    // --- money ---

    void unitPriceAndCharge_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("plannedDays");
        QTest::addColumn<QString>("now");  // check-in 2024-03-01 14:00
        QTest::addColumn<QVariant>("unit");  // null: none
        QTest::addColumn<QString>("charge");

        // With 0 or fewer planned days there is nothing to divide by, so the unit price stays
        // empty and the charge is 0, not an error.
        QTest::newRow("0 days: no unit price, 0") << "376" << 0 << "2024-03-03 11:00:00" << QVariant() << "0.00";
        QTest::newRow("negative days") << "376" << -2 << "2024-03-03 11:00:00" << QVariant() << "0.00";
        // Rounding comes at the unit price and then at the amount: 66.67 × 2 = 133.34, whereas 200
        // × 2 / 3 would give 133.33.
        QTest::newRow("200 for 3 days: 66.67 a day") << "200" << 3 << "2024-03-03 11:00:00" << QVariant("66.67") << "133.34";
        QTest::newRow("66.67 × 1.5 rounds half up") << "200" << 3 << "2024-03-02 13:00:00" << QVariant("66.67") << "100.01";
        QTest::newRow("66.67 × 2.5") << "200" << 3 << "2024-03-03 13:00:00" << QVariant("66.67") << "166.68";
        QTest::newRow("unit price rounds half up") << "0.05" << 2 << "2024-03-02 11:00:00" << QVariant("0.03") << "0.03";
        QTest::newRow("100 for 3: 33.33") << "100" << 3 << "2024-03-03 11:00:00" << QVariant("33.33") << "66.66";
        // The planned days set the price alone: 4 are planned, 3 are counted and 225 is charged.
        QTest::newRow("300 for 4: 75") << "300" << 4 << "2024-03-04 11:00:00" << QVariant("75.00") << "225.00";
    }
    void unitPriceAndCharge()
    {
        QFETCH(QString, price);
        QFETCH(int, plannedDays);
        QFETCH(QString, now);
        QFETCH(QVariant, unit);
        QFETCH(QString, charge);
        Inputs in = dayStay(price, plannedDays, QStringLiteral("2024-03-01 14:00:00"), at(now));
        const Result r = room_charge::compute(in);
        // A missing unit price is compared as a null QVariant, so a price of 0.00 would not pass
        // for none.
        QCOMPARE(r.unitPrice ? QVariant(r.unitPrice->toPlain()) : QVariant(), unit);
        QCOMPARE(r.charge.toPlain(), charge);

        in.g_gff = 3;  // the posted-fee amounts rest on the same unit price
        in.posted = Money::fromYuan(1);
        // One day after arrival and past M, so the surcharge is a whole unit price: 1 + 66.67 =
        // 67.67 for the rows with 200. Without a unit price the posted 1 is left alone.
        in.now = at("2024-03-02 19:00:00");
        QCOMPARE(room_charge::compute(in).charge, Money::fromYuan(1) + r.unitPrice.value_or(Money()));
    }

    // The base fee does not rest on the unit price.
    void baseFeeWithoutUnitPrice()
    {
        Inputs in = hourStay(QStringLiteral("2024-03-01 10:00:00"), QStringLiteral("2024-03-01 15:40:00"), room_charge::kBaseFee, 50, 15);
        // 5 h 40 min count as 6 hours: 50 + 3 × 15 = 95 needs the scheme's own amounts alone. The
        // per-hour scheme multiplies by the unit price and, without one, falls to 0.
        in.stay.plannedDays = 0;
        const Result based = room_charge::compute(in);
        QVERIFY(!based.unitPrice);
        QCOMPARE(based.charge.toPlain(), QStringLiteral("95.00"));
        in.hourly.scheme = room_charge::kPerHour;
        QCOMPARE(room_charge::compute(in).charge.toPlain(), QStringLiteral("0.00"));
    }

    void countText_data()
    {
        QTest::addColumn<qint64>("halves");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("whole") << qint64(6) << "3";
        QTest::newRow("half") << qint64(5) << "2.5";
        // -1 / 2 is 0 in integer division and would lose the sign, so the minus has to come from
        // the halves themselves.
        QTest::newRow("minus a half") << qint64(-1) << "-0.5";
        QTest::newRow("minus") << qint64(-7) << "-3.5";
    }
    void countText()
    {
        QFETCH(qint64, halves);
        QFETCH(QString, text);
        QCOMPARE(Count{halves}.toText(), text);
    }

    // --- the reports' form ---

    // Day and plain hour mode only: whatever the guest type, posted total or hourly rule say.
    void reportForm_data()
    {
        QTest::addColumn<QVariant>("pricing");  // null: no value
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("plannedDays");
        QTest::addColumn<QString>("early");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("charge");

        const QVariant day(QStringLiteral("1"));
        const QString s = QStringLiteral("04:00:00");
        QTest::newRow("two days ago, 13:30") << day << "300" << 3 << "" << "2024-03-01 15:00:00" << at("2024-03-03 13:30:00") << "2.5" << "250.00";
        QTest::newRow("today 14:00 to 20:00") << day << "300" << 3 << "" << "2024-03-03 14:00:00" << at("2024-03-03 20:00:00") << "1" << "100.00";
        QTest::newRow("yesterday, 11:00") << day << "300" << 3 << "" << "2024-03-02 14:00:00" << at("2024-03-03 11:00:00") << "1" << "100.00";
        QTest::newRow("yesterday, exactly 12:00") << day << "300" << 3 << "" << "2024-03-02 14:00:00" << at("2024-03-03 12:00:00") << "1" << "100.00";
        QTest::newRow("yesterday, 15:00") << day << "300" << 3 << "" << "2024-03-02 14:00:00" << at("2024-03-03 15:00:00") << "1.5" << "150.00";
        QTest::newRow("yesterday, exactly 18:00") << day << "300" << 3 << "" << "2024-03-02 14:00:00" << at("2024-03-03 18:00:00") << "1.5" << "150.00";
        QTest::newRow("yesterday, 18:30") << day << "300" << 3 << "" << "2024-03-02 14:00:00" << at("2024-03-03 18:30:00") << "2" << "200.00";
        // The early rule works as at check-out: it supplies the one day, and the deadlines add to
        // it, which gives 1, 1.5 and 2 in these three rows.
        QTest::newRow("early today, 10:00") << day << "300" << 3 << s << "2024-03-03 03:30:00" << at("2024-03-03 10:00:00") << "1" << "100.00";
        QTest::newRow("early today, 13:00") << day << "300" << 3 << s << "2024-03-03 03:30:00" << at("2024-03-03 13:00:00") << "1.5" << "150.00";
        QTest::newRow("early today, 19:00") << day << "300" << 3 << s << "2024-03-03 03:30:00" << at("2024-03-03 19:00:00") << "2" << "200.00";
        QTest::newRow("early yesterday, 10:00") << day << "300" << 3 << s << "2024-03-02 03:30:00" << at("2024-03-03 10:00:00") << "2" << "200.00";
        QTest::newRow("at exactly S is early") << day << "300" << 3 << s << "2024-03-03 04:00:00" << at("2024-03-03 13:00:00") << "1.5" << "150.00";
        QTest::newRow("not early, today 19:00") << day << "300" << 3 << s << "2024-03-03 09:00:00" << at("2024-03-03 19:00:00") << "1" << "100.00";
        QTest::newRow("33.33 × 2") << day << "100" << 3 << "" << "2024-03-01 15:00:00" << at("2024-03-03 11:00:00") << "2" << "66.66";
        QTest::newRow("33.33 × 2.5 to the cent") << day << "100" << 3 << "" << "2024-03-01 15:00:00" << at("2024-03-03 13:00:00") << "2.5" << "83.33";
        QTest::newRow("0 days: 0") << day << "300" << 0 << "" << "2024-03-01 15:00:00" << at("2024-03-03 13:30:00") << "2.5" << "0.00";
        // Here a begun hour counts whole: 2 h 40 min are 3 hours. No time at all stays 0, and one
        // second already makes 1.
        QTest::newRow("hours over midnight round up") << QVariant(QStringLiteral("0")) << "60" << 3 << "" << "2024-03-02 22:30:00" << at("2024-03-03 01:10:00") << "3" << "60.00";
        QTest::newRow("hour at the second of check-in") << QVariant(QStringLiteral("2")) << "60" << 3 << "" << "2024-03-03 10:00:00" << at("2024-03-03 10:00:00") << "0" << "0.00";
        QTest::newRow("one second is an hour") << QVariant(QStringLiteral("2")) << "60" << 3 << "" << "2024-03-03 10:00:00" << at("2024-03-03 10:00:01") << "1" << "20.00";
        QTest::newRow("another text is hourly") << QVariant(QStringLiteral("按小时")) << "60" << 3 << "" << "2024-03-03 10:00:00" << at("2024-03-03 12:59:00") << "3" << "60.00";
        QTest::newRow("empty text is hourly") << QVariant(QStringLiteral("")) << "60" << 3 << "" << "2024-03-03 10:00:00" << at("2024-03-03 12:00:00") << "2" << "40.00";
        // A missing value is rounded up like the other texts, 1 h 30 min to 2, while the check-out
        // form skips the part hour for it.
        QTest::newRow("null is hourly") << QVariant() << "60" << 3 << "" << "2024-03-03 10:00:00" << at("2024-03-03 11:30:00") << "2" << "40.00";
    }
    void reportForm()
    {
        QFETCH(QVariant, pricing);
        QFETCH(QString, price);
        QFETCH(int, plannedDays);
        QFETCH(QString, early);
        QFETCH(QString, checkIn);
        QFETCH(QDateTime, now);
        QFETCH(QString, count);
        QFETCH(QString, charge);
        Inputs in = dayStay(price, plannedDays, checkIn, now, early);
        in.stay.pricing = pricing.isNull() ? std::nullopt : std::optional<QString>(pricing.toString());
        // Guest type and posted fees get values that would change the check-out result of the day
        // rows, so a report that used them would miss the expected count or charge.
        in.stay.guestType = QStringLiteral("包月");
        in.g_gff = 3;
        in.posted = Money::fromYuan(999);
        // No scheme is named here. At check-out the hourly rows with a pricing text would stop
        // with a notice; the report form has to go on.
        in.hourly = {.fz1 = 0, .xs1 = room_charge::kWholeHour, .fz2 = 0, .xs2 = room_charge::kWholeHour};
        const Result r = room_charge::compute(in, Form::Report);
        QCOMPARE(r.mode, in.stay.pricing == room_charge::kByDay ? Mode::Day : Mode::Hour);
        QCOMPARE(r.count.toText(), count);
        QCOMPARE(r.charge.toPlain(), charge);
        QVERIFY(!r.stopped);
        QVERIFY(r.notices.isEmpty());
    }
};

QTEST_GUILESS_MAIN(RoomChargeTest)
#include "tst_room_charge.moc"
