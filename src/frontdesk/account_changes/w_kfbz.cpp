/*
 * Lets the operator gather guests from the in-house list dw_2 into the merge list dw_1 and hands
 * them to account_merge::merge(). A move takes the row out of one list as it enters the other, and
 * nothing is written to the database before save(). The two lists name their columns differently,
 * so each move passes both pairs of names. Rows are counted from 1.
 */
#include "frontdesk/account_changes/w_kfbz.h"

#include "frontdesk/account_changes/account_data.h"
#include "frontdesk/account_changes/merge.h"
#include "frontdesk/account_changes/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kHouseGuest = QStringLiteral("客人编号");
const QString kHouseName = QStringLiteral("姓名");
const QString kListGuest = QStringLiteral("krbh");
const QString kListName = QStringLiteral("xm");

// Both lists are built here; they differ in their definition and in the column that holds the
// guest number, which is why guestColumn is passed in.
dw::DataWindow *guestList(QWidget *parent, const char *name, const dw::Definition &definition, const QString &guestColumn)
{
    auto *list = ui::make<dw::DataWindow>(parent, name);
    list->setDataObject(definition);
    list->setReadOnly(true);
    if (list->grid())
        list->setFocusProxy(list->grid());
    // The current row's guest number stands out.
    list->setCellBackground([list, guestColumn](int row, const QString &column) -> std::optional<QColor> {
        if (column != guestColumn)
            return std::nullopt;
        // getRow() is asked at each call, so the blue follows the current row; the other rows of
        // this column get white.
        return row == list->getRow() ? QColor(160, 200, 240) : QColor(255, 255, 255);
    });
    return list;
}

// Appends a row with the guest and name to `to`, then takes row `row` out of `from`.
void moveRow(dw::DataWindow *from, int row, const QString &fromGuest, const QString &fromName, dw::DataWindow *to,
             const QString &toGuest, const QString &toName)
{
    // Both values are read before deleteRow(), after which this row number would stand for another
    // guest or for none.
    const QString guest = from->store().itemString(row, fromGuest);
    const QString name = from->store().itemString(row, fromName);
    const int added = to->store().insertRow(0);
    to->store().setItem(added, toGuest, guest);
    to->store().setItem(added, toName, name);
    from->store().deleteRow(row);
}

} // namespace

w_kfbz::w_kfbz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_kfbz), parent)
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("客房并帐"));
    // build() comes first because layOut() and the connections use the pointers it sets.
    build();
    layOut();
    connect(cb_1, &QPushButton::clicked, this, &w_kfbz::moveIn);
    connect(cb_2, &QPushButton::clicked, this, &w_kfbz::moveBack);
    connect(cb_3, &QPushButton::clicked, this, &w_kfbz::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_kfbz::build()
{
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setTitle(QStringLiteral("在住客人"));
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    gb_2->setTitle(QStringLiteral("并帐区"));
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);
    st_1 = ui::label(this, "st_1", QStringLiteral("指定编号："));
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    dw_2 = guestList(this, "dw_2", account_data::d_bzb1(), kHouseGuest);
    st_2 = ui::label(this, "st_2", QStringLiteral("主帐编号："));
    sle_2 = ui::make<QLineEdit>(this, "sle_2");
    dw_1 = guestList(this, "dw_1", account_data::d_bzb(), kListGuest);
    cb_1 = button("cb_1", QStringLiteral("→"));
    cb_2 = button("cb_2", QStringLiteral("←"));
    cb_3 = button("cb_3", QStringLiteral("保存"));
    cb_4 = button("cb_4", QStringLiteral("退出"));
    cb_4->setCancel(true);
    st_3 = ui::label(this, "st_3",
                     QStringLiteral("注:此功能将两个以上客人编号的帐合到一起,等于把多个登记客人开的房改成一个客人开的房"));
    st_3->setWordWrap(true);
    ui::setTextColour(st_3, QColor(0, 0, 255));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

void w_kfbz::layOut()
{
    resize(units::toPixelsX(2400), units::toPixelsY(1640));
    gb_1->setGeometry(units::rect(37, 16, 1000, 1380));
    st_1->setGeometry(units::rect(73, 100, 300, 72));
    sle_1->setGeometry(units::rect(380, 92, 620, 88));
    dw_2->setGeometry(units::rect(73, 210, 930, 1150));
    cb_1->place(1080, 420, 240, 100);
    cb_2->place(1080, 600, 240, 100);
    cb_3->place(1080, 780, 240, 100);
    cb_4->place(1080, 960, 240, 100);
    gb_2->setGeometry(units::rect(1360, 16, 1000, 1380));
    st_2->setGeometry(units::rect(1396, 100, 300, 72));
    sle_2->setGeometry(units::rect(1703, 92, 620, 88));
    dw_1->setGeometry(units::rect(1396, 210, 930, 1150));
    st_3->setGeometry(units::rect(37, 1420, 2200, 140));
    ole_1->setGeometry(units::rect(2250, 1430, 146, 128));
    // The frames are siblings of the controls laid inside them, so they go to the bottom of the
    // stacking order to keep from covering them.
    gb_1->lower();
    gb_2->lower();
    ui::setTabOrder({sle_1, dw_2, cb_1, cb_2, cb_3, cb_4, sle_2, dw_1});
}

void w_kfbz::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {});
    centre();
    dw_1->setTransObject(db::sqlca());
    dw_2->setTransObject(db::sqlca());
    // Only the in-house list is read; dw_1 starts empty and is filled by moveIn().
    dw_2->retrieve();
}

void w_kfbz::moveIn()
{
    const int row = dw_2->getRow();
    if (dw_2->rowCount() == 0 || row < 1)
        return;
    // Tested before moveRow(), which would make the count 1. Moving in A and then B puts A in
    // sle_2 and leaves it there; A is also a row of dw_1, and merge() skips it as the main
    // account.
    if (dw_1->rowCount() == 0)
        sle_2->setText(dw_2->store().itemString(row, kHouseGuest));  // the first guest moved in is the main account
    moveRow(dw_2, row, kHouseGuest, kHouseName, dw_1, kListGuest, kListName);
}

void w_kfbz::moveBack()
{
    const int row = dw_1->getRow();
    if (dw_1->rowCount() == 0 || row < 1)
        return;
    // sle_2 is not touched: it keeps its number even when that guest goes back, until the operator
    // edits it, a merge succeeds or moveIn() finds dw_1 empty.
    moveRow(dw_1, row, kListGuest, kListName, dw_2, kHouseGuest, kHouseName);
}

void w_kfbz::save()
{
    account_merge::Request request;
    request.mainGuest = sle_2->text();
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        request.guests << dw_1->store().itemString(row, kListGuest);
    const account_merge::Outcome outcome = account_merge::merge(request);
    msg::messageBox(outcome.title, outcome.text, msg::Icon::Information);
    // After a refusal or failure the merge list and the main number stay, so the operator can
    // correct them and save again.
    if (outcome.kind != account_merge::Outcome::Kind::Done)
        return;
    // With dw_1 empty, the next guest moved in names the main account again.
    dw_1->store().reset();
    sle_2->clear();
    dw_2->retrieve();
}
