#pragma once

#include "platform/windows.h"

// "挂帐客人报表" (not built yet).
class w_search_qdcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_qdcx(QWidget *parent = nullptr);
};
