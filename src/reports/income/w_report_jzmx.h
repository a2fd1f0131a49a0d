#pragma once

#include "platform/windows.h"

// "客人结帐汇总报表" (not built yet).
class w_report_jzmx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_report_jzmx(QWidget *parent = nullptr);
};
