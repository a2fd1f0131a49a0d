#include "../revenue/report_desk.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "recording_printer.h"
#include "reports/flow/names.h"
#include "reports/flow/w_search_gbcx.h"
#include "reports/flow/w_search_lxscx.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QTest>

// The two analyses: guests by nationality (stays settled in the span) and travel agencies
// (accounts settled in the span), opened from the frame menu on the report hotel with facts of
// their own on two days of June, every line worked by hand.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QDate kFirst{2026, 6, 1};
const QDate kLast{2026, 6, 2};

// Each row's cells, amounts as exact plain text, joined by "|".
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const dw::Column &column : store.definition().columns()) {
            const QVariant value = store.item(row, column.name);
            cells << (column.type == dw::Type::Decimal ? Money::fromVariant(value).toPlain() : value.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

QStringList totals(const dw::DataStore &store, int count)
{
    QStringList out;
    for (int n = 1; n <= count; ++n) {
        const QVariant value = store.evaluate(QStringLiteral("compute_%1").arg(n));
        out << (value.userType() == qMetaTypeId<Money>() ? value.value<Money>().toPlain() : value.toString());
    }
    return out;
}

template <class Window>
struct Desk : ReportDesk<Window> {
    Desk(const char *menuItem, const char *windowName)
        : ReportDesk<Window>({.pcNow = at(kLast, 20, 0)}, s(menuItem), windowName)
    {
        if (this->window)
            hotel.emplace(this->database.sqlca());
    }

    // A guest settled and left at `left` (invalid: still in house, 离开 0), with columns of his own.
    Desk &guest(const char *name, const QDateTime &left, const QList<std::pair<const char *, QVariant>> &columns = {})
    {
        hotel->guest(s(name), {.left = left.isValid() ? 1 : 0, .registered = at(kFirst.addDays(-3), 9, 0), .leftAt = left});
        for (const auto &[column, value] : columns)
            set(name, column, value);
        return *this;
    }

    void set(const char *name, const char *column, const QVariant &value)
    {
        Transaction &t = this->database.sqlca();
        QVERIFY(t.execute(QStringLiteral("UPDATE 客人信息表 SET %1 = ? WHERE 客人编号 = ?").arg(s(column)),
                          {value, hotel->guestNumber(s(name))}));
        QVERIFY(t.commit());
    }

    // A stay of the guest settled at `settled` (invalid: unsettled) with its room fee (none: null).
    Desk &stay(const char *name, const char *room, const QDateTime &settled, std::optional<Money> due)
    {
        const QDateTime out = settled.isValid() ? settled : at(kFirst, 12, 0);
        hotel->pastStay(s(name), s(room), {.checkOut = out, .due = due, .settled = settled.isValid() ? 1 : 0,
                                           .settledAt = settled, .noDue = !due});
        return *this;
    }

    Desk &charges(const char *name, const char *room, const fixtures::ExtraChargeFacts &facts)
    {
        hotel->extraCharges(s(name), s(room), facts);
        return *this;
    }

    QStringList query(const QDate &first, const QDate &last)
    {
        this->window->uo_1->of_setdatetime(QDateTime(first, QTime(0, 0)));
        this->window->uo_2->of_setdatetime(QDateTime(last, QTime(0, 0)));
        driver::click(*this->window, QStringLiteral("cb_1"));
        return lines(this->store());
    }

    std::optional<fixtures::Hotel> hotel;
};

using Nationalities = Desk<w_search_gbcx>;
using Agencies = Desk<w_search_lxscx>;

Money yuan(qint64 whole) { return Money::fromYuan(whole); }

} // namespace

class TestFlowAnalyses : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // A settled twice (200.00 at the first instant, 100.00), B once at the last instant, both of N;
    // C without gb. A's telephone 12.00 (two rooms, one row unsettled) counts once, not per stay.
    // Out: a stay the second before the span, one on the instant after it, an unsettled one.
    void nationalitiesWorkedExample()
    {
        Nationalities d("m_客源国籍分析报表", names::w_search_gbcx);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.window->windowTitle(), s("客源国籍分析报表"));
        QCOMPARE(driver::child<QGroupBox>(*d.window, QStringLiteral("gb_1"))->title(), s("结帐时间"));
        QCOMPARE(d.store().text(QStringLiteral("t_1")), s("客源国籍分析报表"));
        d.guest("甲", at(kLast, 12, 0), {{"gb", s("N")}})
            .guest("乙", at(kLast, 23, 59, 59), {{"gb", s("N")}})
            .guest("丙", at(kFirst, 15, 0), {{"gb", s("")}})
            .guest("丁", at(kLast, 9, 0), {{"gb", s("N")}})
            .stay("甲", "101", at(kFirst, 0, 0), yuan(200))
            .stay("丙", "201", at(kFirst, 15, 0), yuan(150))
            .stay("甲", "102", at(kLast, 12, 0), yuan(100))
            .stay("乙", "202", at(kLast, 23, 59, 59), yuan(300))
            .stay("丁", "103", at(kFirst.addDays(-1), 23, 59, 59), yuan(70))
            .stay("丁", "103", at(kLast.addDays(1), 0, 0), yuan(80))
            .stay("丁", "103", QDateTime(), yuan(90))
            .charges("甲", "101", {.phone = Money::fromCents(500)})
            .charges("甲", "102", {.phone = Money::fromCents(700), .settled = 0})
            .charges("丙", "201", {.dining = yuan(40)});
        QVERIFY2(d.hotel->ok(), qPrintable(d.hotel->error()));

        const QStringList expected{s("N|3|600.00|12.00|0.00|0.00"), s("其他|1|150.00|0.00|40.00|0.00")};
        QCOMPARE(d.query(kFirst, kLast), expected);
        QCOMPARE(totals(d.store(), 5), (QStringList{s("4"), s("750.00"), s("12.00"), s("40.00"), s("0.00")}));
        QCOMPARE(d.store().text(QStringLiteral("t_1")), s("测试酒店客源国籍分析报表"));
        // Rebuilt from nothing: the same lines again.
        QCOMPARE(d.query(kFirst, kLast), expected);
        // A first day after the last: no lines.
        QCOMPARE(d.query(kLast, kFirst), QStringList());
        QCOMPARE(d.messages.count(), 0);
    }

    // Lines by first occurrence among the stays: M (its fee null, counted 0), N, then "其他"
    // taking no guest row (after an N stay: not N), null, empty and literal "其他"; "N " with its
    // trailing blank a line of its own.
    void nationalitiesOtherAndOrder()
    {
        Nationalities d("m_客源国籍分析报表", names::w_search_gbcx);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        d.guest("甲", at(kFirst, 10, 0), {{"gb", s("M")}})
            .guest("乙", at(kFirst, 10, 0), {{"gb", s("N")}})
            .guest("丙", at(kFirst, 10, 0))
            .guest("丁", at(kFirst, 10, 0), {{"gb", QVariant()}})
            .guest("戊", at(kFirst, 10, 0), {{"gb", s("")}})
            .guest("己", at(kFirst, 10, 0), {{"gb", s("其他")}})
            .guest("庚", at(kFirst, 10, 0), {{"gb", s("N ")}})
            .stay("甲", "101", at(kFirst, 10, 0), std::nullopt)
            .stay("乙", "102", at(kFirst, 10, 0), yuan(10))
            .stay("丙", "103", at(kFirst, 10, 0), yuan(20))
            .stay("丁", "201", at(kFirst, 10, 0), yuan(30))
            .stay("戊", "202", at(kFirst, 10, 0), yuan(40))
            .stay("己", "301", at(kFirst, 10, 0), yuan(50))
            .stay("庚", "101", at(kFirst, 10, 0), yuan(60))
            .stay("甲", "102", at(kFirst, 11, 0), Money::fromCents(1234))
            .charges("丙", "103", {.sundry = Money::fromCents(300)});
        d.hotel->withoutGuestRow(s("丙"));
        QVERIFY2(d.hotel->ok(), qPrintable(d.hotel->error()));

        QCOMPARE(d.query(kFirst, kFirst), (QStringList{s("M|2|12.34|0.00|0.00|0.00"), s("N|1|10.00|0.00|0.00|0.00"),
                                                       s("其他|4|140.00|0.00|0.00|3.00"),
                                                       s("N |1|60.00|0.00|0.00|0.00")}));
    }

    // Agency A twice (persons 2 and 3; rooms 300.00 and 400.00 + 50.50, one history row
    // unsettled; telephone 12.00), B once (1; 200.00 and a null fee), C with no persons, stays or
    // charges, and "A社" apart from A. Out: empty and null lxs, an account still in house, one
    // left the instant after the span. The first instant and the last count.
    void agencies()
    {
        Agencies d("m_旅行社业绩报表", names::w_search_lxscx);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.window->windowTitle(), s("旅行社业绩报表"));
        QCOMPARE(d.store().text(QStringLiteral("t_2")), s("旅行社业绩报表"));
        QCOMPARE(d.store().text(QStringLiteral("t_3")), s("报表时间："));
        QCOMPARE(d.store().text(QStringLiteral("t_4")), s("打印时间："));
        d.guest("甲", at(kFirst, 0, 0), {{"lxs", s("A")}, {"随行人数", 2}})
            .guest("乙", at(kLast, 10, 0), {{"lxs", s("B")}, {"随行人数", 1}})
            .guest("丙", at(kLast, 23, 59, 59), {{"lxs", s("A")}, {"随行人数", 3}})
            .guest("丁", at(kLast, 11, 0), {{"lxs", s("C")}, {"随行人数", QVariant()}})
            .guest("戊", at(kLast, 11, 0), {{"lxs", s("A社")}, {"随行人数", 4}})
            .guest("己", at(kLast, 11, 0), {{"lxs", s("")}, {"随行人数", 5}})
            .guest("庚", at(kLast, 11, 0), {{"随行人数", 6}})
            .guest("辛", QDateTime(), {{"lxs", s("A")}, {"随行人数", 7}, {"离开时间", at(kLast, 11, 0)}})
            .guest("壬", at(kLast.addDays(1), 0, 0), {{"lxs", s("A")}, {"随行人数", 8}})
            .stay("甲", "101", at(kFirst, 0, 0), yuan(300))
            .stay("乙", "102", at(kLast, 10, 0), yuan(200))
            .stay("乙", "103", at(kLast, 10, 0), std::nullopt)
            .stay("丙", "201", at(kLast, 23, 59, 59), yuan(400))
            .stay("丙", "202", QDateTime(), Money::fromCents(5050))
            .stay("戊", "103", at(kLast, 11, 0), yuan(1))
            .stay("己", "103", at(kLast, 11, 0), yuan(1000))
            .stay("辛", "103", at(kLast, 11, 0), yuan(1000))
            .stay("壬", "103", at(kLast.addDays(1), 0, 0), yuan(1000))
            .charges("丙", "201", {.phone = yuan(12), .settled = 0})
            .charges("壬", "103", {.phone = yuan(99)});
        QVERIFY2(d.hotel->ok(), qPrintable(d.hotel->error()));

        const QStringList expected{s("A|2|5|750.50|12.00|0.00|0.00"), s("B|1|1|200.00|0.00|0.00|0.00"),
                                   s("C|1|0|0.00|0.00|0.00|0.00"), s("A社|1|4|1.00|0.00|0.00|0.00")};
        QCOMPARE(d.query(kFirst, kLast), expected);
        QCOMPARE(totals(d.store(), 6),
                 (QStringList{s("5"), s("10"), s("951.50"), s("12.00"), s("0.00"), s("0.00")}));
        QCOMPARE(d.store().text(QStringLiteral("t_2")), s("测试酒店旅行社业绩报表"));
        QCOMPARE(d.store().text(QStringLiteral("t_3")), s("报表时间:从26-06-01 00:00到26-06-02 23:59"));
        QCOMPARE(d.store().text(QStringLiteral("t_4")), s("打印时间:2026-06-02 20:00"));
        // Twice the same result; a first day after the last: no lines, the heading still set.
        QCOMPARE(d.query(kFirst, kLast), expected);
        QCOMPARE(d.query(kLast, kFirst), QStringList());
        QCOMPARE(d.store().text(QStringLiteral("t_3")), s("报表时间:从26-06-02 00:00到26-06-01 23:59"));
        QCOMPARE(d.messages.count(), 0);
    }

    // Print and export take the lines as the query left them.
    void printsAndExports()
    {
        RecordingPrinter printer;
        {
            Nationalities d("m_客源国籍分析报表", names::w_search_gbcx);
            REQUIRE_DATABASE(d.database);
            QVERIFY(d.window);
            d.guest("甲", at(kFirst, 10, 0), {{"gb", s("中国")}}).stay("甲", "101", at(kFirst, 10, 0), yuan(88));
            QVERIFY2(d.hotel->ok(), qPrintable(d.hotel->error()));
            QCOMPARE(d.query(kFirst, kFirst).size(), 1);
            QCOMPARE(d.printOnce(), 1);
            const QStringList exported = d.exportedLines(QStringLiteral("gbcx.xls"));
            QCOMPARE(exported.size(), 1);
            QVERIFY2(exported.first().contains(s("\"中国\"")), qPrintable(exported.first()));
        }
        {
            Agencies d("m_旅行社业绩报表", names::w_search_lxscx);
            REQUIRE_DATABASE(d.database);
            QVERIFY(d.window);
            d.guest("甲", at(kFirst, 10, 0), {{"lxs", s("青年旅行社")}, {"随行人数", 2}});
            QVERIFY2(d.hotel->ok(), qPrintable(d.hotel->error()));
            QCOMPARE(d.query(kFirst, kFirst).size(), 1);
            QCOMPARE(d.printOnce(), 1);
            const QStringList exported = d.exportedLines(QStringLiteral("lxscx.xls"));
            QCOMPARE(exported.size(), 1);
            QVERIFY2(exported.first().contains(s("\"青年旅行社\"")), qPrintable(exported.first()));
        }
        QCOMPARE(printer.jobs().size(), 2);
    }
};

QTEST_MAIN(TestFlowAnalyses)
#include "tst_flow_analyses.moc"
