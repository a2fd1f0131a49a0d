#include "reports/revenue/w_search_mff.h"

#include "reports/revenue/names.h"

w_search_mff::w_search_mff(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_mff), parent)
{
    setWindowTitle(QStringLiteral("免费房报表"));
}
