#pragma once

#include "platform/windows.h"

// "客人消费汇总报表" (not built yet).
class w_search_payoff : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_payoff(QWidget *parent = nullptr);
};
