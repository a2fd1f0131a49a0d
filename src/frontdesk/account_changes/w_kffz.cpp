/*
 * Moves one room of a guest account to another guest: the operator picks a room, names the new
 * guest and an amount of deposit, and account_split::split() does the work. A room is picked by
 * double-clicking the tree or by clicking a row of dw_1, and both paths end in loadSource(), which
 * fills st_bh, st_xm, st_fh and em_1. split() builds its request from the controls as they stand,
 * so the labels are the window's state and not mere display. After a successful split the tree is
 * read again.
 */
#include "frontdesk/account_changes/w_kffz.h"

#include "frontdesk/account_changes/account_data.h"
#include "frontdesk/account_changes/names.h"
#include "frontdesk/account_changes/split.h"
#include "hotel/stay_guests.h"
#include "hotel/stay_lists.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kCaption = QStringLiteral("在住客人列表");
const QString kLoadFailedTitle = QStringLiteral("错误");
const QString kLoadFailed = QStringLiteral("读取资料出现如下错误：");

// Why the source guest could not be read: the database's text, or that there is no such account.
QString loadFailure(const Transaction &t, const QString &guest)
{
    // An sqlcode of 100 means that no row was found, so it is told as a missing account, as is a
    // failure without text. Any other error shows the database's own text on the line after
    // kLoadFailed.
    const QString why = t.sqlcode == 100 || t.sqlerrtext.isEmpty()
                            ? QStringLiteral("没有客人编号为%1的客人资料!").arg(guest)
                            : t.sqlerrtext;
    return kLoadFailed + QLatin1Char('\n') + why;
}

} // namespace

w_kffz::w_kffz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_kffz), parent)
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("客房分帐(转帐)"));
    build();
    layOut();
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_kffz::listRooms);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_kffz::clickRoom);
    connect(sle_1, &nvo_color_singlelineedit::losefocus, this, &w_kffz::previewNewGuest);
    connect(cb_1, &QPushButton::clicked, this, &w_kffz::split);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_kffz::build()
{
    auto label = [this](const char *name, const QString &text) { return ui::label(this, name, text); };
    auto button = [this](const char *name, const QString &text) {
        auto *cb = ui::named(new uo_commandbutton(text, this), name);
        cb->setAutoDefault(false);
        return cb;
    };
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);
    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->setSortingEnabled(true);
    tv_1->sortByColumn(0, Qt::AscendingOrder);
    tv_1->doubleClicked = [this] { chooseFromTree(); };

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(stay_lists::dw_kfkrrzb_bh());
    dw_1->setReadOnly(true);
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != stay_lists::kGuestColumn)
            return std::nullopt;
        return row == dw_1->getRow() ? QColor(160, 200, 240) : QColor(255, 255, 255);
    });

    st_1 = label("st_1", QStringLiteral("原客人编号:"));
    st_bh = label("st_bh", QString());
    st_4 = label("st_4", QStringLiteral("姓名："));
    st_xm = label("st_xm", QString());
    st_2 = label("st_2", QStringLiteral("房号:"));
    st_fh = label("st_fh", QString());
    st_3 = label("st_3", QStringLiteral("新客人编号:"));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1");
    st_8 = label("st_8", QStringLiteral("姓名："));
    st_9 = label("st_9", QString());
    st_5 = label("st_5", QStringLiteral("转出押金："));
    em_1 = ui::make<nvo_color_editmask>(this, "em_1");
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("#########.00"));
    st_6 = label("st_6", QStringLiteral("注:此功能将一客人开的多个房中的某个房的帐转到另一客人(在住客或新登客)帐上"));
    st_6->setWordWrap(true);
    ui::setTextColour(st_6, QColor(0, 0, 255));
    for (QLabel *value : {st_bh, st_xm, st_fh, st_9})
        ui::setTextColour(value, QColor(0, 0, 255));

    cb_1 = button("cb_1", QStringLiteral("分(转)帐"));
    cb_4 = button("cb_4", QStringLiteral("退出"));
    cb_4->setCancel(true);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    st_7 = label("st_7", kCaption);  // lies over gb_1's top edge
    ui::setTextColour(st_7, st_7->palette().color(QPalette::Active, QPalette::Highlight));
    st_7->setAutoFillBackground(true);
}

void w_kffz::layOut()
{
    resize(units::toPixelsX(2500), units::toPixelsY(1800));
    gb_1->setGeometry(units::rect(37, 16, 700, 1700));
    st_7->setGeometry(units::rect(80, 16, 420, 64));
    sle_bh->setGeometry(units::rect(73, 100, 628, 88));
    tv_1->setGeometry(units::rect(73, 208, 628, 1480));
    dw_1->setGeometry(units::rect(773, 24, 1680, 700));
    gb_2->setGeometry(units::rect(773, 740, 1680, 820));
    st_1->setGeometry(units::rect(810, 820, 300, 72));
    st_bh->setGeometry(units::rect(1120, 820, 460, 72));
    st_4->setGeometry(units::rect(1600, 820, 180, 72));
    st_xm->setGeometry(units::rect(1790, 820, 620, 72));
    st_2->setGeometry(units::rect(810, 940, 300, 72));
    st_fh->setGeometry(units::rect(1120, 940, 460, 72));
    st_3->setGeometry(units::rect(810, 1070, 300, 72));
    sle_1->setGeometry(units::rect(1120, 1060, 460, 88));
    st_8->setGeometry(units::rect(1600, 1070, 180, 72));
    st_9->setGeometry(units::rect(1790, 1070, 620, 72));
    st_5->setGeometry(units::rect(810, 1200, 300, 72));
    em_1->setGeometry(units::rect(1120, 1190, 460, 88));
    cb_1->place(1300, 1380, 340, 100);
    cb_4->place(1800, 1380, 340, 100);
    st_6->setGeometry(units::rect(773, 1580, 1680, 140));
    ole_1->setGeometry(units::rect(2300, 1600, 146, 128));
    // The frames share a parent with the controls laid inside them, so they are put behind them;
    // st_7 must also stay above gb_1, whose top edge it covers.
    gb_1->lower();
    gb_2->lower();
    ui::setTabOrder({sle_bh, tv_1, dw_1, sle_1, em_1, cb_1, cb_4});
}

// --- opening and the tree -------------------------------------------------------------------------

void w_kffz::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1, {{gb_1, st_7, kCaption}});
    for (QLabel *value : {st_bh, st_xm, st_fh})
        value->clear();
    sle_1->clear();
    em_1->setText(QString());
    dw_1->setTransObject(db::sqlca());
    centre();
    // The tree fills once the window shows.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

// Rebuilds the tree of stays in house. It is queued both after opening and after a successful
// split, so it runs from the event loop and not inside the handler that asked for it.
void w_kffz::ue_1()
{
    tv_1->clear();
    const QList<stay_guests::Entry> stays = stay_guests::read(db::sqlca(), stay_guests::List::InHouse);
    // The tree was cleared before the read, so after a failure it stays empty instead of showing
    // old stays.
    if (stay_guests::toldReadFailure(db::sqlca()))
        return;
    for (const stay_guests::Entry &entry : stays)
        tv_1->addStay(entry.room, entry.guest, entry.male);
}

// --- choosing the room ----------------------------------------------------------------------------

void w_kffz::listRooms()
{
    // Enter in sle_bh lists that guest's rooms but chooses none: the source labels are emptied
    // until a row of dw_1 or the tree supplies a room.
    dw_1->retrieve({sle_bh->text()});
    sle_1->clear();
    for (QLabel *value : {st_bh, st_xm, st_fh})
        value->clear();
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
}

void w_kffz::chooseFromTree()
{
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    // The tree item already names the room, so unlike listRooms() this path goes on to
    // loadSource(). The number is trimmed once, so that sle_bh, the room list and the source
    // account use the same value.
    const QString guest = text::trimSpaces(GuestTree::guestOf(selected));
    const QString room = selected->text(0);
    sle_bh->setText(guest);
    dw_1->retrieve({sle_bh->text()});
    sle_1->clear();
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
    // Comes last because, when the account is found, loadSource() moves the focus on to sle_1,
    // past the dw_1 focus set above.
    loadSource(guest, room);
}

void w_kffz::clickRoom(int row, const QString &column)
{
    if (row < 1 || column.isEmpty())
        return;
    dw_1->setRow(row);
    // Row 0 stands for all rows: the old selection goes first, which leaves just the clicked row
    // selected.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    loadSource(dw_1->store().itemString(row, stay_lists::kGuestColumn),
               dw_1->store().itemString(row, stay_lists::kRoomColumn));
}

void w_kffz::loadSource(const QString &guest, const QString &room)
{
    Transaction &t = db::sqlca();
    const std::optional<account_data::Account> account = account_data::readAccount(t, guest);
    if (!account) {
        msg::messageBox(kLoadFailedTitle, loadFailure(t, text::trimSpaces(guest)), msg::Icon::Information);
        // The labels and em_1 keep their earlier contents here, so the button is disabled to keep
        // a split from running on them; it stays disabled until a later load succeeds.
        cb_1->setEnabled(false);
        return;
    }
    cb_1->setEnabled(true);
    st_xm->setText(account->name);
    st_fh->setText(room);
    st_bh->setText(guest);
    // Proposes the room's own deposit; the operator may change it, and account_split::split()
    // checks the final amount against the source account.
    em_1->setText(account_data::roomDeposit(t, guest, room).toPlain());
    sle_1->setFocus();
}

void w_kffz::previewNewGuest()
{
    // Only a preview: an unknown number or a failed read empties the name without a message, and
    // account_split::split() checks the number itself.
    const std::optional<account_data::Account> account = account_data::readAccount(db::sqlca(), sle_1->text());
    st_9->setText(account ? account->name : QString());
}

// --- the split ------------------------------------------------------------------------------------

void w_kffz::split()
{
    // The labels hold what loadSource() last accepted, not what has since been typed in sle_bh:
    // with room 101 of guest A loaded and B typed without Enter, the request is still for A.
    account_split::Request request;
    request.fromGuest = st_bh->text();
    request.room = st_fh->text();
    request.toGuest = sle_1->text();
    // An empty field becomes 0, which can still be refused: when the room is all the source holds,
    // the amount must equal its whole deposit.
    request.amount = Money::parseOrZero(text::trimSpaces(em_1->text()));
    const account_split::Outcome outcome = account_split::split(request);
    msg::messageBox(outcome.title, outcome.text, msg::Icon::Information);
    if (outcome.kind == account_split::Outcome::Kind::Done) {
        // The tree shows the moved room under its new guest once the message is closed.
        QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
        return;
    }
    // The kind does not tell one refusal from another, so the text is compared; only a wrong new
    // number sends the operator back to sle_1.
    if (outcome.text == account_split::kNoNewGuest)
        sle_1->setFocus();
}
