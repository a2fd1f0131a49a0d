#include "reports/flow/w_szzcx.h"

#include "reports/flow/names.h"

w_szzcx::w_szzcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_szzcx), parent)
{
    setWindowTitle(QStringLiteral("收支帐查询"));
}
