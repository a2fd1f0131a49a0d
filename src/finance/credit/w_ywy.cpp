#include "finance/credit/w_ywy.h"

#include "finance/credit/names.h"

w_ywy::w_ywy(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_ywy), parent)
{
    setWindowTitle(QStringLiteral("业务员管理"));
}

void w_ywy::onOpen() {}
