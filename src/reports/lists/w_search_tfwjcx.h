#pragma once

#include "platform/windows.h"

// "已退未结报表" (not built yet).
class w_search_tfwjcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_tfwjcx(QWidget *parent = nullptr);
};
