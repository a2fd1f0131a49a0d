/*
 * Opens the sauna and the restaurant edition of the cashier takings report from the frame menu and
 * compares rows, the seven figures, window sizes and the exported file with fixed expectations.
 * One database, one message recorder and one frame are built in initTestCase() and shared by the
 * test functions. Each function opens its own window through open(), and cleanup() closes it
 * again. The bills in sqlca are written once and no test function adds to them, so the expected
 * numbers hold in whatever order the cases run. The restaurant's own database lives only inside
 * the summary cases that need it.
 */
#include "takings_bills.h"

#include "app/all_windows.h"
#include "charges/cash_point_reports/names.h"
#include "charges/cash_point_reports/w_search_xysytj.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/units.h"
#include "restaurant_database.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "window_driver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// 桑拿/餐饮收银员收银汇总报表 from the frame's 财务管理 menu (the restaurant-link edition): one
// bill table read through sqlca or, written in the restaurant's own database, through sqlcy.
using driver::child;
using takings_bills::kDay;

namespace {

// The order counts: figures() returns the texts in this order and summarisesTheBills_data() lists
// its expected values by position. A name added here also needs another "0" in
// unconnectedRestaurant().
const QStringList kFigures{"t_ss", "t_gz", "t_md", "t_yhk", "t_hy", "t_zkf", "t_dz"};

// The rows as "lb|xmmc|cs|zje", in the list's order.
QStringList listed(const dw::DataStore &store)
{
    QStringList rows;
    // Store rows count from 1. cs and zje go through Money, which keeps the comparison free of the
    // column's display format: 茶 reads 70 here but "70.0" in the export.
    for (int row = 1; row <= store.rowCount(); ++row)
        rows << QStringList{store.itemString(row, QStringLiteral("lb")), store.itemString(row, QStringLiteral("xmmc")),
                            Money::fromVariant(store.item(row, QStringLiteral("cs"))).toShortText(),
                            Money::fromVariant(store.item(row, QStringLiteral("zje"))).toShortText()}
                    .join(QLatin1Char('|'));
    return rows;
}

QStringList figures(const dw::DataStore &store)
{
    QStringList texts;
    for (const QString &name : kFigures)
        texts << store.text(name);
    return texts;
}

QStringList choices(const QComboBox &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    return items;
}

} // namespace

class CashPointTakingsTest : public QObject {
    Q_OBJECT
private:
    // Optionals, because initTestCase() builds these parts in a fixed order instead of the
    // constructor. As members they would be destroyed in reverse order, the frame before the
    // messages and the database.
    std::optional<TemporarySettings> settings;
    std::optional<FakePcClock> pc;
    std::optional<TestDatabase> database;
    std::optional<MessageRecorder> messages;
    std::optional<frame_drive::Frame> frame;

    // Both editions are the same class, so the menu item and the window name are all that tells
    // them apart here.
    QPointer<w_search_xysytj> open(bool restaurant)
    {
        return restaurant ? frame_drive::fromMenu<w_search_xysytj>(QStringLiteral("m_餐饮收银员收银汇总报表"),
                                                                   names::w_search_cysytj)
                          : frame_drive::fromMenu<w_search_xysytj>(QStringLiteral("m_桑拿收银员收银汇总报表"),
                                                                   names::w_search_xysytj);
    }

private slots:
    void initTestCase()
    {
        settings.emplace();
        pc.emplace(QDateTime(kDay, QTime(9, 0)));
        database.emplace();
        REQUIRE_DATABASE(*database);
        messages.emplace();
        driver::closeWorkWindows();
        // The reset comes before g_zhb and the login are set, so it cannot undo them. The bills
        // and the window registration precede the frame, since the reports are opened through its
        // menu.
        resetGlobals();
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().g_zhb = 1;
        session::logIn(fixtures::kSeededOperator, QStringLiteral("经理"), QString(), QDateTime(kDay, QTime(9, 0)));
        QVERIFY(takings_bills::add(database->sqlca(), false));
        registerAllWindows();
        frame.emplace(QList<int>{12, 18});
    }
    // Runs after each data row as well, so every row starts from a newly opened window with no
    // computed list left over.
    void cleanup()
    {
        driver::closeWorkWindows();
        driver::settle();
    }
    void cleanupTestCase()
    {
        // The frame goes while the empty end handler is still installed; only then is the handler
        // taken out. Resetting an optional that was never filled does nothing, so this also holds
        // if the setup stopped early.
        frame.reset();
        program::setEndHandler(nullptr);
        program::resetEnded();
    }

    // 退单 nowhere; 客房/餐饮 remarks out of the rows and the discount, in the takings; 计次卡
    // inside 实收现金; 挂帐 only while gzjz is null or 0; lines of amount 0 and rows summing to 0
    // gone; a null zkhje or sl counts 0; the cashier restricts bills, rows and every figure; the
    // restaurant's window reads its own database only (R01 and 王 are there alone).
    void summarisesTheBills_data()
    {
        QTest::addColumn<bool>("restaurant");
        QTest::addColumn<QString>("cashier");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("figures");  // t_ss t_gz t_md t_yhk t_hy t_zkf t_dz
        // The lists stand in string order because the test sorts the rows before comparing. 果盘 is
        // absent here although both cashiers have it: -1|-12 and 1|12 add up to 0. 桑拿 is 4|132
        // plus 1|30, giving 5|162.
        const QStringList all{"其他类|双名|1|20", "其他类|空类|1|20", "其他类|茶|1|70", "服务类|按摩|2|65",
                              "洗浴类|桑拿|5|162", "酒水类|啤酒|2|35", "酒水类|青岛\"纯生\"|1|5"};
        const QStringList zhang{"其他类|茶|1|70", "服务类|按摩|2|65", "水果类|果盘|-1|-12", "洗浴类|桑拿|4|132",
                                "酒水类|青岛\"纯生\"|1|5"};
        const QStringList li{"其他类|双名|1|20", "其他类|空类|1|20", "水果类|果盘|1|12", "洗浴类|桑拿|1|30",
                             "酒水类|啤酒|2|35"};
        for (const bool restaurant : {false, true}) {
            const char *db = restaurant ? "sqlcy" : "sqlca";
            // The two cashiers' figures add up to these: t_ss 133 + 200 = 333, t_dz 27 + 17 = 44.
            // The restaurant's 340 holds 7 more, which appear in the takings but in no row, as the
            // expected rows are the same for both databases.
            QTest::addRow("%s 全部", db) << restaurant << "全部" << all
                                         << QStringList{restaurant ? "340" : "333", "55", "12", "55", "33", "60", "44"};
            QTest::addRow("%s 张", db) << restaurant << "张" << zhang
                                       << QStringList{"133", "0", "0", "5", "33", "60", "27"};
            QTest::addRow("%s 李", db) << restaurant << "李" << li << QStringList{"200", "55", "12", "50", "0", "0", "17"};
        }
    }
    void summarisesTheBills()
    {
        QFETCH(bool, restaurant);
        QFETCH(QString, cashier);
        // Filled before the window opens, because the cashier choices are checked straight after
        // opening. It is destroyed when the function returns, and unconnectedRestaurant() depends
        // on that connection being gone.
        std::optional<RestaurantDatabase> pelvaro;
        if (restaurant) {
            pelvaro.emplace();
            QVERIFY2(pelvaro->isReady(), qPrintable(pelvaro->problem()));
            QVERIFY(takings_bills::add(db::sqlcy(), true));
        }
        QPointer<w_search_xysytj> w = open(restaurant);
        QVERIFY(w);
        auto *ddlb_1 = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        // Checked before a cashier is picked: findText() gives -1 for a name that is not offered,
        // and setting that index would clear the choice.
        const QStringList offered = restaurant ? QStringList{"李", "王", "张", "全部"} : QStringList{"张", "李", "全部"};
        QCOMPARE(choices(*ddlb_1), offered);
        QCOMPARE(ddlb_1->currentText(), QStringLiteral("全部"));
        ddlb_1->setCurrentIndex(ddlb_1->findText(cashier));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QStringList rows = listed(w->store());
        QStringList categories;
        for (const QString &row : rows)
            categories << row.section(QLatin1Char('|'), 0, 0);
        // Sorting a list already in order changes nothing, so equality shows that the store itself
        // is ordered by category. The order within a category is not tested, hence the sort before
        // the rows are compared.
        QStringList inOrder = categories;
        std::stable_sort(inOrder.begin(), inOrder.end());
        QCOMPARE(categories, inOrder);  // grouped by category
        rows.sort();
        QTEST(rows, "rows");
        QTEST(figures(w->store()), "figures");
        // The shared recorder is not cleared between cases, so a message left by an earlier one
        // fails here too.
        QCOMPARE(messages->count(), 0);
    }

    // The two windows differ in size and in their list's height; every control stands inside.
    void windowSizes_data()
    {
        QTest::addColumn<bool>("restaurant");
        QTest::addColumn<QSize>("sizeUnits");
        QTest::addColumn<int>("listHeight");
        QTest::newRow("sauna") << false << QSize(2062, 1748) << 1220;
        QTest::newRow("restaurant") << true << QSize(2048, 1852) << 1348;
    }
    void windowSizes()
    {
        QFETCH(bool, restaurant);
        QFETCH(QSize, sizeUnits);
        QFETCH(int, listHeight);
        QPointer<w_search_xysytj> w = open(restaurant);
        QVERIFY(w);
        // Width and height are converted by separate functions, so the two must not be swapped.
        QCOMPARE(w->size(), QSize(units::toPixelsX(sizeUnits.width()), units::toPixelsY(sizeUnits.height())));
        QCOMPARE(child<QWidget>(*w, QStringLiteral("dw_1"))->height(), units::toPixelsY(listHeight));
        // geometry() is in the parent's coordinates, the same as w->rect(), which is why only
        // direct children are compared. Controls hidden within the window are left out.
        for (const QWidget *control : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (control->isVisibleTo(w))
                QVERIFY2(w->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }

    // Without the restaurant's database: only "全部", no rows, seven "0", no message.
    void unconnectedRestaurant()
    {
        QVERIFY(!db::sqlcy().isConnected());
        QPointer<w_search_xysytj> w = open(true);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("餐饮收银员收银汇总报表"));
        QCOMPARE(choices(*child<QComboBox>(*w, QStringLiteral("ddlb_1"))), QStringList{"全部"});
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QCOMPARE(w->store().rowCount(), 0);
        QCOMPARE(figures(w->store()), QStringList(7, QStringLiteral("0")));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("dw_1_figures"))->text(),
                 QStringLiteral("实收现金：0  挂帐金额：0  免单金额：0  银行卡支付：0\n会员结帐：0  转客房结帐：0  打折金额：0"));
        QCOMPARE(messages->count(), 0);
    }

    // 导出: the rows as shown, GBK, tab-separated, quoted (a quote doubled), CR LF; a cancelled
    // dialog writes nothing.
    void exportsTheList()
    {
        QPointer<w_search_xysytj> w = open(false);
        QVERIFY(w);
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("00:00:00"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59:59"));
        auto *ddlb_1 = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        // 张 has exactly one row in each category, so the order of the file's lines follows from
        // the category order alone.
        ddlb_1->setCurrentIndex(ddlb_1->findText(QStringLiteral("张")));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("takings.xls"));
        ScriptedFiles files;
        // The first click meets the cancelled dialog, the second gets the path. Both act on the
        // same window, so a cancel must leave the list ready for export.
        files.answer(QString()).answer(path);
        QVERIFY(driver::click(*w, QStringLiteral("cb_7")));
        QVERIFY(!QFile::exists(path));
        QVERIFY(driver::click(*w, QStringLiteral("cb_7")));
        QCOMPARE(files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The name 青岛"纯生" itself ends in a quote, so that field closes with three: the doubled one
        // and the closing one.
        const QString expected = QStringLiteral(
            "\"其他类\"\t\"茶\"\t\"1\"\t\"70.0\"\r\n"
            "\"服务类\"\t\"按摩\"\t\"2\"\t\"65.0\"\r\n"
            "\"水果类\"\t\"果盘\"\t\"-1\"\t\"-12.0\"\r\n"
            "\"洗浴类\"\t\"桑拿\"\t\"4\"\t\"132.0\"\r\n"
            "\"酒水类\"\t\"青岛\"\"纯生\"\"\"\t\"1\"\t\"5.0\"\r\n");
        QCOMPARE(file.readAll(), text::toGbk(expected));
        QCOMPARE(messages->count(), 0);
    }
};

QTEST_MAIN(CashPointTakingsTest)
#include "tst_cash_point_takings.moc"
