#include "members/onecard/w_yktgl.h"

#include "members/onecard/names.h"

w_yktgl::w_yktgl(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_yktgl), parent)
{
    setWindowTitle(QStringLiteral("一卡通管理"));
}

void w_yktgl::onOpen()
{
    w_renskin::onOpen();
}
