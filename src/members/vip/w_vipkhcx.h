#pragma once

#include "platform/windows.h"

// "VIP客户资料查询": not built yet.
class w_vipkhcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkhcx(QWidget *parent = nullptr);
};
