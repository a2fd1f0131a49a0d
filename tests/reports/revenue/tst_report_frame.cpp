#include "frame_drive.h"
#include "app/all_windows.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "platform/inifile.h"
#include "platform/money.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "reports/revenue/names.h"
#include "scripted_files.h"
#include "takings_lines.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/w_renskin.h"
#include "window_driver.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The report frame as the manager meets it in the two room summaries, opened from the frame menu
// of the full edition: the span it opens with and reads, the run, the text export file, the print
// preview, the row highlight, a failed read and closing; the one as a sheet of the frame, the
// other as a window of its own beside it.
using driver::child;
using namespace takings_lines;

namespace {

const QDateTime kPcNow = at(QStringLiteral("2024-05-03 10:15:00"));
const QString kManager = QStringLiteral("经理");
const QString kLevel = QStringLiteral("经理级");
const QString kHotel = QStringLiteral("岚舟酒店");

struct Report {
    const char *item;
    const char *window;
    const char *title;
};
const Report kConsumption{"m_客人消费汇总报表", names::w_search_krxfhzbb, "客房消费汇总报表"};
const Report kBusiness{"m_客房营业汇总报表", names::w_search_kfhzbb_yn, "客房营业汇总报表"};

// The rows of the report day as "room type: fee phone dining sundry total":
//   101: sundry 20.00 at 23:59:00 (the end bound) in; 12.00 at 23:59:30 out
//   102: phone 8.00 at 10:00 in; dining 15.50 at 23:59 the day before out
const QStringList kDayRows{"101 标准间: 0.00 0.00 0.00 20.00 20.00", "102 大\"床: 0.00 8.00 0.00 0.00 8.00",
                           "103 标准间: 0.00 0.00 0.00 0.00 0.00"};

struct Fixture {
    TemporarySettings settings;
    TestDatabase database;
    FakeServerClock serverClock{kPcNow};
    FakePcClock pcClock{kPcNow};
    MessageRecorder messages;
    std::optional<frame_drive::Frame> frame;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        tavrinel().g_ver = 2;  // the full edition: the two items are on the menu
        tavrinel().hotel_name = kHotel;
        session::logIn(kManager, kLevel, QString(), kPcNow);
        if (!database.isReady())
            return;
        registerAllWindows();
        const QDate day = kPcNow.date();
        fixtures::Hotel h(database.sqlca());
        h.level(kLevel, {2, 3}).account(kManager);
        h.type(QStringLiteral("大\"床")).type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        h.room(QStringLiteral("103")).room(QStringLiteral("101")).room(QStringLiteral("102"), {.type = QStringLiteral("大\"床")});
        h.guest(QStringLiteral("甲"))
            .sundry(QStringLiteral("商务费"), Money::fromYuan(20), {.room = QStringLiteral("101"), .when = QDateTime(day, QTime(23, 59))})
            .sundry(QStringLiteral("超市费"), Money::fromYuan(12),
                    {.room = QStringLiteral("101"), .when = QDateTime(day, QTime(23, 59, 30))})
            .phoneLine(QStringLiteral("甲"), QStringLiteral("102"), Money::fromYuan(8), {.when = QDateTime(day, QTime(10, 0))})
            .diningLine(QStringLiteral("甲"), QStringLiteral("102"), Money::fromCents(1550),
                        {.when = QDateTime(day.addDays(-1), QTime(23, 59))});
        if (!h.ok())
            return;
        frame.emplace();
    }
    ~Fixture()
    {
        frame.reset();
        driver::closeWorkWindows();
        resetGlobals();
    }

    QPointer<SheetWindow> open(const Report &report)
    {
        if (!frame)
            return nullptr;
        return frame_drive::fromMenu<SheetWindow>(QString::fromUtf8(report.item), report.window);
    }
    // Opened and run once with the span it opens with.
    QPointer<SheetWindow> openAndRun(const Report &report)
    {
        QPointer<SheetWindow> w = open(report);
        if (w && !driver::click(*w, QStringLiteral("cb_2")))
            return nullptr;
        return w;
    }
};

dw::DataWindow *result(const QWidget &w)
{
    return child<dw::DataWindow>(w, QStringLiteral("dw_2"));
}

// A left click on a row's first cell, as the manager does.
void clickRow(dw::DataWindow *list, int row)
{
    const QRect cell = list->grid()->visualRect(list->grid()->model()->index(row - 1, 0));
    QTest::mouseClick(list->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    driver::settle();
}

QList<int> selected(const dw::DataWindow *list)
{
    QList<int> out;
    for (int row = 1; row <= list->rowCount(); ++row)
        if (list->isSelected(row))
            out << row;
    return out;
}

} // namespace

class TestReportFrame : public QObject {
    Q_OBJECT

private slots:
    // Each window opens on today in both pickers, the start time showing "00:00" and "23:59", an empty
    // report under its design texts, the note under it, and no skin of its own even with skins
    // on; the run reads today 00:00 to 23:59:00.
    void opensOnTodayAndRunsIt_data()
    {
        QTest::addColumn<bool>("business");
        QTest::newRow("客房消费汇总报表, a sheet") << false;
        QTest::newRow("客房营业汇总报表, a window of its own") << true;
    }
    void opensOnTodayAndRunsIt()
    {
        QFETCH(bool, business);
        const Report &report = business ? kBusiness : kConsumption;
        Fixture f;
        REQUIRE_DATABASE(f.database);
        ini::setProfileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable"), QStringLiteral("1"));
        QPointer<SheetWindow> w = f.open(report);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString::fromUtf8(report.title));
        QCOMPARE(child<ole_skin>(*w, QStringLiteral("ole_1"))->loadedPath(), QString());
        QVERIFY(!child<QLabel>(*w, QStringLiteral("st_6"))->property(ole_skin::kElementProperty).isValid());
        const bool sheet = qobject_cast<QMdiSubWindow *>(w->parentWidget()) != nullptr;
        QCOMPARE(sheet, !business);
        if (business)
            QVERIFY(w->isWindow());
        for (const char *picker : {"uo_1", "uo_2"})
            QCOMPARE(f_getdata(child<uo_comctl_datetime>(*w, QLatin1String(picker))), QStringLiteral("2024-05-03"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_1"))->text(), QStringLiteral("00:00"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        QCOMPARE(child<QLabel>(*w, QStringLiteral("st_1"))->text(), QStringLiteral("注:该报表统计需要启用后台自动取房费入报表系统"));
        QVERIFY(!child<QWidget>(*w, QStringLiteral("ole_1"))->isVisible());
        const dw::DataStore &store = result(*w)->store();
        QCOMPARE(store.rowCount(), 0);
        QCOMPARE(header(store),
                 (QStringList{QString::fromUtf8(report.title), QStringLiteral("报表时间："), QStringLiteral("打印时间：")}));

        for (int run = 0; run < 2; ++run) {
            QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
            QCOMPARE(rows(store), kDayRows);
        }
        QCOMPARE(header(store), (QStringList{kHotel + QString::fromUtf8(report.title),
                                             QStringLiteral("报表时间:从24-05-03 00:00到24-05-03 23:59"),
                                             QStringLiteral("打印时间:2024-05-03 10:15")}));
        QCOMPARE(f.messages.count(), 0);
    }

    // The export writes the rows as quoted, tab-separated GBK text with CR LF under the chosen
    // name, ".xls" added, amounts in the general number format, and says nothing; a cancelled
    // dialog writes nothing and says nothing; a file that cannot be written is told, by its name.
    void exportsText()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.openAndRun(kConsumption);
        QVERIFY(w);
        QTemporaryDir dir;
        {
            ScriptedFiles files;
            files.answer(dir.filePath(QStringLiteral("report")));
            QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
            QCOMPARE(files.titles(), QStringList{QStringLiteral("请选择文件")});
            QCOMPARE(files.filters(), QStringList{QStringLiteral("EXCEL 文件 (*.xls)")});
        }
        QFile file(dir.filePath(QStringLiteral("report.xls")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QStringList lines = text::fromGbk(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 4);  // three rows, each ended by CR LF
        QCOMPARE(lines.last(), QString());
        QCOMPARE(lines.at(1), QStringLiteral("\"102\"\t\"大\"\"床\"\t\"0\"\t\"8\"\t\"0\"\t\"0\"\t\"8\""));
        QVERIFY(bytes.contains(text::toGbk(QStringLiteral("大\"\"床"))));
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        QCOMPARE(f.messages.count(), 0);

        {
            ScriptedFiles cancelled;
            QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
            QCOMPARE(cancelled.titles().size(), 1);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.xls")});
        QCOMPARE(f.messages.count(), 0);

        const QString nowhere = dir.filePath(QStringLiteral("missing/report.xls"));
        {
            ScriptedFiles files;
            files.answer(nowhere);
            QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        }
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("文件保存失败！\n") + QDir::toNativeSeparators(nowhere)});
        QVERIFY(!QFile::exists(nowhere));
    }

    // Print opens the preview with the report as it stands, empty before a run, and leaves the
    // report as it was; from the window of its own too.
    void printsThePreview_data()
    {
        QTest::addColumn<bool>("business");
        QTest::newRow("sheet") << false;
        QTest::newRow("window of its own") << true;
    }
    void printsThePreview()
    {
        QFETCH(bool, business);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.open(business ? kBusiness : kConsumption);
        QVERIFY(w);
        const auto preview = [&]() -> QStringList {
            if (!driver::click(*w, QStringLiteral("uo_4")))
                return {QStringLiteral("not clicked")};
            QPointer<QWidget> shown = windows::find(QString::fromLatin1(names::w_print_preview));
            if (!shown)
                return {QStringLiteral("no preview")};
            const QStringList out = rows(child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store())
                                    + QStringList{child<dw::ReportView>(*shown, QStringLiteral("dw_print"))->store().text(QStringLiteral("t_3"))};
            shown->close();
            driver::settle();
            return out;
        };
        QCOMPARE(preview(), QStringList{QStringLiteral("报表时间：")});
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QCOMPARE(preview(), kDayRows + QStringList{QStringLiteral("报表时间:从24-05-03 00:00到24-05-03 23:59")});
        QCOMPARE(rows(result(*w)->store()), kDayRows);
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 0);
    }

    // A click on a row makes it current and the only one highlighted; a click on a heading
    // neither sorts nor changes the highlight; 退出 closes the window.
    void highlightsTheClickedRowAndCloses()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.openAndRun(kBusiness);
        QVERIFY(w);
        dw::DataWindow *list = result(*w);
        clickRow(list, 1);
        clickRow(list, 3);
        QCOMPARE(selected(list), QList<int>{3});
        QCOMPARE(list->getRow(), 3);
        QVERIFY(driver::clickHeading(list->grid()->horizontalHeader(), QStringLiteral("合计")));
        driver::settle();
        QCOMPARE(rows(list->store()), kDayRows);
        QCOMPARE(selected(list), QList<int>{3});
        QCOMPARE(list->getRow(), 3);

        QVERIFY(driver::click(*w, QStringLiteral("uo_5")));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.messages.count(), 0);
    }

    // A read that fails shows one "错误" box with the database's text and leaves the report
    // empty, its header set: never zeros.
    void failedReadIsShown()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<SheetWindow> w = f.openAndRun(kConsumption);
        QVERIFY(w);
        QCOMPARE(rows(result(*w)->store()), kDayRows);
        Transaction &t = f.database.sqlca();
        QVERIFY(t.execute(QStringLiteral("DROP TABLE jd_gffb")));
        QVERIFY(t.commit());
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("错误"));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("jd_gffb")));
        QCOMPARE(result(*w)->store().rowCount(), 0);
        QCOMPARE(header(result(*w)->store()).first(), kHotel + QStringLiteral("客房消费汇总报表"));
    }
};

QTEST_MAIN(TestReportFrame)
#include "tst_report_frame.moc"
