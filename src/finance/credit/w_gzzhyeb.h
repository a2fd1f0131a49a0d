#pragma once

#include "finance/credit/ledger_report_window.h"

class QLabel;

// "帐户余额表": every credit unit's opening balance of the first month chosen, the debits and
// credits of the months chosen and the closing balance, with totals; built by "确定".
class w_gzzhyeb : public LedgerReportWindow {
    Q_OBJECT
public:
    explicit w_gzzhyeb(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void retrieve() override;

    QLabel *st_1 = nullptr;              // 起始帐务月份
    nvo_color_editmask *em_1 = nullptr;  // first month, "yyyy-mm"
    QLabel *st_2 = nullptr;              // 结束帐务月份
    nvo_color_editmask *em_2 = nullptr;  // last month
};
