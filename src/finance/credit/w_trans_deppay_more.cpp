#include "finance/credit/w_trans_deppay_more.h"

#include "finance/credit/names.h"

w_trans_deppay_more::w_trans_deppay_more(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_trans_deppay_more), parent)
{
    setWindowTitle(QStringLiteral("客户的详细费用"));
}

void w_trans_deppay_more::onOpen() {}
