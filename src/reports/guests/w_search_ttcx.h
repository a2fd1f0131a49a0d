#pragma once

#include "uikit/report_window.h"

// "团体信息资料": the group registrations whose registration time lies in the span of uo_1/em_1
// to uo_2/em_2 (gb_3 "登记日期"), read by cb_2 "确定(&Y)" into dw_2; the list starts empty. A click
// highlights a group; a double-click on a group with members opens them in w_ttcy (modal). The
// list frame's print, export and exit act on dw_2.
class w_search_ttcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_ttcx(QWidget *parent = nullptr);

protected:
    void run() override;

private:
    void openMembers(int row);
};
