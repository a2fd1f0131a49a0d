#pragma once

#include "platform/windows.h"

// "客户资料卡片": not built yet.
class w_vipkh_card : public SheetWindow {
    Q_OBJECT
public:
    explicit w_vipkh_card(QWidget *parent = nullptr);
};
