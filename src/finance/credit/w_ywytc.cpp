#include "finance/credit/w_ywytc.h"

#include "finance/credit/commission_data.h"
#include "finance/credit/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

w_ywytc::w_ywytc(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ywytc), parent)
{
    setWindowTitle(QStringLiteral("查询提成"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(3300), units::toPixelsY(1500));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(37, 32, 3220, 1180));
    dw_1->setDataObject(commission::d_ywytc());
    dw_1->setReadOnly(true);
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("打    印"), this), "cb_3");
    cb_3->place(1100, 1280, 420, 112);
    cb_3->setAutoDefault(false);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退　出"), this), "cb_2");
    cb_2->place(1780, 1280, 420, 112);
    cb_2->setAutoDefault(false);
    cb_2->setCancel(true);
    ui::setTypeSize({cb_3, cb_2}, 9);

    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->hide();

    ui::setTabOrder({dw_1, cb_3, cb_2});
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_ywytc::onOpen()
{
    t_bh = message().stringParm;
    skin_loading::load(this, ole_1);
    dw_1->setTransObject(db::sqlca());
    // Opened without a salesperson: nothing to list.
    if (!t_bh.isEmpty())
        dw_1->retrieve({t_bh});
}
