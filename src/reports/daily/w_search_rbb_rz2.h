#pragma once

#include "platform/windows.h"

// "当日入住团体报表" (not built yet).
class w_search_rbb_rz2 : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_rz2(QWidget *parent = nullptr);
};
