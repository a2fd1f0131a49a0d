#pragma once

#include "platform/windows.h"

// "冲帐查询" (not built yet).
class w_czcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_czcx(QWidget *parent = nullptr);
};
