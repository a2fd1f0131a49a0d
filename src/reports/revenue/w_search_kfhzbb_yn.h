#pragma once

#include "reports/revenue/room_takings_window.h"

// "客房营业汇总报表": every room's room fees, telephone, dining and sundry charges over the span,
// in a window of its own beside the frame.
class w_search_kfhzbb_yn : public RoomTakingsWindow {
    Q_OBJECT
public:
    explicit w_search_kfhzbb_yn(QWidget *parent = nullptr);
};
