#include "finance/night_audit/w_search_fwcl.h"

#include "finance/night_audit/names.h"

w_search_fwcl::w_search_fwcl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_fwcl), parent)
{
    setWindowTitle(QStringLiteral("房务处理"));
}

void w_search_fwcl::onOpen() {}
