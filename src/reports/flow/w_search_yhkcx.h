#pragma once

#include "platform/windows.h"

// "银行卡收款报表" (not built yet).
class w_search_yhkcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_yhkcx(QWidget *parent = nullptr);
};
