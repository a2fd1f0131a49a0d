#include "finance/credit/w_xydwgl.h"

#include "finance/credit/names.h"

w_xydwgl::w_xydwgl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_xydwgl), parent)
{
    setWindowTitle(QStringLiteral("协议单位管理"));
}

void w_xydwgl::onOpen() {}
