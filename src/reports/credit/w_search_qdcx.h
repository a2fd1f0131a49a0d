#pragma once

#include "uikit/report_window.h"

// "挂帐客人报表": per credit unit the unpaid and paid sums of the sign bills signed in the span.
class w_search_qdcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_qdcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
