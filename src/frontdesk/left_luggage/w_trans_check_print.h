#pragma once

#include "platform/windows.h"

namespace dw {
class DataWindow;
}

// The voucher of one deposit, never shown: opened with the deposit's number, it prints dw_jcb
// for that deposit on the current printer without a dialog, titled with the hotel's name, and
// closes within its open event. Only the entry dialog opens it, after its commit.
class w_trans_check_print : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_trans_check_print(QWidget *parent = nullptr);
    void onOpen() override;

private:
    qint64 m_turnid = 0;   // the deposit printed
    dw::DataWindow *dw_1 = nullptr; // the voucher
};
