#include "reports/flow/w_search_affair.h"

#include "reports/flow/names.h"

w_search_affair::w_search_affair(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_affair), parent)
{
    setWindowTitle(QStringLiteral("交接班记录"));
}
