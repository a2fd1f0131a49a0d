#pragma once

#include "platform/windows.h"

// "客房营业汇总报表": not built yet.
class w_search_kfhzbb_yn : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_kfhzbb_yn(QWidget *parent = nullptr);
};
