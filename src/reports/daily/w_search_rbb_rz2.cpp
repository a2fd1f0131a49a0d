#include "reports/daily/w_search_rbb_rz2.h"

#include "reports/daily/names.h"

w_search_rbb_rz2::w_search_rbb_rz2(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_rbb_rz2), parent)
{
    setWindowTitle(QStringLiteral("当日入住团体报表"));
}
