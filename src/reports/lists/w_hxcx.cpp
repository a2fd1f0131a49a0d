#include "reports/lists/w_hxcx.h"

#include "reports/lists/names.h"

w_hxcx::w_hxcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_hxcx), parent)
{
    setWindowTitle(QStringLiteral("叫醒留言查询"));
}
