#include "reports/flow/w_czcx.h"

#include "reports/flow/names.h"

w_czcx::w_czcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_czcx), parent)
{
    setWindowTitle(QStringLiteral("冲帐查询"));
}
