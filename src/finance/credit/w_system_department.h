#pragma once

#include "platform/windows.h"

// "签单单位设置": the credit units whose guests may sign their bills.
class w_system_department : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_system_department(QWidget *parent = nullptr);
    void onOpen() override;
};
