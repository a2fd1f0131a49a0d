#include "reports/flow/w_search_lxscx.h"

#include "reports/flow/names.h"

w_search_lxscx::w_search_lxscx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_lxscx), parent)
{
    setWindowTitle(QStringLiteral("旅行社业绩"));
}
