#pragma once

#include "platform/windows.h"

// "工资查询" (not built yet).
class w_rsgzcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rsgzcx(QWidget *parent = nullptr);
};
