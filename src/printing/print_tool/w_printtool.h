#pragma once

#include "platform/windows.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace dw {
class DataWindow;
}
namespace print_tool {
class ReportCopy;
}

// "打印（预览）窗口": prints or saves the report a window shows, opened by gf_print with a
// str_printtool. Beside a working copy of the report that shares the caller's rows (`dw_2`) it
// lists the report's printable columns (`dw_1`); the operator ticks the columns to print, turns
// the preview, rulers, orientation and zoom, sets the print properties, prints and saves.
// Nothing of it changes the caller's DataWindow. It closes with the caller's control.
class w_printtool : public SheetWindow {
    Q_OBJECT
public:
    explicit w_printtool(QWidget *parent = nullptr);
    void onOpen() override;
    void onClose() override;

    qint64 il_logid = 0;
    print_tool::ReportCopy *idw_parm = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ue_postopen();
    void togglePreview();
    void applyZoom();
    void stepZoom(int delta);
    void zoomEdited();
    void zoomSwitched(bool on);
    void openPrintDialog();
    void listClicked(int row, const QString &column);
    enum class Marks { All, None, Inverted };
    void markAll(Marks marks);
    void apply();

    QCheckBox *cbx_2;
    QCheckBox *cbx_3;
    QCheckBox *cbx_1;
    QLineEdit *em_1;
    QScrollBar *vsb_1;
    QPushButton *cb_1;
    QPushButton *cb_2;
    QPushButton *cb_3;
    QPushButton *cb_5;
    QPushButton *cb_8;
    QPushButton *cb_6;
    QPushButton *cb_7;
    QPushButton *cb_cancel;
    QPushButton *cb_ok;
    dw::DataWindow *dw_1;
    print_tool::ReportCopy *dw_2;
    QPointer<dw::DataWindow> m_caller;
    bool m_handedControl = false;
};
