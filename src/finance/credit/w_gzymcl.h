#pragma once

#include "finance/credit/ledger_month_form.h"
#include "platform/windows.h"

// "月末处理": closes the month shown (month_end::close, one transaction; a refusal or a failure
// writes nothing and says why), then shows the new current month, so that a further 确定 closes
// that one once it is over.
class w_gzymcl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzymcl(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void closeMonth();

    ledger_month_form::Controls m_form;  // st_1, em_1, cb_1, cb_2
};
