#pragma once

#include "platform/windows.h"

// "客人详细资料" (not built yet).
class w_search_user_info : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_user_info(QWidget *parent = nullptr);
};
