#include "operation_sequences.h"
#include "platform/dialect.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "report_fixture.h"
#include "reports/revenue/complimentary_data.h"
#include "reports/revenue/income_by_time_data.h"
#include "reports/revenue/rate_discount_data.h"
#include "reports/revenue/room_journal_data.h"
#include "reports/revenue/room_revenue_data.h"
#include "reports/revenue/room_takings_data.h"
#include "test_database.h"

#include <QTest>

// After seeded random front-desk days, each room-revenue report sums exactly what its journals
// hold over the same span: its builder's totals against plain sums of the tables it reads,
// written here by hand, over the whole days, the first day, and a span cut at minutes inside
// the days (the journals' stamps carry seconds).
namespace {

QVariantList binds(const reports::Span &span)
{
    return {Dialect::canonical(span.start), Dialect::canonical(span.end)};
}

Money money(Transaction &t, const QString &sql, const QVariantList &values)
{
    const auto row = t.selectOne(sql, values);
    return row ? Money::fromVariant(row->value(0)) : Money();
}

qint64 count(Transaction &t, const QString &sql, const QVariantList &values)
{
    const auto row = t.selectOne(sql, values);
    return row ? row->value(0).toLongLong() : -1;
}

QString sum(const dw::DataStore &store, const QString &column)
{
    Money total;
    for (int row = 1; row <= store.rowCount(); ++row)
        total += store.itemMoney(row, column);
    return total.toPlain();
}

// A charge table's lines of the span whose room is a room of the hotel.
QString chargesOfRooms(const char *table, const char *amount, const char *stamp)
{
    return QStringLiteral("SELECT SUM(c.%2) FROM %1 c JOIN 客房信息表 r ON r.房间名称 = c.fjh WHERE c.%3 BETWEEN ? AND ?")
        .arg(QLatin1String(table), QLatin1String(amount), QLatin1String(stamp));
}

// A charge table's lines of the guests and rooms settled in the span (each pair once, all time).
QString chargesOfSettledPairs(const char *table, const QString &condition = QStringLiteral("1 = 1"))
{
    return QStringLiteral("SELECT SUM(c.je) FROM %1 c WHERE %2 AND EXISTS (SELECT 1 FROM 客房客人入住历史表 h "
                          "WHERE h.客人编号 = c.krbh AND h.房间名称 = c.fjh AND h.结帐时间 BETWEEN ? AND ?)")
        .arg(QLatin1String(table), condition);
}

struct Day {
    QDate first;
    QDate last;
};

// The first and last day a stamp of the journals falls on.
Day daysOf(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT MIN(入住时间) AS a, MAX(退房时间) AS b FROM 客房客人入住历史表"));
    if (!row)
        return {};
    return {row->dateTime(QStringLiteral("a")).date(), row->dateTime(QStringLiteral("b")).date()};
}

} // namespace

class ReportsJournalsTest : public QObject {
    Q_OBJECT

private:
    // The spans each report is checked over, from the days the sequence reached.
    static QList<reports::Span> spans(const Day &days)
    {
        using report_fixture::at;
        return {{at(days.first, 0, 0), at(days.last, 23, 59)},
                {at(days.first, 0, 0), at(days.first, 23, 59)},
                {at(days.first, 12, 30), at(days.first.addDays(1), 12, 29)}};
    }

private slots:
    void reportsEqualTheirJournals_data()
    {
        QTest::addColumn<quint64>("seed");
        const bool server = TestDatabase::backend() == QStringLiteral("postgres");
        for (quint64 seed = 1; seed <= (server ? 3u : 8u); ++seed)
            QTest::addRow("seed %llu", seed) << seed;
    }
    void reportsEqualTheirJournals()
    {
        QFETCH(quint64, seed);
        TestDatabase database;
        REQUIRE_DATABASE(database);
        const sequences::Result day = sequences::run(seed, 150);
        QVERIFY2(day.ok(), qPrintable(day.report()));
        Transaction &t = database.sqlca();
        const Day days = daysOf(t);
        QVERIFY(days.first.isValid() && days.last > days.first);
        const reports::Heading heading = report_fixture::heading();
        // What the whole days summed: the check means little on a day without takings.
        bool takenIn = false;
        bool settledAny = false;

        for (const reports::Span &span : spans(days)) {
            // The rooms' takings: every room once; room fees by report date, charges by time.
            dw::DataStore takings(room_takings::d_kfhzb2());
            QVERIFY2(room_takings::build(t, span, heading, takings), qPrintable(t.sqlerrtext));
            QCOMPARE(takings.rowCount(), int(count(t, QStringLiteral("SELECT COUNT(*) FROM 客房信息表"), {})));
            const Money fees = money(t, chargesOfRooms("jd_gffb", "ff", "rzrq"), binds(span));
            const Money phone = money(t, chargesOfRooms("u_dhfqd", "je", "rq"), binds(span));
            const Money dining = money(t, chargesOfRooms("u_cyfqd", "je", "rq"), binds(span));
            const Money sundry = money(t, chargesOfRooms("杂费详单表", "je", "rq"), binds(span));
            QCOMPARE(QStringList({sum(takings, "zff"), sum(takings, "dhf"), sum(takings, "cyf"), sum(takings, "zf"),
                                  sum(takings, "hj")}),
                     QStringList({fees.toPlain(), phone.toPlain(), dining.toPlain(), sundry.toPlain(),
                                  (fees + phone + dining + sundry).toPlain()}));
            takenIn = takenIn || !(fees + phone + dining + sundry).isZero();

            // The room journal: a line per stay settled in the span, its room fee due, the
            // charges of each guest and room once.
            dw::DataStore journal(room_journal::d_kflsb());
            QVERIFY2(room_journal::build(t, span, heading, journal), qPrintable(t.sqlerrtext));
            const QString settled = QStringLiteral(" FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ?");
            QCOMPARE(journal.rowCount(), int(count(t, QStringLiteral("SELECT COUNT(*)") + settled, binds(span))));
            settledAny = settledAny || journal.rowCount() > 0;
            const Money due = money(t, QStringLiteral("SELECT SUM(应付价格)") + settled, binds(span));
            const QString named = QStringLiteral("c.xmmc = '%1'");
            const Money calls = money(t, chargesOfSettledPairs("u_dhfqd"), binds(span));
            const Money meals = money(t, chargesOfSettledPairs("u_cyfqd"), binds(span));
            const Money business = money(t, chargesOfSettledPairs("杂费详单表", named.arg(QStringLiteral("商务费"))), binds(span));
            const Money meeting = money(t, chargesOfSettledPairs("杂费详单表", named.arg(QStringLiteral("会场费"))), binds(span));
            const Money shop = money(t, chargesOfSettledPairs("杂费详单表", named.arg(QStringLiteral("超市费"))), binds(span));
            const Money other = money(
                t, chargesOfSettledPairs("杂费详单表", QStringLiteral("c.xmmc NOT IN ('商务费', '会场费', '超市费')")), binds(span));
            QCOMPARE(QStringList({sum(journal, "zff"), sum(journal, "dhf"), sum(journal, "cyf"), sum(journal, "zf"),
                                  sum(journal, "swf"), sum(journal, "hcf"), sum(journal, "csf"), sum(journal, "hj")}),
                     QStringList({due.toPlain(), calls.toPlain(), meals.toPlain(), other.toPlain(), business.toPlain(),
                                  meeting.toPlain(), shop.toPlain(),
                                  (due + calls + meals + other + business + meeting + shop).toPlain()}));

            // The rate discounts: every history row checked out in the span, settled or not, with
            // its room type's list price by the day or by the hour.
            dw::DataStore rates(rate_discount::dw_rbb_zkb());
            QVERIFY2(rate_discount::build(t, span, heading, rates), qPrintable(t.sqlerrtext));
            const QString checkedOut = QStringLiteral(" FROM 客房客人入住历史表 h LEFT JOIN 客房规格表 p ON p.规格名称 = h.规格名称 "
                                                      "WHERE h.退房时间 BETWEEN ? AND ?");
            QCOMPARE(rates.rowCount(), int(count(t, QStringLiteral("SELECT COUNT(*)") + checkedOut, binds(span))));
            QCOMPARE(sum(rates, "yfj"),
                     money(t, QStringLiteral("SELECT SUM(CASE WHEN h.记价方式 = '1' THEN p.价格一 ELSE p.价格四 END)") + checkedOut,
                           binds(span))
                         .toPlain());

            // Revenue by room: the settled stays checked out in the span, their amounts, units and
            // number, by room and by room type alike.
            const QString checkedOutSettled = QStringLiteral(" FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 BETWEEN ? AND ?");
            const QStringList revenue{
                money(t, QStringLiteral("SELECT SUM(应付价格)") + checkedOutSettled, binds(span)).toPlain(),
                money(t, QStringLiteral("SELECT SUM(实住天数)") + checkedOutSettled, binds(span)).toPlain(),
                QString::number(count(t, QStringLiteral("SELECT COUNT(*)") + checkedOutSettled, binds(span)))};
            for (const auto grouping : {room_revenue::Grouping::Room, room_revenue::Grouping::RoomType}) {
                dw::DataStore lines(room_revenue::layoutOf(grouping));
                QVERIFY2(room_revenue::build(t, span, heading, grouping, lines), qPrintable(t.sqlerrtext));
                qint64 stays = 0;
                for (int row = 1; row <= lines.rowCount(); ++row)
                    stays += lines.item(row, QStringLiteral("总人次")).toLongLong();
                QCOMPARE(QStringList({sum(lines, "应付价格"), sum(lines, "实住天数"), QString::number(stays)}), revenue);
            }

            // The complimentary rooms: the stays settled in the span at 折扣 0 or none, and the
            // settled extras of their guests' rooms, each guest and room once.
            dw::DataStore free(complimentary::dw_mff());
            QVERIFY2(complimentary::build(t, span, heading, free), qPrintable(t.sqlerrtext));
            const QString freeStays = QStringLiteral(" FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ? "
                                                     "AND (h.折扣 = 0 OR h.折扣 IS NULL)");
            const QString extras = QStringLiteral(" FROM 附加费用表 a WHERE a.结账 = 1 AND EXISTS (SELECT 1") + freeStays
                                   + QStringLiteral(" AND h.客人编号 = a.客人编号 AND h.房间名称 = a.房间名称)");
            QCOMPARE(free.rowCount(), int(count(t, QStringLiteral("SELECT COUNT(*)") + freeStays, binds(span))));
            QCOMPARE(QStringList({sum(free, "应付价格"), sum(free, "dhf"), sum(free, "cyf"), sum(free, "zf")}),
                     QStringList({money(t, QStringLiteral("SELECT SUM(h.应付价格)") + freeStays, binds(span)).toPlain(),
                                  money(t, QStringLiteral("SELECT SUM(a.电话费)") + extras, binds(span)).toPlain(),
                                  money(t, QStringLiteral("SELECT SUM(a.餐饮费)") + extras, binds(span)).toPlain(),
                                  money(t, QStringLiteral("SELECT SUM(a.杂费)") + extras, binds(span)).toPlain()}));
        }

        QVERIFY2(takenIn && settledAny, qPrintable(day.report()));

        // Revenue by check-out day over the whole days: each day's settled stays and their sum.
        dw::DataStore groups(income_by_time::layoutOf(income_by_time::Grouping::Day));
        QVERIFY2(income_by_time::fillGroups(t, income_by_time::daysBetween(days.first, days.last),
                                            income_by_time::Grouping::Day, groups),
                 qPrintable(t.sqlerrtext));
        QStringList expected;
        for (QDate date = days.first; date <= days.last; date = date.addDays(1)) {
            const QVariantList span{Dialect::canonical(date.startOfDay()), Dialect::canonical(date.addDays(1).startOfDay())};
            const QString stays = QStringLiteral(" FROM 客房客人入住历史表 WHERE 已结账 = 1 AND 退房时间 >= ? AND 退房时间 < ?");
            const qint64 n = count(t, QStringLiteral("SELECT COUNT(*)") + stays, span);
            if (n > 0)
                expected << QStringLiteral("%1 %2").arg(money(t, QStringLiteral("SELECT SUM(应付价格)") + stays, span).toPlain()).arg(n);
        }
        QStringList reported;
        for (int row = 1; row <= groups.rowCount(); ++row)
            reported << QStringLiteral("%1 %2").arg(groups.itemMoney(row, QStringLiteral("income")).toPlain(),
                                                    groups.item(row, QStringLiteral("hisno")).toString());
        QCOMPARE(reported, expected);
    }
};

QTEST_MAIN(ReportsJournalsTest)
#include "tst_reports_journals.moc"
