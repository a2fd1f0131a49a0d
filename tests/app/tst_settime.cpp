/*
 * Tests the clock check shown at start-up and the conversion behind it, without touching the
 * machine's real clock. RecordingClock takes the place of the system setter, and the fixture adds
 * fixed server and PC clocks, recorded messages and a script that drives the window while it is
 * open. An entered local time is converted to a UTC record, handed to the setter, and answered by
 * a message; the tests compare the record, the message and the window's return value. The zone
 * must be set in initTestCase before anything converts with the machine's zone.
 */
#include "app/clock_setter.h"
#include "app/names.h"
#include "app/w_settime.h"
#include "message_recorder.h"
#include "response_script.h"
#include "test_environment.h"
#include "type_sizes.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <ctime>

// Lets QVariant carry the record, which addColumn and QFETCH need. It has to stand at global scope
// and before the first use in a data table.
Q_DECLARE_METATYPE(str_systemtime)

namespace {

// Stands in for the operating system's clock: records every new time and answers as told.
class RecordingClock final : public ClockSetter {
public:
    // Installs itself for its own lifetime. The destructor sets the setter to null whatever is
    // installed then, so two of these must not overlap; a test that uses ClockFixture already has
    // one.
    RecordingClock() { clock_setter::install(this); }
    ~RecordingClock() override { clock_setter::install(nullptr); }
    bool setSystemTime(const str_systemtime &utc) override
    {
        // The call is recorded before the answer is given, so a refused change counts as a call
        // too.
        calls.append(utc);
        return accept;
    }
    QList<str_systemtime> calls;
    bool accept = true;
};

// The weekday comes last here, although the record holds it between month and day. The
// milliseconds are fixed at 1, the value the conversion is expected to write.
str_systemtime record(int year, int month, int day, int hour, int minute, int second, int dayOfWeek)
{
    str_systemtime r;
    r.iyear = quint16(year);
    r.imonth = quint16(month);
    r.idayofweek = quint16(dayOfWeek);
    r.iday = quint16(day);
    r.ihour = quint16(hour);
    r.iminute = quint16(minute);
    r.isecond = quint16(second);
    r.imilliseconds = 1;
    return r;
}

// Puts all eight fields into one text, so a single comparison covers the whole record and a
// failure prints both sides readably. For example, record(2009, 6, 19, 23, 30, 0, 6) becomes
// "2009-06-19 23:30:00.001 dow 6".
QString show(const str_systemtime &r)
{
    return QStringLiteral("%1-%2-%3 %4:%5:%6.%7 dow %8")
        .arg(r.iyear)
        .arg(r.imonth, 2, 10, QLatin1Char('0'))
        .arg(r.iday, 2, 10, QLatin1Char('0'))
        .arg(r.ihour, 2, 10, QLatin1Char('0'))
        .arg(r.iminute, 2, 10, QLatin1Char('0'))
        .arg(r.isecond, 2, 10, QLatin1Char('0'))
        .arg(r.imilliseconds, 3, 10, QLatin1Char('0'))
        .arg(r.idayofweek);
}

const QString kFailed = QStringLiteral("时间设置失败，请检查格式是否正确，应该是yyyy/mm/dd hh:mm:ss");

// The clock check opened with the server at 18:05:10 and the PC's date 2009-06-21; the PC's
// time zone is UTC+8 (set for the whole test program).
struct ClockFixture {
    TemporarySettings settings;
    MessageRecorder recorder;
    ResponseScript script;
    RecordingClock clock;
    // The two clocks differ in both day and time, so a test can tell the source of a shown value:
    // 18:05:10 can only be the server's, and the 21st only the PC's.
    FakeServerClock server{at(QStringLiteral("2009-06-20 18:05:10"))};
    FakePcClock pc{at(QStringLiteral("2009-06-21 23:59:00"))};

    // Returns what the window gave back, or an invalid value when it closed without one. The
    // handler is held by reference, which is enough because it runs inside windows::open. The cast
    // relies on the script calling it only for the window registered under w_settime.
    QVariant open(const std::function<void(w_settime &)> &handler)
    {
        script.on(QString::fromLatin1(names::w_settime), [&handler](ResponseWindow &window) { handler(static_cast<w_settime &>(window)); });
        return windows::open(new w_settime);
    }
};

// Date and time sit in two controls, so the date is set with midnight as a filler and the time
// goes in as text.
void enter(w_settime &window, const QString &date, const QString &time)
{
    window.findChild<uo_comctl_datetime *>(QStringLiteral("uo_1"))->of_setdatetime(at(date + QStringLiteral(" 00:00:00")));
    window.findChild<nvo_color_editmask *>(QStringLiteral("em_1"))->setText(time);
}

} // namespace

class SetTimeTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots and runs none of them if it fails, so a
    // machine without the expected zone stops here and not in misleading conversion errors.
    void initTestCase()
    {
        // The machine's zone for this program: China, eight hours ahead of UTC, no daylight saving.
        qputenv("TZ", "Asia/Shanghai");
        // The C library reads TZ again only when told to, so the new value needs this call.
        tzset();
        QCOMPARE(QTimeZone::systemTimeZone().offsetFromUtc(at(QStringLiteral("2009-06-20 12:00:00"))), 8 * 3600);
    }

    // The entered local time becomes the UTC record through the zone's own rules (daylight
    // saving included), one millisecond, weekday 1 = Sunday.
    void convertsLocalTimeToUtc_data()
    {
        // A byte array, because QTimeZone takes its zone identifier in that form.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<str_systemtime>("expected");
        // 07:30 minus eight hours is 23:30 on the 19th, a Friday, hence weekday 6. Day and weekday
        // must both step back.
        QTest::newRow("UTC+8 before 08:00 goes back a day") << QByteArray("Asia/Shanghai") << "2009-06-20 07:30:00"
                                                           << record(2009, 6, 19, 23, 30, 0, 6);
        QTest::newRow("UTC+8 afternoon") << QByteArray("Asia/Shanghai") << "2009-06-20 18:05:10" << record(2009, 6, 20, 10, 5, 10, 7);
        // The boundary: 08:00 minus eight hours is exactly midnight, so the date stays the 20th, a
        // Saturday, weekday 7.
        QTest::newRow("UTC+8 exactly 08:00 keeps the date") << QByteArray("Asia/Shanghai") << "2009-06-20 08:00:00"
                                                           << record(2009, 6, 20, 0, 0, 0, 7);
        // One second before that boundary on New Year's Day, so second, day, month and year all
        // change: 23:59:59 on 31 December 2008, a Wednesday.
        QTest::newRow("UTC+8 across the year end") << QByteArray("Asia/Shanghai") << "2009-01-01 07:59:59"
                                                  << record(2008, 12, 31, 23, 59, 59, 4);
        QTest::newRow("UTC+8 back to a leap day") << QByteArray("Asia/Shanghai") << "2008-03-01 03:00:00" << record(2008, 2, 29, 19, 0, 0, 6);
        // Berlin is one hour ahead in winter and two in summer, so these two rows would expose a
        // fixed offset taken from either season.
        QTest::newRow("Berlin winter, one hour") << QByteArray("Europe/Berlin") << "2009-01-15 00:30:00" << record(2009, 1, 14, 23, 30, 0, 4);
        QTest::newRow("Berlin summer, two hours") << QByteArray("Europe/Berlin") << "2009-06-20 07:30:00" << record(2009, 6, 20, 5, 30, 0, 7);
        // New York is four hours behind UTC in June, so 22:00 becomes 02:00 on Sunday the 21st and
        // the weekday wraps from 7 to 1.
        QTest::newRow("New York, forward to the next day") << QByteArray("America/New_York") << "2009-06-20 22:00:00"
                                                          << record(2009, 6, 21, 2, 0, 0, 1);
        QTest::newRow("UTC unchanged") << QByteArray("UTC") << "2009-06-20 07:30:00" << record(2009, 6, 20, 7, 30, 0, 7);
    }
    void convertsLocalTimeToUtc()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QString, entered);
        QFETCH(str_systemtime, expected);
        const QTimeZone timeZone(zone);
        // Skips just this row; the rows whose zones are installed still run.
        if (!timeZone.isValid())
            QSKIP("time zone data missing on this machine");
        const auto result = uo_settime::of_systemtime(at(entered), timeZone);
        // The conversion may give no result, so it is checked before being dereferenced.
        QVERIFY(result);
        QCOMPARE(show(*result), show(expected));
    }

    // of_settime uses the machine's zone and reports what the operating system answered.
    void setsTheClockThroughTheSetter()
    {
        RecordingClock clock;
        const uo_settime setter;
        QCOMPARE(setter.of_settime(at(QStringLiteral("2009-06-20 07:30:00"))), 1);
        QCOMPARE(clock.calls.size(), 1);
        QCOMPARE(show(clock.calls.first()), show(record(2009, 6, 19, 23, 30, 0, 6)));

        clock.accept = false;
        // The count rises to 2 although the result is -1: the time did reach the setter, and the
        // failure is the setter's answer.
        QCOMPARE(setter.of_settime(at(QStringLiteral("2009-06-20 18:05:10"))), -1);
        QCOMPARE(clock.calls.size(), 2);

        // Accepting again makes sure the -1 below cannot come from the fake. The count stays at 2,
        // so an invalid time is turned away before the setter is asked.
        clock.accept = true;
        QCOMPARE(setter.of_settime(QDateTime()), -1);  // nothing valid to set
        QCOMPARE(clock.calls.size(), 2);
    }

    // The checks run inside the handler, while the window exists. A failing check there leaves
    // only the lambda, but Qt Test still records the failure for the test.
    void showsPcDateWithServerTime()
    {
        ClockFixture f;
        const QVariant result = f.open([](w_settime &window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("时间正确吗？"));
            QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("gb_1"))->title(), QStringLiteral("询问"));
            QCOMPARE(window.findChild<QLabel *>(QStringLiteral("st_1"))->text(), QStringLiteral("现在时间是"));
            QCOMPARE(window.findChild<QLabel *>(QStringLiteral("st_2"))->text(), QStringLiteral("吗？"));
            QVERIFY(window.findChild<QLabel *>(QStringLiteral("st_3"))->text().startsWith(QStringLiteral("        系统时间不对")));
            QVERIFY(!window.findChild<QLabel *>(QStringLiteral("p_1"))->isEnabled());
            QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cb_1"))->text(), QStringLiteral("更改时间(&S)"));
            QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cb_2"))->text(), QStringLiteral("是的(&Y)"));
            QCOMPARE(window.findChild<QPushButton *>(QStringLiteral("cb_3"))->text(), QStringLiteral("退出(&N)"));
            auto *em_1 = window.findChild<nvo_color_editmask *>(QStringLiteral("em_1"));
            QCOMPARE(em_1->mask(), QStringLiteral("hh:mm:ss"));
            QCOMPARE(em_1->text(), QStringLiteral("18:05:10"));
            QCOMPARE(f_getdata(window.findChild<uo_comctl_datetime *>(QStringLiteral("uo_1"))), QStringLiteral("2009-06-21"));
            // "是的" closes the window and gives back 1, which the comparison after the call
            // expects.
            driver::click(window, QStringLiteral("cb_2"));
        });
        QCOMPARE(result, QVariant(1));
    }

    // Every text is 9-point, the static texts in Arial; the time box and the buttons keep their
    // class's Arial, though their class carries 12.
    void typeSizesAsDesigned()
    {
        ClockFixture f;
        // Starts as a text that cannot pass, so the test fails if the handler never runs. An empty
        // result means that every size and font listed matched.
        QString wrong = QStringLiteral("not opened");
        f.open([&wrong](w_settime &window) {
            wrong = wrongTypeSizes(&window, {{"st_1", 9, false, "Arial"}, {"st_2", 9, false, "Arial"},
                                             {"st_3", 9, false, "Arial"}, {"gb_1", 9, false}, {"uo_1", 9, false},
                                             {"em_1", 9, false, "Arial"}, {"cb_1", 9, false, "Arial"},
                                             {"cb_2", 9, false, "Arial"}, {"cb_3", 9, false, "Arial"}});
            driver::click(window, QStringLiteral("cb_2"));
        });
        QCOMPARE(wrong, QString());
    }

    // Only "是的" and a successful change let start-up go on; the clock is touched only by the change.
    void endsOrGoesOn_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("goesOn");
        QTest::newRow("是的 after editing") << "cb_2" << true;
        QTest::newRow("退出") << "cb_3" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("title-bar close") << "close" << false;
    }
    void endsOrGoesOn()
    {
        QFETCH(QString, action);
        QFETCH(bool, goesOn);
        ClockFixture f;
        // Starts as the opposite of what is expected, so a handler that never ran cannot pass.
        bool flag = !goesOn;
        const QVariant result = f.open([&](w_settime &window) {
            // The entry is edited in each row, so the checks at the end prove that none of these
            // four ways out applies an edit.
            enter(window, QStringLiteral("2010-01-01"), QStringLiteral("01:02:03"));
            if (action == QLatin1String("esc")) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Sent to the time box, as if it had the focus, so the key has to get past the
                // edit field before it can close the window.
                QCoreApplication::sendEvent(window.findChild<nvo_color_editmask *>(QStringLiteral("em_1")), &esc);
            } else if (action == QLatin1String("close")) {
                window.reject();
            } else {
                driver::click(window, action);
            }
            flag = window.flag;
        });
        QCOMPARE(flag, goesOn);
        // Going on gives a valid value; each way of stopping gives an invalid one.
        QCOMPARE(result.isValid(), goesOn);
        if (goesOn)
            QCOMPARE(result, QVariant(1));
        QVERIFY(f.clock.calls.isEmpty());
        QCOMPARE(f.recorder.count(), 0);
    }

    // 07:59:59 on 1 January at UTC+8 must reach the setter as 23:59:59 on 31 December 2008, and a
    // success message must follow before the window returns 1.
    void changesTheClock()
    {
        ClockFixture f;
        const QVariant result = f.open([](w_settime &window) {
            enter(window, QStringLiteral("2009-01-01"), QStringLiteral("07:59:59"));
            driver::click(window, QStringLiteral("cb_1"));
        });
        QCOMPARE(result, QVariant(1));
        QCOMPARE(f.clock.calls.size(), 1);
        QCOMPARE(show(f.clock.calls.first()), show(record(2008, 12, 31, 23, 59, 59, 4)));
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("确认"));
        QCOMPARE(f.recorder.last().text, QStringLiteral("设置时间成功！"));
    }

    // Enter is "更改时间"; with the date and the time as shown it changes nothing and goes on
    // like "是的".
    void enterChangesOnlyWhatWasEdited_data()
    {
        QTest::addColumn<bool>("byEnter");
        // An empty date or time means that control is left as the window filled it.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<bool>("clockSet");
        QTest::newRow("Enter, as shown") << true << "" << "" << false;
        QTest::newRow("button, as shown") << false << "" << "" << false;
        QTest::newRow("Enter, time edited") << true << "" << "07:59:59" << true;
        QTest::newRow("Enter, date edited") << true << "2009-06-20" << "" << true;
        // Both controls are written, but with the values already shown. No change may follow, so
        // what counts is the value and not whether a field was touched.
        QTest::newRow("Enter, edited back to what was shown") << true << "2009-06-21" << "18:05:10" << false;
    }
    void enterChangesOnlyWhatWasEdited()
    {
        QFETCH(bool, byEnter);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(bool, clockSet);
        ClockFixture f;
        const QVariant result = f.open([&](w_settime &window) {
            auto *em_1 = driver::child<nvo_color_editmask>(window, QStringLiteral("em_1"));
            if (!date.isEmpty())
                driver::child<uo_comctl_datetime>(window, QStringLiteral("uo_1"))->of_setdatetime(at(date + QStringLiteral(" 00:00:00")));
            if (!time.isEmpty())
                em_1->setText(time);
            if (byEnter) {
                window.show();  // Enter reaches only buttons the user sees
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                // The key goes to the time box and must end up pressing "更改时间", so the Enter rows
                // also cover the path from the field to that button.
                QCoreApplication::sendEvent(em_1, &enter);
            } else {
                driver::click(window, QStringLiteral("cb_1"));
            }
        });
        // The same return value in each row, whether the clock was set or there was nothing to
        // change.
        QCOMPARE(result, QVariant(1));
        QCOMPARE(f.clock.calls.size(), clockSet ? 1 : 0);
        QCOMPARE(f.recorder.texts(), clockSet ? QStringList{QStringLiteral("设置时间成功！")} : QStringList());
        if (clockSet) {
            // Puts together the time that should have been set, taking an unedited half from what
            // was shown. With only the time edited this is 2009-06-21 07:59:59, which is 23:59:59
            // UTC on the 20th.
            const QString entered = (date.isEmpty() ? QStringLiteral("2009-06-21") : date) + QLatin1Char(' ')
                + (time.isEmpty() ? QStringLiteral("18:05:10") : time);
            // The expected record comes from of_systemtime itself, so this checks which time is
            // handed over; convertsLocalTimeToUtc checks the conversion against fixed values.
            QCOMPARE(show(f.clock.calls.first()), show(*uo_settime::of_systemtime(at(entered), QTimeZone::systemTimeZone())));
        }
    }

    // A refused change keeps the window with the entry; "是的" still goes on afterwards.
    void refusedChangeKeepsTheWindow()
    {
        ClockFixture f;
        f.clock.accept = false;
        bool stayedOpen = false;
        QString keptTime;
        QString keptDate;
        const QVariant result = f.open([&](w_settime &window) {
            enter(window, QStringLiteral("2008-03-01"), QStringLiteral("03:00:00"));
            driver::click(window, QStringLiteral("cb_1"));
            // State and entry are read between the two clicks, because "是的" ends the window.
            stayedOpen = !window.closeRequested();
            keptTime = window.findChild<nvo_color_editmask *>(QStringLiteral("em_1"))->text();
            keptDate = f_getdata(window.findChild<uo_comctl_datetime *>(QStringLiteral("uo_1")));
            driver::click(window, QStringLiteral("cb_2"));
        });
        QVERIFY(stayedOpen);
        QCOMPARE(keptTime, QStringLiteral("03:00:00"));
        QCOMPARE(keptDate, QStringLiteral("2008-03-01"));
        // Still one call after both clicks: the refused one. "是的" does not try again.
        QCOMPARE(f.clock.calls.size(), 1);
        QCOMPARE(show(f.clock.calls.first()), show(record(2008, 2, 29, 19, 0, 0, 6)));
        QCOMPARE(f.recorder.count(), 1);
        QCOMPARE(f.recorder.last().title, QStringLiteral("错误"));
        QCOMPARE(f.recorder.last().text, kFailed);
        QCOMPARE(result, QVariant(1));
    }

    // A time that cannot be read is never handed to the operating system.
    void unreadableTimeIsRefused()
    {
        ClockFixture f;
        bool stayedOpen = false;
        const QVariant result = f.open([&](w_settime &window) {
            // An emptied time box stands for a time that cannot be read. The handler then leaves
            // the window without closing it, so the call gives back an invalid value.
            window.findChild<nvo_color_editmask *>(QStringLiteral("em_1"))->setText(QString());
            driver::click(window, QStringLiteral("cb_1"));
            stayedOpen = !window.closeRequested();
        });
        QVERIFY(stayedOpen);
        QVERIFY(!result.isValid());
        QVERIFY(f.clock.calls.isEmpty());
        QCOMPARE(f.recorder.texts(), QStringList{kFailed});
    }
};

QTEST_MAIN(SetTimeTest)
#include "tst_settime.moc"
