#include "frontdesk/charge_entry/w_krxf.h"

#include "frontdesk/charge_entry/names.h"

w_krxf::w_krxf(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_krxf), parent) {}

void w_krxf::onOpen() {}
