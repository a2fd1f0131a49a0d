#include "reports/credit/w_search_gzhzbb.h"

#include "reports/credit/names.h"

w_search_gzhzbb::w_search_gzhzbb(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_gzhzbb), parent)
{
    setWindowTitle(QStringLiteral("客房营业挂帐汇总报表"));
}
