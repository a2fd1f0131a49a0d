/*
 * Lists the guests in house and narrows them by birthday. The two steps are separate: run() reads
 * the rows from the database into the store, and the button cb_1 calls query(), which passes that
 * same store to keepBirthdays() with the dates of the two pickers. The base creates the list and
 * its buttons, and the constructor adds the filter row to their left.
 */
#include "reports/lists/w_search_zzkrsr.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/lists/birthday_list_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The picker's text must read as 2008-05-01 does; anything else gives an invalid QDate, which
// query() hands on as it is.
QDate pickerDate(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_search_zzkrsr::w_search_zzkrsr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zzkrsr),
                            front_desk_lists::listWindowOptions(
                                {QString::fromUtf8(birthday_list::kTitle), {4334, 2044}, false,
                                 front_desk_lists::listPlaces({1719, 64}, {2011, 64}, {2299, 64},
                                                              {23, 196, 4293, 1680})}),
                            birthday_list::dw_search_user_cx5(), parent)
{
    // The filter row in gb_3, the frame's buttons at its right end.
    gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(5, 16, 1600, 170));
    st_6 = ui::label(this, "st_6", QStringLiteral("从"), units::rect(30, 80, 64, 60));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(100, 64, 549, 96));
    st_4 = ui::label(this, "st_4", QStringLiteral("到"), units::rect(670, 80, 64, 60));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(740, 64, 549, 96));
    cb_1 = ui::make<QPushButton>(this, "cb_1", units::rect(1320, 64, 256, 96));
    cb_1->setText(QStringLiteral("查询"));
    cb_1->setAutoDefault(false);
    gb_3->lower();
    text_room::growDates(this, {uo_1, uo_2});

    connect(cb_1, &QPushButton::clicked, this, &w_search_zzkrsr::query);
    // The chain starts in the filter row and ends at the list, so it can be set only once the
    // pickers and cb_1 exist.
    ui::setTabOrder({uo_1, uo_2, cb_1, printButton, exportButton, closeButton, result()});
}

void w_search_zzkrsr::run()
{
    Transaction &t = db::sqlca();
    if (!birthday_list::build(t, reports::currentHeading(), store()))
        failedRead(t);
}

// Issues no read and reports no failure itself: it depends on the rows an earlier run() left in
// the store.
void w_search_zzkrsr::query()
{
    birthday_list::keepBirthdays(store(), pickerDate(uo_1), pickerDate(uo_2));
}
