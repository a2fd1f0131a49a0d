/*
 * Shows one VIP customer's record as a read-only card and opens the print preview on it. The
 * constructor builds the controls and sizes the window from the card's own definition; onOpen()
 * then reads the record by the number passed when the window was opened. Printing hands the same
 * DataWindow to the preview, so it works on the row already read.
 */
#include "members/vip/w_vipkh_card.h"

#include "members/vip/names.h"
#include "members/vip/vip_card_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/transaction.h"
#include "printing/preview/names.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

w_vipkh_card::w_vipkh_card(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipkh_card), parent)
{
    setWindowTitle(QStringLiteral("客户资料卡片"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(vip_card::d_vipcard());
    dw_1->setReadOnly(true);
    uo_1 = ui::named<uo_picbutton>(new uo_picbutton_print(this), "uo_1");
    uo_2 = ui::named<uo_picbutton>(new uo_picbutton_exit(this), "uo_2");
    ole_1 = ui::make<ole_skin>(this, "ole_1");

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(uo_1);
    buttons->addStretch();
    buttons->addWidget(uo_2);
    auto *layout = new QVBoxLayout(this);
    // The stretch factor gives the card all spare height, so the button row keeps its own.
    layout->addWidget(dw_1, 1);
    layout->addLayout(buttons);
    for (uo_picbutton *button : {uo_1, uo_2})
        button->setMinimumSize(96, 28);
    ui::setTabOrder({dw_1, uo_1, uo_2});
    // The card at its own size, the buttons under it.
    int width = 0;
    // The window is as wide as the rightmost edge of any placed item plus 40: with edges at 300
    // and 560 it becomes 600. The 80 added to the detail band's height makes room for the buttons.
    for (const dw::Placement &p : vip_card::d_vipcard().placements())
        width = std::max(width, int(p.rect.right()));
    resize(width + 40, vip_card::d_vipcard().bandHeightPx(dw::Band::Detail) + 80);

    connect(uo_1, &uo_picbutton::clicked, this, &w_vipkh_card::print);
    connect(uo_2, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_2);
}

void w_vipkh_card::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    // The card figures come with the row; nothing is written.
    dw_1->setTransObject(db::sqlhy());
    // The open parameter is taken from the shared message object, so it has to be read here, while
    // it still belongs to this opening.
    dw_1->retrieve({message().stringParm});
}

void w_vipkh_card::print()
{
    // Only a pointer travels to the preview, so dw_1 must stay alive while it is in use there.
    windows::openByNameWithParm(QString::fromLatin1(names::w_print_preview), QVariant::fromValue<QObject *>(dw_1));
}
