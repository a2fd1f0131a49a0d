#include "reports/revenue/w_report_income.h"

#include "reports/revenue/names.h"

w_report_income::w_report_income(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_report_income), parent)
{
    setWindowTitle(QStringLiteral("客房收益按时间分组报表"));
}
