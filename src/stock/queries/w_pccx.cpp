/*
 * Lists stock-take records for a span of days, narrowed to goods by name or mnemonic. onOpen()
 * sets the first day and queues a click on 查询, so the opening query takes the same path as a later
 * one. query() lets the database select by time and then filters the rows read by the text.
 */
#include "stock/queries/w_pccx.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/report_span.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "stock/queries/names.h"
#include "stock/queries/query_controls.h"
#include "stock/queries/stock_query_data.h"
#include "stock/queries/stock_take_log.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_flat_button.h"
#include "uikit/w_renskin.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

using stock_queries::commandButton;
using stock_queries::pickedDay;

w_pccx::w_pccx(QWidget *parent) : w_pub_window_dw<SheetWindow>(QString::fromLatin1(names::w_pccx), parent)
{
    setWindowTitle(QStringLiteral("盘存查询"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(14, 4, 2203, 148));
    st_2 = ui::label(this, "st_2", QStringLiteral("从"), units::rect(27, 52, 69, 60));
    uo_6 = ui::make<uo_comctl_datetime>(this, "uo_6", units::rect(91, 52, 485, 80));
    st_3 = ui::label(this, "st_3", QStringLiteral("到"), units::rect(617, 52, 69, 60));
    uo_7 = ui::make<uo_comctl_datetime>(this, "uo_7", units::rect(690, 52, 485, 80));
    st_4 = ui::label(this, "st_4", QStringLiteral("商品名称/简称："), units::rect(1189, 52, 407, 60));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(1568, 52, 347, 84));
    cb_2 = commandButton(this, "cb_2", QStringLiteral("查询"), QRect(1943, 52, 229, 88));
    cb_3 = commandButton(this, "cb_3", QStringLiteral("打印"), QRect(2222, 52, 229, 100));
    cb_5 = commandButton(this, "cb_5", QStringLiteral("退出"), QRect(2432, 52, 229, 100));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    gb_1->lower();

    for (uo_flat_button *button : flatButtons())
        button->hide();
    r_1->move(units::rect(9, 164, 0, 0).topLeft());
    dw_1->move(units::rect(14, 176, 0, 0).topLeft());
    dw_1->setDataObject(stock_take_log::d_pccx());
    dw_1->setReadOnly(true);
    setFixedSize(units::toPixelsX(2706), units::toPixelsY(1888));
    text_room::growDates(this, {uo_6, uo_7});
    layoutList();

    ui::setTabOrder({uo_6, uo_7, sle_1, cb_5, cb_3, cb_2, dw_1});
    connect(cb_2, &QPushButton::clicked, this, &w_pccx::query);
    connect(cb_3, &QPushButton::clicked, this, [this] { print_preview::open(dw_1); });
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_pccx::onOpen()
{
    // The frame captions its (hidden) buttons and binds the list to sqlca.
    w_pub_window_dw<SheetWindow>::onOpen();
    skin_loading::load(this, ole_1);
    // Only the first day is set here. Opened on 31 March, for example, the window starts its span
    // at 1 March 00:00.
    uo_6->of_setdatetime(QDateTime(pcNow().date().addDays(-30), QTime(0, 0)));
    centre();
    // The first query once the window is shown.
    QTimer::singleShot(0, cb_2, &QPushButton::click);
}

void w_pccx::query()
{
    // Two days become two moments, with the last day counted to its end: 1 May to 1 May gives 1
    // May 00:00:00 to 23:59:59, not an empty span.
    const reports::Span days = reports::Span::ofDays(pickedDay(uo_6), pickedDay(uo_7));
    dw_1->retrieve(days.binds());
    // Applied after each read, because the name text is not among the values bound to the
    // retrieve.
    dw::keep(dw_1->store(), stock_query::nameOrMnemonic(sle_1->text()));
}
