#include "finance/night_audit/w_ys5.h"

#include "finance/night_audit/names.h"

w_ys5::w_ys5(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ys5), parent)
{
    setWindowTitle(QStringLiteral("修改客房费"));
}

void w_ys5::onOpen() {}
