#pragma once

#include "uikit/report_window.h"

// "在住境外客人表": the in-house guests whose nationality is not the hotel's home country, one line per
// room with its day rate, filled at opening.
class w_search_zzjwkr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_zzjwkr(QWidget *parent = nullptr);

protected:
    void run() override;
};
