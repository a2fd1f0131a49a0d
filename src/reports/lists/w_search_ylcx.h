#pragma once

#include "platform/windows.h"

// "明日预离客人列表" (not built yet).
class w_search_ylcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_ylcx(QWidget *parent = nullptr);
};
