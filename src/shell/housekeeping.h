#pragma once

#include <QDateTime>
#include <QTime>

class Operation;
class Transaction;

// The daily housekeeping job of the frame's timer: in the two minutes before the housekeeping
// time (row 6 of 系统设置表) every occupied room is marked not cleaned.
namespace housekeeping {

// True when `now` lies in the 120 seconds before `at`, on the clock face: a time just after
// midnight is reached from the evening before.
bool due(const QTime &now, const QTime &at);

// A step: every occupied room is marked not cleaned (清洁 '否'). No occupied room is no failure.
bool markOccupiedRoomsNotCleaned(Operation &op);

enum class Outcome { NotDue, Done, Skipped, Failed };

// The action: one run of the job at the server time `now`, in one operation. A failure is
// rolled back and reported once, with "更改房态出错!" alone; rooms another PC holds locked are
// skipped without a word (the frame's next tick tries again).
Outcome run(Transaction &t, const QDateTime &now);

} // namespace housekeeping
