#include "frontdesk/charge_entry/w_syprint.h"

#include "frontdesk/charge_entry/names.h"

w_syprint::w_syprint(const QString &cashPoint, const QString &billNumber, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_syprint), parent), m_cashPoint(cashPoint), m_billNumber(billNumber)
{
}

void w_syprint::onOpen() {}
