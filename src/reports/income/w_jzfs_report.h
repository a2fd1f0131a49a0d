#pragma once

#include "uikit/report_window.h"

// "客房收银员收银汇总报表": per settling operator what he took in from the guests he settled in
// the span, by payment kind, and the totals. A window of its own beside the frame.
class w_jzfs_report : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_jzfs_report(QWidget *parent = nullptr);

protected:
    void run() override;
};
