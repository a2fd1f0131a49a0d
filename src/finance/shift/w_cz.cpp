#include "finance/shift/w_cz.h"

#include "finance/shift/names.h"

w_cz::w_cz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_cz), parent)
{
    setWindowTitle(QStringLiteral("冲帐"));
}

void w_cz::onOpen() {}
