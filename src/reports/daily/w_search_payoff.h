#pragma once

#include "uikit/report_window.h"

class QCheckBox;
class QGroupBox;
class nvo_color_singlelineedit;
class uo_dwsort;

// "客人消费汇总报表": the guest accounts chosen by registration dates (cbx_2, uo_1 "至" uo_2) and by
// name (cbx_1, sle_1) in the list dw_1, and their consumption in the summary dw_2 with its
// totals. Refreshed at open, by cb_1 "刷新" and by a click on either check box; typing or a
// changed date waits for the next refresh. A click on a guest of the list narrows the summary
// to him until the next refresh; cb_3 previews the summary as it stands, cb_2 (Esc) closes.
class w_search_payoff : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_search_payoff(QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_1 = nullptr;
    QCheckBox *cbx_2 = nullptr;               // 登记时间
    uo_comctl_datetime *firstDate = nullptr;  // uo_1
    QLabel *st_2 = nullptr;                   // 至
    uo_comctl_datetime *lastDate = nullptr;   // uo_2
    QCheckBox *cbx_1 = nullptr;               // 客人姓名
    nvo_color_singlelineedit *sle_1 = nullptr;
    uo_dwsort *dw_1 = nullptr;                // the guest list

protected:
    void run() override;

private:
    void narrow(int row, const QString &column);
};
