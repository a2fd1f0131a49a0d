/*
 * Checks the room charge functions from outside: settings go in through behaviour::write, stays
 * and history rows through the hotel builder, and the results are compared as text or as null. The
 * table-driven tests take their rows from the slot of the same name ending in _data, and
 * accruedFee builds a new Fixture for each row. In the fee tests the amount depends on three
 * inputs held in different places, namely the stay in the database, the stored settings and the
 * fake server clock, so all three must be in place before the fee is asked for.
 */
#include "hotel/behaviour.h"
#include "hotel/room_charge_report.h"
#include "hotel/room_charge_settings.h"
#include "hotel_builder.h"
#include "platform/globals.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The check-out time settings as the room charge reads them, and the room fee of a listed stay
// as the reports read it from the database.
namespace {

const QString kGuest = QStringLiteral("赵一");
const QString kRoom = QStringLiteral("101");

// Takes entries of the form key=value and splits at the first equals sign, so "moreleavetime="
// stores an empty value, which is different from storing nothing. The return type has to stay void
// because QVERIFY leaves the function with a plain return.
void store(const QStringList &values)
{
    for (const QString &entry : values)
        QVERIFY(behaviour::write(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)));
}

// Maps an absent time to a null QVariant, so that a rule that is off stays distinct from a rule
// whose limit is midnight ("00:00:00").
QVariant timeOrNull(const std::optional<QTime> &time)
{
    return time ? QVariant(time->toString(QStringLiteral("HH:mm:ss"))) : QVariant();
}

// Keeps "no amount" (null) apart from an amount of zero ("0.00"); the fee tests expect both, for
// different causes.
QVariant feeOrNull(const std::optional<Money> &fee)
{
    return fee ? QVariant(fee->toPlain()) : QVariant();
}

// One room with one guest, the settings and the server clock of a test.
struct Fixture {
    // The order of the members matters: hotel is built from database.sqlca(), so database must be
    // declared before it and is destroyed after it.
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock clock{at(QStringLiteral("2024-03-03 12:00:00"))};
    fixtures::Hotel hotel{database.sqlca()};

    Fixture()
    {
        resetGlobals();
        // Without a database the hotel stays empty, so a test has to pass REQUIRE_DATABASE before
        // it uses the hotel or the transaction.
        if (!database.isReady())
            return;
        hotel.type(QStringLiteral("标准间"), {Money::fromYuan(100)})
            .floor(QStringLiteral("一楼"))
            .room(kRoom)
            .room(QStringLiteral("102"))
            .guest(kGuest);
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    QString guest() const { return hotel.guestNumber(kGuest); }

    // Empties one column of the guest's stay in 101 (the builder writes every column).
    bool clearStayColumn(const QString &column)
    {
        // A column name cannot be bound as a parameter and is put into the SQL text, so only these
        // three names are accepted; another name returns false before any SQL runs.
        static const QStringList columns{QStringLiteral("预定价格"), QStringLiteral("入住时间"), QStringLiteral("记价方式")};
        if (!columns.contains(column))
            return false;
        // Succeeds only if exactly one row was changed and committed. A guest with two stays in
        // 101, or with none, makes it return false.
        return t().execute(QStringLiteral("UPDATE 客房客人入住表 SET %1 = NULL WHERE 客人编号 = ? AND 房间名称 = ?").arg(column),
                           {guest(), kRoom})
               && t().sqlnrows == 1 && t().commit();
    }
};

} // namespace

class RoomChargeReportTest : public QObject {
    Q_OBJECT
private slots:
    // --- the settings ---

    void settingsAsRead_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("leaveBy");
        QTest::addColumn<QString>("lateUntil");
        QTest::addColumn<QVariant>("earlyUntil");  // null: rule off
        QTest::addColumn<QStringList>("notices");

        // A missing starttime gives no notice here, because it is only looked up once ifstarttime
        // has switched the rule on.
        QTest::newRow("nothing stored: fallbacks, three notices")
            << QStringList{} << "12:00:00" << "18:00:00" << QVariant()
            << QStringList{"退房时间原设置读取出错！", "延时退房时间原设置读取出错！", "开房时间是否启用设置读取出错！"};
        QTest::newRow("as the options store them")
            << QStringList{"leavetime=13:30", "moreleavetime=19:00", "ifstarttime=1", "starttime=05:00"} << "13:30:00"
            << "19:00:00" << QVariant("05:00:00") << QStringList{};
        QTest::newRow("with seconds")
            << QStringList{"leavetime=12:00:30", "moreleavetime=18:00:00", "ifstarttime=0"} << "12:00:30" << "18:00:00"
            << QVariant() << QStringList{};
        // With the rule on, the missing starttime falls back to 04:00 and is reported, unlike in
        // the rows where the rule is off.
        QTest::newRow("rule on, starttime missing: 04:00")
            << QStringList{"leavetime=12:00", "moreleavetime=18:00", "ifstarttime=1"} << "12:00:00" << "18:00:00"
            << QVariant("04:00:00") << QStringList{"开房时间原设置读取出错！"};
        QTest::newRow("rule on only for exactly 1")
            << QStringList{"leavetime=12:00", "moreleavetime=18:00", "ifstarttime=yes", "starttime=05:00"} << "12:00:00"
            << "18:00:00" << QVariant() << QStringList{};
        QTest::newRow("starttime not read while the rule is off")
            << QStringList{"leavetime=12:00", "moreleavetime=18:00", "ifstarttime=0"} << "12:00:00" << "18:00:00"
            << QVariant() << QStringList{};
        // A key that is present but cannot be parsed does not get the fallback: "noon", the empty
        // text and "25:00" all become 00:00:00. The early rule stays on with midnight as its
        // limit, so the expected value is not null.
        QTest::newRow("a text that is no time: midnight, no notice")
            << QStringList{"leavetime=noon", "moreleavetime=", "ifstarttime=1", "starttime=25:00"} << "00:00:00"
            << "00:00:00" << QVariant("00:00:00") << QStringList{};
        QTest::newRow("one digit hour") << QStringList{"leavetime=9:30", "moreleavetime=18:00", "ifstarttime=0"}
                                        << "09:30:00" << "18:00:00" << QVariant() << QStringList{};
    }
    void settingsAsRead()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, leaveBy);
        QFETCH(QString, lateUntil);
        QFETCH(QVariant, earlyUntil);
        QFETCH(QStringList, notices);
        TemporarySettings settings;
        resetGlobals();
        store(stored);

        QList<room_charge::Notice> unreadable;
        const room_charge::Settings read = room_charge::readSettings(&unreadable);
        QCOMPARE(read.leaveBy.toString(QStringLiteral("HH:mm:ss")), leaveBy);
        QCOMPARE(read.lateUntil.toString(QStringLiteral("HH:mm:ss")), lateUntil);
        QCOMPARE(timeOrNull(read.earlyUntil), earlyUntil);
        QStringList texts;
        for (const room_charge::Notice &n : unreadable) {
            QCOMPARE(n.kind, room_charge::Notice::Kind::SettingUnreadable);
            QCOMPARE(n.title, QStringLiteral("出错"));
            texts << n.text;
        }
        // Compares the order as well as the texts, so the notices must come in the order in which
        // the settings are read.
        QCOMPARE(texts, notices);

        // The reports read the same values silently.
        const room_charge::Settings silent = room_charge::readSettings();
        QCOMPARE(silent.leaveBy, read.leaveBy);
        QCOMPARE(silent.lateUntil, read.lateUntil);
        QCOMPARE(silent.earlyUntil, read.earlyUntil);
    }

    // --- the open stay ---

    void accruedFee_data()
    {
        QTest::addColumn<QString>("pricing");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("checkIn");
        QTest::addColumn<QString>("now");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("emptied");  // a column made null
        QTest::addColumn<QVariant>("fee");     // null: no amount

        const QStringList none;
        // The price covers the whole booking: 300 for 3 days is 100 a day. From March 1 to March 3
        // makes two days, and 13:30 lies between the 12:00 deadline and the 18:00 late limit,
        // which adds half a day: 200 + 50 = 250.
        QTest::newRow("2.5 days") << "1" << 3 << "300" << "2024-03-01 15:00:00" << "2024-03-03 13:30:00" << none << "" << QVariant("250.00");
        // The same stay with the deadline moved to 14:00: leaving at 13:30 is no longer late, so
        // the half day drops out and 200 remains.
        QTest::newRow("deadline from the settings")
            << "1" << 3 << "300" << "2024-03-01 15:00:00" << "2024-03-03 13:30:00" << QStringList{"leavetime=14:00"} << "" << QVariant("200.00");
        // The unreadable deadline counts as 00:00, so 00:30 is already late and two days become
        // two and a half.
        QTest::newRow("deadline that is no time: midnight")
            << "1" << 3 << "300" << "2024-03-01 15:00:00" << "2024-03-03 00:30:00" << QStringList{"leavetime=abc"} << "" << QVariant("250.00");
        // Arriving at 04:30, before the 05:00 limit, costs one more day: 100 for the night plus
        // 100. In the next row the limit is 04:00, the same arrival is not early, and 100 remains.
        QTest::newRow("early rule from the settings")
            << "1" << 3 << "300" << "2024-03-02 04:30:00" << "2024-03-03 10:00:00"
            << QStringList{"ifstarttime=1", "starttime=05:00"} << "" << QVariant("200.00");
        QTest::newRow("early rule, starttime missing: 04:00")
            << "1" << 3 << "300" << "2024-03-02 04:30:00" << "2024-03-03 10:00:00" << QStringList{"ifstarttime=1"} << "" << QVariant("100.00");
        QTest::newRow("by the hour") << "0" << 3 << "60" << "2024-03-02 22:30:00" << "2024-03-03 01:10:00" << none << "" << QVariant("60.00");
        QTest::newRow("null pricing: by the hour")
            << "1" << 3 << "60" << "2024-03-02 22:30:00" << "2024-03-03 01:10:00" << none << "记价方式" << QVariant("60.00");
        // Zero booked days give an amount of 0.00, whereas a null price or a null check-in gives
        // no amount at all.
        QTest::newRow("0 days: 0") << "1" << 0 << "300" << "2024-03-01 15:00:00" << "2024-03-03 13:30:00" << none << "" << QVariant("0.00");
        QTest::newRow("null price: no amount") << "1" << 3 << "300" << "2024-03-01 15:00:00" << "2024-03-03 13:30:00" << none << "预定价格" << QVariant();
        QTest::newRow("null check-in: no amount") << "1" << 3 << "300" << "2024-03-01 15:00:00" << "2024-03-03 13:30:00" << none << "入住时间" << QVariant();
    }
    void accruedFee()
    {
        QFETCH(QString, pricing);
        QFETCH(int, days);
        QFETCH(QString, price);
        QFETCH(QString, checkIn);
        QFETCH(QString, now);
        QFETCH(QStringList, stored);
        QFETCH(QString, emptied);
        QFETCH(QVariant, fee);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.stay(kGuest, kRoom, {.checkIn = at(checkIn), .days = days, .price = Money::parse(price), .pricing = pricing});
        QVERIFY(f.hotel.ok());
        // Must follow the builder, which fills every column; the null can only be set on a row
        // that already exists.
        if (!emptied.isEmpty())
            QVERIFY2(f.clearStayColumn(emptied), qPrintable(f.t().sqlerrtext));
        store(stored);
        // Moves the clock to the moment of the charge, replacing the noon default of the Fixture.
        f.clock.set(at(now));

        QCOMPARE(feeOrNull(room_charge::accruedRoomFee(f.t(), f.guest(), kRoom)), fee);
    }

    // No open stay of that guest in that room, or one that cannot be read: 0.
    void accruedFeeWithoutStay()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel.stay(kGuest, kRoom, {.checkIn = at("2024-03-01 15:00:00"), .days = 3, .price = Money::fromYuan(300)});
        QVERIFY(f.hotel.ok());
        // Room 102 exists but this guest has no stay in it; the next check uses the right room
        // with a guest number that has no stay.
        QCOMPARE(feeOrNull(room_charge::accruedRoomFee(f.t(), f.guest(), QStringLiteral("102"))), QVariant("0.00"));
        QCOMPARE(feeOrNull(room_charge::accruedRoomFee(f.t(), QStringLiteral("24-03-01999"), kRoom)), QVariant("0.00"));

        // Makes the read itself fail. The drop must stay uncommitted, because the rollback below
        // brings the table back for the last check.
        QVERIFY(f.t().execute(QStringLiteral("DROP TABLE 客房客人入住表")));
        QCOMPARE(feeOrNull(room_charge::accruedRoomFee(f.t(), f.guest(), kRoom)), QVariant("0.00"));
        QCOMPARE(f.t().sqlcode, -1);
        QVERIFY(f.t().rollback());
        // The clock still stands at the Fixture's 12:00:00, exactly the fallback deadline. That
        // does not count as late, so the fee is two days at 100 and no half day.
        QCOMPARE(feeOrNull(room_charge::accruedRoomFee(f.t(), f.guest(), kRoom)), QVariant("200.00"));
    }

    // --- the recorded charge ---

    // Each history row gives its own 应付价格, also when the guest has several in one room.
    void recordedFee()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Two rows share guest and room but differ in amount, 120.50 and 88.05, so a lookup by
        // guest and room instead of by history number would be noticed.
        f.hotel.pastStay(kGuest, kRoom, {.checkOut = at("2024-03-01 11:00:00"), .due = Money::parse("120.50"), .flag = "换房"})
            .pastStay(kGuest, kRoom, {.checkOut = at("2024-03-03 11:00:00"), .due = Money::parse("88.05")})
            .pastStay(kGuest, QStringLiteral("102"), {.checkOut = at("2024-03-03 11:00:00"), .due = Money::parse("60")});
        QVERIFY(f.hotel.ok());
        // The sort order is relied on below: rows[0] is expected to be the first stay added, and
        // rows[2] holds the highest number.
        const QList<Row> rows = f.t().select(
            QStringLiteral("SELECT 历史编号, 应付价格 FROM 客房客人入住历史表 ORDER BY 历史编号"));
        QCOMPARE(rows.size(), 3);
        for (const Row &row : rows)
            QCOMPARE(room_charge::recordedRoomFee(f.t(), row.integer(QStringLiteral("历史编号"))),
                     row.money(QStringLiteral("应付价格")));
        // Pins one amount to a literal, since the loop above only compares two reads of the same
        // column.
        QCOMPARE(room_charge::recordedRoomFee(f.t(), rows[0].integer(QStringLiteral("历史编号"))).toPlain(),
                 QStringLiteral("120.50"));

        const qint64 last = rows[2].integer(QStringLiteral("历史编号"));
        // One past the highest number matches no row, and that gives zero.
        QCOMPARE(room_charge::recordedRoomFee(f.t(), last + 1).toPlain(), QStringLiteral("0.00"));
        // A null recorded amount also reads as 0.00, unlike the open stay, where a null price
        // means no amount.
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = NULL WHERE 历史编号 = ?"), {last}));
        QVERIFY(f.t().commit());
        QCOMPARE(room_charge::recordedRoomFee(f.t(), last).toPlain(), QStringLiteral("0.00"));
    }
};

// Runs the slots with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(RoomChargeReportTest)
#include "tst_room_charge_report.moc"
