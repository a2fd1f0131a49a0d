#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "invariants.h"
#include "platform/globals.h"
#include "platform/operation.h"
#include "test_database.h"
#include "test_environment.h"

#include <QTest>

// The books that must balance: a small hotel whose books balance passes, and one wrong row
// planted per rule is reported under that rule with its rows.
namespace {

const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("李四");
const QDateTime kShiftStart = at(QStringLiteral("2026-05-10 08:00:00"));
const QDateTime kNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QString kInHouse = QStringLiteral("赵一");   // in 101 with 300 of cash deposit, left 102 unsettled
const QString kSettled = QStringLiteral("钱二");   // stayed in 103, paid 100 in cash and left
const QString kCardGuest = QStringLiteral("孙三"); // in 104 with 200 of deposit by bank card

// The hotel, its deposits and takings booked by the program's own steps (the clerk on duty at kDesk).
struct Fixture {
    TestDatabase database;
    FakeServerClock clock{kNow};
    QString inHouse;
    QString settled;
    QString cardGuest;

    Fixture()
    {
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kShiftStart);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kShiftStart);
        if (!database.isReady())
            return;
        fixtures::Hotel h(t());
        h.type(QStringLiteral("标准间"))
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"), {.state = room_state::ToClean})
            .room(QStringLiteral("103"), {.state = room_state::ToClean})
            .room(QStringLiteral("104"), {.state = room_state::Occupied})
            .room(QStringLiteral("105"))
            .guest(kInHouse)
            .stay(kInHouse, QStringLiteral("101"), {.checkIn = at(QStringLiteral("2026-05-09 12:00:00"))})
            .pastStay(kInHouse, QStringLiteral("102"), {.checkOut = kNow})
            .guest(kSettled, {.left = 1})
            .pastStay(kSettled, QStringLiteral("103"), {.checkOut = kNow, .due = Money::fromYuan(100), .settled = 1})
            .guest(kCardGuest)
            .stay(kCardGuest, QStringLiteral("104"))
            .terminal(kDesk, {.onDuty = kClerk})
            .shift(kDesk, {.onDuty = kClerk, .start = kShiftStart});
        inHouse = h.guestNumber(kInHouse);
        settled = h.guestNumber(kSettled);
        cardGuest = h.guestNumber(kCardGuest);
        if (!h.ok())
            return;
        Operation op(t());
        const bool written =
            deposit_top_up::book(op, {inHouse, kInHouse, QStringLiteral("101"), Money::fromYuan(300),
                                      cash_journal::PaidBy::Cash, kNow})
            && deposit_top_up::book(op, {cardGuest, kCardGuest, QStringLiteral("104"), Money::fromYuan(200),
                                         cash_journal::PaidBy::BankCard, kNow})
            && cash_journal::record(op, cash_journal::Movement::takingsIn({settled, kSettled, {QStringLiteral("103")}},
                                                                          Money::fromYuan(100), kNow))
            && op.execute(QStringLiteral("UPDATE 客人信息表 SET 实付款 = 100 WHERE 客人编号 = ?"), {settled}, QString())
            && op.commit();
        ready = written;
    }
    ~Fixture() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }

    bool ready = false;
};

// A wrong row: statements run in order, each with its binds ("@in" the in-house guest's number,
// "@settled" the settled guest's, "@card" the card guest's).
struct Plant {
    QString sql;
    QVariantList binds{};
};

struct Case {
    const char *name;
    QList<Plant> plants;
    QString rule;  // a part of the rule's words
    QString key;   // a value among the rows reported
};

const QString kIn = QStringLiteral("@in");
const QString kOut = QStringLiteral("@settled");
const QString kCard = QStringLiteral("@card");

QList<Case> cases()
{
    return {
        {"occupied room without a stay", {{QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 1 WHERE 房间名称 = '105'")}},
         QStringLiteral("exactly when stays are in it"), QStringLiteral("105")},
        {"stay in a vacant room", {{QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 房间名称 = '101'")}},
         QStringLiteral("exactly when stays are in it"), QStringLiteral("101")},
        {"stay in a room the hotel lacks", {{QStringLiteral("UPDATE 客房客人入住表 SET 房间名称 = '999' WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("a room the hotel has"), QStringLiteral("999")},
        {"more beds used than the room has", {{QStringLiteral("UPDATE 客房客人入住表 SET 床位使用数 = 3 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("never exceed its beds"), QStringLiteral("101")},
        {"two stays of one guest in a room",
         {{QStringLiteral("DROP INDEX ix_客房客人入住表_房间名称_客人编号")},
          {QStringLiteral("INSERT INTO 客房客人入住表 (房间名称, 床位数, 床位使用数, 客人编号, 姓名, 预付款) VALUES ('101', 2, 0, ?, '赵一', 0)"),
           {kIn}},
          {QStringLiteral("UPDATE 客房客人入住表 SET 床位使用数 = 1 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("one stay per room"), QStringLiteral("101")},
        {"stay of a guest not in house", {{QStringLiteral("UPDATE 客人信息表 SET 离开 = 3 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("belongs to a guest in house"), QStringLiteral("101")},
        {"deposit share differs", {{QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = 250 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("equals his shares"), QStringLiteral("shares=250")},
        {"deposit journal differs", {{QStringLiteral("UPDATE jd_yjb SET je = 299.99 WHERE krbh = ?"), {kIn}}},
         QStringLiteral("equals his deposit journal"), QStringLiteral("299.99")},
        {"negative deposit share",
         {{QStringLiteral("UPDATE 客房客人入住表 SET 预付款 = -10 WHERE 客人编号 = ?"), {kIn}},
          {QStringLiteral("UPDATE 客房客人入住历史表 SET 预付款 = 310 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("below 0"), QStringLiteral("-10")},
        {"more card deposit than deposit",
         {{QStringLiteral("INSERT INTO jd_yhjz (krbh, fjh, je, flag) VALUES (?, '101', 400, '押金')"), {kIn}}},
         QStringLiteral("card deposits (jd_yhjz 押金) are between 0"), QStringLiteral("400")},
        {"card deposit kept after settling",
         {{QStringLiteral("INSERT INTO jd_yhjz (krbh, fjh, je, flag) VALUES (?, '103', 50, '押金')"), {kOut}}},
         QStringLiteral("card deposits went back"), QStringLiteral("50")},
        {"shift takings differ from the journal", {{QStringLiteral("UPDATE u_zbyb SET qyy = qyy + 0.01")}},
         QStringLiteral("since the shift began"), QStringLiteral("100.01")},
        {"journal row of another operator's shift",
         {{QStringLiteral("UPDATE 期内发生明细表 SET 操作人员 = '王五' WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("since the shift began"), kClerk},
        {"journal row before the shift began",
         {{QStringLiteral("UPDATE 期内发生明细表 SET 发生时间 = '2026-05-10 07:59:59' WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("since the shift began"), kClerk},
        {"cash deposits carried but not held", {{QStringLiteral("UPDATE u_zbyb SET jyf = 20")}},
         QStringLiteral("cash deposits held"), QStringLiteral("320")},
        {"card deposit counted as cash", {{QStringLiteral("DELETE FROM jd_yhjz WHERE krbh = ?"), {kCard}}},
         QStringLiteral("cash deposits held"), QStringLiteral("500")},
        {"settled guest with an open charge",
         {{QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('103', ?, 5, 0, 0, 0)"), {kOut}}},
         QStringLiteral("has nothing open"), QStringLiteral("open_charges=1")},
        {"settled guest still staying",
         {{QStringLiteral("UPDATE 客房客人入住表 SET 客人编号 = ? WHERE 客人编号 = ?"), {kOut, kIn}}},
         QStringLiteral("has nothing open"), kSettled},
        {"paid more than the bill", {{QStringLiteral("UPDATE 客人信息表 SET 实付款 = 110 WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("settled bill's total"), QStringLiteral("110")},
        {"bill settled without its payment",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = 120 WHERE 客人编号 = ?"), {kOut}},
          {QStringLiteral("UPDATE 客人信息表 SET 实付款 = 120 WHERE 客人编号 = ?"), {kOut}}},
         QStringLiteral("settled bill's total"), QStringLiteral("120")},
        {"settled stay of a guest in house",
         {{QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 客人编号 = ?"), {kIn}}},
         QStringLiteral("settled and left"), QStringLiteral("102")},
        {"stay both current and checked out",
         {{QStringLiteral("INSERT INTO 客房客人入住历史表 (房间名称, 客人编号, 入住时间, 退房时间, 应付价格, 已结账, 预付款, czflag) "
                          "SELECT 房间名称, 客人编号, 入住时间, 入住时间, 0, 0, 0, '' FROM 客房客人入住表 WHERE 客人编号 = ?"),
           {kIn}}},
         QStringLiteral("both current and checked out"), QStringLiteral("101")},
        {"two open charge rows of a room",
         {{QStringLiteral("DROP INDEX ux_附加费用表_open")},
          {QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 0, 0, 0, 0)"), {kIn}},
          {QStringLiteral("INSERT INTO 附加费用表 (房间名称, 客人编号, 电话费, 餐饮费, 杂费, 结账) VALUES ('101', ?, 0, 0, 0, 0)"), {kIn}}},
         QStringLiteral("one open charge row"), QStringLiteral("101")},
        {"basket left behind",
         {{QStringLiteral("INSERT INTO 入住临时表 (房间名称, krbh) VALUES ('105', ?)"), {kIn}}},
         QStringLiteral("basket"), QStringLiteral("105")},
    };
}

} // namespace

class InvariantsTest : public QObject {
    Q_OBJECT
private slots:
    void balancedHotelPasses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        REQUIRE_BOOKS_BALANCE(f.t());
        QVERIFY(invariants::describe({}).isEmpty());
    }

    void plantedRowIsReported_data()
    {
        QTest::addColumn<int>("index");
        const QList<Case> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all[i].name) << i;
    }
    void plantedRowIsReported()
    {
        QFETCH(int, index);
        const Case c = cases().at(index);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        for (const Plant &plant : c.plants) {
            QVariantList binds;
            for (const QVariant &b : plant.binds) {
                const QString s = b.toString();
                binds << (s == kIn ? f.inHouse : s == kOut ? f.settled : s == kCard ? f.cardGuest : b);
            }
            QVERIFY2(f.t().execute(plant.sql, binds), qPrintable(f.t().sqlerrtext));
        }
        QVERIFY2(f.t().commit(), qPrintable(f.t().sqlerrtext));

        const QList<invariants::Violation> violations = invariants::check(f.t());
        const QString text = invariants::describe(violations);
        const auto broken = std::find_if(violations.cbegin(), violations.cend(),
                                         [&](const invariants::Violation &v) { return v.rule.contains(c.rule); });
        QVERIFY2(broken != violations.cend(), qPrintable(QStringLiteral("not reported: ") + c.rule + QLatin1Char('\n') + text));
        QVERIFY2(!broken->rows.isEmpty(), qPrintable(text));
        QVERIFY2(!broken->rule.contains(QStringLiteral("could not run")), qPrintable(text));
        const QString block = invariants::describe({*broken});
        QVERIFY2(block.contains(c.key), qPrintable(QStringLiteral("rows lack %1:\n%2").arg(c.key, block)));
    }

    // A rule whose query fails is reported as broken, with the database's reason.
    void failedQueryIsAViolation()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready);
        QVERIFY2(f.t().execute(QStringLiteral("DROP TABLE 入住临时表")), qPrintable(f.t().sqlerrtext));
        QVERIFY(f.t().commit());
        const QList<invariants::Violation> violations = invariants::check(f.t());
        QCOMPARE(violations.size(), 1);
        QVERIFY2(violations.first().rule.contains(QStringLiteral("could not run")), qPrintable(violations.first().rule));
    }
};

QTEST_MAIN(InvariantsTest)
#include "tst_invariants.moc"
