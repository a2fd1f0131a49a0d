#pragma once

#include "platform/windows.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class nvo_color_singlelineedit;
class ole_skin;
class uo_commandbutton;
class uo_dwsort;

// "签单单位设置": the credit units (credit_units_data.h). Browsing shows the unit of the list row
// `choosed` in read-only fields; "新增单位(&A)" empties and opens them for a new unit, which
// "确定存盘(&Y)" stores; while browsing the same button writes the shown unit back. A failed add
// keeps the window adding with what was typed; every other save that reached the database and
// every delete read the list again and show row `choosed`.
class w_system_department : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_system_department(QWidget *parent = nullptr);
    void onOpen() override;

private:
    // The list read again; the fields show row `choosed`, read-only, when the list has it.
    void refresh();
    void pick(int row);
    void startAdding();
    void save();
    void deleteShown();
    bool adding() const;
    void setFieldsEnabled(bool enabled);

    int m_choosed = 0;  // the list row whose unit the fields show

    QLabel *st_2;                     // "单位名称"
    nvo_color_singlelineedit *sle_1;  // 部门名称
    QLabel *st_1;                     // "简   称"
    nvo_color_singlelineedit *sle_3;  // 简称
    QLabel *st_3;                     // "主  管  人"
    nvo_color_singlelineedit *sle_2;  // 负责人
    QLabel *st_4;                     // "说    明"
    QPlainTextEdit *mle_1;            // 说明
    QGroupBox *gb_1;                  // around the buttons
    uo_commandbutton *cb_2;           // "刷新(&R)"
    uo_commandbutton *cb_3;           // "新增单位(&A)"
    uo_commandbutton *cb_4;           // "删除单位(&D)"
    uo_commandbutton *cb_5;           // "确定存盘(&Y)"
    uo_commandbutton *cb_6;           // "放弃(&N)"
    uo_commandbutton *cb_7;           // "关闭(&Q)"
    uo_dwsort *dw_1;                  // the units, over dw_system_department
    ole_skin *ole_1;                  // the skin loader
};
