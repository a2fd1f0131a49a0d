#pragma once

#include "platform/windows.h"

// "工资录入" (not built yet).
class w_rsgzlr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rsgzlr(QWidget *parent = nullptr);
};
