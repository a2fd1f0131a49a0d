#pragma once

#include "hotel/stock_moves.h"

#include <QDateTime>
#include <QString>

class Transaction;

// The stock-take's correction: one stock row set to the quantity counted, and the correction
// logged in u_bsb, in one transaction.
namespace stock_take {

// The stock row the operator clicked, as the list showed it.
struct PickedRow {
    qint64 itemId = 0;  // xfxmid
    QString warehouse;  // ckmc
    QString name;       // spmc
    QString model;      // gg
    QString origin;     // cd
    QString code;       // cjf
};

enum class Outcome { Corrected, Gone, Failed };

// Sets the picked row's kc to `counted` through the stock ledger and logs it: the quantity the
// row held then (ykc), the count (xkc), `operatorName` and the time `at`. Gone, rolled back and
// shown nothing, when the row is no longer there. A failure shows the database's text in a box
// titled "错误:" and rolls back.
Outcome correct(Transaction &t, const PickedRow &row, stock_moves::Quantity counted, const QString &operatorName,
                const QDateTime &at);

} // namespace stock_take
