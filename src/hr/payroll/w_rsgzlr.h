#pragma once

#include "hr/payroll/payroll_sheet.h"
#include "uikit/report_window.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class uo_picbutton_save;

// "工资录入": the payroll sheet of the current period (dw_1, d_rsgzb) beside the tree of
// departments and their staff (tv_1). A double-click on an employee puts him on the sheet once
// and gives his line's first pay item the keys;
// 批量生成 copies last month's sheet (dw_2) or, when it is empty, makes a row per employee,
// passing over those on the sheet already; 保存 sets the totals and writes the sheet. 打印
// previews the print layout dw_3 (d_rsgzbdy) filled with the sheet's rows, nothing for an empty
// sheet; 存为excel saves the sheet as text. The period, the items and the tree are read at open.
class w_rsgzlr : public reports::ReportWindow {
    Q_OBJECT
public:
    explicit w_rsgzlr(QWidget *parent = nullptr);

    void onOpen() override;

    QTreeWidget *tv_1;
    dw::DataWindow *dw_1;       // the sheet (the frame's result)
    QPushButton *cb_1;          // 批量生成
    uo_picbutton_save *uo_1;    // 保存
    QWidget *uo_3;              // 打印 (the frame's)
    QPushButton *cb_2;          // 存为excel
    QWidget *uo_2;              // 退出 (the frame's)
    dw::DataWindow *dw_2;       // hidden: last month's sheet
    dw::DataWindow *dw_3;       // hidden: the print layout

    // The period read at open.
    QString i_nd;
    QString i_yf;

    // Role of a tree item's picture number (1 department, 2 man, 3 woman) and of its data (the
    // department's name or the employee's number).
    static constexpr int kPictureRole = Qt::UserRole + 1;
    static constexpr int kDataRole = Qt::UserRole;

protected:
    // Once the window is shown: the tree, the item columns and the title.
    void run() override;
    dw::DataWindow *printed() const override;

private:
    // A sheet belongs to a period: without one stored, lines are neither made nor saved (a
    // message says where it is set).
    bool periodSet() const;
    void putOnSheet(QTreeWidgetItem *item);
    void generate();
    void save();

    payroll::ItemColumns m_items;
};
