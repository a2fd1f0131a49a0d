/*
 * Builds one list window from a member's description: the constructor places the controls, gives
 * dw_1 the member's definition and wires the buttons. onOpen() then sets the first day and queues
 * a click of cb_4, so the opening query takes the same path as a later one. That path ends in
 * query(), which reads the span from the database and afterwards narrows the retrieved rows by
 * operator.
 */
#include "stock/lists/w_stock_list.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_predicate.h"
#include "platform/report_span.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "stock/lists/stock_lists_data.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

uo_commandbutton *commandButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int width)
{
    // The shared height of 100 keeps the buttons in one row; x and width set the gaps: cb_1 starts
    // at 40 and is 300 wide, so it ends 30 units before cb_3 at 370.
    auto *button = ui::named(new uo_commandbutton(caption, parent), name);
    button->place(x, y, width, 100);
    button->setAutoDefault(false);
    return button;
}

QDate pickedDay(uo_comctl_datetime *picker)
{
    // Text that does not match the pattern gives an invalid QDate, which reaches the caller
    // unchecked.
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// Only a reference to the member is kept, so the member must outlive the window.
w_stock_list::w_stock_list(const stock_lists::Member &member, QWidget *parent)
    : w_pub_window_dw<SheetWindow>(member.window, parent), m_member(member)
{
    setWindowTitle(member.title);
    // Qt::CustomizeWindowHint switches off the default title bar hints, so just the ones listed
    // appear: there is no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    cb_1 = commandButton(this, "cb_1", member.entryCaption, 40, 40, 300);
    cb_3 = commandButton(this, "cb_3", QStringLiteral("打印"), 370, 40, 260);
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), 660, 40, 260);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(960, 0, 2100, 164));
    st_2 = ui::label(this, "st_2", QStringLiteral("从"), units::rect(1000, 60, 70, 64));
    uo_6 = ui::make<uo_comctl_datetime>(this, "uo_6", units::rect(1070, 44, 520, 88));
    st_3 = ui::label(this, "st_3", QStringLiteral("到"), units::rect(1620, 60, 70, 64));
    uo_7 = ui::make<uo_comctl_datetime>(this, "uo_7", units::rect(1690, 44, 520, 88));
    st_4 = ui::label(this, "st_4", QStringLiteral("操作人："), units::rect(2240, 60, 230, 64));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(2470, 44, 300, 88));
    cb_4 = commandButton(this, "cb_4", QStringLiteral("查询"), 2800, 40, 220);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    // The group box is a sibling of the controls it surrounds, not their parent, so it goes to the
    // bottom of the stacking order, where it cannot cover them.
    gb_1->lower();

    for (uo_flat_button *button : flatButtons())
        button->hide();
    dw_1->setDataObject(stock_lists::definition(member));
    dw_1->setReadOnly(true);
    resize(units::toPixelsX(member.sizeUnits.width()), units::toPixelsY(member.sizeUnits.height()));
    text_room::growDates(this, {uo_6, uo_7});
    layoutList();

    ui::setTabOrder({cb_1, cb_3, cb_5, uo_6, uo_7, sle_1, cb_4, dw_1});
    connect(cb_1, &QPushButton::clicked, this, [this] {
        // The entry window refreshes this list itself; a name nobody built yet opens nothing.
        windows::openByName(m_member.entryWindow);
    });
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
    setEscapeButton(cb_5);
    connect(cb_4, &QPushButton::clicked, this, &w_stock_list::query);
}

void w_stock_list::onOpen()
{
    // The frame captions its (hidden) buttons and binds the list to sqlca.
    w_pub_window_dw<SheetWindow>::onOpen();
    skin_loading::load(this, ole_1);
    // Only the first day is set here: opened on 31 March, the list starts at 1 March.
    uo_6->of_setdatetime(QDateTime(pcNow().date().addDays(-30), QTime(0, 0)));
    // The first query once the window is shown.
    QTimer::singleShot(0, cb_4, &QPushButton::click);
}

void w_stock_list::query()
{
    const reports::Span days = reports::Span::ofDays(pickedDay(uo_6), pickedDay(uo_7));
    dw_1->retrieve(days.binds());
    // The operator is no part of the SELECT: this works on the rows just retrieved, so it must
    // follow retrieve(), and newly typed text counts from the next query on.
    dw::keepEqual(dw_1->store(), QStringLiteral("czr"), sle_1->text());
}
