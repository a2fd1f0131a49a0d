#include "hr/payroll/w_rsygxx.h"

#include "hr/payroll/names.h"

w_rsygxx::w_rsygxx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rsygxx), parent)
{
    setWindowTitle(QStringLiteral("员工档案管理"));
}
