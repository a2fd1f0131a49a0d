#pragma once

#include "platform/windows.h"

// "在住团体统计表" (not built yet).
class w_search_zzttkr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_zzttkr(QWidget *parent = nullptr);
};
