#include "reports/flow/w_search_yjcx.h"

#include "reports/flow/names.h"

w_search_yjcx::w_search_yjcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_yjcx), parent)
{
    setWindowTitle(QStringLiteral("押金收退报表"));
}
