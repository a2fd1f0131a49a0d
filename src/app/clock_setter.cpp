/*
 * Sets the operating system's UTC clock from a broken-down moment, through SetSystemTime on
 * Windows and clock_settime elsewhere. Callers go through current(), which hands out the installed
 * setter or else the built-in one.
 */
#include "app/clock_setter.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif

namespace {

// The operating system's own clock.
class SystemClockSetter final : public ClockSetter {
public:
    bool setSystemTime(const str_systemtime &utc) override
    {
        const QDate date(utc.iyear, utc.imonth, utc.iday);
        const QTime time(utc.ihour, utc.iminute, utc.isecond, utc.imilliseconds);
        if (!date.isValid() || !time.isValid())
            return false;
#ifdef Q_OS_WIN
        SYSTEMTIME record{};
        record.wYear = utc.iyear;
        record.wMonth = utc.imonth;
        // Qt counts Monday as 1 to Sunday as 7, while SYSTEMTIME wants Sunday as 0 to Saturday as
        // 6, hence the remainder: 7 % 7 = 0.
        record.wDayOfWeek = quint16(date.dayOfWeek() % 7);
        record.wDay = utc.iday;
        record.wHour = utc.ihour;
        record.wMinute = utc.iminute;
        record.wSecond = utc.isecond;
        record.wMilliseconds = utc.imilliseconds;
        return SetSystemTime(&record) != 0;
#else
        const qint64 msecs = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
        timespec moment{};
        moment.tv_sec = time_t(msecs / 1000);
        // 1500 ms gives tv_sec 1 and tv_nsec 500 * 1000000 = 500000000.
        moment.tv_nsec = long(msecs % 1000) * 1000000L;
        return clock_settime(CLOCK_REALTIME, &moment) == 0;
#endif
    }
};

ClockSetter *installed = nullptr;

} // namespace

namespace clock_setter {

ClockSetter &current()
{
    static SystemClockSetter system;
    return installed ? *installed : system;
}

void install(ClockSetter *setter)
{
    // Only the pointer is kept, so the setter must live as long as it is installed.
    installed = setter;
}

} // namespace clock_setter
