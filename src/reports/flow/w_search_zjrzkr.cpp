#include "reports/flow/w_search_zjrzkr.h"

#include "reports/flow/names.h"

w_search_zjrzkr::w_search_zjrzkr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_zjrzkr), parent)
{
    setWindowTitle(QStringLiteral("直接入住客人报表"));
}
