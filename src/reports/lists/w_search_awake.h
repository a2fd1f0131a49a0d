#pragma once

#include "platform/windows.h"

// "预住过期提醒" (not built yet).
class w_search_awake : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_awake(QWidget *parent = nullptr);
};
