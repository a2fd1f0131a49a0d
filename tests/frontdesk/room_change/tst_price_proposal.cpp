/*
 * Checks what is proposed for a guest's move into another room, and what the selection windows
 * list. Each data row builds a fixture, sets the stay type settings and the contract's price
 * windows, then hands the stay found by stayToMove to propose and compares days, beds, price and
 * fee. The second test runs the list queries and the type comparison on one fixture with an added
 * untyped room.
 */
#include "frontdesk/room_change/price_proposal.h"
#include "frontdesk/room_change/room_change_data.h"
#include "room_change_fixture.h"

#include <QTest>

// The price dialog's proposal for 赵一 moving from 101 to 201 (豪华间): the daily price of the
// guest's stay type or the contract's, the fee run up in the old room, in cents.
using namespace room_change_test;
using namespace room_change;

class PriceProposalTest : public QObject {
    Q_OBJECT
private slots:
    void proposesTheNewRoomsTerms_data()
    {
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("eighth");  // the stay type settings row 10 (价格八) names
        QTest::addColumn<int>("planned");
        QTest::addColumn<QDateTime>("checkIn");
        QTest::addColumn<Money>("daily");
        QTest::addColumn<Money>("fee");

        const QString contract = QStringLiteral("协议入住");
        const QStringList types{"标准入住", "会员入住", "团体入住", "钟点入住", "包月入住", "长住入住", "员工入住", "会议入住"};
        for (int i = 0; i < types.size(); ++i) {
            // For i = 7 settings row 10 names the type itself and 110 + 100 * 7 = 810.00 is
            // expected; for the other types the row names the contract stay.
            const QString eighth = i == 7 ? types[i] : contract;
            QTest::addRow("price type %d", i + 1) << types[i] << eighth << 3 << kCheckIn << Money::fromYuan(110 + 100 * i)
                                                  << yuan("200");
        }
        // Named by settings row 10 too, a contract stay is priced by its unit.
        QTest::newRow("contract, today's window") << contract << contract << 3 << kCheckIn << yuan("188.50") << yuan("200");
        // Without a price the daily rate is zero, yet the fee for the old room is still proposed.
        QTest::newRow("a stay type no settings row names") << "散客入住" << contract << 3 << kCheckIn << Money() << yuan("200");
        QTest::newRow("checked in today") << "标准入住" << contract << 3 << at(QStringLiteral("2026-05-10 08:00:00")) << yuan("110")
                                          << Money();
        // The fee is the stay's price spread over its planned days, times the two days since
        // check-in: 300.00 / 9 * 2 = 66.67, rounded to the cent.
        QTest::newRow("a fee in cents") << "标准入住" << contract << 9 << kCheckIn << yuan("110") << yuan("66.67");
        // Zero planned days must not become a divisor; counted as one they give 300.00 * 2 =
        // 600.00.
        QTest::newRow("no planned days: priced as one") << "标准入住" << contract << 0 << kCheckIn << yuan("110") << yuan("600");
    }
    void proposesTheNewRoomsTerms()
    {
        QFETCH(QString, stayType);
        QFETCH(QString, eighth);
        QFETCH(int, planned);
        QFETCH(QDateTime, checkIn);
        QFETCH(Money, daily);
        QFETCH(Money, fee);
        Fixture f({.planned = planned, .checkIn = checkIn, .stayType = stayType});
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("UPDATE 系统设置表 SET 字串值200 = ? WHERE 编号 = 10", {eighth}));
        // The unit's windows: only the second holds 05-10.
        QVERIFY(f.commit("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, '01-01', '04-30', ?, 150, 20)", {kUnit, kSuite}));
        // Taking the wrong window would show as 150.00 instead of 188.50 in the contract row.
        QVERIFY(f.commit("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, '05-01', '12-31', ?, 188.50, 20)", {kUnit, kSuite}));

        const std::optional<StayToMove> stay = stayToMove(f.t(), kGuest, QStringLiteral("101"));
        QVERIFY(stay);
        const std::optional<Proposal> p = propose(f.t(), *stay, QStringLiteral("201"), kNow);
        QVERIFY(p);
        // One day is proposed whatever the old stay had planned, so price equals dailyPrice below.
        QCOMPARE(p->days, 1);
        QCOMPARE(p->beds, 3);
        QCOMPARE(p->dailyPrice, daily);
        QCOMPARE(p->price, daily);
        QCOMPARE(p->fee, fee);
        QCOMPARE(p->priceFor(400), daily * 400);  // no limit of five digits
    }

    // What the windows list: the guest's rooms and the vacant rooms, and whether a move changes type.
    void readsWhatTheWindowsList()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.commit("INSERT INTO 客房信息表 (房间名称, 规格名称, 当前状态, 床位数) VALUES ('301', NULL, 0, 1)"));

        const QList<GuestRoom> rooms = guestRooms(f.t(), kGuest);
        // Checked first, since a failure returns before rooms[0] is read from an empty list.
        QCOMPARE(rooms.size(), 1);
        QCOMPARE(rooms[0].room, QStringLiteral("101"));
        QCOMPARE(rooms[0].bedsUsed, 1);
        QCOMPARE(rooms[0].type, kStandard);
        QStringList vacant;
        for (const VacantRoom &r : vacantRooms(f.t()))
            vacant << QStringLiteral("%1|%2|%3").arg(r.room, r.type).arg(r.beds);
        QCOMPARE(vacant, (QStringList{"102|标准间|2", "201|豪华间|3", "301||1"}));
        QCOMPARE(changesType(f.t(), QStringLiteral("101"), QStringLiteral("201")), std::optional<bool>(true));
        QCOMPARE(changesType(f.t(), QStringLiteral("101"), QStringLiteral("102")), std::optional<bool>(false));
        // The NULL type of 301 counts as no change; an empty optional would fail this comparison.
        QCOMPARE(changesType(f.t(), QStringLiteral("101"), QStringLiteral("301")), std::optional<bool>(false));
        QVERIFY(!stayToMove(f.t(), kGuest, QStringLiteral("103")));
    }
};

QTEST_GUILESS_MAIN(PriceProposalTest)
#include "tst_price_proposal.moc"
