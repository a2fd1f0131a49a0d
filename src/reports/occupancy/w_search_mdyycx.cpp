#include "reports/occupancy/w_search_mdyycx.h"

#include "reports/occupancy/names.h"

w_search_mdyycx::w_search_mdyycx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_mdyycx), parent)
{
    setWindowTitle(QStringLiteral("各门店营业综合分析报表"));
}
