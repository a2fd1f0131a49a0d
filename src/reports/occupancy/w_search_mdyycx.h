#pragma once

#include "uikit/report_window.h"

// "各门店营业综合分析报表": the check-ins, check-outs and settled fees of every store of the
// chain in the span, one row per store, read from each store's own database in turn
// (store_summary_data.h); a store not reached asks whether to go on.
class w_search_mdyycx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_mdyycx(QWidget *parent = nullptr);

protected:
    void run() override;
};
