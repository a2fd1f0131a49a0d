#pragma once

#include <QtGlobal>

// A moment as the operating system's clock takes it (the layout of the Windows SYSTEMTIME
// record), always in UTC. The day of the week runs from 1 (Sunday) to 7 (Saturday); the
// operating system ignores it.
struct str_systemtime {
    quint16 iyear = 0;
    quint16 imonth = 0;
    quint16 idayofweek = 0;
    quint16 iday = 0;
    quint16 ihour = 0;
    quint16 iminute = 0;
    quint16 isecond = 0;
    quint16 imilliseconds = 0;

    friend bool operator==(const str_systemtime &, const str_systemtime &) = default;
};

// Sets the PC's clock. The program normally runs without the right to change the clock, so
// the operating system refusing is an ordinary answer, reported as false. Tests install a
// recorder in place of the real clock.
class ClockSetter {
public:
    virtual ~ClockSetter() = default;
    // True when the operating system took `utc` as its new time.
    virtual bool setSystemTime(const str_systemtime &utc) = 0;
};

namespace clock_setter {
// The setter in use: the operating system's unless another one is installed.
ClockSetter &current();
// nullptr restores the operating system's setter.
void install(ClockSetter *setter);
} // namespace clock_setter
