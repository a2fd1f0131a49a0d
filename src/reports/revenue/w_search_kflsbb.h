#pragma once

#include "uikit/report_window.h"

// "客房流水报表": the stays settled in the span with their room fee and charges (room_journal).
class w_search_kflsbb : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_kflsbb(QWidget *parent = nullptr);

protected:
    void run() override;
};
