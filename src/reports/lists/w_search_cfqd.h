#pragma once

#include "platform/windows.h"

// "客人杂费详单查询" (not built yet).
class w_search_cfqd : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_cfqd(QWidget *parent = nullptr);
};
