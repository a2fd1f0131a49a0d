/*
 * Lists the VIP customers read-only, with the current row's photo beside them. The list is read
 * once at opening; a search only moves the current row, and the row change in turn updates the
 * photo. A double-click opens the card window for that customer, while save and print work on the
 * list as a whole.
 */
#include "members/vip/w_vipkhcx.h"

#include "hotel/photos.h"
#include "members/vip/names.h"
#include "members/vip/vip_list_data.h"
#include "members/vip/vip_list_view.h"
#include "members/vip/vip_photo_view.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/names.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include <algorithm>

w_vipkhcx::w_vipkhcx(QWidget *parent)
    : SheetWindow(QString::fromLatin1(names::w_vipkhcx), parent)
{
    setWindowTitle(QStringLiteral("VIP客户资料查询"));
    // The flags leave out the close button, so the window is left through 退出, which is also set as
    // the Escape button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    // The order matters: layOut() places the controls build() creates, and the connections need
    // them too.
    build();
    layOut();
    connect(cb_1, &QPushButton::clicked, this, &w_vipkhcx::search);
    connect(cb_3, &QPushButton::clicked, this, &w_vipkhcx::save);
    connect(cb_4, &QPushButton::clicked, this, &w_vipkhcx::print);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_vipkhcx::showPhoto);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, [this](int row, const QString &) { openCard(row); });
}

void w_vipkhcx::build()
{
    st_1 = ui::label(this, "st_1", QStringLiteral("按会员卡号\\VIP客户编号\\客户名称\\联系电话查询："));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    st_1->setBuddy(sle_1);
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("确定"), this), "cb_1");
    cb_3 = ui::named(new uo_commandbutton(QStringLiteral("保存"), this), "cb_3");
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("打印"), this), "cb_4");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退出"), this), "cb_2");
    for (uo_commandbutton *button : {cb_1, cb_3, cb_4, cb_2})
        button->setAutoDefault(false);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    vip_list::showIn(*dw_1);
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    p_1 = ui::make<QLabel>(this, "p_1");
    p_1->setAlignment(Qt::AlignCenter);
    st_2 = ui::label(this, "st_2", QStringLiteral("注：双击记录可打开明细窗口,打印客户资料卡片"));
    ui::setTextColour(st_2, Qt::blue);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_vipkhcx::layOut()
{
    resize(units::toPixelsX(3689), units::toPixelsY(1920));
    // The list and the photo frame at the design's sizes, the frame beside the list; the strip
    // above and the hint below follow the window's layout.
    dw_1->setGeometry(units::rect(14, 180, 3109, 1576));
    // The list ends at 14 + 3109 = 3123 and the frame starts at 3137, a gap of 14 units. The frame
    // ends at 3675, which leaves the same 14 to the window's width of 3689. A wider list therefore
    // means moving both the frame and the photo inside it.
    gb_2->setGeometry(units::rect(3137, 172, 538, 640));
    p_1->setGeometry(units::rect(3150, 196, 512, 592));
    auto *strip = new QHBoxLayout;
    strip->addWidget(st_1);
    strip->addWidget(sle_1, 1);
    for (uo_commandbutton *button : {cb_1, cb_3, cb_4, cb_2}) {
        button->setMinimumSize(units::toPixelsX(300), units::toPixelsY(100));
        strip->addWidget(button);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(st_2, 1);
    bottom->addWidget(ole_1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(strip);
    // The list, frame and photo are not in this layout. The stretch keeps the middle free for them
    // by pushing the strip to the top and the hint to the bottom.
    layout->addStretch(1);
    layout->addLayout(bottom);
    ui::setTabOrder({sle_1, cb_1, cb_3, cb_4, cb_2, dw_1});
}

void w_vipkhcx::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    // Loaded before the list is read, because a row change during retrieve() may already ask for a
    // photo.
    m_placeholder = photos::placeholder();
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
    dw_1->setTransObject(db::sqlhy());
    dw_1->retrieve();
    // Shows the starting row's photo without depending on a row change signal.
    showPhoto(dw_1->getRow());
}

void w_vipkhcx::ue_1()
{
    // Within the frame's work area, as far to the right as 100 units allow.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // Outside an MDI frame there is no work area to measure against, so the window stays where it
    // is.
    if (!sub || !sub->parentWidget())
        return;
    const int right = std::max(0, sub->parentWidget()->width() - sub->width());
    // In a frame 1000 wide, a window of 900 may go to x = 100 at most: from 50, a shift of 80
    // would give 130 and is cut to 100. The inner max stops a window already beyond that limit
    // from being pulled back to the left.
    sub->move(std::min(sub->x() + units::toPixelsX(100), std::max(right, sub->x())), sub->y());
}

void w_vipkhcx::search()
{
    // A miss keeps the current row.
    if (const int row = vip_list::find(dw_1->store(), sle_1->text(), true); row > 0) {
        // Making the row current is separate from bringing it into view, so both calls are needed
        // for a match further down.
        dw_1->setRow(row);
        dw_1->scrollToRow(row);
    }
}

void w_vipkhcx::showPhoto(int row)
{
    // An empty list has no row from 1 upwards; the picture is then left unchanged.
    if (row < 1)
        return;
    vip_photo::showStored(p_1, dw_1->store().itemString(row, QStringLiteral("vipbh")), m_placeholder);
}

void w_vipkhcx::openCard(int row)
{
    // A double-click that hits no row, or a row without a number, opens nothing, as the card is
    // read by that number.
    if (row < 1)
        return;
    const QString vip = dw_1->store().itemString(row, QStringLiteral("vipbh"));
    if (!vip.isEmpty())
        windows::openByNameWithParm(QString::fromLatin1(names::w_vipkh_card), vip);
}

void w_vipkhcx::print()
{
    // Passes the list itself to the preview; a single customer's card is printed from the window
    // openCard() opens.
    windows::openByNameWithParm(QString::fromLatin1(names::w_print_preview), QVariant::fromValue<QObject *>(dw_1));
}

// Exports from the store behind the list, so the rows are those read at opening and no new query
// is made.
void w_vipkhcx::save()
{
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}
