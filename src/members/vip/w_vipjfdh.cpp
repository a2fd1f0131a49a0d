#include "members/vip/w_vipjfdh.h"

#include "members/vip/names.h"

w_vipjfdh::w_vipjfdh(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipjfdh), parent)
{
    setWindowTitle(QStringLiteral("客户会员积分兑换"));
}
