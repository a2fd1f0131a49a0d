#pragma once

#include "platform/windows.h"

// "收支帐查询" (not built yet).
class w_szzcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_szzcx(QWidget *parent = nullptr);
};
