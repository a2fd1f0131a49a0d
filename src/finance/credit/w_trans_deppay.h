#pragma once

#include "platform/windows.h"

// "签单结账": a credit unit's open sign bills settled when it pays.
class w_trans_deppay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_trans_deppay(QWidget *parent = nullptr);
    void onOpen() override;
};
