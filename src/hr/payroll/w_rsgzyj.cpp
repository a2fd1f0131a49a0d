#include "hr/payroll/w_rsgzyj.h"

#include "hr/payroll/names.h"

w_rsgzyj::w_rsgzyj(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rsgzyj), parent)
{
    setWindowTitle(QStringLiteral("工资月结"));
}
