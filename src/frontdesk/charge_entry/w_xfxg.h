#pragma once

#include "frontdesk/charge_entry/consumption_bill.h"
#include "platform/windows.h"

// The quantity change dialog "修改数量".
class w_xfxg : public ResponseWindow {
    Q_OBJECT
public:
    w_xfxg(charge_entry::Bill &bill, int lineIndex, QWidget *parent = nullptr);
    void onOpen() override;

private:
    charge_entry::Bill &m_bill;
    int m_lineIndex;
};
