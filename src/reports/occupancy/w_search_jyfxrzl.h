#pragma once

#include "platform/windows.h"

// "客房入住率分析报表" (not built yet).
class w_search_jyfxrzl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_jyfxrzl(QWidget *parent = nullptr);
};
