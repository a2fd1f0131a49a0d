#include "reports/income/w_yjcx.h"

#include "reports/income/names.h"

w_yjcx::w_yjcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_yjcx), parent)
{
    setWindowTitle(QStringLiteral("前台操作员业绩查询"));
}
