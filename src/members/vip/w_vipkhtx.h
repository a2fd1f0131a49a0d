#pragma once

#include "platform/windows.h"

// "VIP客户生日提醒": not built yet.
class w_vipkhtx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkhtx(QWidget *parent = nullptr);
};
