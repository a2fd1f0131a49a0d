#pragma once

#include "platform/windows.h"

namespace dw {
class DataWindow;
}

// The voucher of one commission record, never shown: opened with the record's 编号, it prints
// dw_ywytc_print for that record on the current printer without a dialog, titled with the
// hotel's name, and closes within its open event.
class w_ywytc_print : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ywytc_print(QWidget *parent = nullptr);
    void onOpen() override;

private:
    qint64 m_turnid = 0;             // the record printed
    dw::DataWindow *dw_1 = nullptr;  // the voucher
};
