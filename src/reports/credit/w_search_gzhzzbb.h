#pragma once

#include "platform/windows.h"

// "客房桑拿餐饮挂帐汇总报表" (not built yet).
class w_search_gzhzzbb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_gzhzzbb(QWidget *parent = nullptr);
};
