#pragma once

#include "platform/windows.h"

// "客户积分兑换报表": not built yet.
class w_search_jfdhcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_jfdhcx(QWidget *parent = nullptr);
};
