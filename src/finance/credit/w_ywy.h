#pragma once

#include "platform/windows.h"

// "业务员管理": the salespersons and the posting of their commission.
class w_ywy : public SheetWindow {
    Q_OBJECT
public:
    explicit w_ywy(QWidget *parent = nullptr);
    void onOpen() override;
};
