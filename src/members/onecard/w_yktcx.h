#pragma once

#include "platform/windows.h"

// "一卡通资料查询": the one-card accounts with their figures at this store, read only; stepping search by card number, preview, export.
class w_yktcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_yktcx(QWidget *parent = nullptr);
    void onOpen() override;
};
