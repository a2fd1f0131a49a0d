#include "members/onecard/w_plzjhy.h"

#include "members/onecard/names.h"

w_plzjhy::w_plzjhy(QWidget *parent) : CardForm(QString::fromLatin1(names::w_plzjhy), CardForm::Mode::Batch, parent)
{
    setWindowTitle(QStringLiteral("批量发卡"));
}

void w_plzjhy::save() {}
