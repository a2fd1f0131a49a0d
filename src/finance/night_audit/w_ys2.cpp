#include "finance/night_audit/w_ys2.h"

#include "finance/night_audit/names.h"

w_ys2::w_ys2(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ys2), parent)
{
    setWindowTitle(QStringLiteral("修改预付款和预定价格"));
}

void w_ys2::onOpen() {}
