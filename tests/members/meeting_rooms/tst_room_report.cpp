/*
 * Drives the report window through its menu item, boxes and buttons, then compares the rows,
 * totals, header, preview and exported file with a fixed set of rentals. The rentals are entered
 * once in initTestCase and stay for the whole run, so the test functions share one desk. Each test
 * opens its own window through open() and most query through run(), which fills the span and
 * presses cb_2. Results are read back from the window's store with customers() and totals(). After
 * each test cleanup() closes the windows and empties the recorded messages, but leaves the rentals
 * as they are.
 */
#include "room_desk.h"

#include "members/meeting_rooms/w_hysjs.h"
#include "members/meeting_rooms/w_search_hyscx.h"
#include "members/meeting_rooms/settlement_report_data.h"
#include "platform/dw_control.h"
#include "platform/dw_format.h"
#include "platform/dw_preview.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"

#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>

// 会议室结算报表 (the hidden item of the manager reports): the rentals whose jcrq lies in the span,
// both bounds included, to the minute; "合计未结" totals every state but "1", "合计已结" the
// settled ones. An open rental is listed by its planned end, a settled one by its real end.
using driver::child;
using room_desk::kToday;

namespace {

const QString kMenuItem = QStringLiteral("m_会议室结算报表");

QDateTime at(const QDate &day, int hour, int minute, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// The customer name identifies a rental in the expected lists, which are split at spaces, so it
// must be unique and contain no space.
struct Rented {
    const char *customer;
    QDateTime end;
    const char *state;
    qint64 cents;
};

// Around the default span (today 00:00 to 23:59).
const Rented kRentals[] = {
    {"昨晚", at(kToday.addDays(-1), 23, 59), "1", 10000},
    {"开始", at(kToday, 0, 0), "1", 100000},
    {"未结", at(kToday, 12, 0), "0", 50000},
    {"别的状态", at(kToday, 23, 59), "", 2050},
    {"过半分", at(kToday, 23, 59, 30), "1", 700},
    {"明早", at(kToday.addDays(1), 0, 0), "1", 900},
};

// Takes the digits without the colon: "0001" gives 00:01.
void typeTime(nvo_color_editmask *field, const QString &digits)
{
    field->setText(QString());
    // Typing starts at the cursor, so it must stand at the first position of the mask or the
    // digits land in the wrong places.
    QTest::keyClick(field, Qt::Key_Home);
    driver::type(field, digits);
    driver::leave(field);
}

// Sorted, so that a comparison depends on which rentals are listed and not on the order of the
// rows.
QStringList customers(const dw::DataStore &store)
{
    QStringList list;
    // Rows count from 1, and rowCount() is itself the last row.
    for (int row = 1; row <= store.rowCount(); ++row)
        list << store.itemString(row, QStringLiteral("khmc"));
    list.sort();
    return list;
}

QStringList sorted(const QString &spaced)
{
    // Skipping empty parts turns "" into an empty list; otherwise it would be a list holding one
    // empty string and never match a report without rows.
    QStringList list = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list;
}

// The open total comes first, then the settled one, both as displayed text: 520.50 yuan reads
// "520.5".
QStringList totals(const dw::DataStore &store)
{
    return {store.text(QStringLiteral("t_6")), store.text(QStringLiteral("t_7"))};
}

} // namespace

class RoomReportTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<room_desk::Desk> desk;

    QPointer<w_search_hyscx> open() { return desk->fromHiddenItem<w_search_hyscx>(kMenuItem, names::w_search_hyscx); }
    // Dates and times sit in separate boxes, so the date controls get midnight and the hour comes
    // from em_1 and em_2. An empty time leaves the box with what it already holds, which in a
    // newly opened window is 00:00 or 23:59.
    void run(w_search_hyscx &w, const QDate &startDay, const QString &startTime, const QDate &endDay, const QString &endTime)
    {
        child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(startDay, QTime(0, 0)));
        child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(endDay, QTime(0, 0)));
        if (!startTime.isEmpty())
            typeTime(child<nvo_color_editmask>(w, QStringLiteral("em_1")), startTime);
        if (!endTime.isEmpty())
            typeTime(child<nvo_color_editmask>(w, QStringLiteral("em_2")), endTime);
        // A failure here is recorded but returns only from run(); the calling test carries on with
        // its next line.
        QVERIFY(driver::click(w, QStringLiteral("cb_2")));
    }

private slots:
    void initTestCase()
    {
        desk = std::make_unique<room_desk::Desk>();
        REQUIRE_ROOM_DESK(*desk);
        rooms_fixture::addRoom(desk->t(), QStringLiteral("一号厅"));
        for (const Rented &r : kRentals) {
            rooms_fixture::Rental rental;
            rental.room = QStringLiteral("一号厅");
            rental.customer = QString::fromUtf8(r.customer);
            // Starting three hours earlier separates start from end around midnight: 开始 begins
            // yesterday at 21:00 yet belongs to today's report, and 明早 begins today at 21:00 yet
            // does not.
            rental.start = r.end.addSecs(-3 * 3600);
            rental.end = r.end;
            rental.amount = Money::fromCents(r.cents);
            rental.state = QString::fromLatin1(r.state);
            QVERIFY(rooms_fixture::addRental(desk->t(), rental) > 0);
        }
    }
    // Runs after each data row too, and also when a test stopped early with its windows still
    // open.
    void cleanup()
    {
        for (const char *name : {names::w_search_hyscx, names::w_print_preview, names::w_hysjs, names::w_hysgl})
            if (QWidget *w = windows::find(QString::fromLatin1(name)))
                w->close();
        driver::settle();
        // Tests count the boxes shown, so one left over from the previous test would spoil the
        // next count.
        desk->messages.clear();
    }
    void cleanupTestCase() { desk.reset(); }

    void listsTheSpansRentalsWithTheirTotals_data()
    {
        QTest::addColumn<QDate>("startDay");
        QTest::addColumn<QString>("startTime");  // typed digits; empty: the box as it opens
        QTest::addColumn<QDate>("endDay");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("totals");  // t_6 (not settled), t_7 (settled)
        // Open: 500 + 20.50 = 520.5; settled: 开始 alone with 1000. 过半分 ends at 23:59:30, half a
        // minute past the upper bound, and stays out.
        QTest::newRow("as it opens: today 00:00 to 23:59, both in") << kToday << "" << kToday << "" << "开始 未结 别的状态"
                                                                    << QStringList{"520.5", "1000"};
        // One minute later at the lower bound drops 开始, the only settled rental of the day, so the
        // settled total falls to 0.
        QTest::newRow("from 00:01") << kToday << "0001" << kToday << "" << "未结 别的状态" << QStringList{"520.5", "0"};
        // Both bounds fall exactly on a rental's end, 昨晚 and 明早, and both are listed. Settled: 100
        // + 1000 + 7 + 9 = 1116.
        QTest::newRow("over three days") << kToday.addDays(-1) << "2359" << kToday.addDays(1) << "0000"
                                         << "昨晚 开始 未结 别的状态 过半分 明早" << QStringList{"520.5", "1116"};
        // A reversed span is answered with no rows and totals of "0", not with a message box.
        QTest::newRow("start after the end") << kToday << "1200" << kToday << "1100" << "" << QStringList{"0", "0"};
    }
    void listsTheSpansRentalsWithTheirTotals()
    {
        QFETCH(QDate, startDay);
        QFETCH(QString, startTime);
        QFETCH(QDate, endDay);
        QFETCH(QString, endTime);
        QFETCH(QString, expected);
        QPointer<w_search_hyscx> w = open();
        QVERIFY(w);
        run(*w, startDay, startTime, endDay, endTime);
        QCOMPARE(customers(w->store()), sorted(expected));
        // QTEST fetches the column by its name; a QFETCH would declare a local variable that hides
        // the totals() function.
        QTEST(totals(w->store()), "totals");
        QCOMPARE(desk->messages.count(), 0);
    }

    // Before a query the layout's own texts and empty totals; a query sets the title from the
    // hotel's name, the period and the PC clock's time.
    void headerAndColumns()
    {
        QPointer<w_search_hyscx> w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("会议室结算报表"));
        // The item records it as the work window, which the next such item closes.
        QCOMPARE(windows::opendwin().data(), static_cast<QWidget *>(w.data()));
        QCOMPARE(child<QGroupBox>(*w, QStringLiteral("gb_3"))->title(), QStringLiteral("结算日期"));
        QCOMPARE(child<nvo_color_editmask>(*w, QStringLiteral("em_2"))->text(), QStringLiteral("23:59"));
        const dw::DataStore &report = w->store();
        QCOMPARE(report.text(QStringLiteral("t_1")), QStringLiteral("会议室结算报表"));
        QCOMPARE(totals(report), (QStringList{QString(), QString()}));
        desk->pc.set(at(kToday, 9, 15));
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        // The clock moves on before the header is read, so 09:15 in t_3 shows that the time was
        // taken at the press.
        desk->pc.set(at(kToday, 9, 0));
        QCOMPARE(report.text(QStringLiteral("t_1")), QStringLiteral("测试酒店会议室结算报表"));
        QCOMPARE(report.text(QStringLiteral("t_2")), QStringLiteral("报表时间:从26-12-21 00:00到26-12-21 23:59"));
        QCOMPARE(report.text(QStringLiteral("t_3")), QStringLiteral("打印时间:2026-12-21 09:15"));
        const int row = frame_drive::rowOf(w->result(), QStringLiteral("khmc"), QStringLiteral("未结"));
        QVERIFY(row > 0);
        // Formats the raw item as the layout's column does. The column is dereferenced unchecked,
        // so the name must exist in d_hysb.
        const auto shown = [&](const char *column) {
            const QString name = QString::fromLatin1(column);
            return dw::displayText(*settlement_report::d_hysb().findColumn(name), report.item(row, name));
        };
        QCOMPARE(shown("ksrq"), QStringLiteral("26-12-21 09:00"));
        QCOMPARE(shown("jcrq"), QStringLiteral("26-12-21 12:00"));
        QCOMPARE(shown("je"), QStringLiteral("500"));
        QCOMPARE(report.itemString(row, QStringLiteral("jsczy")), QString());
    }

    // The open rental is listed by its planned end; settled with an end of tomorrow it leaves
    // today's report and enters tomorrow's as settled.
    void plannedEndThenRealEnd()
    {
        // Settling needs exactly one open rental in the room, and 一号厅 already holds several that
        // are not settled, hence a room of its own.
        rooms_fixture::addRoom(desk->t(), QStringLiteral("二号厅"));
        rooms_fixture::Rental rental;
        rental.room = QStringLiteral("二号厅");
        rental.customer = QStringLiteral("延期");
        rental.start = at(kToday, 9, 0);
        rental.end = at(kToday, 18, 0);
        rental.amount = Money::fromYuan(600);
        QVERIFY(rooms_fixture::addRental(desk->t(), rental) > 0);
        QPointer<w_search_hyscx> w = open();
        QVERIFY(w);
        run(*w, kToday, QString(), kToday, QString());
        QVERIFY(customers(w->store()).contains(QStringLiteral("延期")));
        // 500 + 20.50 + the new 600.
        QCOMPARE(totals(w->store()).first(), QStringLiteral("1120.5"));

        QPointer<w_hysgl> board = desk->board();
        QVERIFY(board);
        QPointer<w_hysjs> settling = room_desk::choose<w_hysjs>(*board, QStringLiteral("二号厅"), QStringLiteral("m_会议室结算"), names::w_hysjs);
        QVERIFY(settling);
        auto *endDay = child<nvo_color_editmask>(*settling, QStringLiteral("em_5"));
        endDay->setText(kToday.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
        // The end becomes tomorrow 01:00, which also lies outside every span of the data test
        // above.
        typeTime(child<nvo_color_editmask>(*settling, QStringLiteral("em_2")), QStringLiteral("0100"));
        QVERIFY(driver::click(*settling, QStringLiteral("cb_1")));
        QCOMPARE(desk->messages.last().title, QStringLiteral("提示"));

        // The report window is still open with today's span, so a press alone repeats the query.
        QVERIFY(driver::click(*w, QStringLiteral("cb_2")));
        QVERIFY(!customers(w->store()).contains(QStringLiteral("延期")));
        run(*w, kToday.addDays(1), QString(), kToday.addDays(1), QString());
        QCOMPARE(customers(w->store()), (QStringList{"延期", "明早"}));
        // 延期 600 + 明早 9 = 609, the amount having been left as booked.
        QCOMPARE(totals(w->store()), (QStringList{"0", "609"}));
    }

    // 打印 previews the report as it stands and prints it from there; 保存 writes one
    // tab-separated line per row under the chosen name, and a cancelled dialog writes nothing.
    void previewAndExport()
    {
        QPointer<w_search_hyscx> w = open();
        QVERIFY(w);
        run(*w, kToday, QString(), kToday, QString());
        const int rows = w->store().rowCount();
        // The export check below reads the first line and row 1, so the report must not be empty.
        QVERIFY(rows > 0);

        QVERIFY(driver::click(*w, QStringLiteral("uo_4")));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &previewed = preview->printView()->store();
        QCOMPARE(previewed.rowCount(), rows);
        QCOMPARE(totals(previewed), totals(w->store()));
        // The answer has to be queued before the press, because the box is answered while the
        // click is still running.
        desk->messages.answer(1);
        driver::click(*preview, QStringLiteral("cb_print"));
        QCOMPARE(desk->printer.jobs().size(), 1);
        // Drops what printing showed, so that the last check counts only the boxes of the export.
        desk->messages.clear();
        preview->close();
        driver::settle();

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rooms.xls"));
        // Two answers for two presses: an empty name stands for the cancelled dialog, then comes
        // the real path.
        desk->files.answer(QString()).answer(path);
        QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        QVERIFY(!QFile::exists(path));
        QVERIFY(driver::click(*w, QStringLiteral("uo_6")));
        QCOMPARE(desk->files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(desk->files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file is GBK text with CRLF line ends despite its .xls name; the empty part after a
        // final line end is skipped. Lines equal rows, so there is no heading line.
        const QStringList lines = text::fromGbk(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), rows);
        const QStringList first = lines.first().split(QLatin1Char('\t'));
        QCOMPARE(first.size(), 13);
        // The customer is the second field and is written in double quotes; the first line matches
        // row 1 of the store.
        QCOMPARE(first.at(1), QLatin1Char('"') + w->store().itemString(1, QStringLiteral("khmc")) + QLatin1Char('"'));
        QCOMPARE(desk->messages.count(), 0);
    }
};

QTEST_MAIN(RoomReportTest)
#include "tst_room_report.moc"
