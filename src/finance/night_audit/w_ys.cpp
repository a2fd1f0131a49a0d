#include "finance/night_audit/w_ys.h"

#include "finance/night_audit/names.h"

w_ys::w_ys(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_ys), parent)
{
    setWindowTitle(QStringLiteral("夜审"));
}

void w_ys::onOpen() {}
