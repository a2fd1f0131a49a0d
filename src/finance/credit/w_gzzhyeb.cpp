#include "finance/credit/w_gzzhyeb.h"

#include "finance/credit/names.h"

w_gzzhyeb::w_gzzhyeb(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzzhyeb), parent)
{
    setWindowTitle(QStringLiteral("帐户余额表"));
}

void w_gzzhyeb::onOpen() {}
