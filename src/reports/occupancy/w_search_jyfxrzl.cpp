#include "reports/occupancy/w_search_jyfxrzl.h"

#include "reports/occupancy/names.h"

w_search_jyfxrzl::w_search_jyfxrzl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_jyfxrzl), parent)
{
    setWindowTitle(QStringLiteral("客房入住率分析报表"));
}
