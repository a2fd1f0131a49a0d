#pragma once

#include "platform/dw_definition.h"

#include <memory>

class Transaction;
namespace dw {
class DataStore;
}

// The DataWindow objects of the left-luggage windows.
namespace luggage {

// The register's list: every deposit, the name red while kept, the articles in blue.
const dw::Definition &dw_trans_check();

// The voucher of one deposit (argument a_no, its 寄存编号): the hotel's title (t_1), the
// depositor, room, articles and deposit time, the time of printing, two signature lines. The
// deposit number is read but not printed.
const dw::Definition &dw_jcb();
inline const QString kVoucherTitle = QStringLiteral("t_1");
inline const QString kVoucherTitleSuffix = QStringLiteral("物品寄存单");

// The voucher of deposit `number` as it prints: read (nothing for a number below 1), titled with
// the hotel's name, its print job named after the deposit ("物品寄存单 12").
std::unique_ptr<dw::DataStore> voucher(Transaction &t, qint64 number, const QString &hotelName);

} // namespace luggage
