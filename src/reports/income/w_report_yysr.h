#pragma once

#include "platform/windows.h"

// "营业收入统计报表" (not built yet).
class w_report_yysr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_report_yysr(QWidget *parent = nullptr);
};
