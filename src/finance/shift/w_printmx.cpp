/*
 * Shows the shift detail report, for the current shift on opening and for a chosen operator and
 * period on request. Both paths have the same two steps: shift_detail builds a Report from the
 * database, then fill writes it with its heading data into the store of dw_1. The DataWindow is
 * given no connection of its own here, so its content changes only through fill. The preview takes
 * that same DataWindow and so follows whichever report was filled last.
 */
#include "finance/shift/w_printmx.h"

#include "finance/shift/names.h"
#include "finance/shift/shift_detail_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_picbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>

w_printmx::w_printmx(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_printmx), parent)
{
    setWindowTitle(QStringLiteral("打印交班明细"));
    setFixedSize(units::toPixelsX(2798), units::toPixelsY(2344));

    // The query bar: the period on its first line, the operator and the button on the second.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(27, 8, 2734, 292));
    st_1 = ui::label(this, "st_1", QStringLiteral("从"), units::rect(60, 64, 64, 64));
    uo_3 = ui::make<uo_comctl_datetime>(this, "uo_3", units::rect(128, 48, 720, 92));
    em_1 = minuteField(this, "em_1", units::rect(860, 52, 300, 84));
    st_2 = ui::label(this, "st_2", QStringLiteral("到"), units::rect(1200, 64, 64, 64));
    uo_4 = ui::make<uo_comctl_datetime>(this, "uo_4", units::rect(1268, 48, 720, 92));
    em_2 = minuteField(this, "em_2", units::rect(2000, 52, 300, 84));
    // Starts the end time at the last minute of the day, so that an unchanged field takes in the
    // whole end date.
    em_2->setText(QStringLiteral("23:59"));
    st_4 = ui::label(this, "st_4", QStringLiteral("操作员："), units::rect(60, 184, 210, 64));
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(270, 168, 600, 84));
    ddlb_1->setSorted(true);
    cb_4 = ui::named(new uo_commandbutton(QStringLiteral("确定(&Y)"), this), "cb_4");
    cb_4->place(2380, 160, 320, 104);
    cb_4->setAutoDefault(false);
    ole_1 = ui::named(new ole_skin(this), "ole_1");
    ole_1->hide();

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(27, 316, 2734, 1776));
    dw_1->setDataObject(shift_detail::d_jbmx());
    dw_1->setReadOnly(true);

    uo_1 = ui::named(new uo_picbutton_print(this), "uo_1");
    uo_1->setGeometry(units::rect(2030, 2120, 330, 104));
    uo_2 = ui::named(new uo_picbutton_exit(this), "uo_2");
    uo_2->setGeometry(units::rect(2400, 2120, 330, 104));

    ui::setTabOrder({uo_3, em_1, uo_4, em_2, ddlb_1, cb_4, dw_1, uo_1, uo_2});
    connect(cb_4, &QPushButton::clicked, this, &w_printmx::query);
    connect(uo_1, &uo_picbutton::clicked, this, &w_printmx::preview);
    connect(uo_2, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
    // Only the exit button and the control menu close it.
    keepOpenOnEscape();
}

w_printmx::~w_printmx() = default;

void w_printmx::onOpen()
{
    Transaction &t = db::sqlca();
    ddlb_1->clear();
    ddlb_1->addItems(shift_detail::operatorNames(t).value_or(QStringList()));
    // Nothing is preselected, although adding entries to an empty combo box would choose the
    // first. Until the user picks a name, query() passes an empty one.
    ddlb_1->setCurrentIndex(-1);

    // The terminal's current shift: every movement after its start, headed up to the server's now.
    const Session &s = session::current();
    // Name and start are copied once, so the rows and the heading are made from the same values.
    const QString onDuty = s.login_front_name;
    const QDateTime start = s.login_front_time;
    const shift_detail::Report report = shift_detail::buildShift(t, s.g_zd, onDuty, start);
    // The server's time is asked for after the rows have been read, so the end shown in the
    // heading is not earlier than that reading.
    shift_detail::fill(dw_1->store(), report, {tavrinel().hotel_name, start, f_getdate(), onDuty});
}

void w_printmx::query()
{
    const QDateTime from = reports::bound(f_getdata(uo_3), em_1->text());
    const QDateTime to = reports::bound(f_getdata(uo_4), em_2->text());
    const QString chosen = ddlb_1->currentText();
    // The same two bounds select the rows here and appear in the heading below, so the printed
    // period matches the one queried.
    const shift_detail::Report report =
        shift_detail::build(db::sqlca(), chosen, shift_detail::Period::between(from, to));
    shift_detail::fill(dw_1->store(), report, {tavrinel().hotel_name, from, to, chosen});
}

void w_printmx::preview()
{
    print_preview::open(dw_1);
}
