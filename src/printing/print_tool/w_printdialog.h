#pragma once

#include "platform/windows.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class nvo_color_editmask;

namespace print_tool {
class ReportCopy;
}

// "打印设置": the print properties of the print tool's working copy (copies, collation, page
// range, even or odd pages, print file) and the printer set-up. Opened with the copy as its
// parameter (QObject*); "确定(&O)" writes every choice into the copy, "取消(&C)" nothing. Returns
// nothing. Centred on the whole screen; Escape does nothing.
class w_printdialog : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_printdialog(QWidget *parent = nullptr);
    void onOpen() override;

    print_tool::ReportCopy *dw_toacton = nullptr;
    QString sfilename;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ue_center();
    void showPrinter();
    void printToFileClicked(bool checked);
    void confirm();

    QLabel *st_currentdoc;
    QGroupBox *gb_1;
    QRadioButton *rb_allpages;
    QRadioButton *rb_currentpage;
    QRadioButton *rb_pages;
    QLineEdit *sle_pagerange;
    QLabel *st_1;
    QLabel *st_3;
    QComboBox *ddlb_ranginclude;
    QLabel *st_2;
    nvo_color_editmask *em_copies;
    QCheckBox *cbx_ptofile;
    QCheckBox *cbx_collate;
    QPushButton *cb_ok;
    QPushButton *cb_cancel;
    QPushButton *cb_psetup;
};
