#include "reports/lists/w_search_zzkrsr.h"

#include "reports/lists/names.h"

w_search_zzkrsr::w_search_zzkrsr(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_zzkrsr), parent)
{
    setWindowTitle(QStringLiteral("在住客人生日表"));
}
