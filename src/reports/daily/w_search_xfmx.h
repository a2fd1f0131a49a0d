#pragma once

#include "uikit/report_window.h"

// "客房消费明细表": the stays checked in (still in house) or out in the span, each with its guest's
// whole consumption in the room by category; built by "查询".
class w_search_xfmx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_xfmx(QWidget *parent = nullptr);

protected:
    void run() override;
};
