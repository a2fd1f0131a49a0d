#pragma once

#include "hotel/photo_window.h"

// "更改图片文件": the photo of the VIP customer whose number is the open parameter (member
// database), stored by "确定", which returns the stored bytes to the caller.
class w_picxg : public photos::PhotoWindow {
    Q_OBJECT
public:
    explicit w_picxg(QWidget *parent = nullptr);
};
