#include "reports/flow/w_search_tzcx.h"

#include "reports/flow/names.h"

w_search_tzcx::w_search_tzcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_tzcx), parent)
{
    setWindowTitle(QStringLiteral("逃帐客人报表"));
}
