#include "reports/lists/w_search_zzkr.h"

#include "reports/lists/names.h"

w_search_zzkr::w_search_zzkr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_zzkr), parent)
{
    setWindowTitle(QStringLiteral("在住客人列表"));
}
