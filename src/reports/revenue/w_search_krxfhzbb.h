#pragma once

#include "reports/revenue/room_takings_window.h"

// "客房消费汇总报表": every room's room fees, telephone, dining and sundry charges over the span,
// as the frame's sheet.
class w_search_krxfhzbb : public RoomTakingsWindow {
    Q_OBJECT
public:
    explicit w_search_krxfhzbb(QWidget *parent = nullptr);
};
