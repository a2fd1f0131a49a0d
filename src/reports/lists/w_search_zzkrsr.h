#pragma once

#include "platform/windows.h"

// "在住客人生日表" (not built yet).
class w_search_zzkrsr : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_zzkrsr(QWidget *parent = nullptr);
};
