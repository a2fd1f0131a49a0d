/*
 * Takes or pays back the deposit of one stay, with the edition supplying texts, geometry, tab
 * order and direction. A stay is chosen from the guest tree or from the list of a guest number,
 * and both ways end in completeChoice, which fills the fields. Those fields are the only record of
 * the choice: save reads guest, room, name and held deposit back from them. listStays and a
 * finished save go through clearStay, so a choice does not outlive its list or its posting.
 */
#include "frontdesk/deposits/w_trans_jnyj.h"

#include "frontdesk/deposits/deposit_form.h"
#include "frontdesk/deposits/deposits_data.h"
#include "hotel/handover.h"
#include "hotel/stay_guests.h"
#include "hotel/stay_lists.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

const QString kAmountMask = QStringLiteral("###,###,###.00");
const QString kZero = QStringLiteral("0.00");

// The held deposit and the typed amount share this mask, so both have the same format when save
// turns their texts into amounts.
nvo_color_editmask *amountField(QWidget *parent, const char *name)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name);
    field->setMask(nvo_color_editmask::MaskType::Numeric, kAmountMask);
    field->setAlignment(Qt::AlignCenter);
    return field;
}

} // namespace

// Stores a reference to the edition, not a copy, so the edition must live at least as long as the
// window.
w_trans_jnyj::w_trans_jnyj(const deposit_edition::Edition &edition, QWidget *parent)
    : SheetWindow(QString::fromLatin1(edition.windowName), parent), m_edition(edition)
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(edition.title);
    resize(units::toPixelsX(edition.width), units::toPixelsY(edition.height));
    // Child controls inherit this font unless they set one of their own, which is why build gives
    // four of them their size separately.
    if (edition.english) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(9);
        setFont(arial);
    }
    // placeControls looks the controls up by object name and the connects use their pointers, so
    // build comes first.
    build();
    placeControls();
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_jnyj::listStays);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_trans_jnyj::clickStay);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_jnyj::save);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_trans_jnyj::build()
{
    const deposit_edition::Edition &e = m_edition;
    // The object name is also the key of the caption in the edition, and placeControls later finds
    // the control by it. Renaming a control here means renaming it in the editions too.
    auto label = [this, &e](const char *name) { return ui::label(this, name, e.caption(QLatin1String(name))); };
    auto button = [this, &e](const char *name) {
        auto *cb = ui::named(new uo_commandbutton(e.caption(QLatin1String(name)), this), name);
        cb->setAutoDefault(false);
        return cb;
    };

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);

    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->doubleClicked = [this] { chooseFromTree(); };

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(e.english ? stay_lists::dw_kfkrrzb_bh_e() : stay_lists::dw_kfkrrzb_bh());
    dw_1->setReadOnly(true);
    // listStays gives the focus to dw_1; the proxy passes it on to the grid, where the keys move
    // through the rows.
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());
    // The current row stands out.
    dw_1->setCellBackground([this](int row, const QString &) -> std::optional<QColor> {
        // getRow is asked at each call, so the colour follows the current row without being set
        // again.
        return row == dw_1->getRow() ? QColor(160, 200, 240) : QColor(255, 255, 255);
    });

    st_4 = label("st_4");
    sle_4 = ui::make<QLineEdit>(this, "sle_4");
    // sle_4, sle_1 and sle_2 are closed to typing because save takes them as the chosen stay; an
    // edited value could post to a stay nobody chose.
    sle_4->setReadOnly(true);
    st_1 = label("st_1");
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1");
    sle_1->setDisplayOnly(true);
    sle_1->setLimit(20);
    st_2 = label("st_2");
    sle_2 = ui::make<nvo_color_singlelineedit>(this, "sle_2");
    sle_2->setDisplayOnly(true);
    sle_2->setLimit(30);
    st_3 = label("st_3");
    em_1 = amountField(this, "em_1");
    em_1->setDisplayOnly(true);
    st_8 = label("st_8");
    st_5 = label("st_5");
    em_2 = amountField(this, "em_2");
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1");
    cbx_1->setText(e.caption(QStringLiteral("cbx_1")));

    cb_1 = button("cb_1");
    cb_2 = button("cb_2");
    cb_2->setCancel(true);
    if (e.english)  // the design writes the whole window in 9 points, the kit's buttons and masks too
        ui::setTypeSize({cb_1, cb_2, em_1, em_2}, 9);

    ole_1 = ui::make<ole_skin>(this, "ole_1");

    // The two captions lie over the frames' top edges.
    st_7 = label("st_7");
    st_6 = label("st_6");
    for (QLabel *caption : {st_7, st_6}) {
        ui::setTextColour(caption, caption->palette().color(QPalette::Active, QPalette::Highlight));
        // Qt stacks later siblings on top, and these labels are made after the frames. The filled
        // background then hides the piece of frame line behind the text.
        caption->setAutoFillBackground(true);
    }
}

void w_trans_jnyj::placeControls()
{
    for (const deposit_edition::Place &p : m_edition.places) {
        // Only direct children are searched, so a part inside a composite control is not moved by
        // mistake. A place whose name matches no control is skipped.
        QWidget *control = findChild<QWidget *>(QLatin1String(p.control), Qt::FindDirectChildrenOnly);
        if (!control)
            continue;
        // The kit's button takes the design's units as they are, while setGeometry needs them
        // converted to pixels.
        if (auto *cb = qobject_cast<uo_commandbutton *>(control))
            cb->place(p.x, p.y, p.width, p.height);
        else
            control->setGeometry(units::rect(p.x, p.y, p.width, p.height));
        // Tab 0 takes a control out of the Tab round but still lets a click focus it. Controls
        // that accept no focus at all are left so, since ClickFocus would give them some.
        if (p.tab == 0 && control->focusPolicy() != Qt::NoFocus)
            control->setFocusPolicy(Qt::ClickFocus);
    }
    for (const QString &name : m_edition.hidden) {
        if (QWidget *control = findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            control->hide();
    }
    const QStringList order = m_edition.tabOrder();
    // Links each name to the one before it: A, B, C gives A to B, then B to C. An order of fewer
    // than two names sets nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(findChild<QWidget *>(order.at(i - 1)), findChild<QWidget *>(order.at(i)));
}

// --- opening and the guest tree --------------------------------------------------------------------

void w_trans_jnyj::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1,
                                         {{gb_1, st_7, m_edition.guestsCaption}, {gb_2, st_6, m_edition.depositCaption}});
    sle_1->clear();
    sle_2->clear();
    em_1->setText(kZero);
    // dw_1 retrieves through this transaction, so it is set before the queued ue_1 can reach
    // listStays.
    dw_1->setTransObject(db::sqlca());
    centre();
    // The tree fills once the window shows.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_trans_jnyj::ue_1()
{
    tv_1->clear();
    const QList<stay_guests::Entry> stays = stay_guests::read(db::sqlca(), stay_guests::List::InHouse);
    // The tree was emptied before the read, so after a failure it stays empty instead of showing
    // an old list.
    if (stay_guests::toldReadFailure(db::sqlca()))
        return;
    for (const stay_guests::Entry &entry : stays)
        tv_1->addStay(entry.room, entry.guest, entry.male);
    const QString room = handover::current().g_fjh;
    if (room.isEmpty())
        return;
    // The first match ends the search: if two top-level items carry the same room, the upper one
    // is chosen.
    for (int i = 0; i < tv_1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tv_1->topLevelItem(i);
        if (item->text(0) == room) {
            tv_1->setCurrentItem(item);
            chooseFromTree();
            return;
        }
    }
}

// --- choosing the stay ---------------------------------------------------------------------------

void w_trans_jnyj::chooseFromTree()
{
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    const QString guest = text::trimSpaces(GuestTree::guestOf(selected));
    sle_bh->setText(guest);
    // Has to come before completeChoice, because listStays ends by clearing the very fields that
    // completeChoice fills.
    listStays();
    // The room comes from the tree item, so no click in the list is needed, and false makes em_1
    // show the deposit of this stay alone.
    if (completeChoice(guest, selected->text(0), false))
        em_2->setFocus();
}

void w_trans_jnyj::listStays()
{
    dw_1->retrieve({sle_bh->text()});
    // A new list ends the earlier choice; without this, save could still post to the stay of the
    // previous guest number.
    clearStay();
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
}

void w_trans_jnyj::clickStay(int row, const QString &column)
{
    // Rows count from 1, so a lower number or an empty column name means that no cell was hit.
    if (row < 1 || column.isEmpty())
        return;
    dw_1->setRow(row);
    // Row 0 stands for all rows: the old selection goes before the clicked row is marked.
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    const bool chosen = completeChoice(dw_1->store().itemString(row, stay_lists::kGuestColumn),
                                       dw_1->store().itemString(row, stay_lists::kRoomColumn), true);
    if (chosen && m_edition.amountAfterListClick)
        em_2->setFocus();
}

bool w_trans_jnyj::completeChoice(const QString &guest, const QString &room, bool fromAccount)
{
    Transaction &t = db::sqlca();
    st_8->setText(deposit_form::roomLineText(m_edition, deposits::readRoomLine(t, room)));
    const deposits::Read<QString> name = deposits::readGuestName(t, guest);
    if (!name.value) {
        msg::messageBox(deposits::kReadFailTitle, name.failText, msg::Icon::StopSign);
        cb_1->setEnabled(false);
        return false;
    }
    // Lifts the lock of an earlier failed choice; a failing deposit read below sets it again.
    cb_1->setEnabled(true);
    sle_2->setText(text::trimSpaces(*name.value));
    sle_1->setText(room);
    sle_4->setText(guest);
    const deposits::Read<Money> held =
        fromAccount ? deposits::readAccountDeposit(t, guest) : deposits::readStayDeposit(t, guest, room);
    if (held.failed()) {
        msg::messageBox(deposits::kReadFailTitle, held.failText, msg::Icon::StopSign);
        // Guest, room and name are already the new ones here, while em_1 still holds an older
        // figure. Disabling save keeps the two from being used together.
        cb_1->setEnabled(false);
        return false;
    }
    // A read that did not fail may still bring no value; that counts as no deposit and shows 0.
    em_1->setText(held.value ? held.value->toPlain() : QStringLiteral("0"));
    return true;
}

// Also drops the typed amount. completeChoice leaves em_2 alone, so an amount survives a click on
// another row of the same list, but not a new list.
void w_trans_jnyj::clearStay()
{
    sle_4->clear();
    sle_1->clear();
    sle_2->clear();
    em_1->setText(kZero);
    em_2->setText(kZero);
}

// --- saving --------------------------------------------------------------------------------------

void w_trans_jnyj::save()
{
    if (!deposit_form::stayChosen(sle_4->text(), sle_1->text(), sle_2->text()))
        return;
    // This is the deposit shown when the stay was chosen, not a new read; the refusal and the
    // summary's total both build on it.
    const Money held = deposit_form::amountOf(em_1->text());
    const Money amount = deposit_form::amountOf(em_2->text());
    const QDateTime at = f_getdate();
    if (const auto refused = deposit_form::refusal(m_edition, held, amount)) {
        msg::messageBox(refused->title, refused->text, msg::Icon::Information);
        return;
    }
    if (msg::messageBox(m_edition.confirmation.title, m_edition.confirmation.text, msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    deposits::Posting p;
    p.direction = m_edition.takes() ? deposits::Direction::Take : deposits::Direction::Refund;
    p.guest = sle_4->text();
    p.name = sle_2->text();
    p.room = sle_1->text();
    p.amount = amount;
    // The bank card counts only when the edition takes a deposit; a refund is booked as cash
    // whatever the box says.
    p.paidBy = m_edition.takes() && cbx_1->isChecked() ? cash_journal::PaidBy::BankCard : cash_journal::PaidBy::Cash;
    p.at = at;
    const deposits::Outcome outcome = deposits::post(db::sqlca(), p);
    // Nothing is cleared on failure, so the operator can try again with the same stay and amount.
    if (!outcome.posted()) {
        msg::messageBox(outcome.title, outcome.text,
                        outcome.kind == deposits::Outcome::Kind::Refused ? msg::Icon::Information : msg::Icon::StopSign);
        return;
    }
    const QString summary =
        deposit_form::summaryText(m_edition, p.guest, p.name, deposit_form::newTotal(m_edition, held, amount), em_2->text());
    // The posting is done by now: No only skips the voucher and undoes nothing.
    if (msg::messageBox(m_edition.summary.title, summary, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1)
        windows::openByNameWithParm(QString::fromLatin1(m_edition.voucherWindow),
                                    QVariant::fromValue(deposit_form::voucher(m_edition, p.guest, p.name, amount)));
    // Otherwise ue_1 would choose the same room again the next time a deposit window opens.
    handover::forgetRoom();
    clearStay();
}
