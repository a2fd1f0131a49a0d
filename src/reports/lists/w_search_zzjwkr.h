#pragma once

#include "platform/windows.h"

// "在住境外客人表" (not built yet).
class w_search_zzjwkr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_zzjwkr(QWidget *parent = nullptr);
};
