#pragma once

#include "uikit/report_window.h"

// "换房客人报表": the room changes made within the span of days (by 客人换房表.sj); its span line shows the two days alone.
class w_search_hfcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_hfcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
