#pragma once

#include "platform/windows.h"

// "团体成员" (not built yet).
class w_ttcy : public SheetWindow {
    Q_OBJECT
public:
    explicit w_ttcy(QWidget *parent = nullptr);
};
