#include "reports/occupancy/w_search_kfrzbb.h"

#include "reports/occupancy/names.h"

w_search_kfrzbb::w_search_kfrzbb(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_kfrzbb), parent)
{
    setWindowTitle(QStringLiteral("客房入住分析报表"));
}
