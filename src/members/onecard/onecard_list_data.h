#pragma once

#include "hotel/card_journal.h"
#include "platform/dw_definition.h"
#include "platform/dw_predicate.h"
#include "platform/money.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class FailureReporter;
class Operation;
class Transaction;
namespace dw {
class DataStore;
}

// The one-card accounts as the manager and the query list them: every account of the member
// database (xy_hygl) with, in place of a count card's goods code, the goods name of the store's
// items, and the three figures of the current store from the card movements. The figures are
// the list's only: nothing here writes them to the accounts.
namespace onecard_list {

// The background of a list's current row.
inline const QColor kCurrentRowColour(160, 200, 240);

// dataw_hygl: every account, in the order the database returns them; read only.
const dw::Definition &dataw_hygl();
// dataw_hysz: the levels (xy_hysz) in the table's order.
const dw::Definition &dataw_hysz();

// Reads every account into `list` from `members`, each goods code in sbbm replaced by the name
// of that item in `store`'s items (empty when there is none, or no code): one statement when
// the two are one connection; items that cannot be read leave the names empty. The list's
// filter stays in force. The rows read, or -1 when the accounts could not be read
// (list.errorText() says why).
int readWithGoodsNames(dw::DataStore &list, Transaction &members, Transaction &store);

// What a card's movements (xy_hyxf) hold for one store.
struct StoreFigures {
    qint64 points = 0;       // bdjf: sum of bcjf
    Money spent;             // bdxf: sum of xfze
    qint64 movements = 0;    // bdcs: number of movements
};
// The figures of every card that has movements under the store name `storeName` exactly (an
// empty name: the movements whose store name is empty), by card number; one grouped query.
// None when the read failed.
std::optional<QHash<QString, StoreFigures>> storeFigures(Transaction &members, const QString &storeName);
// Puts the figures of `storeName` into bdjf, bdxf and bdcs of every row of `list` (0 for a card
// without movements there), rows the filter holds back included. False when the read failed:
// every row then shows 0.
bool fillStoreFigures(dw::DataStore &list, Transaction &members, const QString &storeName);

// The search of the manager: the account whose card number is `text` exactly, else those whose
// name is. The text is a value compared, never part of an expression.
void search(dw::DataStore &list, const QString &text);
// The accounts of one level; kAllLevels is no level but the unfiltered list.
dw::Predicate ofLevel(const QString &level);
inline const QString kAllLevels = QStringLiteral("全部会员");

// --- the level pass ---

// A level's initial points (csjf) as a whole number: digits with an optional sign, blanks
// around them allowed; none for empty text, a fraction, anything else or a number beyond 64 bits.
std::optional<qint64> wholeNumber(const QString &text);

struct Level {
    QString name;                     // hydj
    std::optional<qint64> threshold;  // csjf; none: never assigned
};
// The level that `points` earn: the one with the highest positive threshold they reach, the
// first of levels with equal thresholds; none (the stored level stays) when they reach none or
// there are no points.
std::optional<QString> levelFor(std::optional<qint64> points, const QList<Level> &levels);

// Sets the level of every account whose points earn another level than the one it holds, in
// the operation; accounts whose level is right are not written. The number of accounts changed,
// or none when a statement failed.
std::optional<int> regrade(Operation &members);
// The level pass of the manager's opening: regrade in one transaction of its own. A failure is
// rolled back without a message. The number of accounts changed, or none.
std::optional<int> regradeAll(Transaction &members);

// --- one account ---

// The card type (hyklx) of an account; empty when it is not there (or the read failed).
QString cardType(Transaction &members, const QString &card);

// What an account holds (czje, cs); none when it is not there or the read failed.
std::optional<card_journal::Figures> holdingOf(Transaction &members, const QString &card);

// Deletes an account: what it still holds journalled out (销卡), then its row. Refused when it
// holds other than `confirmed` (it changed since the operator was asked) or is there no more.
bool deleteCard(Operation &members, const card_journal::Entry &entry, const card_journal::Figures &confirmed);
// The manager's delete: deleteCard in one operation of its own, committed. A failure is rolled
// back and reported under "错误提示" ("删除记录更新失败!" and the reason).
bool removeCard(Transaction &members, const card_journal::Entry &entry, const card_journal::Figures &confirmed,
                FailureReporter *reporter = nullptr);

} // namespace onecard_list
