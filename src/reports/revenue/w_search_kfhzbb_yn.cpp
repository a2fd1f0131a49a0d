#include "reports/revenue/w_search_kfhzbb_yn.h"

#include "reports/revenue/names.h"

w_search_kfhzbb_yn::w_search_kfhzbb_yn(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_kfhzbb_yn), parent)
{
    setWindowTitle(QStringLiteral("客房营业汇总报表"));
}
