#pragma once

#include "platform/windows.h"

// "客房流水报表": not built yet.
class w_search_kflsbb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_kflsbb(QWidget *parent = nullptr);
};
