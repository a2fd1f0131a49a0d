#include "reports/flow/w_search_qxcx.h"

#include "reports/flow/names.h"

w_search_qxcx::w_search_qxcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_qxcx), parent)
{
    setWindowTitle(QStringLiteral("取消入住报表"));
}
