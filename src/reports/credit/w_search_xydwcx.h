#pragma once

#include "platform/windows.h"

// "协议单位消费报表" (not built yet).
class w_search_xydwcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_xydwcx(QWidget *parent = nullptr);
};
