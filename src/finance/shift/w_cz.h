#pragma once

#include "platform/windows.h"

// "冲帐": write-offs booked to front-desk terminals.
class w_cz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_cz(QWidget *parent = nullptr);
    void onOpen() override;
};
