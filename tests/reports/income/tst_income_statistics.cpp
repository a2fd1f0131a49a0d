#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "printing/preview/w_print_preview.h"
#include "reports/income/names.h"
#include "reports/income/w_report_yysr.h"
#include "../revenue/report_desk.h"
#include "store_lines.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// "营业收入统计报表" from the 经理查询 menu, on the report hotel with a few facts of its own:
//   沈七 (团体, signed, left 2026-03-01): sign bills 80.00 paid off D 20:00 and 70.00 paid off P 20:00;
//   秦八 (客人类别 会员) bank card, left D 13:00, stay 103 60.00, sign bill 30.00 paid off D 14:00;
//   吕六 paid by cheque (kind 3), left D 15:00, stay 102 999.00: never reported;
//   何五 cash, left P 20:00, hourly stay 301 30.00 settled D 01:00 with telephone 5.00 settled then.
using namespace report_fixture;

namespace {

const QDate kEarlier{2026, 3, 1};

struct Fixture : ReportDesk<w_report_yysr> {
    Fixture() : ReportDesk({.pcNow = at(kDay, 9, 30)}, QStringLiteral("m_营业收入统计报表"), names::w_report_yysr) {}

    // The fixture's facts, added after the window ran at open.
    bool addFacts()
    {
        fixtures::Hotel h(database.sqlca());
        h.guest(QStringLiteral("沈七"), {.left = 1, .registered = at(kEarlier, 9, 0), .kind = QStringLiteral("团体"),
                                         .payment = 2, .leftAt = at(kEarlier, 12, 0)})
            .signBill(QStringLiteral("沈七"), QStringLiteral("101"), Money::fromYuan(80),
                   {.unit = QStringLiteral("东方公司"), .when = at(kEarlier, 12, 0), .settled = 1, .paidAt = at(kDay, 20, 0)})
            .signBill(QStringLiteral("沈七"), QStringLiteral("102"), Money::fromYuan(70),
                      {.unit = QStringLiteral("东方公司"), .when = at(kEarlier, 12, 0), .settled = 1,
                       .paidAt = at(kDayBefore, 20, 0)})
            .guest(QStringLiteral("秦八"), {.left = 1, .registered = at(kDay, 9, 0), .kind = QStringLiteral("会员"),
                                            .payment = 5, .leftAt = at(kDay, 13, 0)})
            .pastStay(QStringLiteral("秦八"), QStringLiteral("103"),
                      {.checkOut = at(kDay, 13, 0), .due = Money::fromYuan(60), .settled = 1})
            .signBill(QStringLiteral("秦八"), QStringLiteral("103"), Money::fromYuan(30),
                      {.unit = QStringLiteral("东方公司"), .when = at(kDay, 12, 0), .settled = 1, .paidAt = at(kDay, 14, 0)})
            .guest(QStringLiteral("吕六"), {.left = 1, .registered = at(kDay, 9, 0), .payment = 3, .leftAt = at(kDay, 15, 0)})
            .pastStay(QStringLiteral("吕六"), QStringLiteral("102"),
                      {.checkOut = at(kDay, 15, 0), .due = Money::fromYuan(999), .settled = 1})
            .guest(QStringLiteral("何五"), {.left = 1, .registered = at(kDayBefore, 17, 0), .leftAt = at(kDayBefore, 20, 0)})
            .pastStay(QStringLiteral("何五"), QStringLiteral("301"),
                      {.checkOut = at(kDayBefore, 19, 0), .due = Money::fromYuan(30), .settled = 1, .pricing = QStringLiteral("0"),
                       .settledAt = at(kDay, 1, 0)})
            .extraCharges(QStringLiteral("何五"), QStringLiteral("301"),
                          {.phone = Money::fromYuan(5), .settled = 1, .settledAt = at(kDay, 1, 0)});
        if (!h.ok())
            qWarning("%s", qPrintable(h.error()));
        return h.ok();
    }

    // Sets the span as the operator does: the pickers, then the time boxes typed over.
    void setSpan(const QDateTime &start, const QDateTime &end)
    {
        window->uo_1->of_setdatetime(start);
        window->uo_2->of_setdatetime(end);
        typeTime(window->em_1, start.time());
        typeTime(window->em_2, end.time());
    }
    static void typeTime(nvo_color_editmask *box, const QTime &time)
    {
        box->setFocus();
        box->selectAll();
        driver::type(box, time.toString(QStringLiteral("hhmm")));
        driver::leave(box);
        QCOMPARE(box->text(), time.toString(QStringLiteral("hh:mm")));
    }
};

const char *const kAmounts[] = {"kff", "dhf", "cyf", "zf", "xj", "gz", "ykt", "yhk", "hj", "qdjz", "ysje"};

// "lb kff dhf cyf zf xj gz ykt yhk hj qdjz ysje" per row; an empty cell "-".
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells{store.itemString(row, QStringLiteral("lb"))};
        for (const char *column : kAmounts) {
            const QVariant value = store.item(row, QLatin1String(column));
            cells << (value.isNull() ? QStringLiteral("-") : Money::fromVariant(value).toPlain());
        }
        out << cells.join(QLatin1Char(' ')).trimmed();
    }
    return out;
}

// The totals line, in the columns' order (none under 实收总金额).
QString totals(const dw::DataStore &store)
{
    QStringList cells;
    for (const char *name : {"compute_3", "compute_4", "compute_5", "compute_6", "compute_7", "compute_10", "compute_8",
                             "compute_9", "compute_1", "compute_11"}) {
        const QVariant value = store.evaluate(QLatin1String(name));
        cells << (value.isNull() ? QStringLiteral("-") : Money::fromVariant(value).toPlain());
    }
    return cells.join(QLatin1Char(' '));
}

const QString kDayTotals = QStringLiteral("1840.00 46.00 80.00 160.00 1366.00 150.00 450.00 160.00 2126.00 260.00");

} // namespace

class TestIncomeStatistics : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // The rows for a span, pressing cb_2 as the operator does, and the totals line.
    void figures_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("total");
        // Guests who left D (not 陈九, unsettled; not 蒋十二 at 23:59:30; 秦八 under 散客): cash
        // 郑六 401, 冯八 100, 钱一 295, 王七 40 and 褚十 360 (团体); 孙二 150 signed; 李三 100 and
        // 秦八 60 by card; 周四 150 one-card; 吴五 combined: 170 cash, 300 one-card of 470.
        // Paid off: 孙二 150 (散客), 沈七 80 (团体), 秦八 30 (in 汇总 only). Hourly by settlement
        // time: 王七's H9 40 and 何五's 30 with telephone 5 (he left P).
        QTest::newRow("the day") << at(kDay, 0, 0) << kEndMinute
                                 << QStringList{
                                        QStringLiteral("汇总 1840.00 46.00 80.00 160.00 1366.00 150.00 450.00 160.00 2126.00 260.00 2236.00"),
                                        QStringLiteral("- - - - - - - - - - -"),
                                        QStringLiteral("团体 360.00 0.00 0.00 0.00 360.00 0.00 0.00 0.00 360.00 80.00 440.00"),
                                        QStringLiteral("散客 1480.00 46.00 80.00 160.00 1006.00 150.00 450.00 160.00 1766.00 150.00 1766.00"),
                                        QStringLiteral("- - - - - - - - - - -"),
                                        QStringLiteral("钟点房 70.00 5.00 0.00 0.00 - - - - 75.00 - -")}
                                 << kDayTotals;
        // 何五 alone left P, with his stay and all his settled extras; 沈七's 70 paid off P; his
        // hourly stay was settled on D.
        QTest::newRow("day before") << at(kDayBefore, 0, 0) << at(kDayBefore, 23, 59)
                                    << QStringList{QStringLiteral("汇总 30.00 5.00 0.00 0.00 35.00 0.00 0.00 0.00 35.00 70.00 105.00"),
                                                   QStringLiteral("- - - - - - - - - - -"),
                                                   QStringLiteral("团体 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 70.00 70.00"),
                                                   QStringLiteral("散客 30.00 5.00 0.00 0.00 35.00 0.00 0.00 0.00 35.00 0.00 35.00"),
                                                   QStringLiteral("- - - - - - - - - - -"),
                                                   QStringLiteral("钟点房 0.00 0.00 0.00 0.00 - - - - 0.00 - -")}
                                    << QStringLiteral("30.00 5.00 0.00 0.00 35.00 0.00 0.00 0.00 35.00 70.00");
        // No guest left, a bill was paid off: the rows with the bill alone.
        QTest::newRow("paid-off bill only") << at(kDay, 19, 0) << at(kDay, 21, 0)
                                            << QStringList{QStringLiteral("汇总 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 80.00 80.00"),
                                                           QStringLiteral("- - - - - - - - - - -"),
                                                           QStringLiteral("团体 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 80.00 80.00"),
                                                           QStringLiteral("散客 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00"),
                                                           QStringLiteral("- - - - - - - - - - -"),
                                                           QStringLiteral("钟点房 0.00 0.00 0.00 0.00 - - - - 0.00 - -")}
                                            << QStringLiteral("0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 80.00");
        // Neither a guest nor a bill, though 何五's hourly stay was settled at 01:00: no rows.
        QTest::newRow("hourly stay only") << at(kDay, 0, 30) << at(kDay, 1, 0) << QStringList{}
                                          << QStringLiteral("- - - - - - - - - -");
        QTest::newRow("start after end") << kEndMinute << at(kDay, 0, 0) << QStringList{}
                                         << QStringLiteral("- - - - - - - - - -");
    }

    void figures()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, expected);
        QFETCH(QString, total);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addFacts());
        f.setSpan(start, end);
        for (int press = 0; press < 2; ++press) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            QCOMPARE(lines(f.store()), expected);
            QCOMPARE(totals(f.store()), total);
        }
        QCOMPARE(f.store().text(QStringLiteral("t_2")),
                 QStringLiteral("报告营业期间：%1 至 %2")
                     .arg(start.toString(QStringLiteral("yyyy年MM月dd日(hh:mm:ss)")),
                          end.toString(QStringLiteral("yyyy年MM月dd日(hh:mm:ss)"))));
        QCOMPARE(f.messages.count(), 0);
    }

    // As the grid shows them, the telephone charges and their total have two places, every
    // other amount the general number format.
    void amountsAsShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addFacts());
        f.setSpan(at(kDay, 0, 0), kEndMinute);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(storeLines(f.store(), true).value(0), QStringLiteral("汇总 1840 46.00 80 160 1366 150 450 160 2126 260 2236"));
        QStringList shown;
        for (const char *name : {"compute_3", "compute_4", "compute_5", "compute_6", "compute_7", "compute_10", "compute_8",
                                 "compute_9", "compute_1", "compute_11"})
            shown << f.window->result()->summaryText(QLatin1String(name));
        QCOMPARE(shown.join(QLatin1Char(' ')), QStringLiteral("1840 46.00 80 160 1366 150 450 160 2126 260"));
    }

    // Two guests who left at the same moment keep their own figures: 卫一 cash, stay 100.00 and
    // telephone 10.00 (散客); 蒋二 signed, stay 50.00 and dining 20.00 (团体).
    void guestsLeavingTogether()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        const QDate day = kDay.addDays(2);
        const QDateTime left = at(day, 10, 0);
        fixtures::Hotel h(f.database.sqlca());
        h.guest(QStringLiteral("卫一"), {.left = 1, .registered = at(day, 8, 0), .payment = 1, .leftAt = left})
            .pastStay(QStringLiteral("卫一"), QStringLiteral("101"), {.checkOut = left, .due = Money::fromYuan(100), .settled = 1})
            .extraCharges(QStringLiteral("卫一"), QStringLiteral("101"), {.phone = Money::fromYuan(10), .settledAt = left})
            .guest(QStringLiteral("蒋二"),
                   {.left = 1, .registered = at(day, 8, 0), .kind = QStringLiteral("团体"), .payment = 2, .leftAt = left})
            .pastStay(QStringLiteral("蒋二"), QStringLiteral("102"), {.checkOut = left, .due = Money::fromYuan(50), .settled = 1})
            .extraCharges(QStringLiteral("蒋二"), QStringLiteral("102"), {.dining = Money::fromYuan(20), .settledAt = left});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        f.setSpan(at(day, 0, 0), at(day, 23, 59));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(lines(f.store()),
                 (QStringList{QStringLiteral("汇总 150.00 10.00 20.00 0.00 110.00 70.00 0.00 0.00 180.00 0.00 110.00"),
                              QStringLiteral("- - - - - - - - - - -"),
                              QStringLiteral("团体 50.00 0.00 20.00 0.00 0.00 70.00 0.00 0.00 70.00 0.00 0.00"),
                              QStringLiteral("散客 100.00 10.00 0.00 0.00 110.00 0.00 0.00 0.00 110.00 0.00 110.00"),
                              QStringLiteral("- - - - - - - - - - -"),
                              QStringLiteral("钟点房 0.00 0.00 0.00 0.00 - - - - 0.00 - -")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // Opening runs the report for today 00:00 to 23:59, with the window's controls and note.
    void opens()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("营业收入统计报表"));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_1"))->title(), QStringLiteral("结帐时间"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(), QStringLiteral("从"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_3"))->text(), QStringLiteral("到"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_2"))->text(),
                 QStringLiteral("注:实收总金=消费总金 -挂帐 +挂帐结帐"));
        QCOMPARE(driver::child<QPushButton>(*f.window, QStringLiteral("cb_2"))->text(), QStringLiteral("确定(&Y)"));
        QCOMPARE(driver::child<QPushButton>(*f.window, QStringLiteral("cb_3"))->text(), QStringLiteral("打  印"));
        QCOMPARE(f.window->em_2->text(), QStringLiteral("23:59"));
        QCOMPARE(f.store().rowCount(), 6);
        // The day without this test's facts.
        QCOMPARE(lines(f.store()).first(),
                 QStringLiteral("汇总 1780.00 46.00 80.00 160.00 1366.00 150.00 450.00 100.00 2066.00 150.00 2066.00"));
        QCOMPARE(f.store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店营业收入统计报表"));
        QCOMPARE(f.store().text(QStringLiteral("t_5")), QStringLiteral("制表员：") + fixtures::kSeededOperator);
        QCOMPARE(f.messages.count(), 0);
    }

    // "打  印" previews dw_1 as it stands: a span changed without cb_2 is not run; after cb_2
    // the new rows and texts; the preview leaves dw_1 as it was.
    void printsAsShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.addFacts());
        f.setSpan(at(kDay, 0, 0), kEndMinute);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        const QStringList day = lines(f.store());
        f.setSpan(at(kDayBefore, 0, 0), at(kDayBefore, 23, 59));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QStringLiteral("w_print_preview"));
        QVERIFY(preview);
        QCOMPARE(lines(preview->printView()->store()), day);
        QCOMPARE(totals(preview->printView()->store()), kDayTotals);
        QCOMPARE(preview->printView()->store().text(QStringLiteral("t_2")), f.store().text(QStringLiteral("t_2")));
        delete preview.data();
        QCOMPARE(lines(f.store()), day);

        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        preview = windows::find<w_print_preview>(QStringLiteral("w_print_preview"));
        QVERIFY(preview);
        QCOMPARE(lines(preview->printView()->store()).first(),
                 QStringLiteral("汇总 30.00 5.00 0.00 0.00 35.00 0.00 0.00 0.00 35.00 70.00 105.00"));
        QVERIFY(preview->printView()->store().text(QStringLiteral("t_2")).contains(QStringLiteral("2026年03月09日(23:59:00)")));
        delete preview.data();

        // An empty report still previews.
        f.setSpan(kEndMinute, at(kDay, 0, 0));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_3")));
        preview = windows::find<w_print_preview>(QStringLiteral("w_print_preview"));
        QVERIFY(preview);
        QCOMPARE(preview->printView()->store().rowCount(), 0);
        delete preview.data();
    }

    // A failed read: one "错误" box with the database's text, no rows, the header written.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 签单结账表")) && f.database.sqlca().commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("签单结账表")));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_1")), QStringLiteral("测试酒店营业收入统计报表"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestIncomeStatistics test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_income_statistics.moc"
