#pragma once

#include "platform/windows.h"

// "客人信息资料" (not built yet).
class w_search_user : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_user(QWidget *parent = nullptr);
};
