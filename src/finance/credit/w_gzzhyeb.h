#pragma once

#include "platform/windows.h"

// "帐户余额表": the credit units' balances over a range of months.
class w_gzzhyeb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzzhyeb(QWidget *parent = nullptr);
    void onOpen() override;
};
