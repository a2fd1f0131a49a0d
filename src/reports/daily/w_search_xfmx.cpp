#include "reports/daily/w_search_xfmx.h"

#include "reports/daily/names.h"

w_search_xfmx::w_search_xfmx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_xfmx), parent)
{
    setWindowTitle(QStringLiteral("客房消费明细表"));
}
