/*
 * Shows guest accounts in a list beside a summary of their consumption, both filled by one
 * guest_summary::build call. The constructor places and connects the controls, onOpen sets the
 * starting choice, and run turns the check boxes, pickers and name into a Choice before rebuilding
 * both stores. A click on the list filters the summary's rows without another read. The two are
 * linked by the guest number, 客人编号 in the list and krbh in the summary.
 */
#include "reports/daily/w_search_payoff.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/daily/guest_summary_data.h"
#include "reports/daily/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/report_layout_parts.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

namespace {

reports::Options windowOptions()
{
    reports::Options o;
    o.title = QStringLiteral("客人消费汇总报表");
    o.sizeUnits = {3392, 1560};
    // The result has to stay inside the frame st_1, which the constructor places at {1125, 64,
    // 2162, 1152}: both end at 3287 on the right (1138 + 2149 and 1125 + 2162), so move them
    // together.
    o.layout = {.run = {96, 164, 219, 88},
                .print = {1714, 1248, 402, 92},
                .close = {2350, 1244, 425, 88},
                .result = {1138, 76, 2149, 1124}};
    o.resizable = true;
    o.placement = reports::Placement::TopLevel;
    o.buttons = reports::Buttons::Command;
    o.commandButtons = {.run = QStringLiteral("cb_1"),
                        .runCaption = QStringLiteral("刷新"),
                        .print = QStringLiteral("cb_3"),
                        .printCaption = QStringLiteral("打    印"),
                        .exportButton = {},
                        .exportCaption = {},
                        .close = QStringLiteral("cb_2"),
                        .closeCaption = QStringLiteral("退　出")};
    o.span = false;  // registration dates of its own, without time boxes
    o.exportKind = reports::Export::None;
    o.rowHighlight = false;
    o.horizontalScroll = false;
    o.skin = true;
    o.runAtOpen = true;
    return o;
}

// Depends on the picker's text being yyyy-MM-dd; text of another form gives an invalid QDate,
// which run would pass on unchecked.
QDate pickerDate(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *box = ui::make<QCheckBox>(parent, name, geometry);
    box->setText(text);
    box->setFont(layout_parts::arial());
    return box;
}

// The widest amount a line or a total of the summary shows: five places, the cents and a sign.
const QList<reports::WidestValue> &widestAmounts()
{
    // In cents: -9999999 is -99999.99.
    static const QVariant amount = QVariant::fromValue(Money::fromCents(-9999999));
    static const QList<reports::WidestValue> widest{
        {QStringLiteral("kff"), amount}, {QStringLiteral("dhf"), amount},
        {QStringLiteral("cyf"), amount}, {QStringLiteral("cf"), amount}};
    return widest;
}

} // namespace

w_search_payoff::w_search_payoff(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_payoff), windowOptions(),
                            guest_summary::dw_search_payoff5(), parent)
{
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(27, 4, 3301, 1368));
    gb_1->setFont(layout_parts::arial());

    cbx_2 = checkBox(this, "cbx_2", QStringLiteral("登记时间"), units::rect(101, 64, 375, 64));
    firstDate = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(526, 60, 530, 96));
    st_2 = ui::label(this, "st_2", QStringLiteral("至"), units::rect(375, 176, 64, 60));
    st_2->setFont(layout_parts::arial());
    lastDate = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(526, 176, 530, 96));
    cbx_1 = checkBox(this, "cbx_1", QStringLiteral("客人姓名"), units::rect(101, 288, 402, 96));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1", units::rect(526, 304, 530, 76));

    dw_1 = ui::make<uo_dwsort>(this, "dw_1", units::rect(64, 448, 987, 864));
    dw_1->setDataObject(guest_summary::dw_search_payoff1());
    dw_1->setReadOnly(true);
    // The window's click narrows the summary: a heading does not sort the list.
    dw_1->setSortOnClick(false);
    dw_1->setTransObject(db::sqlca());
    connect(dw_1, &dw::DataWindow::clicked, this, &w_search_payoff::narrow);

    // The summary in its frame st_1, without scroll bars (its own border keeps the grid in sight).
    st_1 = ui::label(this, "st_1", QString(), units::rect(1125, 64, 2162, 1152));
    st_1->setFrameShape(QFrame::Box);
    st_1->setEnabled(false);
    result()->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    result()->grid()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Each lower() puts its widget beneath all its siblings, so the group box, lowered last, ends
    // under the frame. In the reverse order it would lie over st_1.
    st_1->lower();
    gb_1->lower();
    // The pickers grow to their dates; the summary and its frame by what its amounts need.
    text_room::growDates(this, {firstDate, lastDate});
    // Frame and summary widen by the same amount, which keeps the margin between them; nothing
    // moves when the amounts already fit.
    if (const int wider = reports::roomForValues(*result(), widestAmounts()); wider > 0)
        text_room::grow(this, {{st_1, st_1->width() + wider}, {result(), result()->width() + wider}});

    // The cast is unchecked: it relies on closeButton being a uo_commandbutton, in keeping with
    // Buttons::Command in windowOptions.
    static_cast<uo_commandbutton *>(closeButton)->setCancel(true);
    ui::setTypeSize(runButton, 10);
    ui::setTypeSize({printButton, closeButton}, 9);

    // clicked, unlike toggled, is not emitted by setChecked, so the preset in onOpen does not
    // start a refresh of its own.
    connect(cbx_2, &QCheckBox::clicked, this, [this] { run(); });
    connect(cbx_1, &QCheckBox::clicked, this, [this] { run(); });

    ui::setTabOrder({cbx_2, firstDate, lastDate, runButton, cbx_1, sle_1, dw_1, result(), printButton, closeButton});
}

void w_search_payoff::onOpen()
{
    // The skin, and the refresh queued after the open event.
    reports::ReportWindow::onOpen();
    // The refresh is only queued by now, so it finds the values set here. A window opened on 10
    // March starts from 7 March; lastDate is left as its picker set it.
    firstDate->of_setdatetime(QDateTime(pcNow().date().addDays(-3), QTime(0, 0)));
    cbx_2->setChecked(true);
    cbx_1->setChecked(false);
    sle_1->clear();
    sle_1->setFocus();
}

// Each unticked box leaves its part of the Choice unset, whatever its fields hold; with both
// unticked, build gets no condition at all. Dates and name are passed on as entered.
void w_search_payoff::run()
{
    guest_summary::Choice choice;
    if (cbx_2->isChecked())
        choice.registered = std::pair{pickerDate(firstDate), pickerDate(lastDate)};
    if (cbx_1->isChecked())
        choice.name = sle_1->text();
    Transaction &t = db::sqlca();
    if (!guest_summary::build(t, choice, dw_1->store(), store()))
        failedRead(t);
}

// Clicks that hit no row or no column are ignored, and a row without a guest number leaves the
// summary's present filter standing.
void w_search_payoff::narrow(int row, const QString &column)
{
    if (row <= 0 || column.isEmpty())
        return;
    const QString guest = dw_1->store().itemString(row, QStringLiteral("客人编号"));
    if (guest.isEmpty())
        return;
    store().setFilter(dw::where(QStringLiteral("krbh"), dw::Op::Eq, guest));
    store().filter();
}
