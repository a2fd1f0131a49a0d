#pragma once

#include "platform/windows.h"

// "旅行社业绩" (not built yet).
class w_search_lxscx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_lxscx(QWidget *parent = nullptr);
};
