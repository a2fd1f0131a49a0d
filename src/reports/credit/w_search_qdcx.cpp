#include "reports/credit/w_search_qdcx.h"

#include "reports/credit/names.h"

w_search_qdcx::w_search_qdcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_qdcx), parent)
{
    setWindowTitle(QStringLiteral("挂帐客人报表"));
}
