#include "hr/payroll/w_rsgzcx.h"

#include "hr/payroll/names.h"

w_rsgzcx::w_rsgzcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rsgzcx), parent)
{
    setWindowTitle(QStringLiteral("工资查询"));
}
