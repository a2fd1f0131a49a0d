#pragma once

#include "platform/windows.h"

class QGroupBox;
class QPushButton;
class nvo_color_editmask;

namespace dw {
class DataWindow;
class Definition;
}

// The ledger's report windows: a selection box gb_1 with the buttons "确定" (cb_1, retrieve()),
// "打印" (cb_4, the print preview of dw_1 as shown), "导出" (cb_2, dw_1 saved as text) and
// "退出" (cb_3), and the report dw_1 below. They read only and show no message box.
class LedgerReportWindow : public SheetWindow {
    Q_OBJECT
public:
    dw::DataWindow *report() const { return dw_1; }

protected:
    // `fieldsHeight`: the height of the selection box in layout units.
    LedgerReportWindow(const char *name, const QString &title, const dw::Definition &report, int fieldsHeight,
                       QWidget *parent);
    virtual void retrieve() = 0;
    // An edit mask with spin arrows for a date text ("yyyy-mm", "yyyy-mm-dd").
    nvo_color_editmask *dateField(const char *name, const QString &mask, const QRect &geometry);

    QGroupBox *gb_1 = nullptr;
    QPushButton *cb_1 = nullptr;     // 确定
    QPushButton *cb_4 = nullptr;     // 打印
    QPushButton *cb_2 = nullptr;     // 导出
    QPushButton *cb_3 = nullptr;     // 退出
    dw::DataWindow *dw_1 = nullptr;

private:
    void print();
    void save();
};
