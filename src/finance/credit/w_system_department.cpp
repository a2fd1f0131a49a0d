#include "finance/credit/w_system_department.h"

#include "finance/credit/names.h"

w_system_department::w_system_department(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_system_department), parent)
{
    setWindowTitle(QStringLiteral("签单单位设置"));
}

void w_system_department::onOpen() {}
