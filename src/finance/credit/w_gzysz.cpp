#include "finance/credit/w_gzysz.h"

#include "finance/credit/names.h"

w_gzysz::w_gzysz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzysz), parent)
{
    setWindowTitle(QStringLiteral("当前帐务月份设置"));
}

void w_gzysz::onOpen() {}
