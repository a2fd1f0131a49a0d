#pragma once

#include "platform/windows.h"

// "夜审": the night auditor's desk.
class w_ys : public SheetWindow {
    Q_OBJECT
public:
    explicit w_ys(QWidget *parent = nullptr);
    void onOpen() override;
};
