#include "../revenue/report_desk.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "reports/daily/names.h"
#include "reports/daily/w_search_rbb_rxf.h"
#include "uikit/nvo_color_edits.h"
#include "type_sizes.h"
#include "uikit/uo_comctl_datetime.h"

#include <QLabel>
#include <QTest>

// "当日客人消费报表": open stays and the span's check-outs with deposits, charges and balances.
using namespace report_fixture;

namespace {

const QStringList kAmounts{QStringLiteral("yyj"), QStringLiteral("ff"),  QStringLiteral("dhf"),
                           QStringLiteral("cyf"), QStringLiteral("zf"),  QStringLiteral("yjyj"),
                           QStringLiteral("zff"), QStringLiteral("zyj"), QStringLiteral("ye")};

QString amount(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("null") : Money::fromVariant(value).toPlain();
}

// "fjh xm yyj ff dhf cyf zf yjyj zff zyj ye" of the lines of the named guests.
QStringList lines(const dw::DataStore &store, const QStringList &guests)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        const QString name = store.itemString(row, QStringLiteral("xm"));
        if (!guests.contains(name))
            continue;
        QStringList cells{store.itemString(row, QStringLiteral("fjh")), name};
        for (const QString &column : kAmounts)
            cells << amount(store.item(row, column));
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

Money column(const dw::DataStore &store, const QString &name, const QString &guest)
{
    Money sum;
    for (int row = 1; row <= store.rowCount(); ++row) {
        if (store.itemString(row, QStringLiteral("xm")) == guest)
            sum += Money::fromVariant(store.item(row, name));
    }
    return sum;
}

} // namespace

class TestGuestConsumption : public QObject {
    Q_OBJECT

    struct Fixture : ReportDesk<w_search_rbb_rxf> {
        Fixture() : ReportDesk({.pcNow = at(kDay, 20, 0)}, QStringLiteral("m_客人消费日报表"), names::w_search_rbb_rxf) {}
    };

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // 甲 holds 103 (by the day, 200 for 3 days: 66.7 a day, to one place) and 101, and left 101 earlier in the day: his
    // 1300 of deposits go over his three stays in cents, the 300 added in 101 over his two stays
    // there; the span's lines of 101 stand once, on his first row there. 乙 holds 201 by the day and 202 by the hour: 1000 over two, his balances add up to
    // it less his charges. Extras count per guest and room; lines at the span's ends count, one
    // half a minute after it does not.
    void day()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), QStringLiteral("当日客人消费报表"));
        QVERIFY2(f.window->isWindow(), "a window of its own beside the frame, not its sheet");
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(),
                 QStringLiteral("注：余额为客人的总押金-总消费，当日退房客人余额为0"));
        // The start time opens empty, read as 00:00.
        QCOMPARE(driver::child<nvo_color_editmask>(*f.window, QStringLiteral("em_1"))->text(), QString());
        QCOMPARE(driver::child<nvo_color_editmask>(*f.window, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        FakeServerClock server{at(kDay, 10, 0)};
        const QString jia = QStringLiteral("甲");
        const QString yi = QStringLiteral("乙");
        fixtures::Hotel h(f.database.sqlca());
        h.guest(jia, {.number = QStringLiteral("26-03-10101"), .registered = at(kDayBefore, 14, 0)})
            .guest(yi, {.number = QStringLiteral("26-03-10102"), .registered = at(kDayBefore, 14, 0)})
            .pastStay(jia, QStringLiteral("101"), {.checkOut = at(kDay, 9, 0), .checkIn = at(kDayBefore, 14, 0),
                                                  .price = Money::fromYuan(200), .due = Money::fromYuan(180)})
            .stay(jia, QStringLiteral("103"), {.checkIn = at(kDayBefore, 14, 0), .days = 3, .price = Money::fromYuan(200)})
            .stay(jia, QStringLiteral("101"), {.checkIn = at(kDay, 9, 30), .price = Money::fromYuan(200)})
            .deposit(jia, Money::fromYuan(1000), {.room = QStringLiteral("103"), .when = at(kDayBefore, 14, 0)})
            .deposit(jia, Money::fromYuan(300),
                     {.room = QStringLiteral("101"), .when = at(kDay, 9, 40), .note = QStringLiteral("补加押金")})
            .phoneLine(jia, QStringLiteral("101"), Money::fromYuan(12), {.when = at(kDay, 0, 0)})
            .diningLine(jia, QStringLiteral("103"), Money::fromYuan(30), {.when = kEndMinute})
            .sundry(QStringLiteral("洗衣费"), Money::fromYuan(5),
                    {.room = QStringLiteral("103"), .when = kPastEnd, .guest = jia})
            .extraCharges(jia, QStringLiteral("101"), {.phone = Money::fromYuan(12), .settled = 0})
            .extraCharges(jia, QStringLiteral("103"), {.dining = Money::fromYuan(30), .sundry = Money::fromYuan(5),
                                                       .settled = 0})
            .stay(yi, QStringLiteral("201"), {.checkIn = at(kDayBefore, 14, 0), .price = Money::fromYuan(300)})
            .stay(yi, QStringLiteral("202"), {.checkIn = at(kDay, 8, 0), .days = 4, .price = Money::fromYuan(40),
                                             .pricing = QStringLiteral("0")})
            .deposit(yi, Money::fromYuan(1000), {.room = QStringLiteral("201"), .when = at(kDayBefore, 14, 0)})
            .extraCharges(yi, QStringLiteral("201"), {.dining = Money::fromYuan(40), .settled = 0});
        QVERIFY2(h.ok(), qPrintable(h.error()));

        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            const dw::DataStore &store = f.store();
            QCOMPARE(lines(store, {jia, yi}),
                     (QStringList{
                         // fjh xm yyj ff dhf cyf zf yjyj zff zyj ye
                         QStringLiteral("103 甲 433.33 66.70 0.00 30.00 0.00 0.00 66.67 433.33 331.66"),
                         QStringLiteral("201 乙 500.00 300.00 0.00 0.00 0.00 0.00 300.00 500.00 160.00"),
                         QStringLiteral("202 乙 500.00 0.00 0.00 0.00 0.00 0.00 20.00 500.00 480.00"),
                         QStringLiteral("101 甲 433.33 200.00 12.00 0.00 0.00 150.00 200.00 433.33 221.33"),
                         QStringLiteral("101* 甲 433.34 200.00 0.00 0.00 0.00 150.00 180.00 433.34 0.00"),
                     }));
            // 乙's balances: his deposit less his room fees and extras.
            QCOMPARE(column(store, QStringLiteral("ye"), yi),
                     Money::fromYuan(1000) - column(store, QStringLiteral("zff"), yi) - Money::fromYuan(40));
            QCOMPARE(column(store, QStringLiteral("zyj"), jia), Money::fromYuan(1300));
            // The added deposit is the only one of the day.
            QCOMPARE(amount(store.evaluate(QStringLiteral("compute_6"))), QStringLiteral("300.00"));
            // 甲's telephone once beside the report hotel's 38.00.
            QCOMPARE(amount(store.evaluate(QStringLiteral("compute_3"))), QStringLiteral("50.00"));
            QCOMPARE(store.text(QStringLiteral("t_2")), QStringLiteral("测试酒店当日客人消费报表"));
            QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
            QCOMPARE(store.text(QStringLiteral("t_4")), QStringLiteral("打印时间:2026-03-10 20:00"));
        }
        QCOMPARE(f.messages.count(), 0);
    }

    // A stay checked out by the hour shows what it was charged as its day's fee and room fee, and
    // balance 0 with its deposit share; a guest without a 客人信息表 row shares nothing.
    void checkedOut()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        // H9 by the hour; H14 卫十一 has no guest row.
        QCOMPARE(lines(f.store(), {QStringLiteral("王七"), QStringLiteral("卫十一")}),
                 (QStringList{QStringLiteral("102* 王七 0.00 40.00 0.00 0.00 0.00 0.00 40.00 0.00 0.00"),
                              QStringLiteral("301* 卫十一 0.00 50.00 0.00 0.00 8.00 0.00 50.00 0.00 0.00")}));
    }

    // A guest with two rows of one room in the day (郑六 103, 冯八 301) has the room's lines on
    // the first of them only: the totals are the day's lines, each once.
    void linesOncePerRoom()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        const dw::DataStore &store = f.store();
        QCOMPARE(lines(store, {QStringLiteral("郑六"), QStringLiteral("冯八")}),
                 (QStringList{QStringLiteral("103* 郑六 0.00 200.00 6.00 0.00 15.00 0.00 200.00 0.00 0.00"),
                              QStringLiteral("301* 冯八 0.00 0.00 0.00 0.00 100.00 0.00 0.00 0.00 0.00"),
                              QStringLiteral("103* 郑六 0.00 180.00 0.00 0.00 0.00 0.00 180.00 0.00 0.00"),
                              QStringLiteral("301* 冯八 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00")}));
        // 当日电话费, 当日餐饮费, 当日杂费 of the whole day.
        QCOMPARE(amount(store.evaluate(QStringLiteral("compute_3"))), QStringLiteral("38.00"));
        QCOMPARE(amount(store.evaluate(QStringLiteral("compute_4"))), QStringLiteral("120.00"));
        QCOMPARE(amount(store.evaluate(QStringLiteral("compute_5"))), QStringLiteral("168.00"));
    }

    // A span whose start lies after its end lists the open stays with no lines of the span and no
    // check-out; a guest without deposits owes his room fee.
    void reversedSpan()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        FakeServerClock server{at(kDay, 10, 0)};
        const QString bing = QStringLiteral("丙");
        fixtures::Hotel h(f.database.sqlca());
        h.guest(bing, {.number = QStringLiteral("26-03-10103"), .registered = at(kDay, 8, 0)})
            .stay(bing, QStringLiteral("102"), {.checkIn = at(kDay, 8, 0), .price = Money::fromYuan(200)})
            .phoneLine(bing, QStringLiteral("102"), Money::fromYuan(9), {.when = at(kDay, 9, 0)});
        QVERIFY2(h.ok(), qPrintable(h.error()));
        f.window->uo_1->of_setdatetime(at(kDay.addDays(1), 0, 0));
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.store().rowCount(), 1);
        QCOMPARE(lines(f.store(), {bing}),
                 QStringList{QStringLiteral("102 丙 0.00 200.00 0.00 0.00 0.00 0.00 200.00 0.00 -200.00")});
        QCOMPARE(f.store().text(QStringLiteral("t_3")), QStringLiteral("报表时间:从26-03-11 00:00到26-03-10 23:59"));
    }

    // The range row's labels, time boxes and frame are 9-point Arial, the time boxes though
    // their class carries 12; the note line is 9-point 宋体.
    void typeSizesAsDesigned()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(wrongTypeSizes(f.window, {{"gb_3", 9, false, "Arial"}, {"st_6", 9, false, "Arial"},
                                           {"em_1", 9, false, "Arial"}, {"st_4", 9, false, "Arial"},
                                           {"em_2", 9, false, "Arial"}, {"st_1", 9, false, "宋体"}}),
                 QString());
    }

    // A failed read: one "错误" box with the database's text, the header still set.
    void failedRead()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(f.database.sqlca().execute(QStringLiteral("DROP TABLE jd_yjb")) && f.database.sqlca().commit());
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("jd_yjb")));
        QCOMPARE(f.store().rowCount(), 0);
        QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("测试酒店当日客人消费报表"));
    }
};

QTEST_MAIN(TestGuestConsumption)
#include "tst_daily_guest_consumption.moc"
