#include "reports/revenue/w_search_zkbb.h"

#include "reports/revenue/names.h"

w_search_zkbb::w_search_zkbb(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_zkbb), parent)
{
    setWindowTitle(QStringLiteral("客房房价折扣报表"));
}
