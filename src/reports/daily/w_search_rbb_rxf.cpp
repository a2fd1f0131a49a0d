#include "reports/daily/w_search_rbb_rxf.h"

#include "reports/daily/names.h"

w_search_rbb_rxf::w_search_rbb_rxf(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_rbb_rxf), parent)
{
    setWindowTitle(QStringLiteral("当日客人消费报表"));
}
