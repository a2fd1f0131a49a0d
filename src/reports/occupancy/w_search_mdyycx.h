#pragma once

#include "platform/windows.h"

// "各门店营业综合分析报表" (not built yet).
class w_search_mdyycx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_mdyycx(QWidget *parent = nullptr);
};
