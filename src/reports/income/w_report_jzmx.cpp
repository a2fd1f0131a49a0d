#include "reports/income/w_report_jzmx.h"

#include "reports/income/names.h"

w_report_jzmx::w_report_jzmx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_report_jzmx), parent)
{
    setWindowTitle(QStringLiteral("客人结帐汇总报表"));
}
