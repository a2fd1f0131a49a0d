#include "reports/flow/w_search_ydrzkr.h"

#include "reports/flow/names.h"

w_search_ydrzkr::w_search_ydrzkr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_ydrzkr), parent)
{
    setWindowTitle(QStringLiteral("预订入住客人报表"));
}
