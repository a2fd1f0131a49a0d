#pragma once

#include "frontdesk/charge_entry/consumption_bill.h"
#include "platform/dw_definition.h"

#include <QList>
#include <QString>

namespace dw {
class DataStore;
}

// The two grids of a bill's lines, over the columns of u_xfsyb: the cashier's bill grid
// d_xfsyb and the entry window's line grid d_xfsyb2, which adds the sums of quantity and amount
// at its foot. Both show 项目名称, 规格, 单价, 数量, 金额 and 折扣 in the general format and carry
// the other columns; both are filled from lines in memory, never retrieved or saved.
namespace charge_entry::grids {

const dw::Definition &d_xfsyb();
const dw::Definition &d_xfsyb2();
// The computed fields of d_xfsyb2's foot.
inline const QString kQuantitySum = QStringLiteral("sum_sl");
inline const QString kAmountSum = QStringLiteral("sum_je");

// Inserts the lines as rows, in their order, before row `before` (0 or past the last row: at
// the end), as u_xfsyb holds them: the bill's guest, room, payment mode and cash point, and
// the bill number `number`.
void insertLines(dw::DataStore &grid, const Bill &bill, const QList<Line> &lines, const QString &number,
                 int before = 0);

} // namespace charge_entry::grids
