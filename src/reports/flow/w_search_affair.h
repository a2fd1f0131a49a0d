#pragma once

#include "platform/windows.h"

// "交接班记录" (not built yet).
class w_search_affair : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_affair(QWidget *parent = nullptr);
};
