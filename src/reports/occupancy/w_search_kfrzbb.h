#pragma once

#include "uikit/report_window.h"

// "客房入住分析报表": per room type and for group and individual guests the occupied room-days,
// the rate, the stays, the room fees and the average price of a span of whole days
// (room_occupancy_data.h); em_1 and em_2 stay hidden at 00:00 and 23:59.
class w_search_kfrzbb : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_kfrzbb(QWidget *parent = nullptr);

protected:
    void run() override;
};
