#pragma once

#include "uikit/report_window.h"

// "在住客人列表": every guest in house, a line per open stay, with the stay's rate, room fee so far,
// unpaid charges and balance; filled when the window opens.
class w_search_zzkr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_zzkr(QWidget *parent = nullptr);

protected:
    void run() override;
};
