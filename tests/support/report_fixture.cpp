/*
 * Writes a fixed set of hotel facts into a builder so that report totals can be checked against
 * sums done by hand. Calls go from what is referred to towards what refers to it: room types,
 * rooms and the credit unit, then guests, then their stays, fees, lines and payments. Names link
 * these facts, so the same text has to be used throughout. Lambdas fill the common shape of a
 * fact, and exceptions are copies with a few fields changed.
 */
#include "report_fixture.h"

namespace report_fixture {
namespace {

Money yuan(int amount)
{
    return Money::fromYuan(amount);
}

} // namespace

// Amounts are tied across the calls: 吴五's combined payment of 170 + 300 covers stays of 100 and
// 300 plus 20 telephone and 50 dining. Changing one fact means changing its partners and the hand
// figures.
void build(fixtures::Hotel &h)
{
    using namespace fixtures;
    const QDate &D = kDay;
    const QDate &P = kDayBefore;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };

    // A room is given no floor, so its place in the chain decides it: 101 to 103 follow 一楼.
    h.type(s("标准间"), {yuan(200), yuan(200), yuan(200), yuan(80)})
        .type(s("豪华间"), {yuan(300), yuan(300), yuan(300), yuan(120)})
        .type(s("特价间"), {yuan(0)})
        .floor(s("一楼"))
        .room(s("101"), {.type = s("标准间")})
        .room(s("102"), {.type = s("标准间")})
        .room(s("103"), {.type = s("标准间")})
        .floor(s("二楼"))
        .room(s("201"), {.type = s("豪华间")})
        .room(s("202"), {.type = s("豪华间")})
        .floor(s("三楼"))
        .room(s("301"), {.type = s("特价间")})
        .creditUnit(s("东方公司"));

    const auto left = [](const QString &number, const QDateTime &registered, const QDateTime &leftAt, int payment = 1) {
        return GuestFacts{.number = number, .left = 1, .registered = registered, .payment = payment, .leftAt = leftAt};
    };
    h.guest(s("郑六"), left(s("26-03-09001"), at(P, 10, 0), at(D, 18, 0)))
        .guest(s("冯八"), left(s("26-03-09002"), at(P, 12, 0), at(D, 18, 0)))
        .guest(s("钱一"), left(s("26-03-09003"), at(P, 14, 0), at(D, 11, 0)));
    GuestFacts signing = left(s("26-03-09004"), at(P, 15, 0), at(D, 12, 0), 2);
    signing.signUnit = s("东方公司");
    h.guest(s("孙二"), signing)
        .guest(s("李三"), left(s("26-03-09005"), at(P, 18, 0), at(D, 10, 30), 5))
        .guest(s("周四"), left(s("26-03-09006"), at(P, 20, 0), at(D, 9, 0), 6))
        .guest(s("吴五"), left(s("26-03-10001"), at(D, 12, 0), kEndMinute, 7));
    GuestFacts group = left(s("26-03-10002"), at(D, 12, 0), at(D, 22, 0));
    group.kind = s("团体");
    h.guest(s("褚十"), group)
        .guest(s("王七"), left(s("26-03-10003"), at(D, 13, 0), at(D, 16, 0)))
        .guest(s("陈九"), {.number = s("26-03-10004"), .left = 0, .registered = at(D, 16, 0)})
        .guest(s("卫十一"), left(s("26-03-10005"), at(D, 19, 0), at(D, 21, 0)))
        .guest(s("蒋十二"), left(s("26-03-10006"), at(D, 21, 30), kPastEnd))
        .guest(s("韩十三"), left(s("25-12-30001"), at(kYearEnd.addDays(-1), 12, 0), at(kYearEnd, 11, 0)))
        .guest(s("杨十四"), left(s("25-12-31001"), at(kYearEnd, 14, 0), at(kNewYear, 9, 0)))
        .combinedParts(s("吴五"), PaymentPartsFacts{.cash = yuan(170), .oneCard = yuan(300)});

    // One settled row: in, out, booked, due, discount; settled at the check-out unless given.
    const auto settled = [](const QDateTime &in, const QDateTime &out, int booked, int due, std::optional<int> discount,
                            const QDateTime &settledAt = {}) {
        // A discount of std::nullopt is not the same as 0: 李三's row has none, while 冯八's free
        // stays have 0.
        return PastStayFacts{.checkOut = out, .checkIn = in, .price = Money::fromYuan(booked), .due = Money::fromYuan(due),
                             .settled = 1, .discount = discount, .settledAt = settledAt};
    };
    // Leaves 201 at 15:00 but is settled with 202 at 23:59. With zero days there is nothing to
    // divide by, so the price per day is the whole 100.
    PastStayFacts moved = settled(at(D, 12, 0), at(D, 15, 0), 300, 100, 100, kEndMinute);
    moved.flag = s("换房");
    moved.continuedIn = s("202");
    moved.daysStayed = QVariant(0);
    // Ends at 10:00, when the second stay in 103 begins, and is settled with it at 18:00: 200 +
    // 180 = 380 for the room.
    PastStayFacts extended = settled(at(P, 10, 0), at(D, 10, 0), 200, 200, 100, at(D, 18, 0));
    extended.flag = s("异价续房");
    PastStayFacts hourly = settled(at(D, 13, 0), at(D, 16, 0), 40, 40, 100);
    hourly.pricing = s("0");
    PastStayFacts free = settled(at(P, 12, 0), at(D, 12, 0), 0, 0, 0);
    // Null days, unlike the 0 of the moved stay, are a separate case that also takes the whole
    // price.
    free.daysStayed = QVariant();
    PastStayFacts unsettled = settled(at(D, 16, 0), at(D, 20, 0), 300, 300, 100);
    // The check-out at 20:00 lies inside the day span, so it is being unsettled that keeps this
    // 300 out of the totals.
    unsettled.settled = 0;

    // Stays in one room never overlap: on the report day 102 ends one at 12:00, has the next from
    // 13:00 to 16:00 and another from 17:00, giving 150 + 40 + 160 = 350. 蒋十二's 50 falls half a
    // minute past the span, hence 1830 for the span but 1880 for the calendar day.
    h.pastStay(s("韩十三"), s("101"), settled(at(kYearEnd.addDays(-1), 12, 0), at(kYearEnd, 11, 0), 200, 200, 100))
        .pastStay(s("杨十四"), s("102"), settled(at(kYearEnd, 14, 0), at(kNewYear, 9, 0), 200, 200, 100))
        .pastStay(s("钱一"), s("101"), settled(at(P, 14, 0), at(D, 11, 0), 200, 200, 100))
        .pastStay(s("孙二"), s("102"), settled(at(P, 15, 0), at(D, 12, 0), 200, 150, 75))
        .pastStay(s("李三"), s("201"), settled(at(P, 18, 0), at(D, 10, 30), 300, 100, std::nullopt))
        .pastStay(s("周四"), s("202"), settled(at(P, 20, 0), at(D, 9, 0), 300, 150, 50))
        .pastStay(s("吴五"), s("201"), moved)
        .pastStay(s("吴五"), s("202"), settled(at(D, 15, 0), kEndMinute, 300, 300, 100))
        .roomChange(s("吴五"), s("201"), s("202"), {.when = at(D, 15, 0)})
        .pastStay(s("郑六"), s("103"), extended)
        .pastStay(s("郑六"), s("103"), settled(at(D, 10, 0), at(D, 18, 0), 180, 180, 90))
        .pastStay(s("王七"), s("102"), hourly)
        .pastStay(s("冯八"), s("301"), free)
        .pastStay(s("冯八"), s("301"), settled(at(D, 14, 0), at(D, 18, 0), 0, 0, 0))
        .pastStay(s("褚十"), s("101"), settled(at(D, 12, 0), at(D, 22, 0), 200, 200, 100))
        .pastStay(s("褚十"), s("102"), settled(at(D, 17, 0), at(D, 22, 0), 160, 160, 80))
        .pastStay(s("卫十一"), s("301"), settled(at(D, 19, 0), at(D, 21, 0), 50, 50, 100))
        .pastStay(s("蒋十二"), s("301"), settled(at(D, 21, 30), kPastEnd, 50, 50, 100))
        .pastStay(s("陈九"), s("201"), unsettled);

    // The day span takes 180 + 300 = 480. The two fees of 23:30 belong to the day before, and 孙二's
    // 150 stays out because it is not entered, although posted at 06:00.
    h.roomFee(s("钱一"), s("101"), yuan(200), {.posted = at(P, 23, 30)})
        .roomFee(s("郑六"), s("103"), yuan(200), {.posted = at(P, 23, 30)})
        .roomFee(s("郑六"), s("103"), yuan(180), {.posted = at(D, 12, 0)})
        .roomFee(s("吴五"), s("202"), yuan(300), {.posted = at(D, 16, 0)})
        .roomFee(s("孙二"), s("102"), yuan(150), {.posted = at(D, 6, 0), .entered = false});

    // The 8 from the evening before is left out, while the 20 at 23:59, the span's last moment,
    // counts: 12 + 6 + 20 = 38.
    h.phoneLine(s("钱一"), s("101"), yuan(8), {.when = at(P, 22, 0)})
        .phoneLine(s("钱一"), s("101"), yuan(12), {.when = at(D, 9, 0)})
        .phoneLine(s("郑六"), s("103"), yuan(6), {.when = at(D, 12, 0)})
        .phoneLine(s("吴五"), s("202"), yuan(20), {.when = kEndMinute})
        .diningLine(s("钱一"), s("101"), yuan(30), {.when = at(D, 8, 0)})
        .diningLine(s("陈九"), s("201"), yuan(40), {.when = at(D, 18, 0)})
        .diningLine(s("吴五"), s("202"), yuan(50), {.when = at(D, 19, 0)});

    const auto line = [](const QString &guest, const QString &room, const QDateTime &when) {
        return SundryFacts{.room = room, .when = when, .guest = guest};
    };
    // Inside the span 25 + 20 + 100 + 15 + 8 = 168; the 12 at 23:59:30 is past it.
    h.sundry(s("洗衣费"), yuan(25), line(s("钱一"), s("101"), at(D, 7, 0)))
        .sundry(s("商务费"), yuan(20), line(s("钱一"), s("101"), at(D, 10, 0)))
        .sundry(s("会场费"), yuan(100), line(s("冯八"), s("301"), at(D, 10, 0)))
        .sundry(s("超市费"), yuan(15), line(s("郑六"), s("103"), at(D, 11, 0)))
        .sundry(QString(), yuan(8), line(s("卫十一"), s("301"), at(D, 20, 0)))
        .sundry(s("超市费"), yuan(12), line(s("蒋十二"), s("301"), kPastEnd));

    const auto extras = [](int phone, int dining, int sundry, const QDateTime &settledAt) {
        return ExtraChargeFacts{.phone = Money::fromYuan(phone), .dining = Money::fromYuan(dining),
                                .sundry = Money::fromYuan(sundry), .settled = settledAt.isValid() ? 1 : 0,
                                .settledAt = settledAt};
    };
    // These are totals per guest and room, not per day: 钱一's 20 telephone is 8 + 12 from two days.
    h.extraCharges(s("钱一"), s("101"), extras(20, 30, 45, at(D, 11, 0)))
        .extraCharges(s("冯八"), s("301"), extras(0, 0, 100, at(D, 12, 0)))
        .extraCharges(s("郑六"), s("103"), extras(6, 0, 15, at(D, 18, 0)))
        .extraCharges(s("吴五"), s("202"), extras(20, 50, 0, kEndMinute))
        .extraCharges(s("卫十一"), s("301"), extras(0, 0, 8, at(D, 21, 0)))
        .extraCharges(s("蒋十二"), s("301"), extras(0, 0, 12, kPastEnd))
        .extraCharges(s("陈九"), s("201"), extras(0, 40, 0, {}));

    // Both amounts equal the due price of the stay they pay. 卫十一's guest row goes last, since his
    // stay and charges above are written under his name.
    h.signBill(s("孙二"), s("102"), yuan(150), {.when = at(D, 12, 0), .settled = 1, .paidAt = at(D, 16, 0)})
        .cardPayment(s("李三"), s("201"), yuan(100), {.when = at(D, 10, 30)})
        .withoutGuestRow(s("卫十一"));
}

} // namespace report_fixture
