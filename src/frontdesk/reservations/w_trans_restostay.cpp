#include "frontdesk/reservations/w_trans_restostay.h"

#include "frontdesk/reservations/names.h"

w_trans_restostay::w_trans_restostay(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_trans_restostay), parent) {}

void w_trans_restostay::onOpen() {}
