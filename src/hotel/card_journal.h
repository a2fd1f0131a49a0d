#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Operation;

// The journal of one-card money (xy_hygl_mx, member database): one row for each change of a
// card's stored value (czje) or uses (cs), with the signed change, the figures after it, the
// bill or guest number it belongs to, the server time, the operator and the store. These steps
// are the only writers of czje and cs: each changes them relatively in one guarded statement
// on the caller's member operation, reads the figures back in the same transaction and writes
// the journal row. A card's czje and cs are therefore always the sums of its journal.
namespace card_journal {

enum class Kind { Issue, TopUp, UsesBought, Spend, Reversal, Close };
// 发卡, 充值, 充次, 消费, 冲正, 销卡: the journal's lx.
QString kindText(Kind kind);

struct Figures {
    Money value;      // czje
    qint64 uses = 0;  // cs
};

// Who and what a change belongs to.
struct Entry {
    QString card;          // hybh
    QString reference;     // dh: bill or guest number; may be empty
    QDateTime at;          // invalid: the server clock's now (f_getdate)
    QString operatorCode;  // czy: login_name
    QString store;         // mdmc: g_mdmc
};

// Each step returns the card's figures after it. A refusal fails the operation with `failText`
// and the reason: an amount or number of uses below zero (for credit and addUses: not above
// zero), a card of the wrong type (value goes onto a stored-value card, uses onto a count card),
// a card that is not there.
//
// The opening figures of a card just inserted (its czje and cs 0): raised by `value` and
// `uses` and journalled as 发卡; with both 0 nothing is written.
std::optional<Figures> open(Operation &members, const Entry &entry, Money value, qint64 uses, const QString &failText);
// A stored-value card's value raised by `amount` (充值).
std::optional<Figures> credit(Operation &members, const Entry &entry, Money amount, const QString &failText);
// A count card's uses raised by `uses` (充次).
std::optional<Figures> addUses(Operation &members, const Entry &entry, qint64 uses, const QString &failText);
// `amount` taken from a stored-value card that still holds it (消费): czje = round(czje - ?, 2)
// WHERE the card is a stored-value card AND czje >= amount; changing no row fails the operation
// with `notEnoughText` alone.
std::optional<Figures> debit(Operation &members, const Entry &entry, Money amount, const QString &failText,
                             const QString &notEnoughText);
// A debit taken back (冲正): `amount` (not below zero) returned to the card, whatever its type
// is now, for a payment whose bill could not be saved.
std::optional<Figures> reverse(Operation &members, const Entry &entry, Money amount, const QString &failText);
// Closes a card (销卡): what it still holds journalled out, czje and cs set to 0 (a row of
// zeros for a card holding nothing). The account row stays for the caller to delete.
std::optional<Figures> close(Operation &members, const Entry &entry, const QString &failText);

// What a card holds now, read in the operation; nullopt when there is no such card (the
// operation failed with `failText`).
std::optional<Figures> figuresOf(Operation &members, const QString &card, const QString &failText);

} // namespace card_journal
