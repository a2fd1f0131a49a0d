/*
 * Drives the 未来房态图 window through its buttons on a test database and compares the grid, the
 * headings, the cell colours, the preview and the saved file with fixed texts. A Fixture clears
 * the globals, registers the windows, then writes and commits three rooms, one stay and one
 * reservation; open() must come before the helpers that look into the window. pick() sets the date
 * and a click on uo_2 builds, after which rows(), heading() and background() read what is shown.
 * uo_4 opens the preview and uo_6 saves.
 */
#include "app/all_windows.h"
#include "frontdesk/room_views/names.h"
#include "frontdesk/room_views/w_wlft.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_preview.h"
#include "platform/globals.h"
#include "printing/preview/names.h"
#include "scripted_files.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QFile>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// 未来房态图 as the operator meets it: headings only until OK, a build per OK from the picked
// date with coloured cells, no build without a date, and the preview and the saved file holding
// the rows shown.
using driver::child;

namespace {

// The clocks stand five days before kStart, so a grid begun at the current day would head its
// first column 10 and not 15.
const QDateTime kNow = at(QStringLiteral("2026-01-10 09:00:00"));
const QDate kStart(2026, 1, 15);

// hotel is made from database.sqlca(), so database must stay declared before it: members are
// constructed in the order of declaration.
struct Fixture {
    TestDatabase database;
    TemporarySettings settings;
    FakeServerClock serverClock{kNow};
    FakePcClock pcClock{kNow};
    MessageRecorder messages;
    fixtures::Hotel hotel{database.sqlca()};
    QPointer<SheetWindow> window;

    Fixture()
    {
        resetGlobals();
        driver::closeWorkWindows();
        registerAllWindows();
        hotel.type(QStringLiteral("标准间")).floor(QStringLiteral("一楼"));
        // With the grid begun on the 15th the two days of 赵一 fill d1 and d2 of room 101. Room 103
        // is out of order and is expected to be missing from the rows.
        hotel.room(QStringLiteral("101"), {.state = room_state::Occupied})
            .room(QStringLiteral("102"))
            .room(QStringLiteral("103"), {.state = room_state::OutOfOrder})
            .guest(QStringLiteral("赵一"))
            .stay(QStringLiteral("赵一"), QStringLiteral("101"), {.checkIn = QDateTime(kStart, QTime(10, 0)), .days = 2});
        // The reservation runs from the 16th to the 17th and marks both dates, d2 and d3, so room
        // 102 reads K, Y, Y and then K to the end.
        database.sqlca().execute(QStringLiteral("INSERT INTO u_kfydb (fjh, ksrq, jcrq) VALUES (?, ?, ?)"),
                                 {QStringLiteral("102"), QDateTime(kStart.addDays(1), QTime(12, 0)),
                                  QDateTime(kStart.addDays(2), QTime(12, 0))});
        database.sqlca().commit();
    }
    // The body runs before the members are destroyed, so the windows close while the database, the
    // clocks and the message recorder still exist.
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    // Gives null when no window opened or it is of another class, so the tests check the result
    // first. The QPointer goes null by itself once the window is destroyed.
    w_wlft *open()
    {
        window = windows::openByName(QString::fromLatin1(names::w_wlft));
        driver::settle();
        return qobject_cast<w_wlft *>(window.data());
    }
    dw::DataWindow *grid() const { return child<dw::DataWindow>(*window, QStringLiteral("dw_1")); }
    void pick(const QDate &date)
    {
        child<uo_comctl_datetime>(*window, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(date, QTime(8, 0)));
    }
    // One text per row: the room, a colon and the letters of d1 to d30, as in "101:ZZKK...". The
    // store counts its rows from 1.
    QStringList rows() const
    {
        QStringList lines;
        const dw::DataStore &s = grid()->store();
        for (int row = 1; row <= s.rowCount(); ++row) {
            QString line = s.itemString(row, QStringLiteral("fh")) + QLatin1Char(':');
            for (int k = 1; k <= 30; ++k)
                line += s.itemString(row, QStringLiteral("d%1").arg(k));
            lines << line;
        }
        return lines;
    }
    // k must be 1 to 30, as the column found is dereferenced directly.
    QString heading(int k) const
    {
        return grid()->store().definition().findColumn(QStringLiteral("d%1").arg(k))->headingText;
    }
    // The model counts rows from 0 and the callers from 1. Column 0 is the room, so day k is model
    // column k. A cell without a brush gives black, which matches none of the expected colours.
    QColor background(int row, int k) const
    {
        QAbstractItemModel *model = grid()->grid()->model();
        return model->data(model->index(row - 1, k), Qt::BackgroundRole).value<QBrush>().color();
    }
};

// Each row has 30 cells: 2 + 28 for room 101, 1 + 2 + 27 for room 102.
const QString kFree27 = QString(27, QLatin1Char('K'));
const QString kRoom101 = QStringLiteral("101:ZZ") + QString(28, QLatin1Char('K'));
const QString kRoom102 = QStringLiteral("102:KYY") + kFree27;

} // namespace

class TestWWlft : public QObject {
    Q_OBJECT
private slots:
    // Opening shows the headings only; OK builds for the picked date, again from scratch each time.
    void buildsOnOkFromThePickedDate()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel.ok());
        QVERIFY(f.open());
        QCOMPARE(f.window->windowTitle(), QStringLiteral("未来房态图"));
        QCOMPARE(f.grid()->rowCount(), 0);
        QCOMPARE(f.heading(1), QStringLiteral("D1"));
        QCOMPARE(f.heading(30), QStringLiteral("D30"));

        f.pick(kStart);
        driver::click(*f.window, QStringLiteral("uo_2"));
        QCOMPARE(f.rows(), (QStringList{kRoom101, kRoom102}));
        QCOMPARE(f.heading(1), QStringLiteral("15"));
        // Column 17 is 15 + 16 = 31 January, so column 18 starts again at 1 for February.
        QCOMPARE(f.heading(17), QStringLiteral("31"));
        QCOMPARE(f.heading(18), QStringLiteral("1"));
        // Red is an occupied day, blue a reserved one and green a free one.
        QCOMPARE(f.background(1, 1), QColor(255, 0, 0));
        QCOMPARE(f.background(2, 2), QColor(0, 0, 255));
        QCOMPARE(f.background(2, 1), QColor(0, 255, 0));

        // A second build for the same date must replace the rows; one that appended would show
        // four.
        driver::click(*f.window, QStringLiteral("uo_2"));
        QCOMPARE(f.rows(), (QStringList{kRoom101, kRoom102}));

        // Begun a day later, the grid keeps only the second day of the stay, now in d1.
        f.pick(kStart.addDays(1));
        driver::click(*f.window, QStringLiteral("uo_2"));
        QCOMPARE(f.heading(1), QStringLiteral("16"));
        QCOMPARE(f.rows().first(), QStringLiteral("101:Z") + QString(29, QLatin1Char('K')));
        QCOMPARE(f.messages.count(), 0);
    }

    // Without a date nothing is built: the grid keeps what it showed and a message says why.
    // A stay priced by the hour plans hours: it marks the dates its hours touch, not as many
    // nights as it has hours.
    void hourlyStayMarksTheDatesOfItsHours_data()
    {
        QTest::addColumn<QTime>("checkIn");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("cells");
        // 14:00 plus 3 hours ends at 17:00 on the same date, so one cell is marked and not three.
        QTest::newRow("three hours in the afternoon") << QTime(14, 0) << 3 << QStringLiteral("Z") + QString(29, QLatin1Char('K'));
        // 22:00 plus 4 hours ends at 02:00 on the 16th, so two dates are touched.
        QTest::newRow("past midnight") << QTime(22, 0) << 4 << QStringLiteral("ZZ") + QString(28, QLatin1Char('K'));
        // 20:00 plus 4 hours ends at 00:00 on the 16th. The end itself is not counted, so that
        // date stays free.
        QTest::newRow("up to midnight") << QTime(20, 0) << 4 << QStringLiteral("Z") + QString(29, QLatin1Char('K'));
        QTest::newRow("no hours") << QTime(10, 0) << 0 << QString(30, QLatin1Char('K'));
    }
    void hourlyStayMarksTheDatesOfItsHours()
    {
        QFETCH(QTime, checkIn);
        QFETCH(int, hours);
        QFETCH(QString, cells);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // Pricing "0" is what makes the number in days count as hours here.
        f.hotel.room(QStringLiteral("104"), {.state = room_state::Occupied})
            .guest(QStringLiteral("钱二"))
            .stay(QStringLiteral("钱二"), QStringLiteral("104"),
                  {.checkIn = QDateTime(kStart, checkIn), .days = hours, .pricing = QStringLiteral("0")});
        QVERIFY(f.hotel.ok());
        QVERIFY(f.open());
        f.pick(kStart);
        driver::click(*f.window, QStringLiteral("uo_2"));
        // Room 101 keeps its two cells, so the hourly rule leaves the stay counted in days alone.
        QCOMPARE(f.rows(), (QStringList{kRoom101, kRoom102, QStringLiteral("104:") + cells}));
    }

    void noDateIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        w_wlft *w = f.open();
        QVERIFY(w);
        // A real build comes first, so that the rows and headings kept after the refusal can be
        // told from an empty grid.
        f.pick(kStart);
        driver::click(*f.window, QStringLiteral("uo_2"));
        // build() is called directly with the text of an empty picker, because pick() can only set
        // a date.
        w->build(QStringLiteral("[NONE]"));
        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.messages.last().text, QStringLiteral("请选择起始日期！"));
        QCOMPARE(f.rows(), (QStringList{kRoom101, kRoom102}));
        QCOMPARE(f.heading(1), QStringLiteral("15"));
    }

    // The preview and the file hold the rows shown; before a build the file is empty.
    void previewAndSaveHoldTheShownRows()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.open());
        QTemporaryDir dir;
        const QString before = dir.filePath(QStringLiteral("before.xls"));
        const QString after = dir.filePath(QStringLiteral("after"));
        ScriptedFiles files;
        // The answers are used in order: the first save gets before.xls, the second gets after.
        files.answer(before).answer(after);
        driver::click(*f.window, QStringLiteral("uo_6"));
        QFile empty(before);
        QVERIFY(empty.open(QIODevice::ReadOnly));
        QCOMPARE(empty.readAll(), QByteArray());

        f.pick(kStart);
        driver::click(*f.window, QStringLiteral("uo_2"));
        driver::click(*f.window, QStringLiteral("uo_4"));
        QPointer<QWidget> preview = windows::find(names::w_print_preview);
        QVERIFY(preview);
        const dw::DataStore &printed = child<dw::ReportView>(*preview, QStringLiteral("dw_print"))->store();
        QCOMPARE(printed.rowCount(), 2);
        // Row 2 is room 102 and d2 is the 16th, the first reserved day.
        QCOMPARE(printed.itemString(2, QStringLiteral("d2")), QStringLiteral("Y"));
        preview->close();

        driver::click(*f.window, QStringLiteral("uo_6"));
        QCOMPARE(files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        // The second answer had no suffix and the file is found with .xls added.
        QFile saved(after + QStringLiteral(".xls"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The file ends with a line feed, so the split leaves an empty last piece, which is taken
        // off before counting. Two lines for two rooms also means there is no heading line.
        QList<QByteArray> lines = saved.readAll().split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), 2);
        // trimmed() drops a carriage return at the end of the line, if there is one. The 31 fields
        // are the room and 30 days, so field 2 is d2.
        const QList<QByteArray> fields = lines[1].trimmed().split('\t');
        QCOMPARE(fields.size(), 31);
        QCOMPARE(fields[0], QByteArray("\"102\""));
        QCOMPARE(fields[2], QByteArray("\"Y\""));
    }
};

// QTEST_MAIN supplies main(). The test class is declared in a .cpp file, so its generated .moc has
// to be included after it.
QTEST_MAIN(TestWWlft)
#include "tst_w_wlft.moc"
