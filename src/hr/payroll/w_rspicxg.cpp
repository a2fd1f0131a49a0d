#include "hr/payroll/w_rspicxg.h"

#include "hr/payroll/names.h"

w_rspicxg::w_rspicxg(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_rspicxg), parent)
{
    setWindowTitle(QStringLiteral("更改图片文件"));
}
