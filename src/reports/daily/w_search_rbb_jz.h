#pragma once

#include "platform/windows.h"

// "当日退房客人报表" (not built yet).
class w_search_rbb_jz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_jz(QWidget *parent = nullptr);
};
