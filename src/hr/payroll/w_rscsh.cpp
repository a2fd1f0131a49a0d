#include "hr/payroll/w_rscsh.h"

#include "hr/payroll/names.h"

w_rscsh::w_rscsh(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rscsh), parent)
{
    setWindowTitle(QStringLiteral("初始设置"));
}
