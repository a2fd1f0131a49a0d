#include "reports/lists/w_search_zzkrsr.h"

#include "hotel/report_heading.h"
#include "platform/dw_control.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/lists/birthday_list_data.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"
#include "uikit/uo_comctl_datetime.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// 4334 units wide by design; narrowed to fit the frame, the list scrolls sideways.
constexpr int kWidth = 3600;

QDate pickerDate(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_search_zzkrsr::w_search_zzkrsr(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_zzkrsr),
                            front_desk_lists::listWindowOptions(
                                {QString::fromUtf8(birthday_list::kTitle), {kWidth, 2044}, true}),
                            birthday_list::dw_search_user_cx5(), parent)
{
    gb_3 = ui::make<QGroupBox>(this, "gb_3", units::rect(5, 16, 1910, 170));
    st_6 = ui::label(this, "st_6", QStringLiteral("从"), units::rect(30, 80, 64, 60));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(100, 64, 720, 96));
    st_4 = ui::label(this, "st_4", QStringLiteral("到"), units::rect(835, 80, 64, 60));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(905, 64, 720, 96));
    cb_1 = ui::make<QPushButton>(this, "cb_1", units::rect(1640, 64, 256, 96));
    cb_1->setText(QStringLiteral("查询"));
    cb_1->setAutoDefault(false);
    gb_3->lower();

    // The frame's buttons at the right end of the filter row, the list under it.
    int x = 1940;
    for (QWidget *button : {printButton, exportButton, closeButton}) {
        button->setGeometry(units::rect(x, 64, 288, 92));
        x += 293;
    }
    result()->setGeometry(units::rect(14, 196, kWidth - 28, 2044 - 196 - 14));

    connect(cb_1, &QPushButton::clicked, this, &w_search_zzkrsr::query);
    ui::setTabOrder({uo_1, uo_2, cb_1, printButton, exportButton, closeButton, result()});
}

void w_search_zzkrsr::run()
{
    Transaction &t = db::sqlca();
    if (!birthday_list::build(t, reports::currentHeading(), store()))
        failedRead(t);
}

void w_search_zzkrsr::query()
{
    birthday_list::keepBirthdays(store(), pickerDate(uo_1), pickerDate(uo_2));
}
