#pragma once

#include "platform/windows.h"

// "团体信息资料" (not built yet).
class w_search_ttcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_ttcx(QWidget *parent = nullptr);
};
