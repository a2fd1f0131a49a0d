#pragma once

#include "platform/dw_definition.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The customer statement (客户对帐单, d_gzmxb): one credit unit's ledger lines (jd_gzmxb) from
// the first chosen day 00:00:00 to the last one 23:59:59, with the debit and credit totals. Only
// reads.
namespace statement {

// Columns gzdw, khbh, u_id, fzr (hidden), rq ("[shortdate] [time]"), zy, jfje, dfje; header t_1
// "客户对帐单", t_7 "客户名称：" t_kh, t_6 "负责人：" t_fzr, t_2 "开始日期：", t_3 "结束日期：";
// summary t_4 "合计：", compute_1 (Σ jfje) and compute_2 (Σ dfje) under their columns.
const dw::Definition &d_gzmxb();

// 部门名称 of every credit unit in the order of 简称; none when the read failed.
std::optional<QStringList> unitNames(Transaction &t);

// Retrieves the unit's lines booked from `from` 00:00:00 to `to` 23:59:59 (bound), in time
// order, and sets the heading: t_kh the unit as given, t_fzr its 负责人 (empty when none or
// unread), t_2 and t_3 their labels followed by fromText and toText. A day that is no date gives
// no lines. The number of lines, or -1 when the retrieval failed (errorText() tells why; the
// store is then empty).
int show(dw::DataStore &store, Transaction &t, const QString &unit, const QString &fromText, const QString &toText);

} // namespace statement
