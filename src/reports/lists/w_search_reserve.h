#pragma once

#include "reports/lists/reminder_window.h"

// "预到客人提醒": every reservation, earliest arrival first, with its countdown.
class w_search_reserve : public ReminderWindow {
    Q_OBJECT
public:
    explicit w_search_reserve(QWidget *parent = nullptr);
};
