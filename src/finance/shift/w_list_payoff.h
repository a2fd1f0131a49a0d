#pragma once

#include "platform/windows.h"

namespace dw {
class DataWindow;
}

// "打印": the voucher of one cash transfer, never shown. Opened by payoff_voucher::print with
// the row's 交缴编号 (and a hand-over's total text), it prints dw_list_payoff once on the
// current printer without a dialog and closes within its open event.
class w_list_payoff : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_list_payoff(QWidget *parent = nullptr);
    void onOpen() override;

private:
    dw::DataWindow *dw_1 = nullptr;  // the voucher
};
