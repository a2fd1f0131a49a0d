#pragma once

#include "platform/windows.h"

// "预计到达提醒" (not built yet).
class w_search_reserve : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_reserve(QWidget *parent = nullptr);
};
