#pragma once

#include "platform/windows.h"

// "取消入住报表" (not built yet).
class w_search_qxcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_qxcx(QWidget *parent = nullptr);
};
