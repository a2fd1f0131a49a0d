#pragma once

#include "platform/dw_definition.h"
#include "platform/money.h"

#include <QString>
#include <QVector>
#include <optional>

class Transaction;

namespace dw {
class DataStore;
}

// The account balance table (帐户余额表, d_gzyb) over a range of accounting months ("yyyy-mm"
// texts, compared as texts, both ends included): every credit unit of 签单部门表 with the opening
// balance of the range's first month, the debits and credits of the range's months in jd_gzyb
// and the closing balance by the ledger's rule. Only reads.
namespace balance_table {

struct UnitBalance {
    QString unit;                  // 部门名称
    std::optional<Money> opening;  // qcye of the first month: 0 without a row, none when the row has none
    Money debits;                  // the range's bqjf (months not yet closed add nothing)
    Money credits;                 // the range's bqdf
    std::optional<Money> closing;  // opening - debits + credits; none without an opening balance
};

// Every unit, by name, in one read; none when the read failed.
std::optional<QVector<UnitBalance>> read(Transaction &t, const QString &fromMonth, const QString &toMonth);

// Columns u_id, gzdw, qcye, bqjf, bqdf, qmye, khbh, yf (only gzdw to qmye filled and shown);
// header t_1 "帐户余额表", t_2 "开始日期：", t_3 "结束日期："; summary t_4 "合计：" and
// compute_1..compute_4, the totals of qcye, bqjf, bqdf and qmye. Filled by build(), never saved.
const dw::Definition &d_gzyb();

// Replaces the store's rows by one row per unit as read() gives them and sets t_2 and t_3 to
// their labels followed by the months as given. The number of rows, or -1 when the read failed
// (the store is then empty).
int build(dw::DataStore &store, Transaction &t, const QString &fromMonth, const QString &toMonth);

} // namespace balance_table
