#include "finance/credit/w_ywytc.h"

#include "finance/credit/names.h"

w_ywytc::w_ywytc(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ywytc), parent)
{
    setWindowTitle(QStringLiteral("查询提成"));
}

void w_ywytc::onOpen() {}
