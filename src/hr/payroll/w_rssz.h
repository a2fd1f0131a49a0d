#pragma once

#include "platform/windows.h"

// "基本设置" (not built yet).
class w_rssz : public SheetWindow {
    Q_OBJECT
public:
    explicit w_rssz(QWidget *parent = nullptr);
};
