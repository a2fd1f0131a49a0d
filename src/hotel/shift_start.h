#pragma once

#include <QDateTime>
#include <QString>

class Operation;

// The shift sums of a front-desk terminal (u_zbyb), one row per terminal.
namespace shift_start {

// A step: `onDuty` takes over the terminal's shift at `start`. The terminal's row is updated,
// or made with every sum 0 when it has none yet, so a terminal never gets two rows.
bool begin(Operation &op, const QString &terminal, const QString &onDuty, const QDateTime &start, const QString &failText);

} // namespace shift_start
