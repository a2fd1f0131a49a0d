#include "reports/lists/w_search_zzjwkr.h"

#include "reports/lists/names.h"

w_search_zzjwkr::w_search_zzjwkr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_zzjwkr), parent)
{
    setWindowTitle(QStringLiteral("在住境外客人表"));
}
