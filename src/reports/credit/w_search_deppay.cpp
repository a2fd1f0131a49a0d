/*
 * Runs a search window whose controls themselves hold the search conditions: query() reads them
 * through conditions(), has paid_sign_bills turn them into SQL with its values, retrieves into
 * dw_1 and totals the rows that came back. onOpen() must set the controls before its first
 * query(), and toggleLayout() queries again because the list gets a new data object. A click keeps
 * the row's guest in userid, which showFees() passes on to a window opened by name. Printing and
 * export work on what dw_1 holds at that moment, without a new query.
 */
#include "reports/credit/w_search_deppay.h"

#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "platform/window_for_caller.h"
#include "reports/credit/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// Opened by name: the fee detail of the credit windows and the print preview.
const QString kFees = QStringLiteral("w_trans_deppay_more");
const QString kPreview = QStringLiteral("w_print_preview");
constexpr int kDaysBack = 30;

// Gives no span both for an unchecked box and for a date text that doesn't parse, so conditions()
// treats the two alike. The format has to match the text that f_getdata() returns.
std::optional<paid_sign_bills::DaySpan> daysOf(const QCheckBox *on, uo_comctl_datetime *first, uo_comctl_datetime *last)
{
    if (!on->isChecked())
        return std::nullopt;
    const QString format = QStringLiteral("yyyy-MM-dd");
    const QDate from = QDate::fromString(f_getdata(first), format);
    const QDate to = QDate::fromString(f_getdata(last), format);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return paid_sign_bills::DaySpan{from, to};
}

} // namespace

w_search_deppay::w_search_deppay(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_search_deppay), parent)
{
    setWindowTitle(QStringLiteral("签单业务数据"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // build() comes first: layOut() and the connections below use the controls it creates, whose
    // pointers have no value until then.
    build();
    layOut();
    connect(cb_1, &QPushButton::clicked, this, &w_search_deppay::query);
    connect(cb_2, &QPushButton::clicked, this, &w_search_deppay::print);
    connect(cb_3, &QPushButton::clicked, this, &w_search_deppay::exportBills);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
    connect(cb_5, &QPushButton::clicked, this, &w_search_deppay::reloadUnits);
    // clicked, unlike toggled, isn't emitted by setChecked(), so resetting the box in onOpen()
    // doesn't set off toggleLayout() and an extra query.
    connect(cbx_6, &QCheckBox::clicked, this, &w_search_deppay::toggleLayout);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_search_deppay::takeGuest);
    // A click on a heading belongs to no bill, so the guest taken earlier is dropped.
    connect(dw_1, &dw::DataWindow::headerClicked, this, [this] { userid.clear(); });
    connect(dw_1, &dw::DataWindow::doubleClicked, this, &w_search_deppay::showFees);
}

void w_search_deppay::build()
{
    auto box = [this](const char *name, const QString &text) {
        auto *check = ui::make<QCheckBox>(this, name);
        check->setText(text);
        return check;
    };
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setFocusPolicy(Qt::NoFocus);
    cbx_1 = box("cbx_1", QStringLiteral("签单日期介于"));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1");
    st_1 = ui::label(this, "st_1", QStringLiteral("至"));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2");
    cbx_2 = box("cbx_2", QStringLiteral("结款日期介于"));
    uo_3 = ui::make<uo_comctl_datetime>(this, "uo_3");
    st_2 = ui::label(this, "st_2", QStringLiteral("至"));
    uo_4 = ui::make<uo_comctl_datetime>(this, "uo_4");
    cbx_3 = box("cbx_3", QStringLiteral("签单单位名称"));
    ddlb_1 = ui::named(new nvo_color_dropdownlist(this), "ddlb_1");
    ddlb_1->setEditable(false);
    cb_5 = ui::named(new uo_imflatbutton(this), "cb_5");
    cb_5->setText(QStringLiteral("更新"));
    cb_5->setAutoDefault(false);
    cbx_4 = box("cbx_4", QStringLiteral("签单客人姓名"));
    sle_2 = ui::named(new nvo_color_singlelineedit(this), "sle_2");
    sle_2->setMaxLength(20);
    cbx_5 = box("cbx_5", QStringLiteral("模糊查询"));
    cbx_6 = box("cbx_6", QStringLiteral("分组报表"));
    st_3 = ui::label(this, "st_3", QStringLiteral("合计"));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    sle_1->setReadOnly(true);
    sle_1->setFocusPolicy(Qt::NoFocus);
    sle_1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cb_1 = button("cb_1", QStringLiteral("查　询"));
    cb_2 = button("cb_2", QStringLiteral("打　印"));
    cb_3 = button("cb_3", QStringLiteral("导　出"));
    cb_4 = button("cb_4", QStringLiteral("关　闭"));
    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(paid_sign_bills::dw_search_deppay1());
    dw_1->setReadOnly(true);
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_search_deppay::layOut()
{
    // Four rows of conditions inside gb_1, the total at the right of the first, the buttons as a
    // block of two by two at the right; the list fills the window below.
    resize(units::toPixelsX(3400), units::toPixelsY(2000));
    gb_1->setGeometry(units::rect(10, 0, 3380, 500));
    cbx_1->setGeometry(units::rect(30, 60, 480, 72));
    uo_1->setGeometry(units::rect(520, 48, 720, 96));
    st_1->setGeometry(units::rect(1255, 64, 70, 64));
    uo_2->setGeometry(units::rect(1330, 48, 720, 96));
    st_3->setGeometry(units::rect(2080, 64, 140, 64));
    sle_1->setGeometry(units::rect(2220, 48, 480, 96));
    cbx_2->setGeometry(units::rect(30, 168, 480, 72));
    uo_3->setGeometry(units::rect(520, 156, 720, 96));
    st_2->setGeometry(units::rect(1255, 172, 70, 64));
    uo_4->setGeometry(units::rect(1330, 156, 720, 96));
    cbx_3->setGeometry(units::rect(30, 276, 480, 72));
    ddlb_1->setGeometry(units::rect(520, 264, 1200, 96));
    cb_5->setGeometry(units::rect(1750, 264, 300, 96));
    cbx_4->setGeometry(units::rect(30, 384, 480, 72));
    sle_2->setGeometry(units::rect(520, 372, 720, 96));
    cbx_5->setGeometry(units::rect(1290, 384, 370, 72));
    cbx_6->setGeometry(units::rect(1690, 384, 370, 72));
    cb_1->place(2740, 156, 300, 100);
    cb_2->place(3060, 156, 300, 100);
    cb_3->place(2740, 300, 300, 100);
    cb_4->place(3060, 300, 300, 100);
    dw_1->setGeometry(units::rect(10, 520, 3380, 1460));
    ole_1->setGeometry(units::rect(3340, 1940, 40, 40));
    // The conditions are siblings of the group box, not its children, so it has to lie beneath
    // them or it could cover them and take their clicks.
    gb_1->lower();
    ui::setTabOrder({cbx_1, uo_1, uo_2, cbx_2, uo_3, uo_4, cbx_3, ddlb_1, cb_5, cbx_4, sle_2, cbx_5, cbx_6, cb_1, cb_2,
                     cb_3, cb_4, dw_1});
}

void w_search_deppay::onOpen()
{
    skin_loading::load(this, ole_1);
    ole_1->hide();
    dw_1->setTransObject(db::sqlca());
    // Midnight thirty days ago: on 31 March this gives 1 March 00:00. Only the two start pickers
    // are set here; the end pickers keep what they hold.
    const QDateTime monthBack(pcNow().date().addDays(-kDaysBack), QTime(0, 0));
    uo_1->of_setdatetime(monthBack);
    uo_3->of_setdatetime(monthBack);
    reloadUnits();
    cbx_1->setChecked(false);
    cbx_2->setChecked(true);
    cbx_3->setChecked(false);
    cbx_4->setChecked(false);
    cbx_5->setChecked(true);
    cbx_6->setChecked(false);
    sle_2->clear();
    sle_1->setText(QStringLiteral("0.00"));
    centre();
    sle_2->setFocus();
    // Comes last because it reads the boxes set above. The first list is narrowed by the paying
    // days, while signing days, unit and name are unchecked.
    query();
}

void w_search_deppay::reloadUnits()
{
    const QString shown = ddlb_1->currentText();
    ddlb_1->clear();
    const std::optional<QStringList> units = paid_sign_bills::unitNames(db::sqlca());
    if (!units) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("数据读取错误(qdbm)\n请重试或与系统管理员联系"),
                        msg::Icon::StopSign);
        // The box is already cleared here, so after a failed read it stays empty until a later
        // reload succeeds.
        return;
    }
    ddlb_1->addItems(*units);
    // Filling an empty combo box selects its first entry. This puts the former unit back or, when
    // findText() returns -1 because the name is gone, leaves nothing selected.
    ddlb_1->setCurrentIndex(ddlb_1->findText(shown));
}

paid_sign_bills::Conditions w_search_deppay::conditions() const
{
    paid_sign_bills::Conditions c;
    c.signedOn = daysOf(cbx_1, uo_1, uo_2);
    c.paidOn = daysOf(cbx_2, uo_3, uo_4);
    if (cbx_3->isChecked())
        c.unit = ddlb_1->currentText();
    if (cbx_4->isChecked())
        c.name = sle_2->text();
    c.nameContains = cbx_5->isChecked();
    return c;
}

void w_search_deppay::query()
{
    const paid_sign_bills::Query bills = paid_sign_bills::queryOf(conditions());
    // The statement and its values come from the same queryOf() call and must be handed over
    // together, since the values fit only this statement's placeholders.
    dw_1->store().setSqlSelect(bills.sql);
    dw_1->retrieve(bills.values);
    sle_1->setText(paid_sign_bills::totalText(paid_sign_bills::total(dw_1->store())));
}

void w_search_deppay::toggleLayout()
{
    dw_1->setDataObject(cbx_6->isChecked() ? paid_sign_bills::dw_search_deppay2() : paid_sign_bills::dw_search_deppay1());
    // setDataObject() has just swapped the definition, so read-only mode and the connection are
    // set again before the query.
    dw_1->setReadOnly(true);
    dw_1->setTransObject(db::sqlca());
    query();
}

void w_search_deppay::takeGuest(int row, const QString &column)
{
    // Cleared first, so a click outside the bills leaves no earlier guest behind. Rows count from
    // 1; row 0, a row past the end or an empty column name takes nobody.
    userid.clear();
    if (row >= 1 && row <= dw_1->rowCount() && !column.isEmpty())
        userid = dw_1->store().itemString(row, QStringLiteral("userid"));
}

void w_search_deppay::showFees(int row, const QString &column)
{
    // Takes the guest from the double-clicked row itself rather than relying on an earlier click;
    // an empty userid opens nothing.
    takeGuest(row, column);
    if (!userid.isEmpty())
        windows::openByNameWithParm(kFees, QVariant(userid));
}

void w_search_deppay::print()
{
    // The variant is made to hold a plain QObject pointer, not a uo_dwsort one, and carries the
    // live control rather than a copy of its rows.
    windows::openByNameFor(this, kPreview, QVariant::fromValue<QObject *>(dw_1));
}

void w_search_deppay::exportBills()
{
    const std::optional<QString> path = dw::spreadsheetNameChosen(this);
    // The chain stops at the first failure: without a chosen path nothing is saved, and the
    // success message needs a true result from tellIfUnsaved().
    if (path && dw::tellIfUnsaved(dw::saveAsSpreadsheet(dw_1->store(), *path), *path))
        msg::messageBox(QStringLiteral("成功"), QStringLiteral("数据导出成功！"), msg::Icon::Information);
}
