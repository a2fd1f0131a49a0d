#pragma once

#include "uikit/report_window.h"

// The guests checked in from a reservation registered within the span of days, each with its rooms and day prices.
class w_search_ydrzkr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_ydrzkr(QWidget *parent = nullptr);

protected:
    void run() override;
};
