#include "finance/credit/w_ywytc_print.h"

#include "finance/credit/names.h"

w_ywytc_print::w_ywytc_print(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ywytc_print), parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
}

void w_ywytc_print::onOpen() {}
