#pragma once

#include "uikit/report_window.h"

// "在住团体统计表": the in-house guests who are not individual guests (the group members), one line per
// room with its day rate, filled at opening.
class w_search_zzttkr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_zzttkr(QWidget *parent = nullptr);

protected:
    void run() override;
};
