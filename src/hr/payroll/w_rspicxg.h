#pragma once

#include "hotel/photo_window.h"

// "更改图片文件": the photo of the employee whose number is the open parameter, stored by
// "确定", which returns the stored bytes to the caller.
class w_rspicxg : public photos::PhotoWindow {
    Q_OBJECT
public:
    explicit w_rspicxg(QWidget *parent = nullptr);
};
