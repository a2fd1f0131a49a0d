#pragma once

#include "finance/credit/ledger_report_window.h"

class QLabel;
class nvo_color_dropdownlist;

// "客户对帐单": one credit unit's ledger lines over the days chosen, with the debit and credit
// totals; the unit is chosen from the list or found by the beginning of its short code.
class w_gzkhdzd : public LedgerReportWindow {
    Q_OBJECT
public:
    explicit w_gzkhdzd(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void retrieve() override;
    void findByShortCode();  // ddlb_7 modified

    QLabel *st_1 = nullptr;                  // 起始日期
    nvo_color_editmask *em_1 = nullptr;      // first day, "yyyy-mm-dd"
    QLabel *st_2 = nullptr;                  // 结束日期
    nvo_color_editmask *em_2 = nullptr;      // last day
    QLabel *st_3 = nullptr;                  // 选择客户：
    nvo_color_dropdownlist *ddlb_7 = nullptr;  // the unit, editable, sorted
};
