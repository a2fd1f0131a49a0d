#pragma once

#include "platform/windows.h"

// 预定处理: a reserved guest's reservations turned into stays, or cancelled.
class w_trans_restostay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_restostay(QWidget *parent = nullptr);
    void onOpen() override;
};
