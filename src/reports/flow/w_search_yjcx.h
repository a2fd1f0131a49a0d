#pragma once

#include "platform/windows.h"

// "押金收退报表" (not built yet).
class w_search_yjcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_yjcx(QWidget *parent = nullptr);
};
