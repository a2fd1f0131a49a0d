#include "reports/flow/w_search_hfcx.h"

#include "reports/flow/names.h"

w_search_hfcx::w_search_hfcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_hfcx), parent)
{
    setWindowTitle(QStringLiteral("客人换房报表"));
}
