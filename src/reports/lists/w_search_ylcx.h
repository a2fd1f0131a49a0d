#pragma once

#include "uikit/report_window.h"

// "明日预离客人列表": the in-house stays due to leave tomorrow (the PC's date), filled at opening.
class w_search_ylcx : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_ylcx(QWidget *parent = nullptr);

protected:
    void run() override;
};
