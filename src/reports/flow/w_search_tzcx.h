#pragma once

#include "platform/windows.h"

// "逃帐客人报表" (not built yet).
class w_search_tzcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_tzcx(QWidget *parent = nullptr);
};
