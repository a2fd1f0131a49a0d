#pragma once

#include "platform/windows.h"

// "客户对帐单": one credit unit's ledger lines over a range of days.
class w_gzkhdzd : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzkhdzd(QWidget *parent = nullptr);
    void onOpen() override;
};
