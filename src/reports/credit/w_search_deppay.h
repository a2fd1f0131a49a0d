#pragma once

#include "platform/windows.h"

// "签单业务数据" (not built yet).
class w_search_deppay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_deppay(QWidget *parent = nullptr);
};
