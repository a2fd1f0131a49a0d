#include "reports/revenue/w_search_krxfhzbb.h"

#include "reports/revenue/names.h"

w_search_krxfhzbb::w_search_krxfhzbb(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_krxfhzbb), parent)
{
    setWindowTitle(QStringLiteral("客房消费汇总报表"));
}
