#pragma once

#include "platform/windows.h"

// "客人国籍分析" (not built yet).
class w_search_gbcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_gbcx(QWidget *parent = nullptr);
};
