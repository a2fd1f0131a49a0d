#include "frontdesk/vouchers/w_list_bill.h"

#include "frontdesk/vouchers/names.h"

w_list_bill::w_list_bill(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_list_bill), parent) {}

void w_list_bill::onOpen() {}
