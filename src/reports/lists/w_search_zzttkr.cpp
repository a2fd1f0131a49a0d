#include "reports/lists/w_search_zzttkr.h"

#include "reports/lists/names.h"

w_search_zzttkr::w_search_zzttkr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_zzttkr), parent)
{
    setWindowTitle(QStringLiteral("在住团体统计表"));
}
