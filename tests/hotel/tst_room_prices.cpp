/*
 * Checks how a room's price is worked out and looked up. quote() turns price, days, percent, beds
 * and extra bed into an amount due and a pre-price, without a database; standardPrice() and the
 * contract price functions read theirs from tables that each test fills first. The contract tests
 * also set a fake server clock before the look-up, because the day decides which agreed row
 * applies. A missing standard price is an empty optional, while a missing contract price comes
 * with a refusal text that tells the causes apart.
 */
#include "hotel/room_prices.h"
#include "hotel_builder.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

using room_prices::Pricing;

// A contract price row: window, price by the day and by the hour (empty text: null).
struct AgreedRow {
    // Window ends are month-day texts such as 01-01. The rows below are brace-initialised, so the
    // order of the fields matters; a fifth text replaces the default room type.
    QString from;
    QString to;
    QString byDay;
    QString byHour;
    QString roomType = QStringLiteral("标准间");
};
// Needed for the types to travel through QTest::addColumn and QFETCH. The macro has to stand
// outside any namespace and before the first use; QList<AgreedRow> needs no declaration of its
// own.
Q_DECLARE_METATYPE(AgreedRow)
Q_DECLARE_METATYPE(room_prices::Pricing)

namespace {

Money yuan(const char *text)
{
    // The result is dereferenced unchecked, so the text must be a valid amount; use it for
    // literals only.
    return *Money::parse(QString::fromUtf8(text));
}

QVariant textOrNull(const QString &text)
{
    // An invalid QVariant is bound as SQL NULL, which lets a row lack a window end or a price
    // instead of holding an empty text.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool addAgreedRow(Transaction &t, const QString &unit, const AgreedRow &row)
{
    // Rows are stored in the order of the calls, and the first-match cases of
    // contractPriceOfTheDay depend on that order.
    return t.execute(QStringLiteral("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, ?, ?, ?, ?, ?)"),
                     {unit, textOrNull(row.from), textOrNull(row.to), row.roomType, textOrNull(row.byDay),
                      textOrNull(row.byHour)})
           && t.commit();
}

const QString kUnit = QStringLiteral("华联公司");

} // namespace

class RoomPricesTest : public QObject {
    Q_OBJECT
private slots:
    // --- amount due ---

    void quoteOfAStay_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");

        QTest::newRow("88, one day, no discount") << "88" << 1 << "不打折" << "88.00";
        QTest::newRow("168 at 95% keeps the cents") << "168" << 1 << "95%" << "159.60";
        // 380 × 2 = 760, of which 95% is 722.
        QTest::newRow("380 × 2 at 95%") << "380" << 2 << "95%" << "722.00";
        QTest::newRow("380 × 2 at 5%") << "380" << 2 << "5%" << "38.00";
        QTest::newRow("380 × 2 free") << "380" << 2 << "全免" << "0.00";
        QTest::newRow("380 × 2 no discount") << "380" << 2 << "不打折" << "760.00";
        // Days below one count as one, so 0 gives 168 and -3 at 95% gives 168 × 0.95 = 159.60,
        // neither zero nor a negative amount.
        QTest::newRow("days 0 priced as one") << "168" << 0 << "不打折" << "168.00";
        QTest::newRow("negative days priced as one") << "168" << -3 << "95%" << "159.60";
        QTest::newRow("cents of the price kept") << "268.50" << 3 << "不打折" << "805.50";
        // 99.99 × 3 = 299.97, of which 85% is 254.9745, so 254.97 is due.
        QTest::newRow("rounded once, after the days") << "99.99" << 3 << "85%" << "254.97";
        // 5% of 0.10 is 0.005, exactly half a cent, and becomes 0.01.
        QTest::newRow("half a cent rounds up") << "0.10" << 1 << "5%" << "0.01";
        QTest::newRow("less than half a cent rounds down") << "0.10" << 1 << "40%" << "0.04";
    }
    void quoteOfAStay()
    {
        QFETCH(QString, price);
        QFETCH(int, days);
        QFETCH(QString, discount);
        QFETCH(QString, due);
        const auto percent = room_prices::discountPercent(discount);
        // QVERIFY leaves the test when the discount text is no item, so the dereference below has
        // a value.
        QVERIFY(percent);
        const auto quote = room_prices::quote({.price = *Money::parse(price), .days = days, .percent = *percent});
        QCOMPARE(quote.amountDue.toPlain(), due);
        // No extra bed is asked for, so the pre-price equals the amount due.
        QCOMPARE(quote.prePrice.toPlain(), due);
        QCOMPARE(quote.note, QString());
    }

    // Letting single beds multiplies by the beds and names room and beds in the note; the beds
    // play no part otherwise.
    void bedLetting_data()
    {
        QTest::addColumn<bool>("byBed");
        QTest::addColumn<int>("beds");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("note");

        QTest::newRow("60 × 3 days × 2 beds") << true << 2 << "305" << "360.00" << "零租房号:305;床位使用数:2";
        // Without a room the beds still multiply, 60 × 3 × 2 = 360, but no note is made.
        QTest::newRow("no room chosen: note left alone") << true << 2 << "" << "360.00" << "";
        // Zero beds stay zero, unlike zero days: 60 × 3 × 0 = 0, and the note still names the
        // room.
        QTest::newRow("no bed free") << true << 0 << "305" << "0.00" << "零租房号:305;床位使用数:0";
        // With byBed off the amount is 60 × 3 = 180, whatever the number of beds, and the note
        // stays empty although a room is given.
        QTest::newRow("whole room: beds ignored") << false << 4 << "305" << "180.00" << "";
    }
    void bedLetting()
    {
        QFETCH(bool, byBed);
        QFETCH(int, beds);
        QFETCH(QString, room);
        QFETCH(QString, due);
        QFETCH(QString, note);
        const auto quote = room_prices::quote(
            {.price = Money::fromYuan(60), .days = 3, .byBed = byBed, .beds = beds, .room = room});
        QCOMPARE(quote.amountDue.toPlain(), due);
        QCOMPARE(quote.note, note);
    }

    // The extra bed raises the pre-price by days × fee, undiscounted, and only the amount due
    // stays without it.
    void extraBed_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("prePrice");

        // 100 × 3 = 300 is due; the bed adds 20 × 3 = 60 to the pre-price alone.
        QTest::newRow("20 a day for 3 days") << 3 << 100 << true << "300.00" << "360.00";
        // The percent halves the room's 300 to 150, while the bed's 60 is added in full: 210.
        // Discounting the fee too would give 180.
        QTest::newRow("fee not discounted") << 3 << 50 << true << "150.00" << "210.00";
        // The rule that days below one count as one holds for the fee as well: 100 + 20 = 120.
        QTest::newRow("days 0: one day of fee") << 0 << 100 << true << "100.00" << "120.00";
        QTest::newRow("unticked: fee ignored") << 3 << 100 << false << "300.00" << "300.00";
    }
    void extraBed()
    {
        QFETCH(int, days);
        QFETCH(int, percent);
        QFETCH(bool, ticked);
        QFETCH(QString, due);
        QFETCH(QString, prePrice);
        const room_prices::PriceInputs inputs{.price = Money::fromYuan(100), .days = days, .percent = percent,
                                              .extraBed = ticked, .extraBedFee = Money::fromYuan(20)};
        const auto quote = room_prices::quote(inputs);
        QCOMPARE(quote.amountDue.toPlain(), due);
        QCOMPARE(quote.prePrice.toPlain(), prePrice);
    }

    // Recomputing after every change (fee typed, left, left again, discount changed and back)
    // holds the fee once.
    void extraBedCountsOnceHoweverOftenRecomputed()
    {
        // The percent is left at its default, which the expected 300 + 60 shows to be 100.
        room_prices::PriceInputs inputs{.price = Money::fromYuan(100), .days = 3, .extraBed = true,
                                        .extraBedFee = Money::fromYuan(20)};
        QCOMPARE(room_prices::quote(inputs).prePrice, Money::fromYuan(360));
        // The same inputs give the same result again: quote works from the inputs alone, so the
        // fee does not pile up to 420.
        QCOMPARE(room_prices::quote(inputs).prePrice, Money::fromYuan(360));
        inputs.percent = 90;
        // 90% of 300 is 270, plus the undiscounted 60 makes 330.
        QCOMPARE(room_prices::quote(inputs).prePrice, Money::fromYuan(330));
        inputs.percent = 100;
        QCOMPARE(room_prices::quote(inputs).prePrice, Money::fromYuan(360));
    }

    // The 21 items in the order shown, each with the percent charged; nothing else is an item.
    void discountItemsAndPercents()
    {
        const QList<std::pair<QString, int>> expected{
            {"不打折", 100}, {"95%", 95}, {"90%", 90}, {"85%", 85}, {"80%", 80}, {"75%", 75}, {"70%", 70},
            {"65%", 65},     {"60%", 60}, {"55%", 55}, {"50%", 50}, {"45%", 45}, {"40%", 40}, {"35%", 35},
            {"30%", 30},     {"25%", 25}, {"20%", 20}, {"15%", 15}, {"10%", 10}, {"5%", 5},   {"全免", 0}};
        QStringList items;
        for (const auto &[item, percent] : expected) {
            items << item;
            QCOMPARE(room_prices::discountPercent(item), std::optional<int>(percent));
        }
        // The lists are compared by position, so a change of order fails as well as a missing or
        // added item.
        QCOMPARE(room_prices::discountItems(), items);
        // Blanks around an item are ignored.
        QCOMPARE(room_prices::discountPercent(QStringLiteral(" 95% ")), std::optional<int>(95));
        // A number without its sign, a percent outside the list and 100% (the list has 不打折 for
        // that) give no percent, and neither does an empty text. The failure message is the text
        // itself.
        for (const char *other : {"", "95", "100%", "96%", "打折"})
            QVERIFY2(!room_prices::discountPercent(QString::fromUtf8(other)), other);
    }

    // --- standard price ---

    // Rows 3..10 choose 价格一..价格八; no row in that range, a contract stay or an unknown room
    // type have no price.
    void standardPriceByStayType_data()
    {
        // The eight prices of 标准间 all differ, so a result shows which price column was read.
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("roomType");
        QTest::addColumn<QString>("price");  // empty: none

        QTest::newRow("row 3") << "标准入住" << "标准间" << "101.50";
        QTest::newRow("row 4") << "会员入住" << "标准间" << "102.00";
        QTest::newRow("row 5") << "团体入住" << "标准间" << "103.00";
        QTest::newRow("row 6") << "钟点入住" << "标准间" << "104.00";
        QTest::newRow("row 7") << "包月入住" << "标准间" << "105.00";
        QTest::newRow("row 8") << "长住入住" << "标准间" << "106.00";
        QTest::newRow("row 9") << "员工入住" << "标准间" << "107.00";
        QTest::newRow("row 10") << "旅行社入住" << "标准间" << "108.00";
        QTest::newRow("blanks around the names") << " 会员入住 " << " 标准间 " << "102.00";
        // The contract stay has no standard price even for a room type that has all eight.
        QTest::newRow("contract stay") << "协议入住" << "标准间" << "";
        QTest::newRow("unknown stay type") << "无此类型" << "标准间" << "";
        // The name of a settings row outside 3..10 is treated like an unknown stay type, so it
        // cannot pick a price column.
        QTest::newRow("name of row 2") << "系统管理员" << "标准间" << "";
        QTest::newRow("unknown room type") << "标准入住" << "无此规格" << "";
        // This room type exists but has no prices, which gives the same empty result as an unknown
        // type.
        QTest::newRow("type without prices") << "标准入住" << "空价间" << "";
    }
    void standardPriceByStayType()
    {
        QFETCH(QString, stayType);
        QFETCH(QString, roomType);
        QFETCH(QString, price);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        // Only rows 8 to 10 are named here; the cases for rows 3 to 7 rely on names that are in
        // place without this call.
        fixtures::Hotel(db.sqlca())
            .setting(8, {.text200 = QStringLiteral("长住入住")})
            .setting(9, {.text200 = QStringLiteral("员工入住")})
            .setting(10, {.text200 = QStringLiteral("旅行社入住")})
            .type(QStringLiteral("标准间"), {yuan("101.5"), yuan("102"), yuan("103"), yuan("104"), yuan("105"),
                                             yuan("106"), yuan("107"), yuan("108")})
            .type(QStringLiteral("空价间"), {});
        const auto found = room_prices::standardPrice(db.sqlca(), roomType, stayType);
        // No price becomes a null QString, which Qt compares equal to the empty text in the data
        // row.
        QCOMPARE(found ? found->toPlain() : QString(), price);
    }

    // A contract guest is priced by the agreement alone, even where a settings row carries the
    // contract stay's name.
    void contractStayHasNoStandardPrice()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        fixtures::Hotel(db.sqlca())
            .setting(8, {.text200 = room_prices::kContractStayType})
            .type(QStringLiteral("标准间"), {Money::fromYuan(120)});
        QVERIFY(!room_prices::standardPrice(db.sqlca(), QStringLiteral("标准间"), room_prices::kContractStayType));
    }

    // --- contract price ---

    // Month-day windows, both ends included, also over the new year.
    void windowHoldsDay_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("holds");

        QTest::newRow("first day") << "03-01" << "03-31" << QDate(2024, 3, 1) << true;
        QTest::newRow("last day") << "03-01" << "03-31" << QDate(2025, 3, 31) << true;
        QTest::newRow("day after") << "03-01" << "03-31" << QDate(2024, 4, 1) << false;
        // The leap day comes right before 03-01 and must not slip into the window.
        QTest::newRow("day before") << "03-01" << "03-31" << QDate(2024, 2, 29) << false;
        QTest::newRow("whole year") << "01-01" << "12-31" << QDate(2024, 12, 31) << true;
        QTest::newRow("one day") << "10-01" << "10-01" << QDate(2024, 10, 1) << true;
        // A start later in the year than the end means that the window runs over the new year: it
        // holds days from 12-01 on as well as days up to 02-28.
        QTest::newRow("over new year: january") << "12-01" << "02-28" << QDate(2025, 1, 15) << true;
        QTest::newRow("over new year: first day") << "12-01" << "02-28" << QDate(2024, 12, 1) << true;
        QTest::newRow("over new year: last day") << "12-01" << "02-28" << QDate(2025, 2, 28) << true;
        QTest::newRow("over new year: day before") << "12-01" << "02-28" << QDate(2024, 11, 30) << false;
        QTest::newRow("over new year: day after") << "12-01" << "02-28" << QDate(2025, 3, 1) << false;
        // The end is taken as written: 02-28 does not stretch to the 29th in a leap year.
        QTest::newRow("over new year: leap day outside") << "12-01" << "02-28" << QDate(2024, 2, 29) << false;
        // An end of 02-29 is valid in a year without that day too, and 28 February lies inside it.
        QTest::newRow("ends on leap day, common year") << "02-01" << "02-29" << QDate(2025, 2, 28) << true;
        QTest::newRow("single digits, blanks") << " 3-1 " << "3-31" << QDate(2024, 3, 15) << true;
        // An end that is no month-day makes the window hold nothing. 02-30 exists in no year; a
        // date with a year, words and an empty end are turned down in the same way.
        QTest::newRow("not a day") << "02-30" << "03-31" << QDate(2024, 3, 15) << false;
        QTest::newRow("with a year") << "2024-03-01" << "03-31" << QDate(2024, 3, 15) << false;
        QTest::newRow("words") << "三月一日" << "03-31" << QDate(2024, 3, 15) << false;
        QTest::newRow("empty end") << "03-01" << "" << QDate(2024, 3, 15) << false;
    }
    void windowHoldsDay()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QDate, day);
        QFETCH(bool, holds);
        QCOMPARE(room_prices::windowHolds(from, to, day), holds);
    }

    // The first row entered whose window holds the server's day decides: its price by the day
    // or by the hour, and a zero or empty one is no price.
    void contractPriceOfTheDay_data()
    {
        QTest::addColumn<QList<AgreedRow>>("rows");
        QTest::addColumn<Pricing>("pricing");
        QTest::addColumn<QString>("price");  // empty: none
        QTest::addColumn<QString>("refusal");

        const QString noPrice = room_prices::kNoContractPrice;
        // The server's day is 2025-01-15.
        QTest::newRow("by the day") << QList<AgreedRow>{{"01-01", "12-31", "260.50", "60"}} << Pricing::ByDay
                                    << "260.50" << "";
        QTest::newRow("by the hour") << QList<AgreedRow>{{"01-01", "12-31", "260", "60"}} << Pricing::ByHour
                                     << "60.00" << "";
        QTest::newRow("over the new year") << QList<AgreedRow>{{"12-01", "02-28", "180", "50"}} << Pricing::ByDay
                                           << "180.00" << "";
        // The last day counts in full: the fake server time is 23:30 on 01-15.
        QTest::newRow("ends today") << QList<AgreedRow>{{"01-01", "01-15", "180", "50"}} << Pricing::ByDay << "180.00"
                                    << "";
        QTest::newRow("window past") << QList<AgreedRow>{{"01-01", "01-14", "180", "50"}} << Pricing::ByDay << ""
                                     << noPrice;
        // The summer row comes first but does not hold the day. Of the two that do, the earlier
        // one gives 220, although the later window is narrower and its price lower.
        QTest::newRow("first matching row wins")
            << QList<AgreedRow>{{"06-01", "08-31", "300", "90"}, {"01-01", "12-31", "220", "55"},
                                {"01-10", "01-20", "200", "50"}}
            << Pricing::ByDay << "220.00" << "";
        // A null start and one that is no month-day make a row unusable; the search goes on to the
        // third row instead of refusing.
        QTest::newRow("rows without a window skipped")
            << QList<AgreedRow>{{"", "12-31", "300", "90"}, {"一月", "12-31", "300", "90"}, {"01-01", "12-31", "220", "55"}}
            << Pricing::ByDay << "220.00" << "";
        // The first row whose window matches ends the search even without an hour price, so the 60
        // of the second is not taken.
        QTest::newRow("matching row without hour price")
            << QList<AgreedRow>{{"01-01", "12-31", "260", ""}, {"01-01", "12-31", "260", "60"}} << Pricing::ByHour << ""
            << noPrice;
        // The hour price of 60 does not stand in for the day price of 0.
        QTest::newRow("matching row priced 0")
            << QList<AgreedRow>{{"01-01", "12-31", "0", "60"}} << Pricing::ByDay << "" << noPrice;
        QTest::newRow("only another room type")
            << QList<AgreedRow>{{"01-01", "12-31", "260", "60", "豪华间"}} << Pricing::ByDay << "" << noPrice;
        QTest::newRow("no rows") << QList<AgreedRow>{} << Pricing::ByDay << "" << noPrice;
    }
    void contractPriceOfTheDay()
    {
        QFETCH(QList<AgreedRow>, rows);
        QFETCH(Pricing, pricing);
        QFETCH(QString, price);
        QFETCH(QString, refusal);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        // The server's and the PC's clocks are set to different days before the look-up, so that
        // reading the wrong one changes the result.
        FakeServerClock server(at(QStringLiteral("2025-01-15 23:30:00")));
        // A PC day outside most windows: only the server's day may count.
        FakePcClock pc(at(QStringLiteral("2025-06-01 09:00:00")));
        for (const AgreedRow &row : rows)
            QVERIFY2(addAgreedRow(db.sqlca(), kUnit, row), qPrintable(db.sqlca().sqlerrtext));
        // Another unit's row covers the whole year for the same room type. A look-up that ignored
        // the unit would find 999 where no price is expected.
        QVERIFY(addAgreedRow(db.sqlca(), QStringLiteral("别的公司"), {"01-01", "12-31", "999", "99"}));
        const auto found = room_prices::contractPrice(db.sqlca(), kUnit, QStringLiteral("标准间"), pricing);
        QCOMPARE(found.price ? found.price->toPlain() : QString(), price);
        QCOMPARE(found.refusal, refusal);
    }

    // The guest's own unit prices the room; a guest without one, or an unknown guest, is refused.
    void contractPriceOfAGuest()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        FakeServerClock server(at(QStringLiteral("2025-01-15 10:00:00")));
        fixtures::Hotel hotel(db.sqlca());
        hotel.guest(QStringLiteral("钱二")).guest(QStringLiteral("孙三"));
        // Only 钱二 gets a contract unit; 孙三 stays without one for the refusals below.
        QVERIFY(db.sqlca().execute(QStringLiteral("UPDATE 客人信息表 SET 协议单位 = ? WHERE 客人编号 = ?"),
                                   {kUnit, hotel.guestNumber(QStringLiteral("钱二"))})
                && db.sqlca().commit());
        QVERIFY(addAgreedRow(db.sqlca(), kUnit, {"01-01", "12-31", "230", "60"}));

        const auto priced = room_prices::guestContractPrice(db.sqlca(), hotel.guestNumber(QStringLiteral("钱二")),
                                                            QStringLiteral("标准间"), Pricing::ByDay);
        QCOMPARE(priced.price, std::optional<Money>(Money::fromYuan(230)));
        // A guest without a unit and a number that belongs to nobody are refused with the same
        // text.
        for (const QString &guest : {hotel.guestNumber(QStringLiteral("孙三")), QStringLiteral("nobody")}) {
            const auto refused = room_prices::guestContractPrice(db.sqlca(), guest, QStringLiteral("标准间"), Pricing::ByDay);
            QVERIFY(!refused.price);
            QCOMPARE(refused.refusal, room_prices::kNoContractUnit);
        }
        // A unit name of blanks counts as no unit, and so is not reported as a missing price.
        const auto noUnit = room_prices::contractPrice(db.sqlca(), QStringLiteral("  "), QStringLiteral("标准间"), Pricing::ByDay);
        QCOMPARE(noUnit.refusal, room_prices::kNoContractUnit);
    }

    // A price table that cannot be read refuses with the reason, not with a missing price.
    void contractPriceReadFailureRefuses()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        // With the table gone, the look-up's query fails in the database, which differs from a
        // query that finds no row.
        QVERIFY(db.sqlca().execute(QStringLiteral("DROP TABLE u_xyfjb")) && db.sqlca().commit());
        const auto found = room_prices::contractPrice(db.sqlca(), kUnit, QStringLiteral("标准间"), Pricing::ByDay);
        QVERIFY(!found.price);
        QVERIFY2(found.refusal.startsWith(room_prices::kContractReadFailed + QLatin1Char('\n')),
                 qPrintable(found.refusal));
        // The refusal must be longer than the fixed text and its line break, so some detail has to
        // follow them.
        QVERIFY(found.refusal.size() > room_prices::kContractReadFailed.size() + 1);
    }
};

QTEST_MAIN(RoomPricesTest)
#include "tst_room_prices.moc"
