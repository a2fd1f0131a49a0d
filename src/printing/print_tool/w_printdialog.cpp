#include "printing/print_tool/w_printdialog.h"

#include "printing/print_tool/names.h"
#include "printing/print_tool/report_copy.h"

w_printdialog::w_printdialog(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_printdialog), parent)
{
    setWindowTitle(QStringLiteral("打印设置"));
}

void w_printdialog::onOpen()
{
    dw_toacton = qobject_cast<print_tool::ReportCopy *>(message().powerObjectParm.value<QObject *>());
}
