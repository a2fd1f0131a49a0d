#include "../revenue/report_desk.h"
#include "platform/money.h"
#include "recording_printer.h"
#include "reports/flow/names.h"
#include "reports/flow/w_search_yhkcx.h"
#include "reports/flow/w_search_yjcx.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QTest>

// "押金收退报表" and "银行卡刷卡报表": the deposit and bank-card journals of a span set to the
// minute, with their net total.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// "amount kind" of the lines shown, sorted (the lines come unsorted).
QStringList shownRows(const dw::DataStore &store, const char *kindColumn)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row)
        out << Money::fromVariant(store.item(row, s("je"))).toPlain() + QLatin1Char(' ')
                   + store.itemString(row, QString::fromLatin1(kindColumn));
    out.sort();
    return out;
}

Money total(const dw::DataStore &store)
{
    return Money::fromVariant(store.evaluate(s("compute_1")));
}

template <class Window>
struct Desk : ReportDesk<Window> {
    Desk(const char *menuItem, const char *windowName)
        : ReportDesk<Window>({.pcNow = at(kDay, 20, 0)}, s(menuItem), windowName)
    {
    }

    void query(const QString &from, const QString &to)
    {
        this->window->em_1->setText(from);
        this->window->em_2->setText(to);
        QVERIFY(driver::click(*this->window, s("cb_2")));
    }
};

} // namespace

class TestFlowDeposits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Nothing is read at open; the query with the fields as they open covers today 00:00:00 to
    // 23:59:00: a deposit at 00:00:00 and a refund at 23:59:00 are in, with the net total; one half
    // a minute later and one of the day before are out. The heading is exact; print and export
    // hold the two lines.
    void depositsOfTheDay()
    {
        Desk<w_search_yjcx> f("m_押金收退报表", names::w_search_yjcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("押金收退报表"));
        QCOMPARE(f.window->gb_3->title(), s("挂帐日期"));
        QCOMPARE(f.window->result()->objectName(), s("dw_2"));
        QCOMPARE(f.window->em_1->text(), s("00:00"));
        QCOMPARE(f.window->em_2->text(), s("23:59"));
        QCOMPARE(f.store().rowCount(), 0);

        fixtures::Hotel h(f.database.sqlca());
        h.guest(s("钱一")).guest(s("李三"))
            .deposit(s("钱一"), Money::fromYuan(500), {.room = s("101"), .when = at(kDay, 0, 0)})
            .deposit(s("钱一"), Money::fromYuan(-200), {.room = s("101"), .when = kEndMinute, .note = s("退返押金")})
            .deposit(s("李三"), Money::fromYuan(70), {.when = at(kDay, 23, 59, 30), .note = s("补加押金")})
            .deposit(s("李三"), Money::fromYuan(90), {.when = at(kDayBefore, 23, 59)});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        QVERIFY(driver::click(*f.window, s("cb_2")));
        QCOMPARE(shownRows(f.store(), "sm"), (QStringList{s("-200.00 退返押金"), s("500.00 入住押金")}));
        QCOMPARE(total(f.store()), Money::fromYuan(300));
        QCOMPARE(f.store().text(s("t_1")), s("测试酒店押金收退报表"));
        QCOMPARE(f.store().text(s("t_2")), s("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(f.store().text(s("t_3")), s("打印时间:2026-03-10 20:00"));

        RecordingPrinter printer;
        QCOMPARE(f.printOnce(), 2);
        QCOMPARE(printer.jobs().size(), 1);
        const int shownMessages = f.messages.count();
        const QStringList exported = f.exportedLines(s("yjcx.xls"));
        QCOMPARE(exported.size(), 2);
        QVERIFY2(exported.join(QLatin1Char('/')).contains(s("退返押金")), qPrintable(exported.join(s("/"))));
        QCOMPARE(f.messages.count(), shownMessages);
    }

    // The time fields at minute precision; a text that holds no time counts as 00:00; a start
    // after the end shows nothing, the heading set all the same.
    void minuteEdges_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("period");
        const QStringList both{s("-200.00 退返押金"), s("500.00 入住押金")};
        QTest::newRow("late refund alone") << s("00:01") << s("23:59") << QStringList{s("-200.00 退返押金")}
                                           << s("报表时间:从26-03-10 00:01到26-03-10 23:59");
        QTest::newRow("last minute before") << QString() << s("23:58") << QStringList{s("500.00 入住押金")}
                                            << s("报表时间:从26-03-10 00:00到26-03-10 23:58");
        QTest::newRow("bad start text") << s("ab:cd") << s("23:59") << both
                                        << s("报表时间:从26-03-10 00:00到26-03-10 23:59");
        QTest::newRow("bad end text") << QString() << s("99:99") << QStringList{s("500.00 入住押金")}
                                      << s("报表时间:从26-03-10 00:00到26-03-10 00:00");
        QTest::newRow("start after end") << s("12:00") << s("11:59") << QStringList{}
                                         << s("报表时间:从26-03-10 12:00到26-03-10 11:59");
    }
    void minuteEdges()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        QFETCH(QString, period);
        Desk<w_search_yjcx> f("m_押金收退报表", names::w_search_yjcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        fixtures::Hotel h(f.database.sqlca());
        h.guest(s("钱一")).guest(s("李三"))
            .deposit(s("钱一"), Money::fromYuan(500), {.when = at(kDay, 0, 0)})
            .deposit(s("钱一"), Money::fromYuan(-200), {.when = kEndMinute, .note = s("退返押金")});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        f.query(from, to);
        QCOMPARE(shownRows(f.store(), "sm"), rows);
        QCOMPARE(f.store().text(s("t_2")), period);
        QCOMPARE(f.store().text(s("t_1")), s("测试酒店押金收退报表"));
    }

    // The card journal: a deposit and a settlement by card beside the report day's card payment,
    // the total of all three; the item half a minute after the end and the one of the next day
    // are out; the date column in the short date form and the time.
    void cardPayments()
    {
        Desk<w_search_yhkcx> f("m_银行卡结帐报表", names::w_search_yhkcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("银行卡刷卡报表"));
        QCOMPARE(f.window->gb_3->title(), s("结帐日期"));
        fixtures::Hotel h(f.database.sqlca());
        h.guest(s("钱一"))
            .cardPayment(s("钱一"), s("101"), Money::fromYuan(300), {.flag = s("押金"), .when = at(kDay, 9, 0)})
            .cardPayment(s("钱一"), s("101"), Money::fromYuan(800), {.when = kEndMinute})
            .cardPayment(s("钱一"), s("101"), Money::fromYuan(40), {.when = at(kDay, 23, 59, 30)})
            .cardPayment(s("钱一"), s("101"), Money::fromYuan(60), {.flag = s("押金"), .when = at(kDay.addDays(1), 0, 0)});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        f.query(QString(), s("23:59"));
        QCOMPARE(shownRows(f.store(), "flag"), (QStringList{s("100.00 结帐"), s("300.00 押金"), s("800.00 结帐")}));
        QCOMPARE(total(f.store()), Money::fromYuan(1200));
        QCOMPARE(f.store().text(s("t_1")), s("测试酒店银行卡刷卡报表"));
        QCOMPARE(f.store().text(s("t_2")), s("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        const dw::Column *date = f.store().definition().findColumn(s("rq"));
        QVERIFY(date);
        QCOMPARE(date->format, s("[shortdate] [time]"));

        RecordingPrinter printer;
        QCOMPARE(f.printOnce(), 3);
        QCOMPARE(f.exportedLines(s("yhkcx.xls")).size(), 3);
    }

    // A failed read: one "错误" box with the database's text, the report empty, its heading set.
    void failedRead()
    {
        Desk<w_search_yjcx> f("m_押金收退报表", names::w_search_yjcx);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.database.sqlca().execute(s("DROP TABLE jd_yjb")) && f.database.sqlca().commit());
        f.query(QString(), s("23:59"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, s("错误"));
        QVERIFY2(f.messages.last().text.contains(s("jd_yjb")), qPrintable(f.messages.last().text));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(s("t_2")), s("报表时间:从26-03-10 00:00到26-03-10 23:59"));
    }
};

QTEST_MAIN(TestFlowDeposits)
#include "tst_flow_deposits.moc"
