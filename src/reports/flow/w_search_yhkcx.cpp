#include "reports/flow/w_search_yhkcx.h"

#include "reports/flow/names.h"

w_search_yhkcx::w_search_yhkcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_yhkcx), parent)
{
    setWindowTitle(QStringLiteral("银行卡收款报表"));
}
