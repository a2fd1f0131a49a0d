/*
 * Checks three guest-flow reports by writing log rows straight into their tables, running the
 * query with cb_1 and comparing the lines, the headings, the printout and the export. The rows are
 * placed on the first and last instants of the day and just outside them, so the tests fix where a
 * span begins and ends. Desk holds the steps the three windows share, and three small functions
 * write one log row apiece. The last test gives each window a first day later than its last.
 */
#include "../revenue/report_desk.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "recording_printer.h"
#include "store_lines.h"
#include "reports/flow/names.h"
#include "reports/flow/w_search_hfcx.h"
#include "reports/flow/w_search_qxcx.h"
#include "reports/flow/w_search_tzcx.h"
#include "uikit/uo_comctl_datetime.h"

#include <QTest>

// The journal reports of the guest flow: cancelled check-ins, skipped departures and room
// changes, each a span of whole days over one log.
using namespace report_fixture;

namespace {

// Its first instant is the first moment outside a span ending on D.
const QDate kNextDay = kDay.addDays(1);

// One desk for the three window types. The base class depends on the template parameter, so its
// members are reached through this->. The clock at 20:00 is the time the headings show as the time
// of printing.
template <class Window>
struct Desk : ReportDesk<Window> {
    Desk(const char *menuItem, const char *windowName)
        : ReportDesk<Window>({.pcNow = at(kDay, 20, 0)}, QString::fromUtf8(menuItem), windowName)
    {
    }

    // Commits every row at once, so it is in the table before the window queries. False means that
    // the insert or the commit failed.
    bool write(const QString &sql, const QVariantList &binds)
    {
        Transaction &t = this->database.sqlca();
        return t.execute(sql, binds) && t.commit();
    }

    // Queries, then returns one line per row with the columns in the order asked for. The lines
    // are not sorted here, so a test expecting several rows sorts them before comparing.
    QStringList run(const QStringList &columns)
    {
        driver::click(*this->window, QStringLiteral("cb_1"));
        return storeLines(this->store(), columns);
    }

    // The title with the hotel's name, the span and the time of printing, in that order; the tests
    // also read single lines by index.
    QStringList heading() const
    {
        const dw::DataStore &s = this->store();
        return {s.text(QStringLiteral("t_1")), s.text(QStringLiteral("t_2")), s.text(QStringLiteral("t_3"))};
    }
};

// The guest number ends in the room number, so two rooms of one guest get different numbers: 201
// gives 26-03-2201 and 202 gives 26-03-2202.
bool cancellation(Desk<w_search_qxcx> &d, const QString &guest, const QString &room, const QDateTime &checkIn,
                  const QDateTime &cancelled)
{
    return d.write(QStringLiteral("INSERT INTO 取消入住表 (krbh, krlb, xm, fjh, rzsj, qxsj, reason, czy)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("26-03-2") + room, QStringLiteral("散客"), guest, room, checkIn, cancelled,
                    QStringLiteral("订错房"), QStringLiteral("张三")});
}

// The guest number ends in the length of the name: 甲 gives 26-03-31 and 乙乙 gives 26-03-32. Names
// of different lengths therefore keep the accounts apart.
bool runAway(Desk<w_search_tzcx> &d, const QString &guest, const QString &rooms, Money due, Money received,
             const QDateTime &when)
{
    // The amount owed is worked out here as due less received, so the three columns of a row
    // agree.
    return d.write(QStringLiteral("INSERT INTO jd_krtz (krbh, xm, fjh, yjje, sjje, tzje, rq, czr)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("26-03-3") + QString::number(guest.size()), guest, rooms, due.toSql(), received.toSql(),
                    (due - received).toSql(), when, QStringLiteral("李四")});
}

// Both lists hold the old value first and the new one second, and need two entries. Every change
// is logged for the same guest, 沈七, under the same number.
bool roomChange(Desk<w_search_hfcx> &d, const QStringList &rooms, const QStringList &types, Money oldPrice,
                Money newPrice, const QDateTime &when)
{
    return d.write(QStringLiteral("INSERT INTO 客人换房表 (krbh, xm, krlb, old_fjh, new_fjh, old_gg, new_gg, old_fj,"
                                  " new_fj, czy, sj) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {QStringLiteral("26-03-10077"), QStringLiteral("沈七"), QStringLiteral("团体"), rooms[0], rooms[1],
                    types[0], types[1], oldPrice.toSql(), newPrice.toSql(), QStringLiteral("王五"), when});
}

} // namespace

class TestFlowJournals : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Listed by the time of the cancellation: a check-in before the span cancelled on its first
    // instant is in, one of the span cancelled the next day is out; two rooms of one guest give two
    // lines; 规格 stays empty. Heading, print and export once.
    void cancelledCheckIns()
    {
        Desk<w_search_qxcx> d("m_取消入住客人报表", names::w_search_qxcx);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.window->windowTitle(), QStringLiteral("取消入住客人报表"));
        // Checked in on the day before but cancelled at D 00:00:00, so a report going by check-in
        // time would miss it.
        QVERIFY(cancellation(d, QStringLiteral("甲"), QStringLiteral("101"), at(kDayBefore, 10, 0), at(kDay, 0, 0)));
        // The opposite case: checked in on D, cancelled at the first instant of the next day, and
        // so left out.
        QVERIFY(cancellation(d, QStringLiteral("乙"), QStringLiteral("102"), at(kDay, 12, 0), at(kNextDay, 0, 0)));
        QVERIFY(cancellation(d, QStringLiteral("丙"), QStringLiteral("201"), at(kDay, 9, 0), at(kDay, 23, 59, 59)));
        QVERIFY(cancellation(d, QStringLiteral("丙"), QStringLiteral("202"), at(kDay, 9, 5), at(kDay, 23, 59, 59)));
        // One second before the span starts; the start must not reach back into the day before.
        QVERIFY(cancellation(d, QStringLiteral("丁"), QStringLiteral("103"), at(kDayBefore, 9, 0),
                             at(kDayBefore, 23, 59, 59)));

        // This order is the order of the fields in the lines below. gg is empty, which gives the
        // two bars in a row after the room.
        const QStringList columns{QStringLiteral("krbh"), QStringLiteral("krlb"), QStringLiteral("xm"),
                                  QStringLiteral("fjh"),  QStringLiteral("gg"),   QStringLiteral("rzsj"),
                                  QStringLiteral("qxsj"), QStringLiteral("reason"), QStringLiteral("czy")};
        QStringList lines = d.run(columns);
        lines.sort();
        // 23:59:59 is shown as 23:59: the display drops the seconds, while the span is compared on
        // the full time.
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("26-03-2101|散客|甲|101||26-03-09 10:00|26-03-10 00:00|订错房|张三"),
                            QStringLiteral("26-03-2201|散客|丙|201||26-03-10 09:00|26-03-10 23:59|订错房|张三"),
                            QStringLiteral("26-03-2202|散客|丙|202||26-03-10 09:05|26-03-10 23:59|订错房|张三"),
                        }));
        QCOMPARE(d.heading(), (QStringList{QStringLiteral("测试酒店取消入住客人报表"),
                                           QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"),
                                           QStringLiteral("打印时间:2026-03-10 20:00")}));
        // Set up before printing, so that the job is recorded by it.
        RecordingPrinter printer;
        QCOMPARE(d.printOnce(), 3);
        const QStringList exported = d.exportedLines(QStringLiteral("qxcx.xls"));
        QCOMPARE(exported.size(), 3);
        QVERIFY(exported.join(QLatin1Char('\n')).contains(QStringLiteral("订错房")));
        QCOMPARE(printer.jobs().size(), 1);
        // The whole log of the test: one question before printing, and nothing from the query or
        // the export.
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // Listed by the full time of the settlement, shown as the day alone: 23:59:30 of the last day
    // is in, 00:00:10 of the next is out; an account of two rooms is one line, amounts exact.
    void skippedDepartures()
    {
        Desk<w_search_tzcx> d("m_逃帐客人报表", names::w_search_tzcx);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.window->windowTitle(), QStringLiteral("逃帐客人报表"));
        // Owes 1234.56 less 1000.01, that is 234.55. The odd cents would show up any rounding.
        QVERIFY(runAway(d, QStringLiteral("甲"), QStringLiteral("101;102"), Money::fromCents(123456),
                        Money::fromCents(100001), at(kDay, 23, 59, 30)));
        // Ten seconds into the next day. Its 300.00 would also push up the sum of the amounts due
        // if it were listed.
        QVERIFY(runAway(d, QStringLiteral("乙乙"), QStringLiteral("201"), Money::fromYuan(300), Money(),
                        at(kNextDay, 0, 0, 10)));
        QVERIFY(runAway(d, QStringLiteral("丙丙丙"), QStringLiteral("202"), Money::fromYuan(80), Money::fromYuan(20),
                        at(kDay, 0, 0)));

        // rq appears as the day alone, although the row of 甲 was written with 23:59:30.
        QStringList lines = d.run({QStringLiteral("xm"), QStringLiteral("fjh"), QStringLiteral("rq"),
                                   QStringLiteral("czr")});
        lines.sort();
        QCOMPARE(lines, (QStringList{QStringLiteral("丙丙丙|202|26-03-10|李四"),
                                     QStringLiteral("甲|101;102|26-03-10|李四")}));
        // The sums do not depend on the order of the rows. Due is 1234.56 + 80.00 = 1314.56,
        // received 1000.01 + 20.00 = 1020.01, and owed 234.55 + 60.00 = 294.55.
        Money due, received, owed;
        // Store rows count from 1, so the last one equals rowCount().
        for (int row = 1; row <= d.store().rowCount(); ++row) {
            due += Money::fromVariant(d.store().item(row, QStringLiteral("yjje")));
            received += Money::fromVariant(d.store().item(row, QStringLiteral("sjje")));
            owed += Money::fromVariant(d.store().item(row, QStringLiteral("tzje")));
        }
        QCOMPARE(due, Money::fromCents(131456));
        QCOMPARE(received, Money::fromCents(102001));
        QCOMPARE(owed, Money::fromCents(29455));
        QCOMPARE(d.heading()[0], QStringLiteral("测试酒店逃帐客人报表"));
        RecordingPrinter printer;
        QCOMPARE(d.printOnce(), 2);
        QCOMPARE(d.exportedLines(QStringLiteral("tzcx.xls")).size(), 2);
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // Each change its own line with the logged rooms, types and new price; old_fj is never shown.
    // The span line names the two days without times.
    void roomChanges()
    {
        Desk<w_search_hfcx> d("m_换房客人报表", names::w_search_hfcx);
        REQUIRE_DATABASE(d.database);
        QVERIFY(d.window);
        QCOMPARE(d.window->windowTitle(), QStringLiteral("换房客人报表"));
        // The old price of 999 matches no new price in this test, so it could not be mistaken for
        // one if it turned up among the prices.
        QVERIFY(roomChange(d, {QStringLiteral("101"), QStringLiteral("102")},
                           {QStringLiteral("标准间"), QStringLiteral("标准间")}, Money::fromYuan(999),
                           Money::fromCents(16670), at(kDay, 0, 0)));
        QVERIFY(roomChange(d, {QStringLiteral("102"), QStringLiteral("201")},
                           {QStringLiteral("标准间"), QStringLiteral("豪华间")}, Money::fromYuan(999),
                           Money::fromYuan(300), at(kDay, 23, 59, 59)));
        // Logged on the first instant of the next day, so this third change must stay out of the
        // report.
        QVERIFY(roomChange(d, {QStringLiteral("201"), QStringLiteral("202")},
                           {QStringLiteral("豪华间"), QStringLiteral("豪华间")}, Money(), Money::fromYuan(300),
                           at(kNextDay, 0, 0)));

        QStringList lines = d.run({QStringLiteral("xm"), QStringLiteral("krlb"), QStringLiteral("old_fjh"),
                                   QStringLiteral("new_fjh"), QStringLiteral("old_gg"), QStringLiteral("new_gg"),
                                   QStringLiteral("sj"), QStringLiteral("czy")});
        lines.sort();
        // 吴五's change is the fixture's own.
        QCOMPARE(lines, (QStringList{QStringLiteral("吴五||201|202|||26-03-10 15:00|") + fixtures::kSeededOperator,
                                     QStringLiteral("沈七|团体|101|102|标准间|标准间|26-03-10 00:00|王五"),
                                     QStringLiteral("沈七|团体|102|201|标准间|豪华间|26-03-10 23:59|王五")}));
        QStringList prices;
        for (int row = 1; row <= d.store().rowCount(); ++row) {
            // The fixture's change for 吴五 is listed as well, so the prices are gathered for 沈七
            // alone.
            if (d.store().itemString(row, QStringLiteral("xm")) == QStringLiteral("沈七"))
                prices << Money::fromVariant(d.store().item(row, QStringLiteral("new_fj"))).toPlain();
        }
        prices.sort();
        QCOMPARE(prices, (QStringList{QStringLiteral("166.70"), QStringLiteral("300.00")}));
        // The column has to exist in the report's definition and be hidden; a missing column fails
        // the check before the one on its visibility.
        const dw::Column *oldPrice = d.store().definition().findColumn(QStringLiteral("old_fj"));
        QVERIFY(oldPrice);
        QVERIFY2(!oldPrice->isVisible, "old_fj is never shown");
        QCOMPARE(d.heading(), (QStringList{QStringLiteral("测试酒店换房客人报表"),
                                           QStringLiteral("报表时间:从2026-03-10到2026-03-10"),
                                           QStringLiteral("打印时间:2026-03-10 20:00")}));
        RecordingPrinter printer;
        // Two changes written here and the one from the fixture.
        QCOMPARE(d.printOnce(), 3);
        const QStringList exported = d.exportedLines(QStringLiteral("hfcx.xls"));
        QCOMPARE(exported.size(), 3);
        QCOMPARE(printer.jobs().size(), 1);
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // A first day after the last gives an empty report whose three heading lines are set, on each
    // of the three windows; the first day and the last are taken whole.
    void reversedSpan()
    {
        // Shared by the first two windows. The days stay in the order given: these reports do not
        // swap the ends as the hand-over journal does.
        const QString reversed = QStringLiteral("报表时间:从26-03-11 00:00到26-03-10 23:59");
        {
            // Each window gets a block of its own, so its desk and database are gone before the
            // next is opened.
            Desk<w_search_qxcx> d("m_取消入住客人报表", names::w_search_qxcx);
            REQUIRE_DATABASE(d.database);
            QVERIFY(d.window);
            QVERIFY(cancellation(d, QStringLiteral("甲"), QStringLiteral("101"), at(kDay, 9, 0), at(kDay, 12, 0)));
            // The first day alone is moved; the last stays on D, where the window opened. The
            // 09:00 given here shows in the heading as 00:00, because the day is taken whole.
            d.window->uo_1->of_setdatetime(at(kNextDay, 9, 0));
            QCOMPARE(d.run({QStringLiteral("xm")}), QStringList());
            QCOMPARE(d.heading(), (QStringList{QStringLiteral("测试酒店取消入住客人报表"), reversed,
                                               QStringLiteral("打印时间:2026-03-10 20:00")}));
            // Back to the one day, then a two-day span from the day before.
            d.window->uo_1->of_setdatetime(at(kDayBefore, 9, 0));
            // The row of D 12:00 is listed now, which shows that the empty result came from the
            // reversed span and not from a missing row.
            QCOMPARE(d.run({QStringLiteral("xm")}), QStringList{QStringLiteral("甲")});
            QCOMPARE(d.heading()[1], QStringLiteral("报表时间:从26-03-09 00:00到26-03-10 23:59"));
        }
        {
            Desk<w_search_tzcx> d("m_逃帐客人报表", names::w_search_tzcx);
            REQUIRE_DATABASE(d.database);
            QVERIFY(d.window);
            // Lies on D, so it would be listed if the span were in order.
            QVERIFY(runAway(d, QStringLiteral("甲"), QStringLiteral("101"), Money::fromYuan(10), Money(),
                            at(kDay, 12, 0)));
            d.window->uo_1->of_setdatetime(at(kNextDay, 9, 0));
            QCOMPARE(d.run({QStringLiteral("xm")}), QStringList());
            QCOMPARE(d.heading(), (QStringList{QStringLiteral("测试酒店逃帐客人报表"), reversed,
                                               QStringLiteral("打印时间:2026-03-10 20:00")}));
        }
        {
            Desk<w_search_hfcx> d("m_换房客人报表", names::w_search_hfcx);
            REQUIRE_DATABASE(d.database);
            QVERIFY(d.window);
            // No row is written for this window: the fixture's own change on D at 15:00 is the one
            // that would appear.
            d.window->uo_1->of_setdatetime(at(kNextDay, 9, 0));
            QCOMPARE(d.run({QStringLiteral("xm")}), QStringList());
            // This report writes its span without times and with four-digit years, so it cannot
            // use the shared text.
            QCOMPARE(d.heading(), (QStringList{QStringLiteral("测试酒店换房客人报表"),
                                               QStringLiteral("报表时间:从2026-03-11到2026-03-10"),
                                               QStringLiteral("打印时间:2026-03-10 20:00")}));
        }
    }
};

// Provides main() for the test class; the moc include follows because the class is declared in
// this source file.
QTEST_MAIN(TestFlowJournals)
#include "tst_flow_journals.moc"
