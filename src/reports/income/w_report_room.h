#pragma once

#include "uikit/report_window.h"

// "客房结帐报表": a small modal dialog for the span; "确定" builds the report of the stays of the
// guests who left in it, opens it in the print preview and closes the dialog. The report itself
// (dw_1) stays hidden. Esc presses "关闭".
class w_report_room : public reports::ReportDialog {
    Q_OBJECT
public:
    explicit w_report_room(QWidget *parent = nullptr);

protected:
    void run() override;
};
