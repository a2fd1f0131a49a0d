#pragma once

#include "platform/windows.h"

// "协议单位管理": the contract units and their room prices.
class w_xydwgl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_xydwgl(QWidget *parent = nullptr);
    void onOpen() override;
};
