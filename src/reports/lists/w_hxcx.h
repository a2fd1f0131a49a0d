#pragma once

#include "platform/windows.h"

// "叫醒留言查询" (not built yet).
class w_hxcx : public SheetWindow {
    Q_OBJECT
public:
    explicit w_hxcx(QWidget *parent = nullptr);
};
