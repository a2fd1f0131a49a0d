#pragma once

#include "uikit/report_window.h"

// "当日客人消费报表": every open stay and every stay checked out in the span, with the guest's
// deposits, the day's charges, the room fee so far and the balance, and the totals.
class w_search_rbb_rxf : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_rxf(QWidget *parent = nullptr);

protected:
    void run() override;
};
