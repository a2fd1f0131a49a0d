#pragma once

#include "platform/windows.h"

// "前台操作员业绩查询" (not built yet).
class w_yjcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_yjcx(QWidget *parent = nullptr);
};
