#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

// What the stock-in entry windows read and check: the two kinds of line they enter (a receipt
// from a supplier, a department's return), the catalogue they pick the goods from and the names
// their drop-down lists offer.
namespace receipt_entry {

// The values in which the department return window differs from the receipt window.
struct Kind {
    const char *window;       // the entry window
    QString title;
    QString numberLabel;      // st_1, beside the document number
    QString dateLabel;        // st_11, beside the document date
    QString flag;             // u_rkb.flag
    const char *list;         // the list refreshed after a save or a cancel
};
const Kind &receipt();            // w_rklr, "rk", refreshes w_rk
const Kind &departmentReturn();   // w_llthlr, "llth", refreshes w_llth

// dw_spb2: every catalogue item (u_id, xmmc 商品名称, ggsm 规格, cd 产地, jc), in the order
// the items were added.
const dw::Definition &dw_spb2();

// The supplier names (jd_kfghsb.mc, trimmed) in the order they were added; none when the read
// failed.
QStringList supplierNames(Transaction &t);

// The first item whose short code is exactly `code`; none when no item has it or the read failed.
std::optional<qint64> itemWithCode(Transaction &t, const QString &code);

// The widths of the typed texts, in GBK bytes (u_rkb).
inline constexpr int kNumberBytes = 20;   // rkdh
inline constexpr int kUnitBytes = 10;     // dw
inline constexpr int kHandlerBytes = 20;  // jsr
inline constexpr int kRemarkBytes = 50;   // bz

} // namespace receipt_entry
