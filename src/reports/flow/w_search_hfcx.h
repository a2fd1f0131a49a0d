#pragma once

#include "platform/windows.h"

// "客人换房报表" (not built yet).
class w_search_hfcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_hfcx(QWidget *parent = nullptr);
};
