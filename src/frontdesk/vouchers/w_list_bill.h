#pragma once

#include "platform/windows.h"

// The bill reprint window "票据打印".
class w_list_bill : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_list_bill(QWidget *parent = nullptr);
    void onOpen() override;
};
