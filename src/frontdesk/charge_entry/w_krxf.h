#pragma once

#include "frontdesk/charge_entry/consumption_bill.h"
#include "platform/windows.h"

// The guest consumption cashier "客人消费收银".
class w_krxf : public SheetWindow {
    Q_OBJECT
public:
    explicit w_krxf(QWidget *parent = nullptr);
    void onOpen() override;

private:
    charge_entry::Bill m_bill;
};
