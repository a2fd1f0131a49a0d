#include "app/all_windows.h"
#include "app/startup.h"
#include "frame_drive.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "hotel_day_drive.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "recording_printer.h"
#include "report_fixture.h"
#include "reports/revenue/names.h"
#include "road_steps.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The morning after the report day, the manager goes through the room-revenue reports of the
// report hotel (report_fixture.h) from the frame menu of the full edition: each window opens,
// runs over the report day, shows the hand figures of the fixture, previews and prints its
// report (to PDF) and exports it.
using namespace hotel_day;
using namespace report_fixture;

namespace {

const QString kDesk = QStringLiteral("总台一号机");
const QString kLevel = QStringLiteral("经理级");
const QString kManager = QStringLiteral("经理");
const QString kPassword = QStringLiteral("jingli2026");
const QString kHotel = QStringLiteral("岚舟酒店");
const QDateTime kMorning = at(kDay.addDays(1), 8, 0);

// A report window as the menu opens it and the names of its buttons.
struct Report {
    const char *item;
    const char *window;
    const char *result = "dw_2";
    const char *run = "cb_2";
    const char *print = "uo_4";
    const char *exportButton = "uo_6";
    bool spreadsheet = false;  // a spreadsheet with a message, else tab-separated text
};
const Report kConsumption{"m_客人消费汇总报表", names::w_search_krxfhzbb};
const Report kBusiness{"m_客房营业汇总报表", names::w_search_kfhzbb_yn};
const Report kDiscount{"m_客房房价折扣报表", names::w_search_zkbb};
const Report kIncome{"m_客房收益报表", names::w_report_income, "dw_1", "cb_2", "cb_3", "cb_5", true};
const Report kByRoom{"m_客房汇总报表", names::w_statistics_room, "dw_1", "cb_1", "cb_2", "cb_3", true};
const Report kFree{"m_免费房报表", names::w_search_mff};
const Report kJournal{"m_客房流水报表", names::w_search_kflsbb};

// A cell as text: amounts to the cent, numbers as they are, blanks trimmed, null empty.
QString cell(const dw::DataStore &store, int row, const QString &column)
{
    const QVariant value = store.item(row, column);
    if (value.isNull())
        return {};
    if (value.typeId() == qMetaTypeId<Money>())
        return value.value<Money>().toPlain();
    return value.toString().trimmed();
}

// The rows as "column|column|…".
QStringList lines(const dw::DataStore &store, const QStringList &columns)
{
    QStringList out;
    for (int row = 1; row <= store.rowCount(); ++row) {
        QStringList cells;
        for (const QString &column : columns)
            cells << cell(store, row, column);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The sum of an amount column over the rows.
QString sum(const dw::DataStore &store, const QString &column)
{
    Money total;
    for (int row = 1; row <= store.rowCount(); ++row)
        total += store.itemMoney(row, column);
    return total.toPlain();
}

void setSpan(SheetWindow &w, const QDate &first, const QDate &last, const QString &endDigits = QStringLiteral("2359"));

struct Day {
    TemporarySettings settings;
    FakeServerClock server{kMorning};
    FakePcClock pc{kMorning};
    TestDatabase database;
    MessageRecorder messages;
    RecordingPrinter printer;
    QTemporaryDir files;
    bool ready = false;

    Day()
    {
        beginTheDay();
        if (!database.isReady())
            return;
        registerAllWindows();
        setTerminalName(kDesk);
        // The full edition on this PC: the two room summaries are on the menu.
        f_set_file(kSettingsSection, QStringLiteral("ver"), QStringLiteral("2"));
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        startup::takeSwitches();
        fixtures::Hotel h(t());
        build(h);
        // 查询处理 (2) and 经理查询 (3).
        h.level(kLevel, {2, 3})
            .account(kManager, {.password = kPassword, .level = kLevel})
            .terminal(kDesk, {.onDuty = kManager})
            .shift(kDesk, {.onDuty = kManager, .start = at(kDay, 7, 0)});
        ready = h.ok();
    }
    ~Day()
    {
        endTheDay();
    }

    Transaction &t() { return database.sqlca(); }

    // The program started and the manager logged in through the login window.
    bool logIn()
    {
        tavrinel().g_v = QStringLiteral("c");
        tavrinel().hotel_name = kHotel;
        return logInThroughWindow(kManager, kPassword);
    }

    QPointer<SheetWindow> open(const Report &report, const driver::Where &where = driver::Where::current())
    {
        if (!frame_drive::chooseMenuItem(QString::fromUtf8(report.item), where))
            return nullptr;
        QPointer<SheetWindow> w = activeWindow<SheetWindow>(report.window);
        if (w && !w->findChild<dw::DataWindow *>(QString::fromLatin1(report.result))) {
            QTest::qFail(qPrintable(QStringLiteral("%1 has no report %2").arg(QLatin1String(report.window), QLatin1String(report.result))),
                         where.file_name(), int(where.line()));
            return nullptr;
        }
        return w;
    }

    // The report window opened from the menu and run over the report day (00:00 to 23:59).
    QPointer<SheetWindow> runOverTheDay(const Report &report, const driver::Where &where = driver::Where::current())
    {
        QPointer<SheetWindow> w = open(report, where);
        if (w) {
            setSpan(*w, kDay, kDay);
            driver::click(*w, QString::fromLatin1(report.run), where);
        }
        return w;
    }

    // A text report printed and exported: the printed lines, then how many lines the file has.
    QStringList printedAndExported(SheetWindow &w, const Report &report, const QStringList &columns)
    {
        return printed(w, report, columns)
               + QStringList{QStringLiteral("%1 lines").arg(exported(w, report, QString::fromLatin1(report.window)).size())};
    }

    // The preview the print button opened, printed and closed: the rows it showed under `columns`,
    // or what went wrong.
    QStringList printed(SheetWindow &w, const Report &report, const QStringList &columns)
    {
        const int jobs = int(printer.jobs().size());
        if (!driver::click(w, QString::fromLatin1(report.print)))
            return {QStringLiteral("<print not clicked>")};
        QPointer<QWidget> preview = windows::find(QString::fromLatin1(names::w_print_preview));
        if (!preview)
            return {QStringLiteral("<no preview>")};
        const QStringList shown = lines(child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store(), columns);
        messages.answer(1);  // 确定现在立即打印？
        driver::click(*preview, QStringLiteral("cb_print"));
        if (preview)
            preview->close();
        driver::settle();
        if (printer.jobs().size() != jobs + 1)
            return {QStringLiteral("<nothing printed>")};
        if (RecordingPrinter::pdfPageCount(printer.jobs().last().pdf) < 1)
            return {QStringLiteral("<an empty PDF>")};
        return shown;
    }

    // The export under `name` (".xls" or ".xlsx" added by the window): the lines of a text file, or
    // the message of a spreadsheet; what went wrong otherwise.
    QStringList exported(SheetWindow &w, const Report &report, const QString &name)
    {
        const int shown = messages.count();
        QString path;
        {
            ScriptedFiles chooser;
            chooser.answer(files.filePath(name));
            if (!driver::click(w, QString::fromLatin1(report.exportButton)))
                return {QStringLiteral("<export not clicked>")};
            driver::settle();
        }
        const QStringList written = QDir(files.path()).entryList({name + QStringLiteral(".*")}, QDir::Files);
        if (written.size() != 1)
            return {QStringLiteral("<%1 files written>").arg(written.size())};
        QFile file(files.filePath(written.first()));
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            return {QStringLiteral("<an empty file>")};
        if (report.spreadsheet) {
            if (messages.count() != shown + 1)
                return {QStringLiteral("<%1 messages>").arg(messages.count() - shown)};
            return {messages.last().text};
        }
        if (messages.count() != shown)
            return {QStringLiteral("<a message: %1>").arg(messages.last().text)};
        QStringList rows = text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"));
        if (rows.value(rows.size() - 1).isEmpty())
            rows.removeLast();
        return rows;
    }
};

dw::DataStore &resultOf(SheetWindow &w, const Report &report)
{
    return child<dw::DataWindow>(w, QString::fromLatin1(report.result))->store();
}

// The span as the manager sets it: both dates picked, the start time cleared, the end time's
// digits typed (the mask skips its colon).
void setSpan(SheetWindow &w, const QDate &first, const QDate &last, const QString &endDigits)
{
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(first, QTime(0, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(last, QTime(0, 0)));
    for (const auto &[name, digits] : {std::pair{"em_1", QString()}, std::pair{"em_2", endDigits}}) {
        auto *field = child<nvo_color_editmask>(w, QString::fromLatin1(name));
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        driver::type(field, digits);
        driver::leave(field);
    }
}

} // namespace

#define STEP() ROAD_STEP(m_day, m_failed, "the day")

class ReportsDayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_day = std::make_unique<Day>();
        ROAD_REQUIRE_DAY_DATABASE(m_day);
        QVERIFY(m_day->ready);
        QVERIFY(m_day->logIn());
        m_day->messages.clear();  // the duty notice of the login
    }
    void cleanupTestCase() { m_day.reset(); }
    void cleanup()
    {
        driver::closeWorkWindows();
        driver::settle();
        road::noteFailedStep(m_failed);
        if (m_day)
            m_day->messages.clear();
    }

    // 客房消费汇总报表 and 客房营业汇总报表 (查询处理 and 经理查询): every room with its room fees
    // posted (by report date), telephone, dining and sundry charges of the report day, as the
    // fixture's table gives them; 806.00 in all.
    void roomSummaries_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("客房消费汇总报表") << 0;
        QTest::newRow("客房营业汇总报表") << 1;
    }
    void roomSummaries()
    {
        STEP();
        QFETCH(int, which);
        Day &d = *m_day;
        const Report &report = which == 0 ? kConsumption : kBusiness;
        QPointer<SheetWindow> w = d.runOverTheDay(report);
        QVERIFY(w);
        const QStringList columns{"lb", "fjlb", "zff", "dhf", "cyf", "zf", "hj"};
        const QStringList expected{"101|标准间|0.00|12.00|30.00|45.00|87.00",  "102|标准间|0.00|0.00|0.00|0.00|0.00",
                                   "103|标准间|180.00|6.00|0.00|15.00|201.00", "201|豪华间|0.00|0.00|40.00|0.00|40.00",
                                   "202|豪华间|300.00|20.00|50.00|0.00|370.00", "301|特价间|0.00|0.00|0.00|108.00|108.00"};
        const dw::DataStore &store = resultOf(*w, report);
        QCOMPARE(store.text(QStringLiteral("t_3")), QStringLiteral("报表时间:从26-03-10 00:00到26-03-10 23:59"));
        QCOMPARE(lines(store, columns), expected);
        QCOMPARE(sum(store, QStringLiteral("hj")), QStringLiteral("806.00"));
        QCOMPARE(d.printed(*w, report, columns), expected);
        const QStringList file = d.exported(*w, report, QString::fromLatin1(report.window));
        QCOMPARE(file.size(), 6);
        QCOMPARE(file.at(2), QStringLiteral("\"103\"\t\"标准间\"\t\"180\"\t\"6\"\t\"0\"\t\"15\"\t\"201\""));
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // 客房房价折扣报表 (查询处理): every history row checked out on the report day, settled or not
    // (H15 at 23:59:30 is out), in the order written, with the price paid per day (实住天数 0 or
    // null: the whole charge), the list price (价格一; 价格四 for the hourly H9) and their ratio;
    // list price 0 leaves them empty; 卫十一 has no guest row, so no category.
    void rateDiscounts()
    {
        STEP();
        Day &d = *m_day;
        QPointer<SheetWindow> w = d.runOverTheDay(kDiscount);
        QVERIFY(w);
        const QStringList columns{"krbh", "fjmc", "lb", "fj", "yfj", "zk", "sqr"};
        const QStringList expected{
            "26-03-09003|101|散客|200.00|200.00|1.00|", "26-03-09004|102|散客|150.00|200.00|0.75|",
            "26-03-09005|201|散客|100.00|300.00|0.33|", "26-03-09006|202|散客|150.00|300.00|0.50|",
            "26-03-10001|201|散客|100.00|300.00|0.33|", "26-03-10001|202|散客|300.00|300.00|1.00|",
            "26-03-09001|103|散客|200.00|200.00|1.00|", "26-03-09001|103|散客|180.00|200.00|0.90|",
            "26-03-10003|102|散客|40.00|80.00|0.50|",   "26-03-09002|301|散客|0.00|||",
            "26-03-09002|301|散客|0.00|||",             "26-03-10002|101|团体|200.00|200.00|1.00|",
            "26-03-10002|102|团体|160.00|200.00|0.80|", "26-03-10005|301||50.00|||",
            "26-03-10004|201|散客|300.00|300.00|1.00|"};
        QCOMPARE(lines(resultOf(*w, kDiscount), columns), expected);
        QCOMPARE(d.printedAndExported(*w, kDiscount, columns), expected + QStringList{"15 lines"});
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // 客房营业流水报表 (经理查询): a line per stay settled on the report day, by settlement time; a
    // guest's charges in a room over all time on the first line of the pair only (郑六's second
    // line in 103, 冯八's in 301), the sundry split by item (洗衣费 under 杂费; the nameless 8.00 of
    // 卫十一 in none); no guest has a type (客人类型), 卫十一 no guest row.
    void roomJournal()
    {
        STEP();
        Day &d = *m_day;
        QPointer<SheetWindow> w = d.runOverTheDay(kJournal);
        QVERIFY(w);
        const QStringList columns{"fjh", "krbh", "krlx", "zff", "dhf", "cyf", "zf", "swf", "hcf", "csf", "hj"};
        const QStringList expected{
            "202|26-03-09006||150.00|0.00|0.00|0.00|0.00|0.00|0.00|150.00",
            "201|26-03-09005||100.00|0.00|0.00|0.00|0.00|0.00|0.00|100.00",
            "101|26-03-09003||200.00|20.00|30.00|25.00|20.00|0.00|0.00|295.00",
            "102|26-03-09004||150.00|0.00|0.00|0.00|0.00|0.00|0.00|150.00",
            "301|26-03-09002||0.00|0.00|0.00|0.00|0.00|100.00|0.00|100.00",
            "102|26-03-10003||40.00|0.00|0.00|0.00|0.00|0.00|0.00|40.00",
            "103|26-03-09001||200.00|6.00|0.00|0.00|0.00|0.00|15.00|221.00",
            "103|26-03-09001||180.00|0.00|0.00|0.00|0.00|0.00|0.00|180.00",
            "301|26-03-09002||0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
            "301|26-03-10005||50.00|0.00|0.00|0.00|0.00|0.00|0.00|50.00",
            "101|26-03-10002||200.00|0.00|0.00|0.00|0.00|0.00|0.00|200.00",
            "102|26-03-10002||160.00|0.00|0.00|0.00|0.00|0.00|0.00|160.00",
            "201|26-03-10001||100.00|0.00|0.00|0.00|0.00|0.00|0.00|100.00",
            "202|26-03-10001||300.00|20.00|50.00|0.00|0.00|0.00|0.00|370.00"};
        const dw::DataStore &store = resultOf(*w, kJournal);
        QCOMPARE(lines(store, columns), expected);
        QStringList totals;
        for (const char *column : {"zff", "dhf", "cyf", "zf", "swf", "hcf", "csf", "hj"})
            totals << sum(store, QLatin1String(column));
        QCOMPARE(totals.join(QLatin1Char(' ')), QStringLiteral("1830.00 46.00 80.00 25.00 20.00 100.00 15.00 2116.00"));
        QCOMPARE(d.printedAndExported(*w, kJournal, columns), expected + QStringList{"14 lines"});
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

    // 客房收益按时间分组报表 (经理查询) runs at open over the 30 days up to today: the report
    // day's settled stays make one group (H1..H15: 15 stays, 1880.00). Without the range every
    // settled stay counts: the year end adds two groups of 200.00 and one stay each, so three
    // groups (two of the same revenue), a mean of 760.00 and 17 / 3 = 5.67, shown 6, stays per
    // group. By year: 2025 200.00 (1), 2026 2080.00 (16).
    void revenueByTime()
    {
        STEP();
        Day &d = *m_day;
        QPointer<SheetWindow> w = d.open(kIncome);
        QVERIFY(w);
        driver::settle();
        const dw::DataStore &store = resultOf(*w, kIncome);
        const auto figures = [&] {
            QStringList texts;
            for (int i = 1; i <= 9; ++i)
                texts << child<QLineEdit>(*w, QStringLiteral("sle_%1").arg(i))->text();
            return texts.join(QLatin1Char(' '));
        };
        const QStringList columns{"income", "hisno"};
        QCOMPARE(lines(store, columns), QStringList{"1880.00|15"});
        QCOMPARE(figures(), QStringLiteral("1 ￥1880.00 ￥1880.00 ￥1880.00 ￥1880.00 15 15 15 15"));

        QVERIFY(driver::click(*w, QStringLiteral("cbx_1")));
        const QStringList all{"200.00|1", "200.00|1", "1880.00|15"};
        QCOMPARE(lines(store, columns), all);
        // Over the 17 stays: two distinct revenues, (2 × 200 + 15 × 1880) / 17 and (1 + 1 + 15 × 15) / 17.
        QCOMPARE(figures(), QStringLiteral("2 ￥1880.00 ￥200.00 ￥1682.35 ￥2280.00 15 1 13 17"));
        QCOMPARE(d.printed(*w, kIncome, columns), all);
        QCOMPARE(d.exported(*w, kIncome, QStringLiteral("stays")), QStringList{QStringLiteral("数据导出成功！")});

        QVERIFY(driver::click(*w, QStringLiteral("rb_5")));  // the year layout
        QCOMPARE(lines(resultOf(*w, kIncome), columns), (QStringList{"200.00|1", "2080.00|16"}));
        QCOMPARE(d.messages.texts(), (QStringList{QStringLiteral("确定现在立即打印？"), QStringLiteral("数据导出成功！")}));
    }

    // 客房收益按房间汇总报表 (经理查询) opens on its own and runs over the 30 days up to today 00:00,
    // which holds the report day whole (H15 at 23:59:30 too). Over the report day to 23:59 (H15
    // out): per room the settled amount, units (实住天数; H5's 0, H10's null), stays and the
    // amount per unit; then by room type.
    void revenueByRoom()
    {
        STEP();
        Day &d = *m_day;
        QPointer<SheetWindow> w = d.open(kByRoom);
        QVERIFY(w);
        driver::settle();
        const QStringList columns{"房间名称", "规格名称", "应付价格", "实住天数", "总人次", "均价"};
        const auto totals = [&] {
            const dw::DataStore &store = resultOf(*w, kByRoom);
            return QStringList{sum(store, QStringLiteral("应付价格")), sum(store, QStringLiteral("实住天数")),
                               QString::number(store.rowCount())};
        };
        QCOMPARE(lines(resultOf(*w, kByRoom), columns).last(), QStringLiteral("301|特价间|100.00|3.00|4|33.33"));
        QCOMPARE(sum(resultOf(*w, kByRoom), QStringLiteral("应付价格")), QStringLiteral("1880.00"));

        setSpan(*w, kDay, kDay);
        QVERIFY(driver::click(*w, QString::fromLatin1(kByRoom.run)));
        const QStringList byRoom{"101|标准间|400.00|2.00|2|200.00", "102|标准间|350.00|3.00|3|116.67",
                                 "103|标准间|380.00|2.00|2|190.00", "201|豪华间|200.00|1.00|2|200.00",
                                 "202|豪华间|450.00|2.00|2|225.00", "301|特价间|50.00|2.00|3|25.00"};
        QCOMPARE(lines(resultOf(*w, kByRoom), columns), byRoom);
        QCOMPARE(totals(), (QStringList{"1830.00", "12.00", "6"}));
        QCOMPARE(resultOf(*w, kByRoom).text(QStringLiteral("t_5")),
                 QStringLiteral("报告营业期间：2026年03月10日(00:00:00) 至 2026年03月10日(23:59:00)"));
        QCOMPARE(d.printed(*w, kByRoom, columns), byRoom);
        QCOMPARE(d.exported(*w, kByRoom, QStringLiteral("rooms")), QStringList{QStringLiteral("数据导出成功！")});

        QVERIFY(driver::click(*w, QStringLiteral("rb_2")));
        QCOMPARE(lines(resultOf(*w, kByRoom), {"规格名称", "应付价格", "实住天数", "总人次", "均价"}),
                 (QStringList{"标准间|1130.00|7.00|7|161.43", "豪华间|650.00|3.00|4|216.67", "特价间|50.00|2.00|3|25.00"}));
        QCOMPARE(d.messages.texts(), (QStringList{QStringLiteral("确定现在立即打印？"), QStringLiteral("数据导出成功！")}));
    }

    // 免费房报表 (经理查询): the stays settled on the report day with 折扣 0 or none: 李三's (none),
    // 冯八's two in 301 (0), his settled 会场费 100.00 on the first of them only.
    void complimentaryRooms()
    {
        STEP();
        Day &d = *m_day;
        QPointer<SheetWindow> w = d.runOverTheDay(kFree);
        QVERIFY(w);
        const QStringList columns{"krbh", "fjmc", "折扣", "应付价格", "dhf", "cyf", "zf"};
        const QStringList expected{"26-03-09005|201||100.00|0.00|0.00|0.00", "26-03-09002|301|0|0.00|0.00|0.00|100.00",
                                   "26-03-09002|301|0|0.00|0.00|0.00|0.00"};
        QCOMPARE(lines(resultOf(*w, kFree), columns), expected);
        QCOMPARE(d.printedAndExported(*w, kFree, columns), expected + QStringList{"3 lines"});
        QCOMPARE(d.messages.texts(), QStringList{QStringLiteral("确定现在立即打印？")});
    }

private:
    std::unique_ptr<Day> m_day;
    QString m_failed;
};

QTEST_MAIN(ReportsDayTest)
#include "tst_reports_day.moc"
