/*
 * Lists VIP customers with birthdays between two dates, and lets the user export and print the
 * list. The constructor places the controls and wires the buttons; onOpen then sets the end date
 * and gives dw_1 its transaction, which query needs. query fills dw_1's store, and save and print
 * work on that same DataWindow, so they follow what it holds at that moment.
 */
#include "members/vip/w_vipkhtx.h"

#include "members/vip/names.h"
#include "members/vip/vip_birthdays_data.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *b = ui::make<QPushButton>(parent, name, geometry);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

// Turns the picker's text back into a date; text that is not a real yyyy-MM-dd date, such as
// 2023-02-30, gives a null QDate.
QDate shownDate(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_vipkhtx::w_vipkhtx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_vipkhtx), parent)
{
    setWindowTitle(QStringLiteral("VIP客户生日提醒"));
    // These flags replace the whole set, and CustomizeWindowHint drops the default title-bar
    // hints, so only what is listed is asked for. Maximize is left out, in line with the fixed
    // size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(14, 8, 2260, 176));
    st_6 = ui::label(this, "st_6", QStringLiteral("从"), units::rect(60, 80, 64, 60));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(128, 60, 720, 96));
    st_4 = ui::label(this, "st_4", QStringLiteral("到"), units::rect(900, 80, 64, 60));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(968, 60, 720, 96));
    cb_1 = button(this, "cb_1", QStringLiteral("查询"), units::rect(1800, 56, 400, 104));
    cb_3 = button(this, "cb_3", QStringLiteral("保存"), units::rect(2400, 56, 400, 104));
    cb_4 = button(this, "cb_4", QStringLiteral("打印"), units::rect(2850, 56, 400, 104));
    cb_2 = button(this, "cb_2", QStringLiteral("退出"), units::rect(3300, 56, 400, 104));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(14, 200, 3730, 1780));
    dw_1->setDataObject(vip_birthdays::d_vipkhtx());
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(QColor(160, 200, 240));
    ole_1 = ui::make<ole_skin>(this, "ole_1", units::rect(0, 0, 10, 10));
    ole_1->hide();
    ui::setTabOrder({uo_1, uo_2, cb_1, cb_3, cb_4, cb_2, dw_1});
    // The list ends at 14 + 3730 = 3744 across and 200 + 1780 = 1980 down, which leaves 16 units
    // beside it and 20 below; moving or widening dw_1 means changing these figures too.
    setFixedSize(units::toPixelsX(3760), units::toPixelsY(2000));

    connect(cb_1, &QPushButton::clicked, this, &w_vipkhtx::query);
    connect(cb_3, &QPushButton::clicked, this, &w_vipkhtx::save);
    connect(cb_4, &QPushButton::clicked, this, &w_vipkhtx::print);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
}

void w_vipkhtx::onOpen()
{
    skin_loading::load(this, ole_1);
    // The PC's calendar, not the server's clock: today to today + 30 days.
    uo_2->of_setdatetime(pcNow().addDays(30));
    dw_1->setTransObject(db::sqlhy());
    centre();
}

void w_vipkhtx::query()
{
    // Taken from dw_1 so that the failure text below comes from the same transaction the list was
    // read on.
    Transaction &t = dw_1->transObject();
    if (!vip_birthdays::list(t, shownDate(uo_1), shownDate(uo_2), dw_1->store()))
        msg::messageBox(QStringLiteral("错误"), t.failureReason(), msg::Icon::StopSign);
}

void w_vipkhtx::print()
{
    print_preview::open(dw_1);
}

void w_vipkhtx::save()
{
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}
