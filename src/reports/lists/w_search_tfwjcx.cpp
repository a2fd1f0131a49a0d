#include "reports/lists/w_search_tfwjcx.h"

#include "reports/lists/names.h"

w_search_tfwjcx::w_search_tfwjcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_tfwjcx), parent)
{
    setWindowTitle(QStringLiteral("已退未结报表"));
}
