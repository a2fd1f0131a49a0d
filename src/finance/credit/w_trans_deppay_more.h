#pragma once

#include "platform/windows.h"

// "客户的详细费用": the stays and settled charges of one guest, read only.
class w_trans_deppay_more : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_trans_deppay_more(QWidget *parent = nullptr);
    void onOpen() override;
};
