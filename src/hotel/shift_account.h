#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;
class Transaction;

// What a front-desk terminal's cash account (u_zbyb) holds, and the write-offs booked to the
// terminal (冲帐费用表), as the shift windows read them.
namespace shift_account {

// The eight figures of the terminal's row; a null reads as 0.
struct Figures {
    bool found = false;       // the terminal has a row
    Money carriedDeposits;    // jyf
    Money carriedTakings;     // jyy
    Money periodDeposits;     // qyf
    Money periodTakings;      // qyy
    Money upDeposits;         // sjyf
    Money upTakings;          // sjyy
    Money downDeposits;       // xfyf
    Money downTakings;        // xfyy

    // jyf + qyf + xfyf − sjyf
    Money depositsInHand() const { return carriedDeposits + periodDeposits + downDeposits - upDeposits; }
    // jyy + qyy + xfyy − sjyy
    Money takingsInHand() const { return carriedTakings + periodTakings + downTakings - upTakings; }
    // What a hand-over moves into jyf: qyf + xfyf − sjyf.
    Money periodDepositsInHand() const { return periodDeposits + downDeposits - upDeposits; }
    // What a hand-over moves into jyy before the write-offs: qyy + xfyy − sjyy.
    Money periodTakingsInHand() const { return periodTakings + downTakings - upTakings; }
};

// A window's snapshot: no row or a failed read gives zeros (found false).
Figures read(Transaction &t, const QString &terminal);
// Inside an operation: a failed read fails it (with `failText`) and gives none; no row gives zeros.
std::optional<Figures> read(Operation &op, const QString &terminal, const QString &failText);

// Which ends of the period count.
enum class Bounds {
    Inclusive,   // from <= czsj <= to: what a window shows for the shift so far
    AfterStart,  // from < czsj <= to: a shift (old jbsj, H], so that each write-off counts in one shift
};

// The shift's corrections: the sum of the terminal's write-offs (冲帐费用表.je) entered in the
// period; 0 without a valid start. The window's form gives 0 when the read fails.
Money corrections(Transaction &t, const QString &terminal, const QDateTime &from, const QDateTime &to, Bounds bounds);
// Inside an operation: a failed read fails it (with `failText`) and gives none.
std::optional<Money> corrections(Operation &op, const QString &terminal, const QDateTime &from,
                                 const QDateTime &to, Bounds bounds, const QString &failText);

} // namespace shift_account
