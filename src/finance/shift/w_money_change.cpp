#include "finance/shift/w_money_change.h"

#include "finance/shift/names.h"

w_money_change::w_money_change(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_money_change), parent)
{
    setWindowTitle(QStringLiteral("修改营业款数据"));
}

void w_money_change::onOpen() {}
