#pragma once

#include "platform/windows.h"

// "当前帐务月份设置": the credit ledger's current accounting month.
class w_gzysz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzysz(QWidget *parent = nullptr);
    void onOpen() override;
};
