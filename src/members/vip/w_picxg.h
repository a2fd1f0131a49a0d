#pragma once

#include "platform/windows.h"

// "更改图片文件": not built yet.
class w_picxg : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_picxg(QWidget *parent = nullptr);
};
