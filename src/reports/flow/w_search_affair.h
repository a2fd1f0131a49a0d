#pragma once

#include "platform/windows.h"
#include "reports/flow/handover_records_data.h"

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QRadioButton;
class nvo_color_dropdownlist;
class ole_skin;
class uo_commandbutton;
class uo_comctl_datetime;
class uo_dwsort;

namespace dw {
class DataStore;
}

// "交接缴款记录": the cash transfer journal (handover_records_data.h) of a kind, a span of days and
// the operator who handed over; every choice queries again at once. The list is read-only unless
// the operator's level granted right 12 at the last menu refresh (g_ggqx "1"); then Shift+F3
// opens w_jjgg on this list to delete rows and save the corrections.
class w_search_affair : public SheetWindow {
    Q_OBJECT
public:
    explicit w_search_affair(QWidget *parent = nullptr);
    void onOpen() override;

    dw::DataStore &store();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void layOut();
    void loadOperators();
    void query();                 // cb_1, and every choice
    void chooseOperator();        // ddlb_1
    bool hotKey(const QKeyEvent *event);
    void print();                 // cb_2
    void exportRecords();         // cb_3
    handover_records::Filter filter() const;

    QGroupBox *gb_1;
    QRadioButton *rb_1;  // 全部
    QRadioButton *rb_2;  // 交接
    QRadioButton *rb_3;  // 缴款
    QRadioButton *rb_4;  // 下放
    QRadioButton *rb_5;  // 修改
    QCheckBox *cbx_1;    // 操作时间介于
    uo_comctl_datetime *uo_1;
    QLabel *st_9;        // 至
    uo_comctl_datetime *uo_2;
    QLabel *st_1, *st_2, *st_3, *st_4;  // the kinds' colours
    QLabel *st_5, *st_6, *st_7, *st_8;  // their names
    QCheckBox *cbx_2;    // 当班操作员
    nvo_color_dropdownlist *ddlb_1;
    uo_commandbutton *cb_1;  // 查询
    uo_commandbutton *cb_2;  // 打印
    uo_commandbutton *cb_3;  // 导出
    uo_commandbutton *cb_4;  // 关闭
    uo_dwsort *dw_1;
    ole_skin *ole_1;
};
