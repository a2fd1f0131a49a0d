/*
 * Builds the earlier-guest lookup and ties its opening, search and copy together. onOpen takes the
 * asking form from the opening message and sets the first day; a click on uo_3 runs search, which
 * gives dw_1 a newly built select with its arguments; a double-click runs copy, which reads the
 * chosen guest by number and hands the data to the form. Until onOpen has run, m_form is null and
 * copy delivers nothing.
 */
#include "frontdesk/registration/w_krls.h"

#include "frontdesk/registration/earlier_guest_form.h"
#include "frontdesk/registration/earlier_guests_data.h"
#include "frontdesk/registration/names.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/text_room.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_picbutton.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Days before today at which the first picker starts: opened on 31 March, the search begins at 1
// March.
constexpr int kDaysBack = 30;

// A picker text that is empty or not in this format gives an invalid QDate, which goes on to
// searchQuery unchanged.
QDate dateOf(uo_comctl_datetime *picker)
{
    return QDate::fromString(f_getdata(picker), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

w_krls::w_krls(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_krls), parent)
{
    setWindowTitle(QStringLiteral("客人历史资料"));
    setFixedSize(units::toPixelsX(2395), units::toPixelsY(1112));

    auto *gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(37, 0, 1390, 192));
    gb_1->setTitle(QStringLiteral("选择登记时间"));
    ui::label(this, "st_1", QStringLiteral("从"), units::rect(82, 64, 100, 96));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(187, 64, 549, 96));
    ui::label(this, "st_3", QStringLiteral("到"), units::rect(759, 64, 80, 96));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(846, 64, 549, 96));
    ui::label(this, "st_2", QStringLiteral("姓名："), units::rect(1463, 64, 180, 96));
    sle_1 = ui::make<QLineEdit>(this, "sle_1", units::rect(1646, 64, 329, 96));
    uo_3 = ui::named(new uo_picbutton_ok(this), "uo_3");
    uo_3->setGeometry(units::rect(2011, 64, 330, 104));
    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(earlier_guests::dw_search_user_his());
    dw_1->setReadOnly(true);
    dw_1->setGeometry(units::rect(37, 224, 2304, 768));
    text_room::growDates(this, {uo_1, uo_2});
    setTabOrder(uo_1, uo_2);
    setTabOrder(uo_2, sle_1);
    setTabOrder(sle_1, uo_3);
    setTabOrder(uo_3, dw_1);
    // Its close box is the only way out.
    keepOpenOnEscape();

    connect(uo_3, &uo_picbutton::clicked, this, &w_krls::search);
    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, [this](int row) {
        if (row < 1)
            return;
        // Row 0 stands for all rows: clearing them first leaves just the new current row
        // highlighted.
        dw_1->selectRow(0, false);
        dw_1->selectRow(row, true);
    });
    connect(dw_1, &dw::DataWindow::doubleClicked, this, [this](int row, const QString &) { copy(row); });
}

void w_krls::onOpen()
{
    m_form = earlier_guests::formOf(message().powerObjectParm);
    // The parameter is kept a second time as a QPointer, which turns null when the window is
    // destroyed. m_form is a plain pointer and would not notice, so copy tests both before calling
    // it.
    m_formWindow = message().powerObjectParm.value<QObject *>();
    uo_1->of_setdatetime(QDateTime(pcNow().date().addDays(-kDaysBack), QTime(0, 0)));
    dw_1->setTransObject(db::sqlca());
}

void w_krls::search()
{
    dw_1->setTransObject(db::sqlca());
    const earlier_guests::SearchQuery query =
        earlier_guests::searchQuery(db::sqlca().dialect(), dateOf(uo_1), dateOf(uo_2), sle_1->text());
    dw_1->store().setSqlSelect(query.select);
    dw_1->retrieve(query.arguments);
}

void w_krls::copy(int row)
{
    // Rows count from 1: in a list of 5, rows 0 and 6 are turned away before the store is read.
    if (row < 1 || row > dw_1->rowCount())
        return;
    const QString number = dw_1->store().itemString(row, QStringLiteral("客人编号"));
    // A form closed meanwhile, or a guest gone since the search, takes nothing.
    if (!m_form || !m_formWindow)
        return;
    if (const std::optional<earlier_guests::PersonalData> guest = earlier_guests::personalData(db::sqlca(), number))
        m_form->fillPersonalData(*guest);
}
