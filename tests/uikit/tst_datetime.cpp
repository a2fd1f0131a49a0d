/*
 * Checks the date picker at three levels: the uo_comctl_datetime control, the nvo_comctl_datetime
 * wrapper it holds, and the DateTimePickWindow the wrapper creates or adopts. Values go in through
 * the wrapper or the control and are read back as a date and time, as text from f_getdata, or as
 * the picker's displayed text. Destroying a picker marks it at once but deletes it later, so some
 * tests look at both stages. Display tests rely on the C locale set in initTestCase.
 */
#include "test_environment.h"
#include "uikit/uo_comctl_datetime.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QTest>

namespace {

using Picker = DateTimePickWindow;
using Wrapper = nvo_comctl_datetime;

// Runs the deletions that deleteLater() has queued, for any object, without starting an event
// loop. Before this call a destroyed picker still exists in memory; afterwards pointers to it are
// dangling, except for a QPointer, which becomes null.
void deleteDestroyedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class DateTimeTest : public QObject {
    Q_OBJECT
private slots:
    // Display formats below are read in the C locale (English month names, AM/PM).
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // A new control shows the PC's date and time, in long date format with a calendar.
    void newControlShowsThePcDate()
    {
        // The clock has to be set before the control is made, since a new control takes its date
        // and time from it.
        FakePcClock clock(at(QStringLiteral("2009-03-05 14:07:09")));
        uo_comctl_datetime uo;
        QCOMPARE(f_getdata(&uo), QStringLiteral("2009-03-05"));
        QCOMPARE(uo.of_getobject().of_getdatetime(), at(QStringLiteral("2009-03-05 14:07:09")));

        Picker *picker = uo.of_getobject().of_gethandle();
        QVERIFY(picker);
        QCOMPARE(picker->parentWidget(), &uo);
        QCOMPARE(picker->objectName(), QStringLiteral("SysDateTimePick32"));
        QVERIFY(picker->calendarPopup());
        // A Chinese PC's long date, without a weekday.
        QCOMPARE(picker->text(), QStringLiteral(u"2009年3月5日"));
    }

    // The time of day must not shift the date, even one second before midnight at the end of a
    // year.
    void getDataFormatsTheDate_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("leading zeros") << at(QStringLiteral("2009-03-05 14:07:09")) << "2009-03-05";
        QTest::newRow("end of year, late") << at(QStringLiteral("2009-12-31 23:59:59")) << "2009-12-31";
        QTest::newRow("midnight") << at(QStringLiteral("2010-01-01 00:00:00")) << "2010-01-01";
    }
    void getDataFormatsTheDate()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        uo_comctl_datetime uo;
        QVERIFY(uo.of_setdatetime(value));
        QCOMPARE(f_getdata(&uo), expected);
        // The time is kept as well, although f_getdata gives just the date.
        QCOMPARE(uo.of_getobject().of_getdatetime(), value);
    }

    // A null control gives an empty string, while a control without a picker gives "[NONE]". The
    // second answer must be the same while the destroyed picker awaits deletion and after it is
    // gone.
    void getDataWithoutADate()
    {
        QCOMPARE(f_getdata(nullptr), QString());

        uo_comctl_datetime uo;
        QVERIFY(uo.of_getobject().of_destroy());
        QCOMPARE(f_getdata(&uo), QStringLiteral("[NONE]"));
        deleteDestroyedWindows();
        QCOMPARE(f_getdata(&uo), QStringLiteral("[NONE]"));
        uo.setFocus();  // the control holds no window any more
        QCOMPARE(uo.of_setdatetime(at(QStringLiteral("2009-03-05 00:00:00"))), false);
    }

    // The control has no empty date: clearing is refused and the date stays. A picker made
    // with dts_shownone can be cleared, and setting a date checks it again.
    void clearingTheDate()
    {
        uo_comctl_datetime uo;
        const QDateTime shown = at(QStringLiteral("2009-03-05 14:07:09"));
        QVERIFY(uo.of_setdatetime(shown));
        QCOMPARE(uo.of_setdatetime(QDateTime()), false);
        QCOMPARE(uo.of_getobject().of_getdatetime(), shown);

        QWidget parent;
        Wrapper wrapper;
        // dts_shownone is what makes an empty date acceptable to of_setdatetime; the control above
        // refuses it.
        QVERIFY(wrapper.of_create(&parent, Wrapper::dts_shownone, 0, 0, 120, 24));
        QVERIFY(wrapper.of_setdatetime(QDateTime()));
        QCOMPARE(wrapper.of_getdatetime(), QDateTime());
        QVERIFY(wrapper.of_setdatetime(shown));
        QCOMPARE(wrapper.of_getdatetime(), shown);
    }

    // Converts between QDateTime and the systemtime record, which keeps whole seconds and leaves
    // the weekday at 0.
    void systemTimeRecords()
    {
        Wrapper wrapper;
        Wrapper::systemtime record;
        // The two fields start with values that are not zero, to prove that the conversion
        // overwrites them. 5 March 2009 was a Thursday, so a 0 afterwards is no computed weekday,
        // and the 500 milliseconds of the value are dropped.
        record.wdayofweek = 6;
        record.wmilliseconds = 999;
        const QDateTime value(QDate(2009, 3, 5), QTime(14, 7, 9, 500));
        wrapper.of_getsystemtime(value, record);
        QCOMPARE(record.wyear, 2009);
        QCOMPARE(record.wmonth, 3);
        QCOMPARE(record.wdayofweek, 0);
        QCOMPARE(record.wday, 5);
        QCOMPARE(record.whour, 14);
        QCOMPARE(record.wminute, 7);
        QCOMPARE(record.wsecond, 9);
        QCOMPARE(record.wmilliseconds, 0);
        QCOMPARE(wrapper.of_getdatetime(record), at(QStringLiteral("2009-03-05 14:07:09")));

        // An empty date gives a record of zeros, and such a record converts back to an empty date.
        wrapper.of_getsystemtime(QDateTime(), record);
        QCOMPARE(record.wyear, 0);
        QCOMPARE(record.wday, 0);
        QCOMPARE(wrapper.of_getdatetime(record), QDateTime());
        // The fields are year, month, weekday, day and then the time. 30 February does not exist,
        // so the result is empty and does not roll over into March.
        record = {2009, 2, 0, 30, 0, 0, 0, 0};
        QCOMPARE(wrapper.of_getdatetime(record), QDateTime());
    }

    // Flags follow the limits given; a date outside the range is refused, and the shown date
    // moves inside a new range.
    void range_data()
    {
        QTest::addColumn<QDateTime>("minimum");
        QTest::addColumn<QDateTime>("maximum");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QDateTime>("shownAfterwards");
        // The shown date starts at 15 March 2009, between the two limits. The flags are 1 for a
        // minimum, 2 for a maximum and 3 for both.
        const QDateTime low = at(QStringLiteral("2009-03-10 00:00:00"));
        const QDateTime high = at(QStringLiteral("2009-03-20 00:00:00"));
        const QDateTime start = at(QStringLiteral("2009-03-15 12:00:00"));
        QTest::newRow("minimum only") << low << QDateTime() << 1 << start;
        QTest::newRow("maximum only") << QDateTime() << high << 2 << start;
        QTest::newRow("both") << low << high << 3 << start;
        QTest::newRow("neither") << QDateTime() << QDateTime() << 0 << start;
        QTest::newRow("shown date moves up") << at(QStringLiteral("2009-04-01 00:00:00")) << QDateTime() << 1
                                             << at(QStringLiteral("2009-04-01 00:00:00"));
        QTest::newRow("shown date moves down") << QDateTime() << at(QStringLiteral("2009-03-01 00:00:00")) << 2
                                               << at(QStringLiteral("2009-03-01 00:00:00"));
    }
    void range()
    {
        QFETCH(QDateTime, minimum);
        QFETCH(QDateTime, maximum);
        QFETCH(int, flags);
        QFETCH(QDateTime, shownAfterwards);

        uo_comctl_datetime uo;
        Wrapper &wrapper = uo.of_getobject();
        QVERIFY(wrapper.of_setdatetime(at(QStringLiteral("2009-03-15 12:00:00"))));
        // Limits set before are replaced, not added to.
        QVERIFY(wrapper.of_setrange(at(QStringLiteral("2000-01-01 00:00:00")), at(QStringLiteral("2030-01-01 00:00:00"))));
        // An empty date removes the limit on its side. With "minimum only", the maximum of 2030
        // set just before must be gone, so of_getrange has to return 1 and not 3.
        QVERIFY(wrapper.of_setrange(minimum, maximum));
        QCOMPARE(wrapper.of_getdatetime(), shownAfterwards);

        // Both variables start with a date used nowhere else in the test, so a limit that
        // of_getrange fails to write, or to empty, is noticed.
        QDateTime readMin = at(QStringLiteral("1999-01-01 00:00:00"));
        QDateTime readMax = readMin;
        QCOMPARE(wrapper.of_getrange(readMin, readMax), flags);
        QCOMPARE(readMin, minimum);
        QCOMPARE(readMax, maximum);

        const bool belowAllowed = !(flags & Picker::gdtr_min);
        const bool aboveAllowed = !(flags & Picker::gdtr_max);
        // 2001 lies before each minimum in the table and 2029 after each maximum, so either date
        // is refused exactly when the limit on its side is set.
        QCOMPARE(wrapper.of_setdatetime(at(QStringLiteral("2001-01-01 00:00:00"))), belowAllowed);
        QCOMPARE(wrapper.of_setdatetime(at(QStringLiteral("2029-01-01 00:00:00"))), aboveAllowed);
        // After a refusal the date must still lie within the maximum. Only the days are compared,
        // not the times.
        if (!aboveAllowed)
            QCOMPARE(wrapper.of_getdatetime().date() <= maximum.date(), true);
    }

    // Covers which window a wrapper holds after creating one, being asked to create a second, and
    // being given another through of_sethandle.
    void createAndAdopt()
    {
        QWidget parent;
        Wrapper wrapper;
        QCOMPARE(wrapper.of_gethandle(), nullptr);
        QCOMPARE(wrapper.of_create(nullptr, Wrapper::dts_longdateformat, 0, 0, 100, 20), nullptr);

        Picker *first = wrapper.of_create(&parent, Wrapper::dts_updown, 10, 20, 150, 24);
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &parent);
        QCOMPARE(first->geometry(), QRect(10, 20, 150, 24));
        QVERIFY(!first->calendarPopup());
        // The parent is never shown, so isVisible() would be false here. isVisibleTo() asks
        // whether the picker would appear along with its parent.
        QVERIFY(first->isVisibleTo(&parent));
        // A held window is not replaced.
        QCOMPARE(wrapper.of_create(&parent, 0, 0, 0, 100, 20), first);
        QCOMPARE(parent.findChildren<Picker *>().size(), 1);

        // Adopting the window already held keeps it; a dead or missing handle changes nothing.
        wrapper.of_sethandle(first);
        QVERIFY(!first->isDestroyed());
        wrapper.of_sethandle(nullptr);
        QCOMPARE(wrapper.of_gethandle(), first);

        Wrapper other;
        Picker *second = other.of_create(&parent, 0, 0, 40, 150, 24);
        // The picker is destroyed but not yet deleted, so second can still be passed to
        // of_sethandle, which has to recognise it as dead and keep first.
        QVERIFY(other.of_destroy());
        wrapper.of_sethandle(second);
        QCOMPARE(wrapper.of_gethandle(), first);

        // Adopting another live window destroys the one held.
        Picker *third = other.of_create(&parent, 0, 0, 80, 150, 24);
        // After of_destroy the wrapper makes a new picker. Its address must differ, because the
        // old object is still in memory.
        QVERIFY(third && third != second);
        wrapper.of_sethandle(third);
        QVERIFY(first->isDestroyed());
        QCOMPARE(wrapper.of_gethandle(), third);
        // Adopting does not take the window from the other wrapper: both now hold third.
        QCOMPARE(other.of_gethandle(), third);
    }

    // Without a window every function answers its failure value, and a second destroy does no
    // harm.
    void withoutAWindow()
    {
        QWidget parent;
        Wrapper wrapper;
        Picker *picker = wrapper.of_create(&parent, 0, 0, 0, 100, 20);
        // Becomes null when the picker is really deleted, which a raw pointer could not show.
        QPointer<Picker> watch = picker;
        QVERIFY(wrapper.of_destroy());
        QVERIFY(wrapper.of_destroy());
        deleteDestroyedWindows();
        QVERIFY(watch.isNull());

        QCOMPARE(wrapper.of_gethandle(), nullptr);
        QCOMPARE(wrapper.of_getdatetime(), QDateTime());
        QCOMPARE(wrapper.of_setdatetime(at(QStringLiteral("2009-03-05 00:00:00"))), false);
        QDateTime min = at(QStringLiteral("2009-03-05 00:00:00"));
        QDateTime max = min;
        QCOMPARE(wrapper.of_getrange(min, max), -1);
        // On failure both limits are emptied, so the caller's earlier values do not survive the
        // call.
        QCOMPARE(min, QDateTime());
        QCOMPARE(max, QDateTime());
        QCOMPARE(wrapper.of_setrange(min, max), false);
        QCOMPARE(wrapper.of_setformat(QStringLiteral("yyyy")), false);
        QCOMPARE(wrapper.of_setmcolor(Wrapper::mcsc_text, 255), false);
        QCOMPARE(wrapper.of_getmcolor(Wrapper::mcsc_text), -1);
        // A new window can be made again.
        QVERIFY(wrapper.of_create(&parent, 0, 0, 0, 100, 20));
    }

    // Colours are numbers with red in the lowest byte: 0x0000FF is red, QColor(255, 0, 0), and
    // 0xFF0000 is blue. A colour set through the wrapper must also reach the palette of the pop-up
    // calendar, the title background as Highlight.
    void monthCalendarColours()
    {
        uo_comctl_datetime uo;
        Wrapper &wrapper = uo.of_getobject();
        const long black = 0;
        QCOMPARE(wrapper.of_getmcolor(Wrapper::mcsc_text), black);
        QVERIFY(wrapper.of_setmcolor(Wrapper::mcsc_text, 0x0000FF));
        QVERIFY(wrapper.of_setmcolor(Wrapper::mcsc_titlebk, 0xFF0000));
        QCOMPARE(wrapper.of_getmcolor(Wrapper::mcsc_text), 0x0000FF);
        QCOMPARE(wrapper.of_getmcolor(Wrapper::mcsc_titlebk), 0xFF0000);

        const QPalette shown = wrapper.of_gethandle()->calendarWidget()->palette();
        QCOMPARE(shown.color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(shown.color(QPalette::Highlight), QColor(0, 0, 255));

        // An index outside the known parts is refused on either side. Reading one gives -1, which
        // cannot be confused with black, whose value is 0.
        QCOMPARE(wrapper.of_setmcolor(6, 0), false);
        QCOMPARE(wrapper.of_setmcolor(-1, 0), false);
        QCOMPARE(wrapper.of_getmcolor(6), -1);
    }

    // Formats use the Windows notation: text in single quotes is shown as it is, and tt stands for
    // AM or PM.
    void displayFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ISO") << "yyyy'-'MM'-'dd" << "2009-03-05";
        QTest::newRow("Chinese") << "yyyy'年'MM'月'dd'日'" << "2009年03月05日";
        QTest::newRow("unquoted separators") << "dd/MM/yy" << "05/03/09";
        QTest::newRow("24-hour time") << "HH':'mm':'ss" << "14:07:09";
        QTest::newRow("12-hour time") << "hh':'mm tt" << "02:07 PM";
        // A doubled quote inside quoted text gives one quote, and a single d shows the day without
        // a leading zero, so 5 March gives "It's 5".
        QTest::newRow("quote inside text") << "'It''s' d" << "It's 5";
    }
    void displayFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, shown);
        uo_comctl_datetime uo;
        Wrapper &wrapper = uo.of_getobject();
        // The hour 14 tells the two clocks apart: HH gives 14 and hh gives 02.
        QVERIFY(wrapper.of_setdatetime(at(QStringLiteral("2009-03-05 14:07:09"))));
        QVERIFY(wrapper.of_setformat(format));
        QCOMPARE(wrapper.of_gethandle()->text(), shown);
        // The date itself is unchanged, and the empty format goes back to the long date.
        QCOMPARE(f_getdata(&uo), QStringLiteral("2009-03-05"));
        QVERIFY(wrapper.of_setformat(QString()));
        QCOMPARE(wrapper.of_gethandle()->text(), QStringLiteral(u"2009年3月5日"));
    }
};

QTEST_MAIN(DateTimeTest)
#include "tst_datetime.moc"
