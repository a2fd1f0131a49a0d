#include "members/vip/w_vipkh_card.h"

#include "members/vip/names.h"

w_vipkh_card::w_vipkh_card(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipkh_card), parent)
{
    setWindowTitle(QStringLiteral("客户资料卡片"));
}
