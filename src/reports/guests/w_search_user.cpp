#include "reports/guests/w_search_user.h"

#include "reports/guests/names.h"

w_search_user::w_search_user(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_user), parent)
{
    setWindowTitle(QStringLiteral("客人信息资料"));
}
