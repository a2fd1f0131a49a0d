#include "finance/night_audit/w_zysql.h"

#include "finance/night_audit/names.h"

w_zysql::w_zysql(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_zysql), parent)
{
    setWindowTitle(QStringLiteral("执行SQL"));
}

void w_zysql::onOpen() {}
