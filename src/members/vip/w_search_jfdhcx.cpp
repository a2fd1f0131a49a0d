#include "members/vip/w_search_jfdhcx.h"

#include "members/vip/names.h"

w_search_jfdhcx::w_search_jfdhcx(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_search_jfdhcx), parent)
{
    setWindowTitle(QStringLiteral("客户积分兑换报表"));
}
