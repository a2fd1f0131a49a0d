#pragma once

#include "platform/money.h"
#include "platform/report_span.h"

#include <QString>
#include <QStringList>
#include <QVector>

class Transaction;

// The takings summary of a cash system's cashiers (the sauna's bills in the hotel's database,
// the restaurant's in its own): over the bills of xy_jz settled in the span (both bounds
// included), not cancelled ("退单"), and of one cashier (czy) unless all are asked for, the items
// their lines (xy_jzzd) sold per category and item, the money taken per settlement kind (jjfs)
// and the discount given. Only reads.
namespace cashier_takings {

// The cashier choice that restricts nothing.
inline const QString kAllCashiers = QStringLiteral("全部");
// The category of an item that xy_splb_spxmsz does not name once with a category.
inline const QString kOtherCategory = QStringLiteral("其他类");

// The cashiers of the cash system (A_OPERLOGIN.opername) in the order the database gives them,
// then kAllCashiers. A failed read (an unconnected transaction) gives kAllCashiers alone.
QStringList cashierChoices(Transaction &t);

// One (category, item) of the list: the lines with a non-zero amount of bills not skipped.
struct ItemRow {
    QString category;  // lb
    QString item;      // xmmc
    Money count;       // cs: the sum of the quantities (sl, exact to two places; null counts 0)
    Money amount;      // zje: the sum of the line amounts (xmzj)
};

struct Summary {
    // Sorted by category (stable: the order first sold within one), rows of amount 0 removed.
    QVector<ItemRow> rows;
    Money cash;         // t_ss: "现金结帐" and "计次卡"
    Money openCredit;   // t_gz: "挂帐" whose gzjz is null or 0
    Money free;         // t_md: "免费"
    Money bankCard;     // t_yhk: "银行卡"
    Money member;       // t_hy: "会员结帐"
    Money toRoom;       // t_zkf: "转客房结帐"
    Money discount;     // t_dz: line totals minus zkhje (null 0) of the bills not skipped
    bool read = true;   // false when the read failed: then nothing is counted (t.sqlerrtext)
};

// Whether a bill's remark leaves it out of the rows and the discount (its takings still count):
// trimmed, it begins with "客房" or "餐饮".
bool skippedRemark(const QString &remark);

// The summary over the span for `cashier` (kAllCashiers: every cashier), from one ordered read
// of the bills with their lines and the lines' categories.
Summary summarise(Transaction &t, const reports::Span &span, const QString &cashier);

} // namespace cashier_takings
