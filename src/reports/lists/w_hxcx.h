#pragma once

#include "uikit/report_window.h"

// "客人晨唤留言": the wake-up calls and messages recorded, read when the window opens; print and
// exit under the list.
class w_hxcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_hxcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
