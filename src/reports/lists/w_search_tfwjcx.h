#pragma once

#include "uikit/report_window.h"

// "已退未结报表": the checked-out stays not yet settled, with their total; filled at open.
class w_search_tfwjcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_tfwjcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
