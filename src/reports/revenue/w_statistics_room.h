#pragma once

#include "platform/windows.h"

// "客房收益按房间汇总报表": not built yet.
class w_statistics_room : public SheetWindow {
    Q_OBJECT
public:
    explicit w_statistics_room(QWidget *parent = nullptr);
};
