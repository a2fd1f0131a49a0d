#include "reports/revenue/w_search_kflsbb.h"

#include "reports/revenue/names.h"

w_search_kflsbb::w_search_kflsbb(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_kflsbb), parent)
{
    setWindowTitle(QStringLiteral("客房流水报表"));
}
