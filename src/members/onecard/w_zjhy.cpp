#include "members/onecard/w_zjhy.h"

#include "members/onecard/names.h"

w_zjhy::w_zjhy(QWidget *parent) : CardForm(QString::fromLatin1(names::w_zjhy), CardForm::Mode::Issue, parent)
{
    setWindowTitle(QStringLiteral("一卡通发卡"));
}

void w_zjhy::save() {}
