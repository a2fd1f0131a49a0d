#include "reports/daily/w_search_payoff.h"

#include "reports/daily/names.h"

w_search_payoff::w_search_payoff(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_payoff), parent)
{
    setWindowTitle(QStringLiteral("客人消费汇总报表"));
}
