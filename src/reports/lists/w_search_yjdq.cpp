#include "reports/lists/w_search_yjdq.h"

#include "reports/lists/names.h"

w_search_yjdq::w_search_yjdq(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_yjdq), parent)
{
    setWindowTitle(QStringLiteral("押金到期提醒"));
}
