#include "app/all_windows.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "report_fixture.h"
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
#include <QTableView>
#include <QTest>
#include <memory>

// 客房房价折扣报表: the stays checked out in a span with the price paid per day beside the
// room type's list price and the rate between them, built on a small hotel whose every figure
// is worked out by hand below; and the window as the front desk opens it from the menu.
using driver::child;
using fixtures::Hotel;

namespace {

using report_fixture::at;
using report_fixture::kDay;

const QString kClerk = QStringLiteral("赵前台");
const QString kLevel = QStringLiteral("前台");
const QDateTime kNow = at(kDay.addDays(1), 8, 0);

Money yuan(qint64 y)
{
    return Money::fromYuan(y);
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

// The report hotel, and what it lacks for this report: a stay over three days, one with an
// empty pricing mode, one with 实住天数 null, one of a type without a 客房规格表 row (401, 旧楼),
// one without a charge due, and signers on 孙二's sign bills for 102 (the latest one naming
// nobody) and a blank one on 褚十's for 101.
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
        tavrinel().hotel_name = QStringLiteral("测试酒店");
        if (!database.isReady())
            return;
        registerAllWindows();
        Hotel h(t());
        report_fixture::build(h);
        h.level(kLevel, {2}).account(kClerk);
        h.room(QStringLiteral("401"), {.type = QStringLiteral("旧楼")});
        for (const char *name : {"甲", "乙", "丙", "丁", "戊"})
            h.guest(QString::fromUtf8(name), {.registered = at(kDay, 7, 0)});
        h.pastStay(QStringLiteral("甲"), QStringLiteral("101"), {.checkOut = at(kDay, 8, 0), .days = 3, .due = yuan(500), .settled = 1})
            .pastStay(QStringLiteral("乙"), QStringLiteral("202"), {.checkOut = at(kDay, 8, 30), .due = yuan(60), .settled = 1, .pricing = QString()})
            .pastStay(QStringLiteral("丙"), QStringLiteral("101"),
                      {.checkOut = at(kDay, 9, 30), .days = 2, .due = yuan(250), .settled = 1, .daysStayed = QVariant()})
            .pastStay(QStringLiteral("丁"), QStringLiteral("401"), {.checkOut = at(kDay, 10, 0), .due = yuan(150), .settled = 1})
            .pastStay(QStringLiteral("戊"), QStringLiteral("101"), {.checkOut = at(kDay, 10, 30), .settled = 1})
            .signBill(QStringLiteral("孙二"), QStringLiteral("102"), yuan(10), {.signer = QStringLiteral("张经理")})
            .signBill(QStringLiteral("孙二"), QStringLiteral("102"), yuan(10), {.signer = QStringLiteral("李经理")})
            .signBill(QStringLiteral("孙二"), QStringLiteral("102"), yuan(10))
            .signBill(QStringLiteral("孙二"), QStringLiteral("101"), yuan(10), {.signer = QStringLiteral("王经理")})
            .signBill(QStringLiteral("褚十"), QStringLiteral("101"), yuan(10), {.signer = QStringLiteral(" ")});
        ready = h.ok() && exec(QStringLiteral("UPDATE 客房客人入住历史表 SET 应付价格 = NULL WHERE 姓名 = '戊'"));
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

// The day's rows in the order written (H15 at 23:59:30 is past the end 23:59; Y1, N1 and the
// day before's rows are outside), by hand: 租金 = 应付 / 实住 (whole when 0 or null), 原租金 =
// 价格一 (价格四 for a mode other than "1"), 折扣率 = 租金 / 原租金 to two places.
struct Line {
    const char *why;
    const char *shown;
};
const Line kDayLines[] = {
    {"H1: no sign bill", "钱一|101|散客|200.00|200|100.00%|"},
    {"H2: 150 of 200, the latest sign bill naming a signer", "孙二|102|散客|150.00|200|75.00%|李经理"},
    {"H3: 100 of 300, 0.3333", "李三|201|散客|100.00|300|33.00%|"},
    {"H4: 150 of 300", "周四|202|散客|150.00|300|50.00%|"},
    {"H5: room change, the room left, 实住 0: whole charge", "吴五|201|散客|100.00|300|33.00%|"},
    {"H6: the room moved to, out at 23:59:00", "吴五|202|散客|300.00|300|100.00%|"},
    {"H7: re-priced extension, first part", "郑六|103|散客|200.00|200|100.00%|"},
    {"H8: re-priced extension, second part", "郑六|103|散客|180.00|200|90.00%|"},
    {"H9: mode 0, 价格四", "王七|102|散客|40.00|80|50.00%|"},
    {"H10: list price 0, 实住 null", "冯八|301|散客|0.00|||"},
    {"H11: list price 0, the pair again", "冯八|301|散客|0.00|||"},
    {"H12: a group, blank signer", "褚十|101|团体|200.00|200|100.00%|"},
    {"H13: a group's second room", "褚十|102|团体|160.00|200|80.00%|"},
    {"H14: no guest row", "卫十一|301||50.00|||"},
    {"H16: not settled", "陈九|201|散客|300.00|300|100.00%|"},
    {"three days: 500 / 3 = 166.67, 0.83335", "甲|101|散客|166.67|200|83.00%|"},
    {"empty mode: 价格四", "乙|202|散客|60.00|120|50.00%|"},
    {"实住 null: whole charge", "丙|101|散客|250.00|200|125.00%|"},
    {"no 客房规格表 row", "丁|401|散客|150.00|||"},
    {"no charge due", "戊|101|散客||200||"},
};

QStringList dayLines()
{
    QStringList result;
    for (const Line &line : kDayLines)
        result << QString::fromUtf8(line.shown);
    return result;
}

// The grid's shown columns: their headings (row 0) or the texts of a row.
QStringList shownRow(const dw::DataWindow &result, int row)
{
    QStringList cells;
    const QAbstractItemModel *model = result.grid()->model();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (result.grid()->isColumnHidden(c))
            continue;
        cells << (row == 0 ? model->headerData(c, Qt::Horizontal).toString() : model->index(row - 1, c).data().toString());
    }
    return cells;
}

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
        QTest::addColumn<QString>("shown");
        int row = 0;
        for (const Line &line : kDayLines)
            QTest::newRow(line.why) << ++row << QString::fromUtf8(line.shown);
    }
    void showsEachStayAgainstItsListPrice()
    {
        QFETCH(int, row);
        QFETCH(QString, shown);
        dw::DataStore store(rate_discount::dw_rbb_zkb());
        QVERIFY(rate_discount::build(desk->t(), report_fixture::daySpan(), report_fixture::heading(), store));
        const QStringList rows = lines(store);
        QCOMPARE(rows.size(), std::size(kDayLines));
        QCOMPARE(rows.at(row - 1), shown);
    }

    // The header names the hotel, the PC's time and the span; nothing is written back.
    void setsHeaderAndWritesNothing()
    {
        dw::DataStore store(rate_discount::dw_rbb_zkb());
        const QVariant before = desk->database.scalar(QStringLiteral("SELECT SUM(应付价格) FROM 客房客人入住历史表"));
        QVERIFY(rate_discount::build(desk->t(), report_fixture::daySpan(), report_fixture::heading(), store));
        QCOMPARE(store.text(QStringLiteral("t_5")), QStringLiteral("测试酒店客房房价折扣报表"));
        QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-03-11 08:00"));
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
        for (const char *button : {"uo_4", "uo_6", "uo_5"})
            QVERIFY(child<QWidget>(*w, QString::fromLatin1(button))->isVisible());
        QVERIFY(!child<QWidget>(*w, QStringLiteral("ole_1"))->isVisible());
        auto *result = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        QCOMPARE(result->store().rowCount(), 0);  // nothing until the run

        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(at(kDay, 0, 0));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(at(kDay, 0, 0));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        QVERIFY(driver::click(run));
        QCOMPARE(lines(result->store()), dayLines());
        QVERIFY(driver::click(run));
        QCOMPARE(lines(result->store()), dayLines());
        QCOMPARE(result->store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(shownRow(*result, 0), QStringList({QStringLiteral("客人编号"), QStringLiteral("姓名"), QStringLiteral("客人类别"),
                                                     QStringLiteral("房间名称"), QStringLiteral("租金"), QStringLiteral("原租金"),
                                                     QStringLiteral("折扣率"), QStringLiteral("授权人")}));
        QCOMPARE(shownRow(*result, 2).mid(1), QStringList({QStringLiteral("孙二"), QStringLiteral("散客"), QStringLiteral("102"),
                                                            QStringLiteral("150.00"), QStringLiteral("200"), QStringLiteral("75.00%"),
                                                            QStringLiteral("李经理")}));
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
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_1"))->of_setdatetime(at(kDay, 0, 0));
        child<uo_comctl_datetime>(*w, QStringLiteral("uo_2"))->of_setdatetime(at(kDay, 0, 0));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        const bool restored = desk->exec(QStringLiteral("ALTER TABLE 客房规格表_旧 RENAME TO 客房规格表"));
        auto *result = child<dw::DataWindow>(*w, QStringLiteral("dw_2"));
        QCOMPARE(result->store().rowCount(), 0);
        QCOMPARE(result->store().text(QStringLiteral("t_5")), QStringLiteral("测试酒店客房房价折扣报表"));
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
