#include "finance/night_audit/w_gffcl.h"

#include "finance/night_audit/names.h"

w_gffcl::w_gffcl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gffcl), parent)
{
    setWindowTitle(QStringLiteral("过房费处理"));
}

void w_gffcl::onOpen() {}
