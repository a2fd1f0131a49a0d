#include "reports/guests/w_search_user_info.h"

#include "reports/guests/names.h"

w_search_user_info::w_search_user_info(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_user_info), parent)
{
    setWindowTitle(QStringLiteral("客人详细资料"));
}
