#include "reports/occupancy/w_search_jyfxkfsy.h"

#include "reports/occupancy/names.h"

w_search_jyfxkfsy::w_search_jyfxkfsy(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_jyfxkfsy), parent)
{
    setWindowTitle(QStringLiteral("客房房费收益分析报表"));
}
