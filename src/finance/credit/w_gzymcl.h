#pragma once

#include "platform/windows.h"

// "月末处理": the current accounting month closed.
class w_gzymcl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gzymcl(QWidget *parent = nullptr);
    void onOpen() override;
};
