#pragma once

#include "uikit/w_renskin.h"

// "一卡通管理": the one-card accounts with their figures at this store, re-graded by their points at each opening; issue, change, delete and top-up start here.
class w_yktgl : public w_renskin {
    Q_OBJECT
public:
    explicit w_yktgl(QWidget *parent = nullptr);
    void onOpen() override;
};
