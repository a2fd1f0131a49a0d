#pragma once

#include "platform/windows.h"

// "过房费处理": the night's room fees posted for the stays in house.
class w_gffcl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_gffcl(QWidget *parent = nullptr);
    void onOpen() override;
};
