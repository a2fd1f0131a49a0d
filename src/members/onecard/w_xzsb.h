#pragma once

#include "uikit/w_renskin.h"

// "增加消费": the goods picker; a double-click hands back the item code of the row.
class w_xzsb : public w_renskin {
    Q_OBJECT
public:
    explicit w_xzsb(QWidget *parent = nullptr);
    void onOpen() override;
};
