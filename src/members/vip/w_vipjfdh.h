#pragma once

#include "platform/windows.h"

// "客户会员积分兑换": not built yet.
class w_vipjfdh : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipjfdh(QWidget *parent = nullptr);
};
