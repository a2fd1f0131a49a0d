#pragma once

#include "frontdesk/charge_entry/charge_entry_data.h"
#include "platform/windows.h"

#include <functional>

// The consumption entry window "消费录入".
class w_xflr : public ResponseWindow {
    Q_OBJECT
public:
    w_xflr(charge_entry::Bill &bill, std::function<void(const charge_entry::Outcome &)> onSettled,
           QWidget *parent = nullptr);
    void onOpen() override;

private:
    charge_entry::Bill &m_bill;
    std::function<void(const charge_entry::Outcome &)> m_onSettled;
};
