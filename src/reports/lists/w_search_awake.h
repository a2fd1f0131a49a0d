#pragma once

#include "reports/lists/reminder_window.h"

class uo_dwsort;

// "预住过期提醒": the in-house stays due today or overdue, the overdue ones in red; a heading
// click sorts the list.
class w_search_awake : public ReminderWindow {
    Q_OBJECT
public:
    explicit w_search_awake(QWidget *parent = nullptr);

    uo_dwsort *sortedList() const;
};
