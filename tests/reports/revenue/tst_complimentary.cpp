/*
 * Checks the report of free stays twice: first by filling a bare data store from a freshly built
 * hotel, then through the window the frame menu opens. Both test classes turn the store into text
 * with the same row helper, so a difference between the report and its window shows as a
 * difference in strings. Each test that reads data sets up its own database, so no test depends on
 * rows left by another. The program's entry runs both classes under one application object and
 * joins their results.
 */
#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/money.h"
#include "platform/program.h"
#include "reports/revenue/complimentary_data.h"
#include "reports/revenue/names.h"
#include "reports/revenue/w_search_mff.h"
#include "report_desk.h"
#include "report_fixture.h"
#include "test_database.h"
#include "test_environment.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

// "免费房报表": the stays settled in a span with 折扣 0 or empty, with their settled extras.
using namespace report_fixture;

namespace {

// "guest room 折扣 客房费 dhf cyf zf" per line.
QStringList lines(const dw::DataStore &store)
{
    QStringList out;
    // Rows count from 1, so the last row is rowCount() itself; an empty store gives an empty list.
    for (int row = 1; row <= store.rowCount(); ++row) {
        // Read as a variant to keep an empty 折扣 apart from 0: both make a stay free, and the
        // expected lines tell them apart as "null" for 李三 and "0" for 冯八.
        const QVariant discount = store.item(row, QStringLiteral("折扣"));
        out << QStringList{store.itemString(row, QStringLiteral("姓名")), store.itemString(row, QStringLiteral("fjmc")),
                           discount.isNull() ? QStringLiteral("null") : discount.toString(),
                           store.itemMoney(row, QStringLiteral("应付价格")).toPlain(),
                           store.itemMoney(row, QStringLiteral("dhf")).toPlain(),
                           store.itemMoney(row, QStringLiteral("cyf")).toPlain(),
                           store.itemMoney(row, QStringLiteral("zf")).toPlain()}
                   .join(QLatin1Char(' '));
    }
    return out;
}

// The four totals come from the layout's own computed fields, not from adding up rows here, so
// their expressions are tested too. Order: room, phone, dining, sundry.
QString summary(const dw::DataStore &store)
{
    QStringList sums;
    for (const char *name : {"compute_1", "compute_2", "compute_3", "compute_4"})
        sums << Money::fromVariant(store.evaluate(QLatin1String(name))).toPlain();
    return sums.join(QLatin1Char(' '));
}

} // namespace

class TestComplimentary : public QObject {
    Q_OBJECT

private slots:
    // The day: H3 (折扣 null) and H10, H11 (0) kept, H4 (50) and the others removed; 冯八's
    // settled 100.00 sundry in 301 stands on H10 (settled first) only; 李三's extras settled the
    // day before are listed, his open ones not; a free stay at 23:59:00 in, one at 23:59:30 out.
    void day()
    {
        TestDatabase database;
        REQUIRE_DATABASE(database);
        fixtures::Hotel h(database.sqlca());
        build(h);
        // The amounts differ so that a wrongly kept row can be recognised: the open 7.00 would
        // show under dining, and the stay past the end would lift the room total from 110.00 to
        // 130.00.
        h.extraCharges(QStringLiteral("李三"), QStringLiteral("201"),
                       {.phone = Money::fromYuan(3), .settled = 1, .settledAt = at(kDayBefore, 9, 0)})
            .extraCharges(QStringLiteral("李三"), QStringLiteral("201"), {.dining = Money::fromYuan(7), .settled = 0})
            .pastStay(QStringLiteral("王七"), QStringLiteral("103"),
                      {.checkOut = kEndMinute, .due = Money::fromYuan(10), .settled = 1, .discount = 0})
            .pastStay(QStringLiteral("王七"), QStringLiteral("103"),
                      {.checkOut = kPastEnd, .due = Money::fromYuan(20), .settled = 1, .discount = 0});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        dw::DataStore store(complimentary::dw_mff());
        // The second run fills the same store again and must replace the rows; if it appended,
        // there would be eight lines and a room total of 220.00.
        for (int run = 0; run < 2; ++run) {
            QVERIFY(complimentary::build(database.sqlca(), daySpan(), heading(), store));
            QCOMPARE(lines(store), (QStringList{QStringLiteral("李三 201 null 100.00 3.00 0.00 0.00"),
                                                QStringLiteral("冯八 301 0 0.00 0.00 0.00 100.00"),
                                                QStringLiteral("冯八 301 0 0.00 0.00 0.00 0.00"),
                                                QStringLiteral("王七 103 0 10.00 0.00 0.00 0.00")}));
            // 100 + 0 + 0 + 10; the sundry 100.00 counted once.
            QCOMPARE(summary(store), QStringLiteral("110.00 3.00 0.00 100.00"));
        }
        QCOMPARE(store.text(QStringLiteral("t_5")), QStringLiteral("测试酒店免费房报表"));
        QCOMPARE(store.text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-03-11 08:00"));
    }

    // The shown columns stand in the report's order; the others are hidden.
    void columns()
    {
        // Needs no database, since only the layout's definition is read. A column without a
        // heading is listed by its name, so a lost heading shows up in the comparison.
        QStringList shown;
        QStringList hidden;
        for (const dw::Column &c : complimentary::dw_mff().columns())
            (c.isVisible ? shown : hidden) << (c.headingText.isEmpty() ? c.name : c.headingText);
        QCOMPARE(shown, (QStringList{QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("房间名称"),
                                     QStringLiteral("退房服务员"), QStringLiteral("入住时间"), QStringLiteral("退房时间"),
                                     QStringLiteral("是否结账"), QStringLiteral("实住天数"), QStringLiteral("折扣"),
                                     QStringLiteral("客房费"), QStringLiteral("电话费"), QStringLiteral("餐饮费"),
                                     QStringLiteral("杂费"), QStringLiteral("记价方式"), QStringLiteral("预付款"),
                                     QStringLiteral("说明")}));
        QCOMPARE(hidden, (QStringList{QStringLiteral("规格名称"), QStringLiteral("开房处理服务员"), QStringLiteral("预住天数"),
                                      QStringLiteral("预定价格"), QStringLiteral("历史编号"), QStringLiteral("已提成"),
                                      QStringLiteral("床位使用数")}));
    }
};

// The window, from the frame menu.
class TestComplimentaryWindow : public QObject {
    Q_OBJECT

    struct Fixture : ReportDesk<w_search_mff> {
        // The PC clock stands at 20:00 on kDay, which makes "today" the day whose stays the tests
        // expect.
        Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0)}, QStringLiteral("m_免费房报表"), names::w_search_mff) {}
    };

private slots:
    // Each test opens and closes its own windows; by default Qt quits the application once the
    // last one is closed, which could disturb the tests that follow.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // Opens empty over today 00:00 .. 23:59; "确定(&Y)" lists the day's free stays.
    void runs()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("免费房报表"));
        QVERIFY2(f.window->isWindow(), "a window of its own beside the frame, not its sheet");
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), QStringLiteral("结帐时间"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(),
                 QStringLiteral("注:是否结帐指的是前台是否做结帐操作,也可能客人挂帐未结"));
        // Opening reads nothing; rows appear only after the click on cb_2.
        QCOMPARE(f.window->store().rowCount(), 0);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        // Without the charges and stays that day() adds, 李三's phone amount is 0.00 and 王七 has no
        // line.
        QCOMPARE(lines(f.window->store()), (QStringList{QStringLiteral("李三 201 null 100.00 0.00 0.00 0.00"),
                                                        QStringLiteral("冯八 301 0 0.00 0.00 0.00 100.00"),
                                                        QStringLiteral("冯八 301 0 0.00 0.00 0.00 0.00")}));
        QCOMPARE(f.window->store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(f.messages.count(), 0);
    }

    // A failed read: one "错误" box with the database's text, no lines.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        // Fills the list first, so that the zero rows checked at the end show that a failed read
        // clears old lines.
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        // Committed, so that a rollback after the failed read cannot bring the table back.
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE 附加费用表")) && f.database.sqlca().commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        // Counts over both clicks: the good read raised no box and the failed one exactly one.
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("附加费用表")));
        QCOMPARE(f.window->store().rowCount(), 0);
        // The title stands even though the read failed.
        QCOMPARE(f.window->store().text(QStringLiteral("t_5")), QStringLiteral("测试酒店免费房报表"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // qExec returns the number of failed tests; or-ing keeps the status non-zero when either class
    // fails, and the second class still runs after a failure in the first.
    int status = 0;
    {
        TestComplimentary builder;
        status |= QTest::qExec(&builder, argc, argv);
    }
    {
        TestComplimentaryWindow window;
        status |= QTest::qExec(&window, argc, argv);
    }
    return status;
}

#include "tst_complimentary.moc"
