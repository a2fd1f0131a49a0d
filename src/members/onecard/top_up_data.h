#pragma once

#include "platform/money.h"

#include <QString>
#include <optional>

class FailureReporter;
class Transaction;

// Topping up a one-card account for cash: a stored-value card is credited the amount paid,
// converted by the one-card policy's ratio; a count card gets the uses bought. One save: the
// store's bill (xy_jz, xy_jzzd) for the amount paid, the card's change through its journal and
// the top-up record (xy_hygl_hycz) with the figures read back in the same transaction.
namespace top_up {

enum class Kind { StoredValue, Uses };

// What the dialog shows of the card at open.
struct Card {
    QString name;     // hyxm
    Money value;      // czje
    qint64 uses = 0;  // cs
};
// Nothing when there is no such card.
std::optional<Card> load(Transaction &members, const QString &card);

// The policy's conversion ratio (xy_hysz_hyzc.zdvl) as stored; empty when there is none.
QString policyRatio(Transaction &members);
// The value a stored-value card is credited for `amount`: amount × ratio, the ratio exactly as
// written, to the cent once, half away from zero; the amount itself when the ratio is empty, no
// number or not above 0 (conversion off). Nothing when that is beyond what an amount column holds.
std::optional<Money> credited(Money amount, const QString &ratio);

// The amount paid as the operator typed it: above 0, at most five whole digits and two decimals.
// Nothing for anything else (0, more decimals, letters).
std::optional<Money> paidAmount(const QString &typed);
// Why a typed amount is refused.
QString amountRefusal(Kind kind);

struct Request {
    Kind kind = Kind::StoredValue;
    QString card;      // hybh
    QString holder;    // ckrxm, as shown
    Money amount;      // paid, above 0
    QString ratio;     // the policy's, for a stored-value card
    qint64 uses = 0;   // bought, for a count card: 1 or more
};

struct Outcome {
    bool saved = false;
    Money value;      // the card's czje after
    qint64 uses = 0;  // its cs after
};

// Posts the top-up; a failure is reported through `reporter` (a message box by default) and
// leaves nothing behind.
Outcome post(const Request &request, FailureReporter *reporter = nullptr);

// How a failed top-up begins (the database's text follows).
QString failText(Kind kind);
// The message after a top-up.
QString successText(Kind kind, const QString &card, const Outcome &outcome);

} // namespace top_up
