#pragma once

#include "platform/windows.h"

// "房务处理": housekeeping's room states.
class w_search_fwcl : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_fwcl(QWidget *parent = nullptr);
    void onOpen() override;
};
