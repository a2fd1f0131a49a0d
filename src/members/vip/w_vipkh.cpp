#include "members/vip/w_vipkh.h"

#include "members/vip/names.h"

w_vipkh::w_vipkh(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipkh), parent)
{
    setWindowTitle(QStringLiteral("VIP客户资料管理"));
}
