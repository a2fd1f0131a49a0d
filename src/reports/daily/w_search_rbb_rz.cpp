#include "reports/daily/w_search_rbb_rz.h"

#include "reports/daily/names.h"

w_search_rbb_rz::w_search_rbb_rz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_rbb_rz), parent)
{
    setWindowTitle(QStringLiteral("当日入住散客报表"));
}
