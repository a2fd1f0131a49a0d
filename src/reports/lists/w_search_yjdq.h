#pragma once

#include "platform/windows.h"

// "押金到期提醒" (not built yet).
class w_search_yjdq : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_yjdq(QWidget *parent = nullptr);
};
