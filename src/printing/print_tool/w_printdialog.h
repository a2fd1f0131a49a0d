#pragma once

#include "platform/windows.h"

namespace print_tool {
class ReportCopy;
}

// "打印设置": the print properties of the print tool's working copy (copies, collation, page
// range, even or odd pages, print file) and the printer set-up. Opened with the copy as its
// parameter (QObject*); "确定(&O)" writes every choice into the copy, "取消(&C)" nothing. Returns
// nothing.
class w_printdialog : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_printdialog(QWidget *parent = nullptr);
    void onOpen() override;

    print_tool::ReportCopy *dw_toacton = nullptr;
    QString sfilename;
};
