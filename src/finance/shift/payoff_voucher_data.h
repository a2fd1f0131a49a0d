#pragma once

#include <QMetaType>
#include <QString>

// The transfer voucher (w_list_payoff): what a window that has just committed a transfer calls
// when its user wants the voucher. It prints the voucher of that 交缴接表 row once, on the current
// printer, without a dialog, and shows nothing.
namespace payoff_voucher {

// The open parameter of w_list_payoff.
struct Parm {
    qint64 id = 0;      // 交缴编号; below 1: the empty voucher, nothing read
    QString totalText;  // a hand-over's: printed beside "总额" as it stands
};

// Opens w_list_payoff for the row (the window is opened only this way, not by name).
// `totalText` is the hand-over window's total (合计移交总额), printed for a hand-over row only.
void print(qint64 id, const QString &totalText = {});

} // namespace payoff_voucher

Q_DECLARE_METATYPE(payoff_voucher::Parm)
