#include "reports/credit/w_search_deppay.h"

#include "reports/credit/names.h"

w_search_deppay::w_search_deppay(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_deppay), parent)
{
    setWindowTitle(QStringLiteral("签单业务数据"));
}
