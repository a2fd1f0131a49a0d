#include "hr/payroll/w_rssz.h"

#include "hr/payroll/names.h"

w_rssz::w_rssz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rssz), parent)
{
    setWindowTitle(QStringLiteral("基本设置"));
}
