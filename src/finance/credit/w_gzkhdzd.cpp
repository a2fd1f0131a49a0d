#include "finance/credit/w_gzkhdzd.h"

#include "finance/credit/names.h"

w_gzkhdzd::w_gzkhdzd(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzkhdzd), parent)
{
    setWindowTitle(QStringLiteral("客户对帐单"));
}

void w_gzkhdzd::onOpen() {}
