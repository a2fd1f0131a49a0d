#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class Operation;
class Transaction;

// The one-card bills of the cash systems, on the store's connection (sqlca): a header in xy_jz
// and one line in xy_jzzd for the money taken for a card (issue, top-up). A bill number is "K",
// the server date yymmdd and the day's running number, six digits: the highest of the day's
// numbers by value plus one, taken in the caller's transaction; when another PC took it
// meanwhile the key of xy_jz.dh refuses the insert and the next number is tried.
namespace card_bills {

enum class Item {
    StoredValue,  // 会员充值, note 客房充值 + card
    Uses,         // 会员充次, note 客房充次 + card
};

struct Bill {
    QString card;          // xy_jzzd.sph, in the note
    Item item = Item::StoredValue;
    Money amount;          // zj, zkhje, ss, dj, xmzj
    QDateTime at;          // sj, jdsj, xfrq, rzrq; invalid: f_getdate()
    QString operatorCode;  // czy: login_name
    QString cashier;       // syy
};

// The number the next bill of today would take (for display; another PC may take it first).
// Empty when the bills cannot be read.
QString nextNumber(Transaction &store);

// Writes the bill under the day's next free number; returns the number, nothing when the
// operation failed (with `failText` and the database's text).
std::optional<QString> write(Operation &store, const Bill &bill, const QString &failText);

// Removes bills (headers and lines) in the caller's operation: the undoing of a save whose
// member half did not commit.
bool remove(Operation &store, const QStringList &numbers, const QString &failText);

} // namespace card_bills
