#pragma once

#include "platform/windows.h"

// "客房消费汇总报表": not built yet.
class w_search_krxfhzbb : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_krxfhzbb(QWidget *parent = nullptr);
};
