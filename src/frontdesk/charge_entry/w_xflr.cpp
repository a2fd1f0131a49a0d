#include "frontdesk/charge_entry/w_xflr.h"

#include "frontdesk/charge_entry/names.h"

w_xflr::w_xflr(charge_entry::Bill &bill, std::function<void(const charge_entry::Outcome &)> onSettled, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_xflr), parent), m_bill(bill), m_onSettled(std::move(onSettled))
{
}

void w_xflr::onOpen() {}
