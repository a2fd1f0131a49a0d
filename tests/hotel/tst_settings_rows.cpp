/*
 * Checks how numbered settings rows become the list of stay types, their price columns, the
 * check-out flag and the housekeeping time. Each database test changes single rows through
 * fixtures::Hotel and then reads them through settings_rows on the same connection. Rows a test
 * does not set keep what the test database holds; the names expected for rows 3 to 7 come from
 * there.
 */
#include "hotel/settings_rows.h"
#include "hotel_builder.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The hotel-wide rows of 系统设置表 as the front desk reads them.
class SettingsRowsTest : public QObject {
    Q_OBJECT
private slots:
    // Only rows 3 .. n + 2 are offered, and a row without a name is skipped.
    void stayTypesFollowTheNumberInUse_data()
    {
        QTest::addColumn<int>("inUse");
        // 0 means that no row loses its name.
        QTest::addColumn<int>("unnamedRow");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("three in use") << 3 << 0 << QStringList{"标准入住", "会员入住", "团体入住"};
        // Three in use means rows 3, 4 and 5. The gap at row 4 is not filled from row 6, so two
        // names remain.
        QTest::newRow("row 4 empty") << 3 << 4 << QStringList{"标准入住", "团体入住"};
        QTest::newRow("all eight") << 8 << 0
                                   << QStringList{"标准入住", "会员入住", "团体入住", "钟点入住", "包月入住", "入住六", "入住七", "入住八"};
        // 12 would reach row 14, but the list ends at row 10. With row 10 unnamed, rows 3 to 9
        // leave seven names.
        QTest::newRow("more than eight") << 12 << 10
                                         << QStringList{"标准入住", "会员入住", "团体入住", "钟点入住", "包月入住", "入住六", "入住七"};
        QTest::newRow("none") << 0 << 0 << QStringList{};
    }
    void stayTypesFollowTheNumberInUse()
    {
        QFETCH(int, inUse);
        QFETCH(int, unnamedRow);
        QFETCH(QStringList, offered);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        fixtures::Hotel hotel(db.sqlca());
        // Row 2 holds the number of stay types in use.
        hotel.setting(2, {.integer = inUse});
        for (int row = 8; row <= 10; ++row)
            hotel.setting(row, {.text200 = QStringLiteral("入住") + QStringList{"六", "七", "八"}.at(row - 8)});
        // Has to follow the loop, which would otherwise name row 10 again. Row 4 gets an empty
        // QString and row 10 an invalid QVariant, and both must count as unnamed.
        if (unnamedRow)
            hotel.setting(unnamedRow, {.text200 = unnamedRow == 4 ? QVariant(QString()) : QVariant()});
        QCOMPARE(settings_rows::stayTypes(db.sqlca()), offered);
    }

    // A stay type is found by its name with its price name and the room type's price column.
    void stayTypeTakesThePriceColumnOfItsRow()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        fixtures::Hotel(db.sqlca()).setting(10, {.text200 = QStringLiteral("长住"), .text30 = QStringLiteral("长住价")});
        const auto longStay = settings_rows::stayType(db.sqlca(), QStringLiteral("长住"));
        QVERIFY(longStay);
        // The price column follows from the row number less 2: row 10 takes the eighth column,
        // 价格八, and row 3 the first, 价格一.
        QCOMPARE(longStay->row, 10);
        QCOMPARE(longStay->priceName, QStringLiteral("长住价"));
        QCOMPARE(longStay->priceColumn, QStringLiteral("价格八"));
        QCOMPARE(settings_rows::stayType(db.sqlca(), QStringLiteral("标准入住"))->priceColumn, QStringLiteral("价格一"));
        QVERIFY(!settings_rows::stayType(db.sqlca(), QStringLiteral("无此类型")));
        // 2 and 11 lie just outside the stay type rows 3 to 10 and give an empty column name.
        QCOMPARE(settings_rows::priceColumn(2), QString());
        QCOMPARE(settings_rows::priceColumn(11), QString());
    }

    // Only exactly "1" in row 1 makes check-out wait; a missing row is off.
    void checkOutConfirmationIsExactlyOne_data()
    {
        // A QVariant column, so that a null note can be passed as well as texts.
        QTest::addColumn<QVariant>("note");
        QTest::addColumn<bool>("needed");
        QTest::newRow("1") << QVariant(QStringLiteral("1")) << true;
        QTest::newRow("0") << QVariant(QStringLiteral("0")) << false;
        // The text is not trimmed; converting it to a number would accept this value.
        QTest::newRow("blank before") << QVariant(QStringLiteral(" 1")) << false;
        QTest::newRow("null") << QVariant() << false;
    }
    void checkOutConfirmationIsExactlyOne()
    {
        QFETCH(QVariant, note);
        QFETCH(bool, needed);
        TestDatabase db;
        REQUIRE_DATABASE(db);
        fixtures::Hotel(db.sqlca()).setting(1, {.note = note});
        QCOMPARE(settings_rows::checkOutNeedsConfirmation(db.sqlca()), needed);
    }
    // Differs from the null case above: here the row itself is gone, not just its note.
    void checkOutConfirmationIsOffWithoutRowOne()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        fixtures::Hotel(db.sqlca()).withoutSetting(1);
        QVERIFY(!settings_rows::checkOutNeedsConfirmation(db.sqlca()));
    }

    // Only the time of day of row 6 counts; no time is six o'clock.
    void housekeepingTimeIsTheTimeOfDay()
    {
        TestDatabase db;
        REQUIRE_DATABASE(db);
        fixtures::Hotel hotel(db.sqlca());
        // The date part is only a carrier and is dropped from the result, leaving 7:30.
        hotel.setting(6, {.time = QDateTime(QDate(1900, 1, 1), QTime(7, 30))});
        QCOMPARE(settings_rows::housekeepingTime(db.sqlca()), QTime(7, 30));
        // First the row stays with a null time, then the row is removed; both fall back to 6:00.
        // The change from 7:30 also shows that the earlier answer is not kept.
        hotel.setting(6, {.time = QVariant()});
        QCOMPARE(settings_rows::housekeepingTime(db.sqlca()), QTime(6, 0));
        hotel.withoutSetting(6);
        QCOMPARE(settings_rows::housekeepingTime(db.sqlca()), QTime(6, 0));
    }
};

QTEST_MAIN(SettingsRowsTest)
#include "tst_settings_rows.moc"
