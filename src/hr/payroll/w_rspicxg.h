#pragma once

#include "platform/windows.h"

// "更改图片文件" (not built yet).
class w_rspicxg : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_rspicxg(QWidget *parent = nullptr);
};
