#pragma once

#include "platform/windows.h"

// "当日入住散客报表" (not built yet).
class w_search_rbb_rz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_rz(QWidget *parent = nullptr);
};
