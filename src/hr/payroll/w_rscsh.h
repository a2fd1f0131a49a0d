#pragma once

#include "platform/windows.h"

// "初始设置" (not built yet).
class w_rscsh : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rscsh(QWidget *parent = nullptr);
};
