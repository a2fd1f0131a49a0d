#pragma once

#include "platform/windows.h"

// "客房结帐报表" (not built yet).
class w_report_room : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_report_room(QWidget *parent = nullptr);
};
