#include "finance/credit/w_gzymcl.h"

#include "finance/credit/names.h"

w_gzymcl::w_gzymcl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gzymcl), parent)
{
    setWindowTitle(QStringLiteral("月末处理"));
}

void w_gzymcl::onOpen() {}
