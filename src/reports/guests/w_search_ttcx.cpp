#include "reports/guests/w_search_ttcx.h"

#include "reports/guests/names.h"

w_search_ttcx::w_search_ttcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_ttcx), parent)
{
    setWindowTitle(QStringLiteral("团体信息资料"));
}
