#pragma once

#include "uikit/report_window.h"

class QLabel;
class nvo_color_singlelineedit;

// "客人杂费详单查询": the sundry-charge lines posted in the span, for every guest or the one whose
// number is typed, with their total; filled by "   确定".
class w_search_cfqd : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_cfqd(QWidget *parent = nullptr);

    QLabel *st_3 = nullptr;
    nvo_color_singlelineedit *sle_1 = nullptr;

protected:
    void run() override;
};
