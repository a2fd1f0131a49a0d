/*
 * Fills a list with the cash point names and, on confirming, passes the chosen name to the
 * handover state and the room to the cashier window. The room arrives as the window's string
 * parameter in onOpen and is kept in t_fjh until confirm needs it.
 */
#include "frontdesk/charge_entry/w_xzsyd.h"

#include "charges/cash_points/cash_points_data.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_krxf.h"
#include "hotel/handover.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>

w_xzsyd::w_xzsyd(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_xzsyd), parent)
{
    setWindowTitle(QStringLiteral("选择收银点"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1317), units::toPixelsY(400));

    st_1 = ui::label(this, "st_1", QStringLiteral("收银点名称："), units::rect(73, 84, 370, 64));
    st_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(462, 68, 750, 92));
    ddlb_1->setEditable(false);
    ddlb_1->setSorted(true);

    uo_1 = ui::named(new uo_picbutton_ok(this), "uo_1");
    uo_1->move(units::toPixelsX(219), units::toPixelsY(232));
    uo_2 = ui::named(new uo_picbutton_exit(this), "uo_2");
    // The button's width is already in pixels, so it is subtracted after the conversion; its right
    // edge ends 117 units left of the list's, 462 + 750 = 1212.
    uo_2->move(units::toPixelsX(1212) - uo_2->width() - units::toPixelsX(117), units::toPixelsY(232));
    setTabOrder(ddlb_1, uo_1);
    setTabOrder(uo_1, uo_2);

    connect(uo_1, &uo_picbutton::clicked, this, &w_xzsyd::confirm);
    connect(uo_2, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
}

void w_xzsyd::onOpen()
{
    ddlb_1->clear();
    // A failed read leaves the list empty, without a message.
    ddlb_1->addItems(cash_points::readCashPointNames(db::sqlca()).value_or(QStringList()));
    // The list is sorted, so index 0 is the first name in sort order; -1 stands for no selection
    // when the list is empty.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    t_fjh = message().stringParm;
}

void w_xzsyd::confirm()
{
    // The point is set before the cashier is touched, because both a running and a newly opened
    // cashier are to sell at it.
    handover::chooseCashPoint(text::trimSpaces(ddlb_1->currentText()));
    const QString cashierName = QString::fromLatin1(names::w_krxf);
    if (auto *cashier = windows::find<w_krxf>(cashierName)) {
        cashier->takeOver(t_fjh);
        windows::bringForward(cashier);
    } else {
        windows::openByNameWithParm(cashierName, t_fjh);
    }
    closeLater();
}
