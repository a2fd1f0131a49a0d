#include "reports/flow/w_jjgg.h"

#include "reports/flow/names.h"

w_jjgg::w_jjgg(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_jjgg), parent)
{
    setWindowTitle(QStringLiteral("交接班记录修改"));
}
