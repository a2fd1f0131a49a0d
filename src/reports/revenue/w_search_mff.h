#pragma once

#include "uikit/report_window.h"

// "免费房报表": the stays settled in the span given free (折扣 0 or empty) with their guests'
// settled extras in those rooms, and the totals.
class w_search_mff : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_mff(QWidget *parent = nullptr);

protected:
    void run() override;
};
