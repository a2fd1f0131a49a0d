#include "../revenue/report_desk.h"
#include "platform/dialect.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "reports/credit/credit_stays.h"
#include "reports/credit/names.h"
#include "reports/credit/w_search_gzhzbb.h"
#include "reports/credit/w_search_gzhzzbb.h"
#include "restaurant_database.h"
#include "test_database.h"

#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// "客房营业挂帐汇总报表" and "客房桑拿餐饮挂帐汇总报表" from the frame's 经理查询 menu (hidden rows,
// the manager's rights) over the report day D 00:00 .. 23:59, on the report hotel and these facts:
//   孙二 (report hotel, 东方公司): 102 due 150.00, settled D 12:00, no lines
//   甲 东方公司: 201 due 300.00 settled D 10:00 and again 201 due 100.00 settled D 14:00; lines of
//      201 (any date): 商务费 20, 商务费x 5, 会场费 30, 超市费 7, 洗衣费 11 (the day before),
//      phone 8, dining 40; a dining 99 of 甲 in 202 (no stay of his there)
//   乙 西方公司: 301 due null settled D 09:00; 超市费 12
//   丙 no unit, paid by sign bill: 103 due 500.00 settled D 11:00
//   丁 南方公司: 103 due 70.00 settled D 23:59:30 (out)
//   bath bills (xy_jz): 东方公司 100 D 10:00; 北方公司 60 D 11:00; 北方公司 500 退单; no unit 30;
//      西方公司 zj null; 东方公司 1000 D 23:59:30 (out)
//   restaurant bills (xy_jz of sqlcy): 东方公司 45; 中华公司 25; 北方公司 90 退单
using namespace report_fixture;

namespace {

const QString kEast = QStringLiteral("东方公司");
const QString kWest = QStringLiteral("西方公司");

bool addFacts(Transaction &t)
{
    fixtures::Hotel h(t);
    const auto guest = [](const QString &unit, int payment = 1) {
        return fixtures::GuestFacts{.left = 1, .payment = payment, .signUnit = unit};
    };
    const auto settled = [](int hour, int minute, std::optional<Money> due, int second = 0) {
        return fixtures::PastStayFacts{.checkOut = at(kDay, hour, minute, second), .due = due, .settled = 1, .noDue = !due};
    };
    const QString g1 = QStringLiteral("甲");
    const QString room = QStringLiteral("201");
    h.guest(g1, guest(kEast))
        .guest(QStringLiteral("乙"), guest(kWest))
        .guest(QStringLiteral("丙"), guest(QString(), 2))
        .guest(QStringLiteral("丁"), guest(QStringLiteral("南方公司")))
        .pastStay(QStringLiteral("乙"), QStringLiteral("301"), settled(9, 0, std::nullopt))
        .pastStay(g1, room, settled(10, 0, Money::fromYuan(300)))
        .pastStay(QStringLiteral("丙"), QStringLiteral("103"), settled(11, 0, Money::fromYuan(500)))
        .pastStay(g1, room, settled(14, 0, Money::fromYuan(100)))
        .pastStay(QStringLiteral("丁"), QStringLiteral("103"), settled(23, 59, Money::fromYuan(70), 30));
    for (const auto &[item, yuan] : QList<std::pair<const char *, int>>{
             {"商务费", 20}, {"商务费x", 5}, {"会场费", 30}, {"超市费", 7}, {"洗衣费", 11}})
        h.sundry(QString::fromUtf8(item), Money::fromYuan(yuan), {.room = room, .when = at(kDayBefore, 10, 0), .guest = g1});
    h.sundry(QStringLiteral("超市费"), Money::fromYuan(12),
             {.room = QStringLiteral("301"), .when = at(kDay, 8, 0), .guest = QStringLiteral("乙")})
        .phoneLine(g1, room, Money::fromYuan(8))
        .diningLine(g1, room, Money::fromYuan(40))
        .diningLine(g1, QStringLiteral("202"), Money::fromYuan(99));
    return h.ok();
}

// Bills "dh unit zj jjfs" at D 12:00 unless `when` is set.
struct Bill {
    const char *dh;
    QString unit;
    QVariant zj;
    const char *jjfs = "挂帐";
    QDateTime when = at(kDay, 12, 0);
};

bool addBills(Transaction &t, const QList<Bill> &bills)
{
    for (const Bill &b : bills)
        if (!t.execute(QStringLiteral("INSERT INTO xy_jz (dh, gzdw, zj, jjfs, sj) VALUES (?, ?, ?, ?, ?)"),
                       {QString::fromLatin1(b.dh), b.unit, b.zj, QString::fromUtf8(b.jjfs), b.when}))
            return false;
    return t.commit();
}

QList<Bill> bathBills()
{
    return {{"X1", kEast, 100, "挂帐", at(kDay, 10, 0)}, {"X2", QStringLiteral("北方公司"), 60, "现金结帐", at(kDay, 11, 0)},
    {"X3", QStringLiteral("北方公司"), 500, "退单"}, {"X4", QString(), 30}, {"X5", kWest, QVariant()},
    {"X6", kEast, 1000, "挂帐", kPastEnd}};
}

QList<Bill> restaurantBills()
{
    return {{"C1", kEast, 45}, {"C2", QStringLiteral("中华公司"), 25}, {"C3", QStringLiteral("北方公司"), 90, "退单"}};
}

// The rows as "lb amounts…" and the totals line, in the given columns.
QStringList rows(const dw::DataStore &store, const QStringList &columns)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells{store.itemString(row, QStringLiteral("lb"))};
        for (const QString &c : columns)
            cells << store.itemMoney(row, c).toShortText();
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

QString totals(const dw::DataStore &store, const QStringList &computes)
{
    QStringList sums;
    for (const QString &c : computes)
        sums << Money::fromVariant(store.evaluate(c)).toShortText();
    return sums.join(QLatin1Char(' '));
}

QStringList header(const dw::DataStore &store)
{
    return {store.text(QStringLiteral("t_2")), store.text(QStringLiteral("t_3")), store.text(QStringLiteral("t_4"))};
}

template <class Window>
struct Desk : ReportDesk<Window> {
    bool factsAdded = false;
    Desk(const QString &menuItem, const char *name)
        : ReportDesk<Window>({.pcNow = at(kDay, 20, 0), .hiddenMenuItem = true}, menuItem, name)
    {
        factsAdded = this->database.isReady() && addFacts(this->database.sqlca())
                     && addBills(this->database.sqlca(), bathBills());
    }
};

} // namespace

class TestCreditUnitSummaries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // 东方公司: room charges 150 + 300 + 100; 甲's lines of 201 once although two stays of his
    // settled there; "商务费x" a sundry, not a business charge; 西方公司's null due counts 0;
    // the unit of the first stay first; 丙 (no unit) and 丁 (23:59:30) nowhere. Twice the same.
    void roomBusiness()
    {
        Desk<w_search_gzhzbb> desk(QStringLiteral("m_客房营业挂帐汇总报表"), names::w_search_gzhzbb);
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.factsAdded);
        QVERIFY(desk.window);
        QCOMPARE(desk.window->windowTitle(), QStringLiteral("客房营业挂帐汇总报表"));
        QCOMPARE(driver::child<QGroupBox>(*desk.window, QStringLiteral("gb_3"))->title(), QStringLiteral("结帐时间"));
        QCOMPARE(desk.store().rowCount(), 0);
        const QStringList columns{"zff", "dhf", "cyf", "zf", "swf", "hcf", "csf", "hj"};
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*desk.window, QStringLiteral("cb_2")));
            QCOMPARE(rows(desk.store(), columns), (QStringList{QStringLiteral("东方公司 550 8 40 16 20 30 7 671"),
                                                               QStringLiteral("西方公司 0 0 0 0 0 0 12 12")}));
            QCOMPARE(totals(desk.store(), {"compute_2", "compute_4", "compute_3", "compute_5", "compute_6", "compute_8",
                                           "compute_1", "compute_9"}),
                     QStringLiteral("550 8 40 16 20 30 19 683"));
        }
        QCOMPARE(header(desk.store()), (QStringList{QStringLiteral("测试酒店客房营业挂帐汇总报表"),
                                                    QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"),
                                                    QStringLiteral("打印时间:2026-03-10 20:00")}));

        // The export: the rows as shown, tab-separated.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("credit.xls"));
        desk.files.answer(path);
        QVERIFY(driver::click(*desk.window, QStringLiteral("uo_6")));
        driver::settle();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString written = text::fromGbk(file.readAll());
        QVERIFY2(written.contains(QStringLiteral("\"东方公司\"\t")), qPrintable(written));
        QCOMPARE(desk.messages.count(), 0);
    }

    // The stay pass (all sundry items: 550 + 73 + 8 + 40), then the bath bills, then the
    // restaurant's; a 退单 bill and one without a unit left out, a null zj counts 0; without the
    // restaurant's database its pass adds nothing and shows nothing.
    void roomBathCatering_data()
    {
        QTest::addColumn<bool>("restaurant");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("totals");
        QTest::newRow("with sqlcy") << true
                                    << QStringList{"东方公司 671 45 100 816", "西方公司 12 0 0 12", "北方公司 0 0 60 60",
                                                   "中华公司 0 25 0 25"}
                                    << QStringLiteral("683 70 160 913");
        QTest::newRow("no sqlcy") << false
                                  << QStringList{"东方公司 671 0 100 771", "西方公司 12 0 0 12", "北方公司 0 0 60 60"}
                                  << QStringLiteral("683 0 160 843");
    }
    void roomBathCatering()
    {
        QFETCH(bool, restaurant);
        Desk<w_search_gzhzzbb> desk(QStringLiteral("m_客房洗浴餐饮挂帐汇总报表"), names::w_search_gzhzzbb);
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.factsAdded);
        QVERIFY(desk.window);
        std::optional<RestaurantDatabase> pelvaro;
        if (restaurant) {
            pelvaro.emplace();
            QVERIFY2(pelvaro->isReady(), qPrintable(pelvaro->problem()));
            QVERIFY(addBills(db::sqlcy(), restaurantBills()));
        }
        QCOMPARE(db::sqlcy().isConnected(), restaurant);
        QCOMPARE(desk.window->windowTitle(), QStringLiteral("客房桑拿餐饮挂帐汇总报表"));
        QVERIFY(driver::click(*desk.window, QStringLiteral("cb_2")));
        QTEST(rows(desk.store(), {"kff", "cyf", "xyf", "hj"}), "expected");
        QTEST(totals(desk.store(), {"compute_2", "compute_4", "compute_3", "compute_9"}), "totals");
        QCOMPARE(header(desk.store()).first(), QStringLiteral("测试酒店客房洗浴餐饮挂帐汇总报表"));
        QCOMPARE(desk.messages.count(), 0);
    }

    // On the embedded database the settled stays are read through the check-out time index and
    // sorted, with no statistics and with those a sampled measure (PRAGMA optimize) gives on a
    // long history, which puts more rows under that index than in the table: never the whole
    // history in its key order.
    void staysReadThroughTheCheckOutTimeIndex_data()
    {
        QTest::addColumn<QStringList>("statistics");
        QTest::newRow("none") << QStringList();
        QTest::newRow("sampled on five years") << QStringList{"ix_客房客人入住历史表_结帐时间|3891600 3",
                                                              "ix_客房客人入住历史表_客人编号_房间名称|1268982 1 1"};
    }
    void staysReadThroughTheCheckOutTimeIndex()
    {
        QFETCH(QStringList, statistics);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        Transaction &t = database.sqlca();
        if (t.dialect().backend() != Dialect::Backend::Sqlite)
            QSKIP("the server keeps statistics of its own");
        if (!statistics.isEmpty()) {
            QVERIFY2(t.execute(QStringLiteral("ANALYZE sqlite_schema")) && t.execute(QStringLiteral("DELETE FROM sqlite_stat1")),
                     qPrintable(t.sqlerrtext));
            for (const QString &line : statistics)
                QVERIFY2(t.execute(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('客房客人入住历史表', ?, ?)"),
                                   {line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1)}),
                         qPrintable(t.sqlerrtext));
            // The planner takes the statistics up anew.
            QVERIFY2(t.execute(QStringLiteral("ANALYZE sqlite_schema")) && t.commit(), qPrintable(t.sqlerrtext));
        }
        const reports::Span month{at(kDay, 0, 0), at(kDay.addMonths(1), 0, 0)};
        QStringList steps;
        for (const Row &row : t.select(QStringLiteral("EXPLAIN QUERY PLAN ") + credit_stays::staysSelect(), month.binds()))
            steps << row.text(QStringLiteral("detail"));
        QVERIFY2(steps.value(0).startsWith(QStringLiteral("SEARCH h USING INDEX ix_客房客人入住历史表_结帐时间")),
                 qPrintable(steps.join(QStringLiteral(" | "))));
    }

    // A read that fails after the stays were read (their charge lines): one "错误" box with the
    // database's text and no rows, rather than the stays' room charges alone.
    void roomBusinessFailedRead()
    {
        Desk<w_search_gzhzbb> desk(QStringLiteral("m_客房营业挂帐汇总报表"), names::w_search_gzhzbb);
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.factsAdded);
        QVERIFY(desk.window);
        Transaction &t = desk.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("DROP TABLE u_cyfqd")) && t.commit());
        QVERIFY(driver::click(*desk.window, QStringLiteral("cb_2")));
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk.messages.last().text.contains(QStringLiteral("u_cyfqd")), qPrintable(desk.messages.last().text));
        QCOMPARE(desk.store().rowCount(), 0);
        QCOMPARE(header(desk.store()).first(), QStringLiteral("测试酒店客房营业挂帐汇总报表"));
    }

    // Each pass's read failing after the ones before it read: the stays' charge lines, the bath
    // bills, the restaurant's bills. One "错误" box naming the table, no rows.
    void roomBathCateringFailedRead_data()
    {
        QTest::addColumn<bool>("inRestaurant");
        QTest::addColumn<QString>("table");
        QTest::newRow("charge lines") << false << QStringLiteral("u_dhfqd");
        QTest::newRow("bath bills") << false << QStringLiteral("xy_jz");
        QTest::newRow("restaurant bills") << true << QStringLiteral("xy_jz");
    }
    void roomBathCateringFailedRead()
    {
        QFETCH(bool, inRestaurant);
        QFETCH(QString, table);
        Desk<w_search_gzhzzbb> desk(QStringLiteral("m_客房洗浴餐饮挂帐汇总报表"), names::w_search_gzhzzbb);
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.factsAdded);
        QVERIFY(desk.window);
        RestaurantDatabase pelvaro;
        QVERIFY2(pelvaro.isReady(), qPrintable(pelvaro.problem()));
        QVERIFY(addBills(db::sqlcy(), restaurantBills()));
        Transaction &t = inRestaurant ? db::sqlcy() : desk.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("DROP TABLE ") + table) && t.commit());
        QVERIFY(driver::click(*desk.window, QStringLiteral("cb_2")));
        QCOMPARE(desk.messages.count(), 1);
        QCOMPARE(desk.messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk.messages.last().text.contains(table), qPrintable(desk.messages.last().text));
        QCOMPARE(desk.store().rowCount(), 0);
        QCOMPARE(header(desk.store()).first(), QStringLiteral("测试酒店客房洗浴餐饮挂帐汇总报表"));
    }
};

QTEST_MAIN(TestCreditUnitSummaries)
#include "tst_credit_unit_summaries.moc"
