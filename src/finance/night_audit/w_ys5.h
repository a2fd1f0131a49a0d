#pragma once

#include "platform/windows.h"

// "修改客房费": a settled stay's room charge corrected.
class w_ys5 : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_ys5(QWidget *parent = nullptr);
    void onOpen() override;
};
