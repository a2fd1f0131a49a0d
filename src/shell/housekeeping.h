#pragma once

#include <QDateTime>
#include <QTime>

class Transaction;

// The daily housekeeping job of the frame's timer: in the two minutes before the housekeeping
// time (row 6 of 系统设置表) every occupied room is marked not cleaned.
namespace housekeeping {

// Used when row 6 has no time or cannot be read.
inline const QTime kDefaultTime{6, 0};

// True when `now` lies in the 120 seconds before `at`, on the clock face: a time just after
// midnight is reached from the evening before.
bool due(const QTime &now, const QTime &at);

// The housekeeping time of row 6.
QTime time(Transaction &t);

enum class Outcome { NotDue, Done, Failed };

// One run of the job at the server time `now`. A failed update is rolled back and reported with
// "更改房态出错!"; no occupied room is not a failure.
Outcome run(Transaction &t, const QDateTime &now);

} // namespace housekeeping
