#pragma once

#include "uikit/report_window.h"

// "客房房价折扣报表": the stays checked out in the span with the price paid per day beside the
// room type's list price, the discount rate, the guest's category and the signer of the sign
// bill; built by "确定(&Y)".
class w_search_zkbb : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_zkbb(QWidget *parent = nullptr);

protected:
    void run() override;
};
