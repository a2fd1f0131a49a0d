#pragma once

#include "platform/windows.h"

// "工资月结" (not built yet).
class w_rsgzyj : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rsgzyj(QWidget *parent = nullptr);
};
