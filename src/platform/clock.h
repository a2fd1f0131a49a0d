#pragma once

#include <QDateTime>
#include <functional>
#include <optional>

// The two clocks of the program, and its pause. Every business time comes from the database
// server's clock; the PC clock is only shown and checked against it. All three can be replaced
// in tests.

// The server's current date and time (read through `sqlca` from row 1 of 系统设置表); when the
// server cannot answer, the PC's date and time, without a message.
QDateTime f_getdate();
// The server's current date and time as f_getdate() reads it; none when the server did not answer.
std::optional<QDateTime> serverNow();
// The PC's current date and time, to the second.
QDateTime pcNow();
// Holds the program for `milliseconds`: its windows keep painting, the operator's input waits
// until after, and no CPU is used meanwhile.
void pauseFor(int milliseconds);

namespace clocks {
// Replaces the server clock (tests); an empty function restores the real one.
void setServerClock(std::function<QDateTime()> clock);
void setPcClock(std::function<QDateTime()> clock);
// Replaces the pause (tests); an empty function restores the real one.
void setPause(std::function<void(int milliseconds)> pause);
} // namespace clocks
