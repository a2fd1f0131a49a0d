#pragma once

#include "platform/windows.h"

// "查询提成": the commission records of one salesperson.
class w_ywytc : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ywytc(QWidget *parent = nullptr);
    void onOpen() override;
};
