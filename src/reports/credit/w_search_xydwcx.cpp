#include "reports/credit/w_search_xydwcx.h"

#include "reports/credit/names.h"

w_search_xydwcx::w_search_xydwcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_xydwcx), parent)
{
    setWindowTitle(QStringLiteral("协议单位消费报表"));
}
