#pragma once

#include "platform/windows.h"

// "修改预付款和预定价格": an in-house stay's prepayment or agreed price corrected.
class w_ys2 : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ys2(QWidget *parent = nullptr);
    void onOpen() override;
};
