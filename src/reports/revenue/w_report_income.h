#pragma once

#include "platform/windows.h"

// "客房收益按时间分组报表": not built yet.
class w_report_income : public SheetWindow {
    Q_OBJECT
public:
    explicit w_report_income(QWidget *parent = nullptr);
};
