/*
 * Prints one record's voucher from the open event: the record number arrives in the message's
 * double parameter, the store is filled from it, and printing runs only if the current printer is
 * ready.
 */
#include "finance/credit/w_ywytc_print.h"

#include "finance/credit/commission_data.h"
#include "finance/credit/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_print.h"
#include "platform/globals.h"
#include "platform/transaction.h"

#include <cmath>

w_ywytc_print::w_ywytc_print(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ywytc_print), parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
}

void w_ywytc_print::onOpen()
{
    hide();
    // trunc drops any fraction of the double, so 12.9 selects record 12.
    m_turnid = qint64(std::trunc(message().doubleParm));
    dw_1->setStore(commission::voucher(db::sqlca(), m_turnid, tavrinel().hotel_name));
    // What the printer makes of it is not reported.
    if (dw::readyToPrint(dw::currentPrinter()))
        dw::print(dw_1->store(), dw::currentPrinter());
    closeLater();
}
