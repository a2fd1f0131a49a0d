#include "finance/shift/w_szlr.h"

#include "finance/shift/names.h"

w_szlr::w_szlr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_szlr), parent)
{
    setWindowTitle(QStringLiteral("收支帐录入"));
}

void w_szlr::onOpen() {}
