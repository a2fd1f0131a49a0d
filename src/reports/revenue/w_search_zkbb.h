#pragma once

#include "platform/windows.h"

// "客房房价折扣报表": not built yet.
class w_search_zkbb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_zkbb(QWidget *parent = nullptr);
};
