#include "members/onecard/w_xzsb.h"

#include "members/onecard/names.h"

w_xzsb::w_xzsb(QWidget *parent) : w_renskin(QString::fromLatin1(names::w_xzsb), parent)
{
    setWindowTitle(QStringLiteral("增加消费"));
}

void w_xzsb::onOpen()
{
    w_renskin::onOpen();
}
