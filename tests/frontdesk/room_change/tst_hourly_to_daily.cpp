#include "frontdesk/room_change/hourly_to_daily.h"
#include "hotel/room_prices.h"
#include "refused_updates.h"
#include "room_change_fixture.h"

#include <QTest>

// 钟房转日房: 赵一's stays in 101 (标准间) and 201 (豪华间) by the hour become daily stays of one
// day at the price of the chosen stay type or of the contract; any refusal keeps nothing.
using namespace room_change_test;
using namespace hourly_to_daily;
using Kind = Outcome::Kind;

Q_DECLARE_METATYPE(hourly_to_daily::Outcome::Kind)

namespace {

const QDate kToday(2026, 5, 10);

// `pricing`: the 记价方式 of 赵一's stays, any but '1' (null too) by the hour.
struct HourlyFixture : Fixture {
    explicit HourlyFixture(const QString &stayType, const QVariant &pricing = QStringLiteral("0")) : Fixture({.stayType = stayType})
    {
        if (!ready())
            return;
        hotel->stay(kGuest, QStringLiteral("201"), {.days = 3, .price = yuan("90"), .pricing = QStringLiteral("0"), .occupy = true});
        ok = hotel->ok() && commit("UPDATE 客房客人入住表 SET 记价方式 = ? WHERE 客人编号 = ?", {pricing, kGuest})
            && commit("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, '01-01', '12-31', ?, 168, 20)",
                      {kUnit, kStandard});
    }
    QStringList stays()
    {
        return rows(QStringLiteral("SELECT 房间名称, 记价方式, 预住天数, 预定价格, 入住时间 FROM 客房客人入住表 ORDER BY 房间名称"), {},
                    {"预定价格"});
    }
    bool ok = false;
};

Request request(const QString &shownType, const QString &newType)
{
    return {kGuest, shownType, newType, kToday};
}

} // namespace

class HourlyToDailyTest : public QObject {
    Q_OBJECT
private slots:
    void convertsEveryStay_data()
    {
        QTest::addColumn<QString>("shownType");
        QTest::addColumn<QString>("newType");
        QTest::addColumn<QString>("guestType");
        QTest::addColumn<QString>("price101");
        QTest::addColumn<QString>("price201");
        QTest::addColumn<QString>("storedType");  // the name settings row 4 (价格二) holds
        QTest::addColumn<QVariant>("pricing");    // 记价方式 of the hourly stays
        const QVariant hourly = QStringLiteral("0");
        QTest::newRow("price type 2") << "钟点入住" << "会员入住" << "会员入住" << "200.00" << "210.00" << "会员入住" << hourly;
        QTest::newRow("price type 2 stored blank-padded")
            << "钟点入住" << "会员入住" << "会员入住" << "200.00" << "210.00" << "会员入住   " << hourly;
        QTest::newRow("price type 6, blanks around")
            << "钟点入住" << " 长住入住 " << "长住入住" << "600.00" << "610.00" << "会员入住" << hourly;
        QTest::newRow("no pricing mode") << "钟点入住" << "会员入住" << "会员入住" << "200.00" << "210.00" << "会员入住" << QVariant();
        QTest::newRow("pricing mode 2") << "钟点入住" << "会员入住" << "会员入住" << "200.00" << "210.00" << "会员入住"
                                        << QVariant(QStringLiteral("2"));
    }
    void convertsEveryStay()
    {
        QFETCH(QString, shownType);
        QFETCH(QString, newType);
        QFETCH(QString, guestType);
        QFETCH(QString, price101);
        QFETCH(QString, price201);
        QFETCH(QString, storedType);
        QFETCH(QVariant, pricing);
        HourlyFixture f(shownType, pricing);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        QVERIFY(f.commit("UPDATE 系统设置表 SET 字串值200 = ? WHERE 编号 = 4", {storedType}));

        const Outcome done = convert(request(shownType, newType));

        QCOMPARE(done.kind, Kind::Converted);
        QCOMPARE(done.text, kConvertedText);
        QCOMPARE(f.stays(), (QStringList{"101|1|1|" + price101 + "|2026-05-08 10:00", "103|1|2|200.00|2026-05-08 10:00",
                                         "201|1|1|" + price201 + "|2026-05-10 14:30"}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 客人类型 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString(), guestType);
    }

    // A contract guest keeps 协议入住 and each room gets its unit's price; a room type the unit has
    // no price for refuses at the second room and undoes the first room, the pricing modes and
    // nothing else is left.
    // The contract case follows the stay type stored when the conversion runs, not the one the
    // window showed.
    void contractGuests_data()
    {
        QTest::addColumn<bool>("suitePriced");
        QTest::addColumn<QString>("shownType");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        const QString contract = room_prices::kContractStayType;
        QTest::newRow("both rooms priced") << true << contract << Kind::Converted << kConvertedText;
        QTest::newRow("shown as hourly, stored as contract") << true << "钟点入住" << Kind::Converted << kConvertedText;
        QTest::newRow("refused at the second room") << false << contract << Kind::Refused << room_prices::kNoContractPrice;
    }
    void contractGuests()
    {
        QFETCH(bool, suitePriced);
        QFETCH(QString, shownType);
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        HourlyFixture f(room_prices::kContractStayType);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        if (suitePriced)
            QVERIFY(f.commit("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, '05-01', '05-31', ?, 233.30, 20)",
                             {kUnit, kSuite}));
        const QStringList before = f.snapshot() + f.stays();

        const Outcome done = convert(request(shownType, QStringLiteral("会员入住")));

        QCOMPARE(done.kind, kind);
        QCOMPARE(done.text, text);
        QCOMPARE(f.scalar(QStringLiteral("SELECT 客人类型 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString(),
                 room_prices::kContractStayType);
        if (kind == Kind::Converted)
            QCOMPARE(f.stays(), (QStringList{"101|1|1|168.00|2026-05-08 10:00", "103|1|2|200.00|2026-05-08 10:00",
                                             "201|1|1|233.30|2026-05-10 14:30"}));
        else
            QCOMPARE(f.snapshot() + f.stays(), before);
    }

    // A guest shown as a contract guest whose stored type is another gets that type's prices and
    // the new type.
    void aStoredOtherTypeIsNoContract()
    {
        HourlyFixture f(QStringLiteral("钟点入住"));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);

        QCOMPARE(convert(request(room_prices::kContractStayType, QStringLiteral("会员入住"))).kind, Kind::Converted);
        QCOMPARE(f.stays(), (QStringList{"101|1|1|200.00|2026-05-08 10:00", "103|1|2|200.00|2026-05-08 10:00",
                                         "201|1|1|210.00|2026-05-10 14:30"}));
        QCOMPARE(f.scalar(QStringLiteral("SELECT 客人类型 FROM 客人信息表 WHERE 客人编号 = ?"), {kGuest}).toString(),
                 QStringLiteral("会员入住"));
    }

    // A guest priced by his stay type needs one, and a price of it for every room: an empty
    // choice, a type no settings row names or a room type without a price in its column is
    // refused and keeps nothing (each would have priced a room at 0), also a room priced before.
    void refusalsKeepNothing_data()
    {
        QTest::addColumn<QString>("newType");
        QTest::addColumn<QString>("change");  // a statement run first; empty: none
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("no type chosen") << "  " << "" << kNoTypeTitle << kNoType;
        QTest::newRow("a type without a settings row") << "散客入住" << "" << kNoPriceTitle << noPriceText("101", "散客入住");
        QTest::newRow("no price of the second room's type")
            << "会员入住" << "UPDATE 客房规格表 SET 价格二 = NULL WHERE 规格名称 = '豪华间'" << kNoPriceTitle
            << noPriceText("201", "会员入住");
    }
    void refusalsKeepNothing()
    {
        QFETCH(QString, newType);
        QFETCH(QString, change);
        QFETCH(QString, title);
        QFETCH(QString, text);
        HourlyFixture f(QStringLiteral("钟点入住"));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        QVERIFY(f.commit("UPDATE 系统设置表 SET 字串值200 = '会员入住' WHERE 编号 = 4"));
        if (!change.isEmpty())
            QVERIFY(f.commit(qPrintable(change)));
        const QStringList before = f.snapshot() + f.stays();

        const Outcome done = convert(request(QStringLiteral("钟点入住"), newType));

        QCOMPARE(done.kind, Kind::Refused);
        QCOMPARE(done.title, title);
        QCOMPARE(done.text, text);
        QCOMPARE(f.snapshot() + f.stays(), before);
    }

    // A contract price that cannot be read is a failure (not a refusal) and keeps nothing.
    void aFailedContractReadFails()
    {
        HourlyFixture f(room_prices::kContractStayType);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        QVERIFY(f.commit("ALTER TABLE u_xyfjb RENAME TO u_xyfjb_gone"));
        const QStringList before = f.snapshot() + f.stays();

        const Outcome done = convert(request(room_prices::kContractStayType, QStringLiteral("会员入住")));

        QCOMPARE(done.kind, Kind::Failed);
        QCOMPARE(done.title, kFailedTitle);
        QVERIFY2(done.text.startsWith(room_prices::kContractReadFailed), qPrintable(done.text));
        QCOMPARE(f.snapshot() + f.stays(), before);
    }

    // No guest loaded: nothing. A refused statement, or no stay of the guest left (another PC
    // checked him out): nothing kept.
    void failuresKeepNothing_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("staysGone");
        QTest::addColumn<QString>("reported");
        QTest::newRow("stay type") << "客人信息表" << false << kGuestWriteFailed;
        QTest::newRow("pricing modes and prices") << "客房客人入住表" << false << kStayWriteFailed;
        QTest::newRow("no stay left") << "" << true << kNoStayLeft;
    }
    void failuresKeepNothing()
    {
        QFETCH(QString, table);
        QFETCH(bool, staysGone);
        QFETCH(QString, reported);
        HourlyFixture f(QStringLiteral("钟点入住"));
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ok);
        if (staysGone)
            QVERIFY(f.commit("DELETE FROM 客房客人入住表 WHERE 客人编号 = ?", {kGuest}));
        const QStringList before = f.snapshot() + f.stays();
        if (!table.isEmpty())
            QVERIFY(fixtures::refuseUpdates(f.t(), table));
        Request r = request(QStringLiteral("钟点入住"), QStringLiteral("会员入住"));

        const Outcome done = convert(r);

        QCOMPARE(done.kind, Kind::Failed);
        QCOMPARE(done.title, kFailedTitle);
        QVERIFY2(done.text.startsWith(reported), qPrintable(done.text));
        QCOMPARE(f.snapshot() + f.stays(), before);

        r.guest = QStringLiteral("  ");
        QCOMPARE(convert(r).kind, Kind::NoGuest);
    }
};

QTEST_GUILESS_MAIN(HourlyToDailyTest)
#include "tst_hourly_to_daily.moc"
