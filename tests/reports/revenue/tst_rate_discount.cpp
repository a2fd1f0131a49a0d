#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "reports/revenue/names.h"
#include "reports/revenue/rate_discount_data.h"
#include "reports/revenue/w_search_zkbb.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <memory>

// 客房房价折扣报表: the stays checked out in a span with the price paid per day beside the
// room type's list price and the rate between them, built on a small hotel whose every figure
// is worked out by hand below; and the window as the front desk opens it from the menu.
using driver::child;
using fixtures::Hotel;

namespace {

const QString kClerk = QStringLiteral("赵前台");
const QString kLevel = QStringLiteral("前台");
const QDateTime kNow = at(QStringLiteral("2026-03-11 09:00:00"));
const QDate kDay(2026, 3, 10);
const reports::Heading kHeading{QStringLiteral("河畔酒店"), QString(), kClerk, kNow};

QDateTime on(const QDate &day, const char *time)
{
    return QDateTime(day, QTime::fromString(QString::fromLatin1(time), QStringLiteral("hh:mm:ss")));
}

Money yuan(qint64 y)
{
    return Money::fromYuan(y);
}

// The span of the whole day as the window opens: kDay 00:00 to 23:59.
reports::Span wholeDay()
{
    return reports::Span::of(kDay.toString(Qt::ISODate), QString(), kDay.toString(Qt::ISODate), QStringLiteral("23:59"));
}

// A row as shown: "姓名|房间名称|客人类别|租金|原租金|折扣率|授权人".
QStringList lines(const dw::DataStore &store)
{
    QStringList result;
    const dw::Definition &d = store.definition();
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const char *name : {"姓名", "fjmc", "lb", "fj", "yfj", "zk", "sqr"}) {
            const QString column = QString::fromUtf8(name);
            cells << dw::displayText(*d.findColumn(column), store.item(row, column));
        }
        result << cells.join(QLatin1Char('|'));
    }
    return result;
}

// The hotel: 标准间 价格一 200 / 价格四 120, 豪华间 300 / 240, 特价房 0 throughout; room 401's
// type 旧楼 has no row. The stays of kDay, in the order written.
struct Desk {
    TemporarySettings settings;
    FakeServerClock server{kNow};
    FakePcClock pc{kNow};
    TestDatabase database;
    MessageRecorder messages;
    bool ready = false;

    Desk()
    {
        resetGlobals();
        session::logIn(kClerk, kLevel, QString(), kNow);
        tavrinel().hotel_name = QStringLiteral("河畔酒店");
        if (!database.isReady())
            return;
        registerAllWindows();
        Hotel h(t());
        h.level(kLevel, {2}).account(kClerk);
        h.type(QStringLiteral("标准间"), {yuan(200), yuan(180), yuan(160), yuan(120)})
            .type(QStringLiteral("豪华间"), {yuan(300), yuan(300), yuan(300), yuan(240)})
            .type(QStringLiteral("特价房"), {yuan(0)})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = QStringLiteral("标准间")})
            .room(QStringLiteral("102"), {.type = QStringLiteral("标准间")})
            .room(QStringLiteral("201"), {.type = QStringLiteral("豪华间")})
            .room(QStringLiteral("301"), {.type = QStringLiteral("特价房")})
            .room(QStringLiteral("401"), {.type = QStringLiteral("旧楼")});
        for (const char *name : {"甲", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸", "子", "丑", "辰"})
            h.guest(QString::fromUtf8(name));
        h.guest(QStringLiteral("乙"), {.kind = QStringLiteral("团体")});
        const auto stay = [&](const char *guest, const char *room, const QDateTime &out, int days, Money due,
                              const char *pricing = "1", const char *flag = "") {
            h.pastStay(QString::fromUtf8(guest), QString::fromLatin1(room),
                       {.checkOut = out, .days = days, .due = due, .settled = QByteArray(guest) == "甲" ? 1 : 0,
                        .pricing = QString::fromLatin1(pricing), .flag = QString::fromUtf8(flag)});
        };
        stay("甲", "101", on(kDay, "00:00:00"), 2, yuan(300));  // 300 / 2 = 150 of 200: 0.75
        stay("乙", "201", on(kDay, "23:59:00"), 1, yuan(100));  // 100 of 300: 0.3333 -> 0.33
        stay("丙", "102", on(kDay, "08:00:00"), 1, yuan(60), "0");  // by the hour: 60 of 价格四 120
        stay("丁", "102", on(kDay, "09:00:00"), 3, yuan(90), "");  // 实住天数 0 below: 90 of 120
        stay("戊", "101", on(kDay, "10:00:00"), 2, yuan(250));  // 实住天数 null below: 250 of 200
        stay("己", "301", on(kDay, "11:00:00"), 1, yuan(80));  // list price 0
        stay("庚", "401", on(kDay, "11:30:00"), 1, yuan(150));  // no 客房规格表 row
        stay("辛", "101", on(kDay, "12:00:00"), 1, yuan(200));  // 应付价格 null below
        stay("壬", "201", on(kDay, "12:30:00"), 1, yuan(200));  // guest row gone below: 200 of 300
        stay("癸", "101", on(kDay, "13:00:00"), 1, yuan(200), "1", "换房");  // moved on to 102
        stay("癸", "102", on(kDay, "18:00:00"), 2, yuan(240));  // 120 of 200
        stay("子", "201", on(kDay, "14:00:00"), 1, yuan(300), "1", "异价续房");  // 300 of 300
        stay("子", "201", on(kDay, "20:00:00"), 3, yuan(500));  // 500 / 3 = 166.67 of 300: 0.5556 -> 0.56
        stay("丑", "101", on(kDay, "23:59:30"), 1, yuan(200));  // after the end 23:59
        stay("辰", "101", on(kDay.addDays(-1), "23:59:59"), 1, yuan(200));  // before the start
        // 甲's latest sign bill for 101 that names a signer is 李经理's; 子's two rows share one.
        h.signBill(QStringLiteral("甲"), QStringLiteral("101"), yuan(100), {.signer = QStringLiteral("张经理")})
            .signBill(QStringLiteral("甲"), QStringLiteral("101"), yuan(100), {.signer = QStringLiteral("李经理")})
            .signBill(QStringLiteral("甲"), QStringLiteral("101"), yuan(100))
            .signBill(QStringLiteral("甲"), QStringLiteral("102"), yuan(100), {.signer = QStringLiteral("王经理")})
            .signBill(QStringLiteral("子"), QStringLiteral("201"), yuan(100), {.signer = QStringLiteral("孙经理")})
            .signBill(QStringLiteral("乙"), QStringLiteral("201"), yuan(100), {.signer = QStringLiteral(" ")});
        if (!h.ok())
            return;
        ready = exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 实住天数 = 0 WHERE 姓名 = '丁'"))
                && exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 实住天数 = NULL WHERE 姓名 = '戊'"))
                && exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = NULL WHERE 姓名 = '辛'"))
                && exec(QStringLiteral("DELETE FROM 客人信息表 WHERE 姓名 = '壬'"));
    }
    ~Desk() { resetGlobals(); }

    Transaction &t() { return database.sqlca(); }
    bool exec(const QString &sql)
    {
        if (t().execute(sql) && t().commit())
            return true;
        qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        t().rollback();
        return false;
    }
};

// The whole day's rows, in the order written, as worked out by hand.
const QStringList kDayLines{
    QStringLiteral("甲|101|散客|150.00|200|75.00%|李经理"),
    QStringLiteral("乙|201|团体|100.00|300|33.00%|"),
    QStringLiteral("丙|102|散客|60.00|120|50.00%|"),
    QStringLiteral("丁|102|散客|90.00|120|75.00%|"),
    QStringLiteral("戊|101|散客|250.00|200|125.00%|"),
    QStringLiteral("己|301|散客|80.00|||"),
    QStringLiteral("庚|401|散客|150.00|||"),
    QStringLiteral("辛|101|散客||200||"),
    QStringLiteral("壬|201||200.00|300|67.00%|"),
    QStringLiteral("癸|101|散客|200.00|200|100.00%|"),
    QStringLiteral("癸|102|散客|120.00|200|60.00%|"),
    QStringLiteral("子|201|散客|300.00|300|100.00%|孙经理"),
    QStringLiteral("子|201|散客|166.67|300|56.00%|孙经理"),
};

} // namespace

class RateDiscountTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Desk> desk;

private slots:
    void initTestCase()
    {
        desk = std::make_unique<Desk>();
        REQUIRE_DATABASE(desk->database);
        QVERIFY(desk->ready);
    }
    void cleanupTestCase() { desk.reset(); }

    // Every row of the span, by its own history row, with the slots worked out by hand; the
    // ones outside the bounds (23:59:30 after an end of 23:59, the day before) left out.
    void showsEachStayAgainstItsListPrice_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("150 of 200, settled, latest named signer") << 1;
        QTest::newRow("100 of 300, a group, blank signer, at the end bound") << 2;
        QTest::newRow("by the hour: 价格四") << 3;
        QTest::newRow("empty mode: 价格四; 实住天数 0: whole charge") << 4;
        QTest::newRow("实住天数 null: whole charge") << 5;
        QTest::newRow("list price 0") << 6;
        QTest::newRow("no room type row") << 7;
        QTest::newRow("no charge due") << 8;
        QTest::newRow("no guest row") << 9;
        QTest::newRow("room change: the room left") << 10;
        QTest::newRow("room change: the room moved to") << 11;
        QTest::newRow("re-priced extension: first part") << 12;
        QTest::newRow("re-priced extension: second part, per day to the cent") << 13;
    }
    void showsEachStayAgainstItsListPrice()
    {
        QFETCH(int, row);
        dw::DataStore store(rate_discount::dw_rbb_zkb());
        QVERIFY(rate_discount::build(desk->t(), wholeDay(), kHeading, store));
        const QStringList shown = lines(store);
        QCOMPARE(shown.size(), kDayLines.size());
        QCOMPARE(shown.at(row - 1), kDayLines.at(row - 1));
    }

    // The header names the hotel, the PC's time and the span; nothing is written back.
    void setsHeaderAndWritesNothing()
    {
        dw::DataStore store(rate_discount::dw_rbb_zkb());
        const QVariant before = desk->database.scalar(QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表"));
        QVERIFY(rate_discount::build(desk->t(), wholeDay(), kHeading, store));
        QCOMPARE(store.text(QStringLiteral("t_5")), QStringLiteral("河畔酒店客房房价折扣报表"));
        QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-03-11 09:00"));
        QCOMPARE(store.text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(desk->database.scalar(QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表")), before);
        QVERIFY(!desk->t().inTransaction());
    }

    // From the menu: the window with its caption and run button; two runs show the same rows.
    void runsFromTheMenu()
    {
        frame_drive::Frame frame;
        QVERIFY(frame.frame);
        QPointer<w_search_zkbb> w = frame_drive::fromMenu<w_search_zkbb>(QStringLiteral("m_客房房价折扣报表"), names::w_search_zkbb);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("客房房价折扣报表"));
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_3"))->title(), QStringLiteral("退房时间"));
        QPushButton *run = child<QPushButton>(*w, QStringLiteral("cb_2"));
        QCOMPARE(run->text(), QStringLiteral("确定(&Y)"));
        auto *result = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        QCOMPARE(result->store().rowCount(), 0);  // nothing until the run

        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(on(kDay, "00:00:00"));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(on(kDay, "00:00:00"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        QVERIFY(driver::click(run));
        QCOMPARE(lines(result->store()), kDayLines);
        QVERIFY(driver::click(run));
        QCOMPARE(lines(result->store()), kDayLines);
        QCOMPARE(result->store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(desk->messages.count(), 0);
        w->close();
        driver::settle();
    }

    // A failed read: one "错误" box with the database's text, the report empty, its header set.
    void failedReadShowsTheDatabasesText()
    {
        QVERIFY(desk->exec(QStringLiteral("ALTER TABLE 客房规格表 RENAME TO 客房规格表_旧")));
        frame_drive::Frame frame;
        QPointer<w_search_zkbb> w = frame_drive::fromMenu<w_search_zkbb>(QStringLiteral("m_客房房价折扣报表"), names::w_search_zkbb);
        QVERIFY(w);
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(on(kDay, "00:00:00"));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(on(kDay, "00:00:00"));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        const bool restored = desk->exec(QStringLiteral("ALTER TABLE 客房规格表_旧 RENAME TO 客房规格表"));
        auto *result = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        QCOMPARE(result->store().rowCount(), 0);
        QCOMPARE(result->store().text(QStringLiteral("t_5")), QStringLiteral("河畔酒店客房房价折扣报表"));
        QCOMPARE(desk->messages.count(), 1);
        QCOMPARE(desk->messages.last().title, QStringLiteral("错误"));
        QVERIFY2(desk->messages.last().text.contains(QStringLiteral("客房规格表")), qPrintable(desk->messages.last().text));
        QVERIFY(restored);
        w->close();
        driver::settle();
    }
};

QTEST_MAIN(RateDiscountTest)
#include "tst_rate_discount.moc"
