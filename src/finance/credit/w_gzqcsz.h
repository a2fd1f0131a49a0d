#pragma once

#include "platform/windows.h"

// "帐户期初余额设置": the credit units' opening balances of the current month.
class w_gzqcsz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzqcsz(QWidget *parent = nullptr);
    void onOpen() override;
};
