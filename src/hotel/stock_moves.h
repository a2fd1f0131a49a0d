#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

class Operation;
class Transaction;

// Stock on hand (u_kcb.kc per item u_xfxmb.u_id and warehouse ckmc) as the front desk and the
// cash points issue goods. Quantities are exact to two places.
namespace stock_moves {

class Quantity {
public:
    // "3", "1.5", " 2 " are quantities; empty text, letters, 0 and negative numbers are not.
    static std::optional<Quantity> parsePositive(const QString &text);
    static Quantity fromHundredths(qint64 hundredths) { return Quantity(hundredths); }

    qint64 hundredths() const { return m_hundredths; }
    QString toSql() const;  // "1.50": bound value for a NUMERIC column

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

// The stock on hand of the item in the warehouse (u_kcb.kc); no row or a null kc is 0. nullopt
// when the read failed (t.sqlcode -1, t.sqlerrtext).
std::optional<Quantity> onHand(Transaction &t, qint64 itemId, const QString &warehouse);

enum class Issue { Issued, NotEnough, Failed };

// Lowers the stock of the item in the warehouse by `quantity` in one guarded statement
// (kc = kc - q where kc >= q), so two PCs never issue the same last units. A missing stock row
// counts as 0 on hand: NotEnough. NotEnough leaves the operation running (the caller refuses
// with its own message and lets it roll back); Failed has failed it with `failText`.
Issue issue(Operation &op, qint64 itemId, const QString &warehouse, Quantity quantity, const QString &failText);

} // namespace stock_moves
