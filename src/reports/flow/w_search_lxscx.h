#pragma once

#include "uikit/report_window.h"

// "旅行社业绩报表": the accounts of travel agencies settled within the span of days, per agency.
class w_search_lxscx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_lxscx(QWidget *parent = nullptr);

protected:
    void run() override;
};
