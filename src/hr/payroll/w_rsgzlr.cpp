#include "hr/payroll/w_rsgzlr.h"

#include "hr/payroll/names.h"

w_rsgzlr::w_rsgzlr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rsgzlr), parent)
{
    setWindowTitle(QStringLiteral("工资录入"));
}
