#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "reports/daily/names.h"
#include "reports/daily/w_search_rbb_jz.h"
#include "reports/daily/w_search_rbb_rz.h"
#include "reports/daily/w_search_rbb_rz2.h"
#include "../revenue/report_desk.h"
#include "store_lines.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

// The day's check-ins of individual and group guests and the day's check-outs, each opened from
// the frame menu on the report hotel with a few stays of its own, every figure worked by hand.
using namespace report_fixture;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QString sum(const dw::DataStore &store, const char *computed)
{
    return Money::fromVariant(store.evaluate(QLatin1String(computed))).toPlain();
}

// Open stays of the day beside the fixture's history: 甲 (散客) in 103 at the start bound, 乙
// (团体) in 201 at the end bound, 丙 (散客) at 23:59:30 past it, 丁 of another category; 甲 also
// left 101 today (by the hour, deposit 50).
bool addStays(fixtures::Hotel &h)
{
    h.guest(s("甲"), {.registered = at(kDay, 0, 0)})
        .guest(s("乙"), {.registered = at(kDay, 23, 59), .kind = s("团体")})
        .guest(s("丙"), {.registered = at(kDay, 23, 59, 30)})
        .guest(s("丁"), {.registered = at(kDay, 9, 0), .kind = s("会员")})
        .stay(s("甲"), s("103"), {.checkIn = at(kDay, 0, 0), .deposit = Money::fromYuan(100), .note = s("靠窗")})
        .stay(s("乙"), s("201"), {.checkIn = at(kDay, 23, 59), .deposit = Money::fromCents(25050)})
        .stay(s("丙"), s("202"), {.checkIn = at(kDay, 23, 59, 30), .deposit = Money::fromYuan(70)})
        .stay(s("丁"), s("102"), {.checkIn = at(kDay, 9, 0), .deposit = Money::fromYuan(30)})
        .pastStay(s("甲"), s("101"), {.checkOut = at(kDay, 9, 0), .checkIn = at(kDay, 8, 0), .settled = 1,
                                      .pricing = s("0"), .deposit = Money::fromYuan(50)});
    return h.ok();
}

const QStringList kCheckinColumns{s("姓名"), s("房间名称"), s("入住时间"), s("记价方式"), s("预付款"), s("入住说明")};

struct CheckinCase {
    const char *menuItem;
    const char *category;
    const char *categoryColumn;
    QStringList rows;
    const char *deposits;
    const char *remarkHeading;
};

template <class Window>
void checkCheckins(const CheckinCase &c, const char *windowName, const char *title)
{
    ReportDesk<Window> f({.pcNow = at(kDay, 20, 0)}, s(c.menuItem), windowName);
    REQUIRE_DATABASE(f.database);
    QVERIFY(f.window);
    fixtures::Hotel h(f.database.sqlca());
    QVERIFY2(addStays(h), qPrintable(h.error()));
    QCOMPARE(f.window->windowTitle(), s(title));
    QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), s("入住时间"));
    QCOMPARE(f.store().rowCount(), 0);
    // Before the first run the header band shows its design texts above the headings.
    QCOMPARE(headerBandTexts(*f.window->result()),
             (QStringList{QStringLiteral("t_5: ") + s(title), s("t_3: 打印时间："), s("t_2: 报表时间：")}));
    const int remark = f.store().definition().columnIndex(s("入住说明"));
    QCOMPARE(f.window->result()->grid()->model()->headerData(remark, Qt::Horizontal).toString(), s(c.remarkHeading));
    for (int run = 0; run < 2; ++run) {
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(storeLines(f.store(), kCheckinColumns), c.rows);
        for (int row = 1; row <= f.store().rowCount(); ++row)
            QCOMPARE(f.store().itemString(row, s(c.categoryColumn)), s(c.category));
        QCOMPARE(sum(f.store(), "compute_1"), s(c.deposits));
    }
    QCOMPARE(f.store().text(QStringLiteral("t_5")), QStringLiteral("测试酒店") + s(title));
    QCOMPARE(f.store().text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
    QCOMPARE(f.store().text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-03-10 20:00"));
    QCOMPARE(headerBandTexts(*f.window->result()),
             (QStringList{QStringLiteral("t_5: 测试酒店") + s(title), s("t_3: 打印时间:2026-03-10 20:00"),
                          s("t_2: 报表时间:从26-03-10 00:00到26-03-10 23:59")}));
    QCOMPARE(f.messages.count(), 0);
}

} // namespace

class CheckinsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    // 散客 and 团体 split the day's check-ins (the groups' remark headed "说明"): the open stays first (the bounds included,
    // 23:59:30 and another category out), then the history ones with "*" and no remark (卫十一
    // has no guest row); 吴五's two rooms and 甲's open and past stay each listed; the total
    // of 预付款 takes the history rows too.
    void listsEachCategory_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("individual") << 0;
        QTest::newRow("group") << 1;
    }
    void listsEachCategory()
    {
        QFETCH(int, which);
        if (which == 0) {
            checkCheckins<w_search_rbb_rz>(
                {"m_当日入住散客报表", "散客", "客人类别",
                 {s("甲|103|26-03-10 00:00|按天|100|靠窗"), s("吴五|201*|26-03-10 12:00|按天|0|"),
                  s("吴五|202*|26-03-10 15:00|按天|0|"), s("郑六|103*|26-03-10 10:00|按天|0|"),
                  s("王七|102*|26-03-10 13:00|按小时|0|"), s("冯八|301*|26-03-10 14:00|按天|0|"),
                  s("蒋十二|301*|26-03-10 21:30|按天|0|"), s("陈九|201*|26-03-10 16:00|按天|0|"),
                  s("甲|101*|26-03-10 08:00|按小时|50|")},
                 "150.00", "入住说明"},
                names::w_search_rbb_rz, "当日入住散客报表");
        } else {
            checkCheckins<w_search_rbb_rz2>({"m_当日入住团体报表", "团体", "客人信息表_客人类别",
                                             {s("乙|201|26-03-10 23:59|按天|250.5|"), s("褚十|101*|26-03-10 12:00|按天|0|"),
                                              s("褚十|102*|26-03-10 17:00|按天|0|")},
                                             "250.50", "说明"},
                                            names::w_search_rbb_rz2, "当日入住团体报表");
        }
    }

    // Print hands the list to the preview and prints one job; export writes each row once,
    // the history rooms with their "*".
    void printsAndExports()
    {
        RecordingPrinter printer;
        ReportDesk<w_search_rbb_rz2> f({.pcNow = at(kDay, 20, 0)}, s("m_当日入住团体报表"), names::w_search_rbb_rz2);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
        QCOMPARE(f.store().rowCount(), 2);

        QCOMPARE(f.printOnce(), 2);
        QCOMPARE(printer.jobs().size(), 1);

        const QStringList rows = f.exportedLines(QStringLiteral("rz2.xls"));
        QCOMPARE(rows.size(), 2);
        QVERIFY2(rows.at(0).contains(s("\"101*\"")) && rows.at(1).contains(s("\"102*\"")), qPrintable(rows.join(s("/"))));
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // The day's check-outs (23:59:00 in, 23:59:30 out), settled or not, each with the settled
    // extras of its guest and room: 郑六's extension and 冯八's two rows in 301 show them on the
    // first row only, 吴五's room left shows none of the room he moved to, 陈九's open dining
    // entry is not added; the totals count each once.
    void checkOutsCountExtrasOnce()
    {
        ReportDesk<w_search_rbb_jz> f({.pcNow = at(kDay, 20, 0), .skins = true}, s("m_当日结帐客人报表"), names::w_search_rbb_jz);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.window);
        QCOMPARE(f.window->windowTitle(), s("当日退房客人报表"));
        QCOMPARE(driver::child<QGroupBox>(*f.window, QStringLiteral("gb_3"))->title(), s("退房时间"));
        QCOMPARE(driver::child<QLabel>(*f.window, QStringLiteral("st_1"))->text(),
                 s("注:是否结帐指的是前台是否做结帐操作,也可能客人挂帐未结"));
        const QStringList expected{
            s("钱一|101|已结|200|20|30|45"), s("孙二|102|已结|150|0|0|0"),
            s("李三|201|已结|100|0|0|0"), s("周四|202|已结|150|0|0|0"),
            s("吴五|201|已结|100|0|0|0"), s("吴五|202|已结|300|20|50|0"),
            s("郑六|103|已结|200|6|0|15"), s("郑六|103|已结|180|0|0|0"),
            s("王七|102|已结|40|0|0|0"), s("冯八|301|已结|0|0|0|100"),
            s("冯八|301|已结|0|0|0|0"), s("褚十|101|已结|200|0|0|0"),
            s("褚十|102|已结|160|0|0|0"), s("卫十一|301|已结|50|0|0|8"),
            s("陈九|201|未结|300|0|0|0")};
        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*f.window, QStringLiteral("cb_2")));
            QCOMPARE(storeLines(f.store(), {s("姓名"), s("fjmc"), s("已结账"), s("应付价格"), s("dhf"), s("cyf"), s("zf")}), expected);
            QCOMPARE(QStringList({sum(f.store(), "compute_1"), sum(f.store(), "compute_2"), sum(f.store(), "compute_3"),
                                  sum(f.store(), "compute_4")}),
                     QStringList({s("2130.00"), s("46.00"), s("80.00"), s("168.00")}));
        }
        QCOMPARE(f.store().text(QStringLiteral("t_5")), s("测试酒店当日退房客人报表"));
        QCOMPARE(f.messages.count(), 0);
    }
};

QTEST_MAIN(CheckinsTest)
#include "tst_daily_checkins.moc"
