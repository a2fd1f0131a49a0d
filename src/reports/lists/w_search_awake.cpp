#include "reports/lists/w_search_awake.h"

#include "reports/lists/names.h"

w_search_awake::w_search_awake(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_awake), parent)
{
    setWindowTitle(QStringLiteral("预住过期提醒"));
}
