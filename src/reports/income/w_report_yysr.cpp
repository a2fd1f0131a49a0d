#include "reports/income/w_report_yysr.h"

#include "reports/income/names.h"

w_report_yysr::w_report_yysr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_report_yysr), parent)
{
    setWindowTitle(QStringLiteral("营业收入统计报表"));
}
