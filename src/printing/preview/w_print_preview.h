#pragma once

#include "platform/windows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dw {
class DataStore;
class ReportView;
} // namespace dw

// "打印预览": the print preview of a DataWindow. Opened with the caller's DataWindow control
// (or its DataStore) as the parameter; it works on its own copy (the rows that pass the caller's
// filter), so the caller may go on, retrieve again or close meanwhile. Returns nothing.
//
//     windows::openWithParm(new w_print_preview, QVariant::fromValue<QObject *>(dw_1));
class w_print_preview : public SheetWindow {
    Q_OBJECT
public:
    explicit w_print_preview(QWidget *parent = nullptr);
    void onOpen() override;

    int ii_pagecount = 0;
    int ii_print_mode = 1;
    QString is_print_range = QStringLiteral("0");
    int ii_print_copies = 1;

    dw::ReportView *printView() const { return dw_print; }
    // The page range set on the copy (empty: every page).
    QString pageRange() const { return m_pageRange; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ue_set_page();
    void postSetPage();
    void applyDisplayZoom();
    void applyContentZoom();
    void stepContentZoom(int delta);
    void chooseOptions();
    void printNow();
    void saveAs();

    dw::ReportView *dw_print;
    QPushButton *cb_first;
    QPushButton *cb_prior;
    QPushButton *cb_next;
    QPushButton *cb_last;
    QPushButton *cb_saveas;
    QLabel *st_1;
    QLineEdit *em_page;
    QCheckBox *cbx_sx;
    QCheckBox *cbx_rule;
    QLabel *st_font;
    QLineEdit *em_font;
    QPushButton *cb_font_1;
    QPushButton *cb_font_2;
    QLabel *st_scale;
    QComboBox *ddlb_pre;
    QPushButton *cb_print;
    QPushButton *cb_printer;
    QPushButton *cb_option;
    QPushButton *cb_exit;
    QString m_pageRange;
};
