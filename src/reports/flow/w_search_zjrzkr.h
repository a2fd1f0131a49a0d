#pragma once

#include "platform/windows.h"

// "直接入住客人报表" (not built yet).
class w_search_zjrzkr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_zjrzkr(QWidget *parent = nullptr);
};
