#pragma once

#include "platform/windows.h"

// "免费房报表": not built yet.
class w_search_mff : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_mff(QWidget *parent = nullptr);
};
