#pragma once

#include "platform/windows.h"

// "客房营业挂帐汇总报表" (not built yet).
class w_search_gzhzbb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_gzhzbb(QWidget *parent = nullptr);
};
