#include "reports/lists/w_search_cfqd.h"

#include "reports/lists/names.h"

w_search_cfqd::w_search_cfqd(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_cfqd), parent)
{
    setWindowTitle(QStringLiteral("客人杂费详单查询"));
}
