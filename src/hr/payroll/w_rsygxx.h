#pragma once

#include "platform/windows.h"

// "员工档案管理" (not built yet).
class w_rsygxx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rsygxx(QWidget *parent = nullptr);
};
