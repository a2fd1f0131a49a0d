#include "finance/credit/w_gzqcsz.h"

#include "finance/credit/names.h"

w_gzqcsz::w_gzqcsz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzqcsz), parent)
{
    setWindowTitle(QStringLiteral("帐户期初余额设置"));
}

void w_gzqcsz::onOpen() {}
