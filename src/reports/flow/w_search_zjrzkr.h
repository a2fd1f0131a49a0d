#pragma once

#include "uikit/report_window.h"

// The walk-in guests (arrival kind still "0") registered within the span of days, each with its rooms and day prices.
class w_search_zjrzkr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_zjrzkr(QWidget *parent = nullptr);

protected:
    void run() override;
};
