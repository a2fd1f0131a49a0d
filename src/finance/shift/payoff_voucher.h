#pragma once

#include "platform/dw_definition.h"

#include <QString>
#include <memory>

class Transaction;
namespace dw {
class DataStore;
}

// The layout of the transfer voucher and the voucher of one row as it prints.
namespace payoff_voucher {

// dw_list_payoff: one 交缴接表 row (argument a_id, its 交缴编号) in a free-form layout: the
// heading, the time, a framed block with the two persons (trimmed), both amounts and the
// remark, "总额" with t_zj beside it, and two signature lines. Everything stands in the header,
// so that a voucher without a row prints its frame.
const dw::Definition &dw_list_payoff();

// The texts of a kind (交缴方式 0..3); the layout's own for a voucher without a row, empty ones
// for any other kind.
struct KindTexts {
    QString title;         // t_title
    QString timeLabel;     // 交缴时间_t
    QString firstPerson;   // 交班人员_t
    QString secondPerson;  // 接班人员_t
    QString firstSign;     // t_4
    QString secondSign;    // t_3
};
KindTexts textsOf(qint64 kind);
KindTexts emptyVoucherTexts();

// The voucher of row `id` as it prints: read with the id bound (nothing read below 1), the texts
// of its kind set directly, and for a hand-over `totalText` in t_zj. A row that is not there
// prints the empty voucher. The print job is named "dw_list_payoff" and the id.
std::unique_ptr<dw::DataStore> voucher(Transaction &t, qint64 id, const QString &totalText);

} // namespace payoff_voucher
