#pragma once

#include "platform/windows.h"

// "当日客人消费报表" (not built yet).
class w_search_rbb_rxf : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_rbb_rxf(QWidget *parent = nullptr);
};
