#pragma once

#include "uikit/report_window.h"

class QGroupBox;
class QLabel;
class QPushButton;
class uo_comctl_datetime;

// "在住客人生日表": the guests in house with their rooms and day rates, filled at open; "查询"
// shows those whose birthday lies in the span of its pickers.
class w_search_zzkrsr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_zzkrsr(QWidget *parent = nullptr);

    QGroupBox *gb_3 = nullptr;
    QLabel *st_6 = nullptr;
    uo_comctl_datetime *uo_1 = nullptr;
    QLabel *st_4 = nullptr;
    uo_comctl_datetime *uo_2 = nullptr;
    QPushButton *cb_1 = nullptr;

protected:
    void run() override;

private:
    void query();
};
