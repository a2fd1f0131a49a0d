#include "members/vip/w_picxg.h"

#include "members/vip/names.h"

w_picxg::w_picxg(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_picxg), parent)
{
    setWindowTitle(QStringLiteral("更改图片文件"));
}
