#pragma once

#include "platform/windows.h"

// "客房入住分析报表" (not built yet).
class w_search_kfrzbb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_kfrzbb(QWidget *parent = nullptr);
};
