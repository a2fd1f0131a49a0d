#pragma once

#include "platform/windows.h"
#include "reports/credit/paid_sign_bills_data.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class nvo_color_dropdownlist;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_comctl_datetime;
class uo_dwsort;
class uo_imflatbutton;

// "签单业务数据": the paid sign bills, narrowed on the workstation by the checked conditions
// (signing days, paying days, unit, guest name), with the total of the bills listed. A
// double click on a bill opens its guest's fees (w_trans_deppay_more); 分组报表 shows the
// bills grouped by unit.
class w_search_deppay : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_deppay(QWidget *parent = nullptr);
    void onOpen() override;

private:
    void build();
    void layOut();
    void reloadUnits();   // cb_5
    void query();         // cb_1
    void toggleLayout();  // cbx_6
    void takeGuest(int row, const QString &column);  // dw_1 clicked
    void showFees(int row, const QString &column);   // dw_1 double-clicked
    void print();         // cb_2
    void exportBills();   // cb_3
    paid_sign_bills::Conditions conditions() const;

    QString userid;  // the guest of the bill last clicked

    QGroupBox *gb_1;
    QCheckBox *cbx_1;  // 签单日期介于
    uo_comctl_datetime *uo_1;
    QLabel *st_1;
    uo_comctl_datetime *uo_2;
    QCheckBox *cbx_2;  // 结款日期介于
    uo_comctl_datetime *uo_3;
    QLabel *st_2;
    uo_comctl_datetime *uo_4;
    QCheckBox *cbx_3;  // 签单单位名称
    nvo_color_dropdownlist *ddlb_1;
    uo_imflatbutton *cb_5;  // 更新
    QCheckBox *cbx_4;  // 签单客人姓名
    nvo_color_singlelineedit *sle_2;
    QCheckBox *cbx_5;  // 模糊查询
    QCheckBox *cbx_6;  // 分组报表
    QLabel *st_3;      // 合计
    QLineEdit *sle_1;  // the total
    uo_commandbutton *cb_1;
    uo_commandbutton *cb_2;
    uo_commandbutton *cb_3;
    uo_commandbutton *cb_4;
    uo_dwsort *dw_1;
    ole_skin *ole_1;
};
