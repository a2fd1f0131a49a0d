#include "reports/lists/w_search_ylcx.h"

#include "reports/lists/names.h"

w_search_ylcx::w_search_ylcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_ylcx), parent)
{
    setWindowTitle(QStringLiteral("明日预离客人列表"));
}
