#pragma once

#include "uikit/report_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace cashier_queries {
struct Query;
}

// 商务收银查询 and 消费收银查询: the lines of a span (today 00:00 to tomorrow 00:00 at open, both
// bounds included), all of them or, after the retrieve, only those of the guest number typed in
// sle_1 (rb_2) or of the cashier chosen in ddlb_1 (rb_3); blanks around the value are ignored
// and an empty value keeps every line. The button set follows the skin switch.
class w_cashier_query : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_cashier_query(const cashier_queries::Query &query, QWidget *parent = nullptr);

    void onOpen() override;

    QGroupBox *gb_2;
    QRadioButton *rb_2;  // 按客人编号
    QRadioButton *rb_3;  // 按收银员
    QLabel *modeLabel;   // st_1: what the value field takes
    QLineEdit *sle_1;    // the guest number
    QComboBox *ddlb_1;   // the cashier

protected:
    void run() override;

private:
    void showMode(bool byGuest);

    const cashier_queries::Query &m_query;
};
