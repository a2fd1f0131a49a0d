#pragma once

#include "platform/windows.h"

// "VIP客户资料管理": not built yet.
class w_vipkh : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkh(QWidget *parent = nullptr);
};
