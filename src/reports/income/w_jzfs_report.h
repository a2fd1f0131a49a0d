#pragma once

#include "platform/windows.h"

// "客房收银员收银汇总报表" (not built yet).
class w_jzfs_report : public SheetWindow {
    Q_OBJECT
public:
    explicit w_jzfs_report(QWidget *parent = nullptr);
};
