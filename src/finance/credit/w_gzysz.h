#pragma once

#include "finance/credit/ledger_month_form.h"
#include "platform/windows.h"

// "当前帐务月份设置": the credit ledger's current accounting month. 确定 stores the month shown
// (ledger_month::store, one transaction; a failure rolls back and shows the database's text),
// 退出 closes.
class w_gzysz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzysz(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void storeMonth();

    ledger_month_form::Controls m_form;  // st_1, em_1, cb_1, cb_2
};
