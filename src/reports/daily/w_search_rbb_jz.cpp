#include "reports/daily/w_search_rbb_jz.h"

#include "reports/daily/names.h"

w_search_rbb_jz::w_search_rbb_jz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_rbb_jz), parent)
{
    setWindowTitle(QStringLiteral("当日退房客人报表"));
}
