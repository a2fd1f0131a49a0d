#include "members/onecard/w_xghy.h"

#include "members/onecard/names.h"

w_xghy::w_xghy(QWidget *parent) : CardForm(QString::fromLatin1(names::w_xghy), CardForm::Mode::Change, parent)
{
    setWindowTitle(QStringLiteral("修改会员"));
}

void w_xghy::save() {}
