#include "frontdesk/charge_entry/w_xfxg.h"

#include "frontdesk/charge_entry/names.h"

w_xfxg::w_xfxg(charge_entry::Bill &bill, int lineIndex, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_xfxg), parent), m_bill(bill), m_lineIndex(lineIndex)
{
}

void w_xfxg::onOpen() {}
