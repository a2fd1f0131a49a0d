#pragma once

#include "platform/windows.h"

// The cash point chooser "选择收银点".
class w_xzsyd : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_xzsyd(QWidget *parent = nullptr);
    void onOpen() override;
};
