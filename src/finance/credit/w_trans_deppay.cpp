#include "finance/credit/w_trans_deppay.h"

#include "finance/credit/names.h"

w_trans_deppay::w_trans_deppay(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_deppay), parent)
{
    setWindowTitle(QStringLiteral("签单结账"));
}

void w_trans_deppay::onOpen() {}
