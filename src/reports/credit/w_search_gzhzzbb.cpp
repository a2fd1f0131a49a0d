#include "reports/credit/w_search_gzhzzbb.h"

#include "reports/credit/names.h"

w_search_gzhzzbb::w_search_gzhzzbb(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_gzhzzbb), parent)
{
    setWindowTitle(QStringLiteral("客房桑拿餐饮挂帐汇总报表"));
}
