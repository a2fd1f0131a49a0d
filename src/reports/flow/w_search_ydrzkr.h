#pragma once

#include "platform/windows.h"

// "预订入住客人报表" (not built yet).
class w_search_ydrzkr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_ydrzkr(QWidget *parent = nullptr);
};
