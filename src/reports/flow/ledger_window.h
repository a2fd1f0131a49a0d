#pragma once

#include "uikit/report_window.h"

class QLabel;

// The window both cash journals share: the span box "查询时间段" (from and to, each a day and an
// "hh:mm" box, em_2 "23:59") with 确定(&Y) at its right end, the list, and 打印, 保存 (where the
// journal exports) and 退出 under it. Nothing runs at open.
class LedgerWindow : public reports::ReportWindow {
    Q_OBJECT
public:
    struct Layout {
        const char *name;
        QString title;
        int width;
        bool exports;
    };

    LedgerWindow(const Layout &layout, const dw::Definition &report, QWidget *parent = nullptr);


    // The span box's caption when a skin is on (gb_1 carries it otherwise).
    QLabel *st_3 = nullptr;

protected:
    void run() override;
};
