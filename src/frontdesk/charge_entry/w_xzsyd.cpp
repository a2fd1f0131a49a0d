#include "frontdesk/charge_entry/w_xzsyd.h"

#include "frontdesk/charge_entry/names.h"

w_xzsyd::w_xzsyd(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_xzsyd), parent) {}

void w_xzsyd::onOpen() {}
