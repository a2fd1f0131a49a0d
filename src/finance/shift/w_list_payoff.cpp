/*
 * Prints one voucher as a side effect of being opened: onOpen hides the window, takes the key and
 * total text from the message parameter, fills dw_1's store from them, sends that to the current
 * printer and closes.
 */
#include "finance/shift/w_list_payoff.h"

#include "finance/shift/names.h"
#include "finance/shift/payoff_voucher.h"
#include "finance/shift/payoff_voucher_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_print.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "platform/units.h"

w_list_payoff::w_list_payoff(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_list_payoff), parent)
{
    setWindowTitle(QStringLiteral("打印"));
    setFixedSize(units::toPixelsX(2130), units::toPixelsY(1104));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(27, 24, 2048, 948));
}

void w_list_payoff::onOpen()
{
    hide();
    const auto parm = message().powerObjectParm.value<payoff_voucher::Parm>();
    dw_1->setStore(payoff_voucher::voucher(db::sqlca(), parm.id, parm.totalText));
    // What the printer makes of it is not reported.
    if (dw::readyToPrint(dw::currentPrinter()))
        dw::print(dw_1->store(), dw::currentPrinter());
    // Runs whether or not a printer was ready, so the hidden window is not left open.
    closeLater();
}
