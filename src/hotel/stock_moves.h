#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QtGlobal>
#include <optional>

class Operation;
class Row;
class Transaction;

// The stock ledger: stock on hand (u_kcb.kc per item u_xfxmb.u_id and warehouse ckmc), the only
// code that changes u_kcb. Receipts, returns, issues, the front desk and the cash points move it;
// no take leaves it below 0. Quantities are exact to two places.
namespace stock_moves {

class Quantity {
public:
    // "3", "1.5", " 2 " are quantities; empty text, letters, 0 and negative numbers are not.
    static std::optional<Quantity> parsePositive(const QString &text);
    // A counted quantity: as parsePositive, and 0 too.
    static std::optional<Quantity> parseCount(const QString &text);
    static Quantity fromHundredths(qint64 hundredths) { return Quantity(hundredths); }
    static Quantity wholeUnits(qint64 units) { return Quantity(units * 100); }

    qint64 hundredths() const { return m_hundredths; }
    bool isNegative() const { return m_hundredths < 0; }
    Quantity magnitude() const { return Quantity(m_hundredths < 0 ? -m_hundredths : m_hundredths); }
    QString toSql() const;  // "1.50", "-0.25": bound value for a NUMERIC column

private:
    explicit Quantity(qint64 hundredths) : m_hundredths(hundredths) {}
    qint64 m_hundredths = 0;
};

// The cash point whose stock the front desk's sundry postings draw on.
inline const QString kFrontDeskSundryCashPoint = QStringLiteral("前台杂费");

// The warehouse a cash point issues from (u_syd.ckck); empty when the cash point is missing or
// has none. A failed read counts as none.
QString warehouseOf(Transaction &t, const QString &cashPoint);

// The item named `name` in u_xfxmb: its id and whether its stock is counted (kcjs "是").
struct StockItem {
    qint64 id = 0;
    bool counted = false;
};
// nullopt when no item has that name (or the read failed): such a posting moves no stock.
std::optional<StockItem> itemNamed(Transaction &t, const QString &name);
// The item of that u_id; nullopt when there is none or the read failed (t.sqlcode -1).
std::optional<StockItem> itemWithId(Transaction &t, qint64 id);
// The items of those u_ids as columns of one read of the caller's: `columns` goes into its select
// list with `binds` in their place, and itemsAsRead() gives those that exist, in the order of
// `ids`. No ids: no columns.
struct ItemColumns {
    QList<qint64> ids;
    QString columns;
    QVariantList binds;
};
ItemColumns itemColumns(const QList<qint64> &ids);
QList<StockItem> itemsAsRead(const ItemColumns &items, const Row &read);

// The stock on hand of the item in the warehouse (u_kcb.kc); no row or a null kc is 0. nullopt
// when the read failed (t.sqlcode -1, t.sqlerrtext).
std::optional<Quantity> onHand(Transaction &t, qint64 itemId, const QString &warehouse);

enum class Issue { Issued, NotEnough, Failed };

// Lowers the stock of the item in the warehouse by `quantity` in one guarded statement
// (kc = kc - q where kc >= q), so two PCs never issue the same last units. A missing stock row
// counts as 0 on hand: NotEnough. NotEnough leaves the operation running (the caller refuses
// with its own message and lets it roll back); Failed has failed it with `failText`.
Issue issue(Operation &op, qint64 itemId, const QString &warehouse, Quantity quantity, const QString &failText);

// Several items issued from the warehouse as issue() issues each, in one guarded statement.
// NotEnough names in `shortItem` the first of `takes` not on hand, and leaves the operation
// running for the caller to refuse and roll back (the others may have been lowered meanwhile).
struct Take {
    qint64 itemId = 0;
    Quantity quantity = Quantity::fromHundredths(0);
};
Issue issueAll(Operation &op, const QString &warehouse, const QList<Take> &takes, const QString &failText, qint64 &shortItem);

// A text for a stock table's column of `bytes` GBK bytes: cut to fit, never splitting a
// character; empty, never null, when there is none, so that every server stores the same.
QString fitColumn(const QString &text, int bytes);

// What a stock row copies from the line whose receipt makes it; later receipts change only kc.
// Texts longer than their columns are cut to the columns' GBK bytes.
struct NewRow {
    QString batch;                // kh
    QString name;                 // spmc
    QString model;                // gg
    QString origin;               // cd
    QString supplier;             // jxs
    QString unit;                 // dw
    QDateTime received;           // jhrq
    std::optional<qint64> alarm;  // gjsl
};

enum class Receipt { Received, NotEnough, Failed };

// Adds `quantity` to the item's row of the warehouse (kc = round(kc + q, 2)), or makes the row
// from `row` with the item's short code (u_xfxmb.jc; empty without a catalogue row) as cjf; when
// another PC made it meanwhile, adds to that row. A negative quantity, a correction, is taken
// from the row as issue() takes it: NotEnough when the row cannot cover it (or there is none),
// leaving the operation running. Failed has failed the operation with `failText`.
Receipt receive(Operation &op, qint64 itemId, const QString &warehouse, Quantity quantity, const NewRow &row,
                const QString &failText);

enum class Count { Set, NotSet, Failed };

struct Counted {
    Count outcome = Count::Failed;
    Quantity held = Quantity::fromHundredths(0);  // what the row held when it was set (null: 0)
};

// The stock-take: the item's row of the warehouse holds `counted` from now on, whatever it held;
// that is read under the row's lock, in the operation, so no move of another PC falls between.
// NotSet, with the operation running, when there is no such row or the count is below 0.
Counted setCounted(Operation &op, qint64 itemId, const QString &warehouse, Quantity counted, const QString &failText);

// Removes the rows of every warehouse that hold exactly nothing (kc 0); negative and null rows
// stay. The rows removed are in the transaction's sqlnrows.
bool dropEmpty(Operation &op, const QString &failText);

} // namespace stock_moves
