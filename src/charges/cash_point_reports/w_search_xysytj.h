#pragma once

#include "uikit/report_window.h"

class QComboBox;
class QLabel;
class QPushButton;
class Transaction;

// "桑拿收银员收银汇总报表" and "餐饮收银员收银汇总报表": the cashier takings summary of a cash
// system over the settlement times of the span (today 00:00:00 to 23:59:59 at open) for the
// cashier of ddlb_1 ("全部": all), built by 确定; 导出 saves it as text, 退出 closes. The two
// windows differ only in title, sizes and the transaction every statement runs in.
class w_search_xysytj : public reports::ReportWindow {
    Q_OBJECT
public:
    static w_search_xysytj *sauna();       // sqlca
    static w_search_xysytj *restaurant();  // sqlcy (w_search_cysytj)

    void onOpen() override;

    QComboBox *ddlb_1 = nullptr;
    QPushButton *cb_4 = nullptr;  // 至
    QLabel *figures = nullptr;    // dw_1's seven takings texts, shown under its grid

protected:
    void run() override;

private:
    struct Setting;
    w_search_xysytj(const Setting &setting, Transaction &source);
    void place(int resultHeight);

    Transaction &m_source;
    int m_widthUnits;
};
