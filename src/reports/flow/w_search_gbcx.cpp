#include "reports/flow/w_search_gbcx.h"

#include "reports/flow/names.h"

w_search_gbcx::w_search_gbcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_gbcx), parent)
{
    setWindowTitle(QStringLiteral("客人国籍分析"));
}
