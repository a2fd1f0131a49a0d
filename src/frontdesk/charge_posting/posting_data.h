#pragma once

#include "frontdesk/charge_posting/posting_editions.h"
#include "hotel/charge_posting.h"
#include "hotel/stay_guests.h"
#include "hotel/stock_moves.h"
#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What the charge-posting windows read and the two postings they make (telephone or dining
// amount, sundry line), without widgets. Reads take the transaction; each posting is one
// operation ending in a tested commit, and comes back as an outcome the window shows.
namespace posting {

// --- the guest tree ----------------------------------------------------------------------------

// The tree's two lists and its entries (hotel/stay_guests.h reads them).
using GuestList = stay_guests::List;
using TreeEntry = stay_guests::Entry;

// --- the lists ---------------------------------------------------------------------------------

// dw_1: the current stays of a guest number (argument a_krbh): 客人编号, 房间名称, 床位使用数.
const dw::Definition &stayList(Language language);
// dw_2 (sundry): the sundry lines of a guest number and room (a_bh, a_fh), with the sum of je.
const dw::Definition &detailList(Language language);
// The name of the sum of je in the detail list.
inline const QString kDetailSum = QStringLiteral("compute_1");
// Its label, under the item column.
inline const QString kDetailSumLabel = QStringLiteral("t_sum");

// --- choosing a stay ---------------------------------------------------------------------------

// A failed read is shown in a box with this title and heading, the database's text after it.
inline const QString kReadFailTitle = QStringLiteral("错误");
inline const QString kReadFailText = QStringLiteral("读取资料出现如下错误：");

// The guest's name (姓名 of 客人信息表), or the text of the failed read box: no such guest (no
// database text) or a failing read.
struct NameRead {
    std::optional<QString> name;
    QString failText;
};
NameRead readGuestName(Transaction &t, const QString &guest);

// The stay's open row of the kind, or the text of the failed read box (more than one open row
// included).
struct OpenRowRead {
    std::optional<charge_posting::OpenRow> row;
    QString failText;
};
OpenRowRead readOpenRow(Transaction &t, charge_posting::Kind kind, const QString &guest, const QString &room);

// --- the items (sundry) ------------------------------------------------------------------------

// The item names of u_xfxmb by mnemonic (jc). A failed read gives none.
QStringList readItemNames(Transaction &t);

struct ItemPrice {
    QString name;  // xmmc
    Money price;   // jg
};
// The first item (by mnemonic) whose mnemonic begins with the typed text, trimmed and in upper
// case; an empty text matches every item. None when nothing matches or the read fails.
std::optional<ItemPrice> itemByMnemonic(Transaction &t, const QString &typed);
// The item of that name (trimmed). None when there is none or the read fails.
std::optional<ItemPrice> itemByName(Transaction &t, const QString &name);

// --- the call-accounting time ------------------------------------------------------------------

// The time up to which the outside call-accounting program has billed calls (已计费时间 of its
// table 程控电话计费参数表, one row). None when the table is not there, holds no row or more
// than one, the time is null or the read fails. The table is looked for first, so its absence
// never becomes a failed statement.
std::optional<QDateTime> billedUpTo(Transaction &t);
// The title with the time when there is one.
QString titleWithBilledTime(const QString &title, const std::optional<QDateTime> &billedUpTo);

// --- posting -----------------------------------------------------------------------------------

struct Outcome {
    enum class Kind {
        Posted,          // committed
        NotEnoughStock,  // sundry: refused, nothing written
        Failed,          // a statement or the commit failed, nothing written
    };
    Kind kind = Kind::Failed;
    Box failure;  // the box of NotEnoughStock and Failed
    bool posted() const { return kind == Kind::Posted; }
};

// Telephone or dining: the amount added to the stay's open row (the key found when the stay was
// chosen; empty: there was none) with its detail row. The guest must be in the room.
struct AmountPosting {
    charge_posting::Kind kind = charge_posting::Kind::Telephone;
    QString guest;
    QString room;
    QString key;  // otherid
    Money amount;
    QDateTime at;
    QString operatorCode;
};
Outcome postAmount(Transaction &t, const AmountPosting &posting);

// Sundry: the item's stock taken from the front desk's warehouse (only when the cash point has
// one and the item's stock is counted), the sundry line, and the amount added to the open row.
// The guest may also have left the room without settling.
struct SundryPosting {
    QString guest;
    QString guestName;
    QString room;
    QString key;  // otherid
    QString item;
    stock_moves::Quantity quantity = stock_moves::Quantity::fromHundredths(100);
    Money amount;
    QDateTime at;
    QString operatorCode;
};
// `edition` words the stock refusal and the stock failure's title.
Outcome postSundry(Transaction &t, const SundryPosting &posting, const Edition &edition);

} // namespace posting
