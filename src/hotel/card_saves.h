#pragma once

#include "platform/money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class MemberSave;
class Transaction;

// The saves of a card's money that write the store's one-card bills (card_bills) and the card's
// change in the member database: a top-up, a card issue. With the member accounts at the head
// office (chain mode) the store's half commits first and keeps its bills (xy_jz_dqr) under the
// save's key; the change writes the key into the head office's mark (xy_hygl_bc). When the
// change's commit fails, the mark tells whether it went through all the same (a connection lost
// during COMMIT): found, the save stands; not there, the bills are taken back; while the head
// office cannot be asked, the bills stay kept and are named. resolvePending() settles what is
// kept against the marks later (after login and in the card manager), the saves that went
// through among them: a save writes nothing after its two commits. With one connection the save
// is one commit.
namespace card_saves {

struct Save {
    QString cards;      // the card, or the range, as the messages name them
    QString done;       // what the save does for them, in the messages: 充值, 充次, 发出
    QStringList bills;  // the bills written (none for a discount card)
    Money amount;       // what the bills took in all
    QDateTime at{};     // the save's time; invalid: f_getdate()
};

// Commits the running `memberSave` (the store's half first) as above; `failText` begins the
// message of a failure, which says what became of the bills.
bool commit(MemberSave &memberSave, const Save &save, const QString &failText);

// The messages after the change could not be saved: the bills taken back, or not; and while it
// is not known whether it was.
QString undoneText(const Save &save);
QString notUndoneText(const Save &save);
QString undecidedText(const Save &save);

// The saves `storeName` keeps, each against the head office's mark: one found saved is let go;
// one not saved has its bills taken back, each save in an operation of its own; one that cannot
// be told yet is kept for the next time. `undone` names the saves taken back, `unresolved` the
// ones kept or not taken back, with the reason.
struct Resolution {
    QStringList undone;
    QStringList unresolved;
};
Resolution resolvePending(Transaction &store, Transaction &members, const QString &storeName);

} // namespace card_saves
