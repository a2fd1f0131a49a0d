#pragma once

#include "platform/windows.h"

// "客房消费明细表" (not built yet).
class w_search_xfmx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_xfmx(QWidget *parent = nullptr);
};
