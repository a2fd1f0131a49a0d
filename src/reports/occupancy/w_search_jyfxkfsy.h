#pragma once

#include "platform/windows.h"

// "客房房费收益分析报表" (not built yet).
class w_search_jyfxkfsy : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_jyfxkfsy(QWidget *parent = nullptr);
};
