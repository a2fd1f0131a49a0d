#pragma once

#include "platform/windows.h"

// "交接班记录修改" (not built yet).
class w_jjgg : public SheetWindow {
    Q_OBJECT
public:
    explicit w_jjgg(QWidget *parent = nullptr);
};
