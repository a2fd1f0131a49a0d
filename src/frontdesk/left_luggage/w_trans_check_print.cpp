#include "frontdesk/left_luggage/w_trans_check_print.h"

#include "frontdesk/left_luggage/luggage_layouts.h"
#include "frontdesk/left_luggage/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_print.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <cmath>

w_trans_check_print::w_trans_check_print(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_trans_check_print), parent)
{
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
}

void w_trans_check_print::onOpen()
{
    hide();
    m_turnid = qint64(std::trunc(message().doubleParm));
    dw_1->setStore(luggage::voucher(db::sqlca(), m_turnid, tavrinel().hotel_name));
    // What the printer makes of it is not reported.
    if (dw::readyToPrint(dw::currentPrinter()))
        dw::print(dw_1->store(), dw::currentPrinter());
    closeLater();
}
