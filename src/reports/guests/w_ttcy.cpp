#include "reports/guests/w_ttcy.h"

#include "reports/guests/names.h"

w_ttcy::w_ttcy(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_ttcy), parent)
{
    setWindowTitle(QStringLiteral("团体成员"));
}
