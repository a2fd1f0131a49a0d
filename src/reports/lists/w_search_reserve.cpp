#include "reports/lists/w_search_reserve.h"

#include "reports/lists/names.h"

w_search_reserve::w_search_reserve(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_reserve), parent)
{
    setWindowTitle(QStringLiteral("预计到达提醒"));
}
