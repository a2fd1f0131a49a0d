#include "members/onecard/w_yktcx.h"

#include "members/onecard/names.h"

w_yktcx::w_yktcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_yktcx), parent)
{
    setWindowTitle(QStringLiteral("一卡通资料查询"));
}

void w_yktcx::onOpen()
{
    SheetWindow::onOpen();
}
