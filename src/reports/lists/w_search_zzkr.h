#pragma once

#include "platform/windows.h"

// "在住客人列表" (not built yet).
class w_search_zzkr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_zzkr(QWidget *parent = nullptr);
};
