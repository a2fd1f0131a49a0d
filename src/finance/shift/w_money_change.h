#pragma once

#include "platform/windows.h"

// "修改营业款数据": a takings figure of this terminal's shift corrected.
class w_money_change : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_money_change(QWidget *parent = nullptr);
    void onOpen() override;
};
