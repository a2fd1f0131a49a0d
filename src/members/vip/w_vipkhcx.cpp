#include "members/vip/w_vipkhcx.h"

#include "members/vip/names.h"

w_vipkhcx::w_vipkhcx(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipkhcx), parent)
{
    setWindowTitle(QStringLiteral("VIP客户资料查询"));
}
