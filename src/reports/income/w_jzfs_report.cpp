#include "reports/income/w_jzfs_report.h"

#include "reports/income/names.h"

w_jzfs_report::w_jzfs_report(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_jzfs_report), parent)
{
    setWindowTitle(QStringLiteral("客房收银员收银汇总报表"));
}
