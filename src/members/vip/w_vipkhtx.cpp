#include "members/vip/w_vipkhtx.h"

#include "members/vip/names.h"

w_vipkhtx::w_vipkhtx(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipkhtx), parent)
{
    setWindowTitle(QStringLiteral("VIP客户生日提醒"));
}
