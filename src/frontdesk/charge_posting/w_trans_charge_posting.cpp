/*
 * Runs a charge-posting window from its edition: the constructor builds, places and connects the
 * controls, and onOpen queues ue_1 to fill the guest tree. A stay is chosen in the tree or in the
 * list dw_1; both paths end in completeChoice, which fills sle_4, sle_1, sle_2 and em_1 and keeps
 * the open row's key in m_otherid. Save reads these fields and that key back, so they must
 * describe the same stay. Sundry editions also keep the item's unit price in m_unitPrice, from
 * which em_2 is worked out. After a posting, showAfterPosting clears the stay or reads its sum
 * again.
 */
#include "frontdesk/charge_posting/w_trans_charge_posting.h"

#include "frontdesk/charge_posting/posting_form.h"
#include "hotel/handover.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/guest_tree.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using posting::GuestList;
using posting_form::AfterPosting;

namespace {

// clickStay reads guest and room by these column names, and the cell background tests the first,
// so they must match the columns of the data object that stayList names.
const QString kStayGuestColumn = QStringLiteral("客人编号");
const QString kStayRoomColumn = QStringLiteral("房间名称");
const QString kAmountMask = QStringLiteral("###,###,###.00");
const QString kZero = QStringLiteral("0.00");
const int kItemNameLength = 42;  // 杂费详单表.xmmc

nvo_color_editmask *amountField(QWidget *parent, const char *name)
{
    auto *field = ui::make<nvo_color_editmask>(parent, name);
    field->setMask(nvo_color_editmask::MaskType::Numeric, kAmountMask);
    field->setAlignment(Qt::AlignCenter);
    ui::setTypeSize(field, 9);
    return field;
}

} // namespace

w_trans_charge_posting::w_trans_charge_posting(const posting::Edition &edition, QWidget *parent)
    : SheetWindow(QString::fromLatin1(edition.windowName), parent), m_edition(edition)
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(edition.title);
    resize(units::toPixelsX(edition.width), units::toPixelsY(edition.height));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);
    // The order matters: placeControls and connectControls work on the controls that build has
    // created, the first by object name, the second through the members.
    build();
    placeControls();
    connectControls();
}

// --- building ------------------------------------------------------------------------------------

void w_trans_charge_posting::build()
{
    const posting::Edition &e = m_edition;
    // Gives null for a label the edition does not list, so a label member may be used unchecked
    // only where its edition is sure to have it.
    auto label = [this, &e](const char *name) {
        return e.has(QLatin1String(name)) ? ui::label(this, name, e.caption(QLatin1String(name))) : nullptr;
    };
    auto button = [this, &e](const char *name) {
        auto *cb = ui::named(new uo_commandbutton(e.caption(QLatin1String(name)), this), name);
        cb->setAutoDefault(false);
        ui::setTypeSize(cb, 9);
        return cb;
    };

    // The frames first, so that everything they enclose lies in front of them.
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    for (QGroupBox *frame : {gb_1, gb_2})
        frame->setFocusPolicy(Qt::NoFocus);

    // These members are set in sundry editions only; code that touches them elsewhere must test
    // isSundry or the pointer first.
    if (e.isSundry()) {
        rb_1 = ui::make<QRadioButton>(this, "rb_1");
        rb_1->setText(e.caption(QStringLiteral("rb_1")));
        rb_1->setChecked(true);
        rb_2 = ui::make<QRadioButton>(this, "rb_2");
        rb_2->setText(e.caption(QStringLiteral("rb_2")));
        for (QRadioButton *rb : {rb_1, rb_2})
            rb->setFocusPolicy(Qt::ClickFocus);
    }

    sle_bh = ui::make<QLineEdit>(this, "sle_bh");
    tv_1 = ui::named(new GuestTree(this), "tv_1");
    tv_1->doubleClicked = [this] { chooseFromTree(); };

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(posting::stayList(e.language));
    dw_1->setReadOnly(true);
    // Focus given to dw_1 passes on to its grid, so the setFocus calls after a retrieve put the
    // keyboard in the rows.
    if (dw_1->grid())
        dw_1->setFocusProxy(dw_1->grid());
    // The guest number of the current row stands out.
    dw_1->setCellBackground([this](int row, const QString &column) -> std::optional<QColor> {
        if (column != kStayGuestColumn)
            return std::nullopt;
        return row == dw_1->getRow() ? QColor(160, 200, 240) : QColor(255, 255, 255);
    });

    st_4 = label("st_4");
    sle_4 = ui::make<QLineEdit>(this, "sle_4");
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
    st_5 = label("st_5");
    em_2 = amountField(this, "em_2");

    if (e.isSundry()) {
        st_8 = label("st_8");
        ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1");
        ddlb_1->setEditable(true);
        // Typed text must not become a list entry, and Qt's default completer for an editable box
        // would complete a mnemonic into an item name while it is being typed.
        ddlb_1->setInsertPolicy(QComboBox::NoInsert);
        ddlb_1->setCompleter(nullptr);
        ddlb_1->lineEdit()->setMaxLength(kItemNameLength);
        st_9 = label("st_9");
        sle_sl = ui::make<QLineEdit>(this, "sle_sl");
        // With a quantity of 1, an item chosen before the quantity is touched shows its plain unit
        // price.
        sle_sl->setText(QStringLiteral("1"));
        ui::markNumeric(sle_sl);
        dw_2 = ui::make<dw::DataWindow>(this, "dw_2");
        dw_2->setDataObject(posting::detailList(e.language));
        dw_2->setReadOnly(true);
        if (dw_2->grid())
            dw_2->setFocusProxy(dw_2->grid());
        st_10 = label("st_10");
    }
    if (e.has(QStringLiteral("sle_3"))) {
        sle_3 = ui::make<QLineEdit>(this, "sle_3");
        sle_3->setReadOnly(true);
        sle_3->setText(e.caption(QStringLiteral("sle_3")));
    }
    if (e.has(QStringLiteral("sle_5")))
        sle_5 = ui::make<QLineEdit>(this, "sle_5");

    cb_1 = button("cb_1");
    cb_2 = button("cb_2");
    cb_2->setCancel(true);

    ole_1 = ui::make<ole_skin>(this, "ole_1");

    // The two captions lie over the frames' top edges.
    st_7 = label("st_7");
    st_6 = label("st_6");
    // The filled background keeps the frame's line from running through the text. Both labels are
    // used unchecked here, so every edition must list st_6 and st_7 among its places.
    for (QLabel *caption : {st_7, st_6}) {
        ui::setTextColour(caption, caption->palette().color(QPalette::Active, QPalette::Highlight));
        caption->setAutoFillBackground(true);
    }
}

void w_trans_charge_posting::placeControls()
{
    for (const posting::Place &p : m_edition.places) {
        QWidget *control = findChild<QWidget *>(QLatin1String(p.control), Qt::FindDirectChildrenOnly);
        // A place whose control this edition did not build is passed over.
        if (!control)
            continue;
        // A button takes layout units through its own place(); any other control needs them
        // converted to pixels first.
        if (auto *cb = qobject_cast<uo_commandbutton *>(control))
            cb->place(p.x, p.y, p.width, p.height);
        else
            control->setGeometry(units::rect(p.x, p.y, p.width, p.height));
    }
    for (const QString &name : m_edition.hidden) {
        if (QWidget *control = findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
            control->hide();
    }
    // Tab visits the tab stops in the edition's order; the other fields take the focus by click.
    const QStringList order = m_edition.tabOrder();
    for (const posting::Place &p : m_edition.places) {
        QWidget *control = findChild<QWidget *>(QLatin1String(p.control), Qt::FindDirectChildrenOnly);
        // Controls that refuse focus, such as the two frames, are left alone; setting ClickFocus
        // on them would let a click take the focus away from a field.
        if (control && p.tab == 0 && control->focusPolicy() != Qt::NoFocus)
            control->setFocusPolicy(Qt::ClickFocus);
    }
    // Each call links one neighbour to the next, so the chain is made from the front: for stops A,
    // B, C the calls are (A, B) and then (B, C).
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(findChild<QWidget *>(order.at(i - 1)), findChild<QWidget *>(order.at(i)));
}

void w_trans_charge_posting::connectControls()
{
    connect(sle_bh, &QLineEdit::returnPressed, this, &w_trans_charge_posting::listStays);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_trans_charge_posting::clickStay);
    connect(cb_1, &QPushButton::clicked, this, &w_trans_charge_posting::save);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    // The controls below exist in sundry editions only; without this return ddlb_1->lineEdit()
    // would go through a null pointer.
    if (!m_edition.isSundry())
        return;
    // clicked comes from the operator alone, so the setChecked in build loads no list.
    connect(rb_1, &QRadioButton::clicked, this, [this] { switchList(GuestList::InHouse); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { switchList(GuestList::LeftUnsettled); });
    // activated is emitted for the operator's choice, not for setCurrentIndex, so typeItem can
    // move the list to an item without starting pickItem.
    connect(ddlb_1, &QComboBox::activated, this, &w_trans_charge_posting::pickItem);
    // A typed mnemonic counts once Enter is pressed or the focus leaves the field.
    connect(ddlb_1->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // editingFinished can come on Enter and again when the focus leaves. Dropping the modified
        // flag before the lookup makes one typed text count once, and text set by code, which
        // leaves the flag off, is not looked up.
        if (!ddlb_1->lineEdit()->isModified())
            return;
        ddlb_1->lineEdit()->setModified(false);
        typeItem();
    });
    connect(sle_sl, &QLineEdit::editingFinished, this, [this] {
        // The same guard as for the item: without it, merely leaving the field would work out em_2
        // again and overwrite an amount the operator had typed there.
        if (!sle_sl->isModified())
            return;
        sle_sl->setModified(false);
        changeQuantity();
    });
}

// --- opening and the guest tree --------------------------------------------------------------------

void w_trans_charge_posting::onOpen()
{
    skin_loading::loadWithFramedCaptions(this, ole_1,
                                         {{gb_1, st_7, m_edition.inHouseCaption}, {gb_2, st_6, m_edition.feeCaption}});
    sle_1->clear();
    sle_2->clear();
    em_1->setText(kZero);
    if (m_edition.callAccountingSuffix && tavrinel().g_con == 2)
        setWindowTitle(posting::titleWithBilledTime(windowTitle(), posting::billedUpTo(db::sqlca())));
    // The lists need their connection before the first retrieve, which may already come from the
    // queued ue_1 when it chooses a room's stay.
    dw_1->setTransObject(db::sqlca());
    if (dw_2)
        dw_2->setTransObject(db::sqlca());
    if (const QStringList order = m_edition.tabOrder(); !order.isEmpty())
        findChild<QWidget *>(order.first())->setFocus();
    centre();
    // The tree fills once the window shows.
    QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_trans_charge_posting::ue_1()
{
    // The tree must be filled before reselectBoardRoom, which searches its items. saveSundry
    // queues this method again, so it has to work on a window already in use.
    fillTree(GuestList::InHouse);
    reselectBoardRoom();
    if (m_edition.isSundry())
        fillItems();
}

void w_trans_charge_posting::fillTree(GuestList list)
{
    tv_1->clear();
    const QList<posting::TreeEntry> stays = stay_guests::read(db::sqlca(), list);
    // The tree was emptied beforehand, so after a failed read it stays empty and offers no stays
    // from the earlier list.
    if (stay_guests::toldReadFailure(db::sqlca()))
        return;
    for (const posting::TreeEntry &entry : stays)
        tv_1->addStay(entry.room, entry.guest, entry.male);
}

void w_trans_charge_posting::reselectBoardRoom()
{
    const QString room = handover::current().g_fjh;
    if (room.isEmpty())
        return;
    for (int i = 0; i < tv_1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tv_1->topLevelItem(i);
        if (item->text(0) == room) {
            // The item is made current first because chooseFromTree takes no argument and works on
            // the tree's selected stay. The first item with the room's name wins.
            tv_1->setCurrentItem(item);
            chooseFromTree();
            return;
        }
    }
}

void w_trans_charge_posting::fillItems()
{
    ddlb_1->clear();
    ddlb_1->addItems(posting::readItemNames(db::sqlca()));
    // The first item's name is shown but no price is known yet: until an item is picked or typed,
    // a change of quantity leaves em_2 as it is.
    ddlb_1->setEditText(ddlb_1->count() > 0 ? ddlb_1->itemText(0) : QString());
    m_unitPrice.reset();
}

void w_trans_charge_posting::switchList(GuestList list)
{
    // ue_1 fills the in-house list, and saveSundry queues it as long as the handover names a room;
    // dropping the room keeps a posting from replacing the list chosen here.
    handover::forgetRoom();
    dw_1->store().reset();
    sle_bh->clear();
    fillTree(list);
    clearStay();
    if (sle_5)
        sle_5->clear();
    gb_1->setTitle(list == GuestList::InHouse ? m_edition.inHouseCaption : m_edition.unsettledCaption);
}

// --- choosing the stay ---------------------------------------------------------------------------

void w_trans_charge_posting::chooseFromTree()
{
    const QTreeWidgetItem *selected = tv_1->selectedStay();
    if (!selected)
        return;
    const QString guest = text::trimSpaces(GuestTree::guestOf(selected));
    const QString room = selected->text(0);
    sle_bh->setText(guest);
    dw_1->retrieve({guest});
    // The old stay goes before the new one is read, so if completeChoice fails on the name the
    // fields are empty and do not show the previous guest.
    clearStay();
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
    if (m_edition.isSundry())
        retrieveDetails(guest, room);
    // After a failed read the focus is not moved on to the item field.
    if (!completeChoice(guest, room))
        return;
    if (m_edition.isSundry()) {
        ddlb_1->lineEdit()->selectAll();
        ddlb_1->setFocus();
    }
}

void w_trans_charge_posting::listStays()
{
    // This only lists stays. With the fields cleared, Save does nothing until a row is clicked or
    // a stay is chosen in the tree.
    dw_1->retrieve({sle_bh->text()});
    clearStay();
    if (dw_1->rowCount() > 0)
        dw_1->setFocus();
}

void w_trans_charge_posting::clickStay(int row, const QString &column)
{
    if (row < 1 || column.isEmpty())
        return;
    // The current row must move as well as the selection, since the guest column's background
    // follows getRow.
    dw_1->setRow(row);
    dw_1->selectRow(0, false);
    dw_1->selectRow(row, true);
    const QString guest = dw_1->store().itemString(row, kStayGuestColumn);
    const QString room = dw_1->store().itemString(row, kStayRoomColumn);
    if (m_edition.isSundry())
        retrieveDetails(guest, room);
    // Unlike the choice from the tree, a click does not call clearStay, so an amount already typed
    // in em_2 is kept for the clicked stay.
    completeChoice(guest, room);
}

// Reads the guest's name and then the open row of this edition's kind. If either read fails it
// tells the operator, disables Save and returns false; Save comes back with the next choice that
// succeeds.
bool w_trans_charge_posting::completeChoice(const QString &guest, const QString &room)
{
    const posting::NameRead name = posting::readGuestName(db::sqlca(), guest);
    if (!name.name) {
        msg::messageBox(posting::kReadFailTitle, name.failText, msg::Icon::StopSign);
        cb_1->setEnabled(false);
        return false;
    }
    cb_1->setEnabled(true);
    sle_2->setText(text::trimSpaces(*name.name));
    sle_1->setText(room);
    sle_4->setText(guest);
    // Cleared before the read so that a failure cannot leave the previous stay's key beside the
    // new guest and room.
    m_otherid.clear();
    const posting::OpenRowRead open = posting::readOpenRow(db::sqlca(), m_edition.kind, guest, room);
    if (!open.row) {
        msg::messageBox(posting::kReadFailTitle, open.failText, msg::Icon::StopSign);
        cb_1->setEnabled(false);
        return false;
    }
    // An empty key means there is no open row; em_1 then shows 0, and the next posting does not
    // count as an addition to an existing row.
    m_otherid = open.row->key;
    em_1->setText(posting_form::shownSum(*open.row));
    return true;
}

// For sundry editions only, as dw_2 is null in the others; callers test isSundry first.
void w_trans_charge_posting::retrieveDetails(const QString &guest, const QString &room)
{
    dw_2->retrieve({guest, room});
}

// Emptying sle_4, sle_1 and sle_2 is what stops Save. m_otherid is left as it is: Save returns
// before reading it, and completeChoice sets it anew for the next stay.
void w_trans_charge_posting::clearStay()
{
    sle_4->clear();
    sle_1->clear();
    sle_2->clear();
    em_1->setText(kZero);
    em_2->setText(kZero);
}

// --- the item and the quantity (sundry) ------------------------------------------------------------

void w_trans_charge_posting::typeItem()
{
    const auto item = posting::itemByMnemonic(db::sqlca(), ddlb_1->currentText());
    if (!item) {
        // A text no mnemonic matches stays as typed: an item without a price, unless it is an
        // item's whole name (the list has then picked that item).
        if (ddlb_1->findText(ddlb_1->currentText()) < 0)
            m_unitPrice.reset();
        return;
    }
    // The price comes from the mnemonic's item; the loop below only brings the list to the first
    // entry that begins with that item's name.
    showItem(item);
    for (int i = 0; i < ddlb_1->count(); ++i) {
        if (ddlb_1->itemText(i).startsWith(item->name)) {
            ddlb_1->setCurrentIndex(i);
            break;
        }
    }
}

void w_trans_charge_posting::pickItem(int index)
{
    showItem(posting::itemByName(db::sqlca(), ddlb_1->itemText(index)));
}

void w_trans_charge_posting::showItem(const std::optional<posting::ItemPrice> &item)
{
    if (!item)
        return;
    m_unitPrice = item->price;
    // A price of 12.50 with quantity 3 shows 37.50; with a quantity that is empty or zero there is
    // no product, and value_or shows the unit price 12.50.
    em_2->setText(posting_form::amountToShow(m_unitPrice, sle_sl->text()).value_or(item->price).toPlain());
}

void w_trans_charge_posting::changeQuantity()
{
    // Without a known price or a quantity above zero em_2 keeps its amount; otherwise the product
    // replaces whatever was there, a hand-typed amount included.
    if (const auto amount = posting_form::amountToShow(m_unitPrice, sle_sl->text()))
        em_2->setText(amount->toPlain());
}

// --- saving --------------------------------------------------------------------------------------

void w_trans_charge_posting::save()
{
    if (!posting_form::stayChosen(sle_4->text(), sle_1->text(), sle_2->text()))
        return;
    if (m_edition.isSundry())
        saveSundry();
    else
        saveAmount();
}

void w_trans_charge_posting::saveAmount()
{
    const Money shown = posting_form::amountOf(em_1->text());
    const Money added = posting_form::amountOf(em_2->text());
    // Read before the question is asked, so the posting carries this time however long the box
    // stays open.
    const QDateTime at = f_getdate();
    // With 120.00 shown, adding -20.00 leaves 100.00 and goes on; adding -120.00 leaves 0 and
    // stops here, before the question.
    if (!posting_form::newTotalAllowed(shown, added)) {
        showBox(m_edition.amountCheck, msg::Icon::Information);
        return;
    }
    // The box returns the number of the button pressed, 1 being Yes; any other answer ends here
    // with nothing written.
    if (msg::messageBox(m_edition.confirmation.title, m_edition.confirmation.text, msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    posting::AmountPosting p;
    p.kind = m_edition.kind;
    p.guest = text::trimSpaces(sle_4->text());
    p.room = text::trimSpaces(sle_1->text());
    p.key = m_otherid;
    // The posting gets the added amount alone, not the new total; the key tells which open row it
    // belongs to.
    p.amount = added;
    p.at = at;
    p.operatorCode = session::current().login_name;
    const posting::Outcome outcome = posting::postAmount(db::sqlca(), p);
    // The fields are not touched on failure, so the operator can correct them or press Save again.
    if (!outcome.posted()) {
        showFailure(outcome.failure);
        return;
    }
    showBox(m_edition.success, msg::Icon::Information);
    // A key means the amount went to a row that was already open, the case in which some editions
    // keep their fields.
    showAfterPosting(true, !p.key.isEmpty());
}

void w_trans_charge_posting::saveSundry()
{
    if (msg::messageBox(m_edition.confirmation.title, m_edition.confirmation.text, msg::Icon::Question,
                        msg::Buttons::YesNo, 1) != 1)
        return;
    const QDateTime at = f_getdate();
    const QString item = text::trimSpaces(ddlb_1->currentText());
    // The item and quantity are checked after the confirmation here, so a Yes can still end in one
    // of these boxes; each returns before anything is posted and puts the focus in the field
    // concerned.
    if (item.isEmpty()) {
        showBox(m_edition.missingItem, msg::Icon::Information);
        ddlb_1->setFocus();
        return;
    }
    const auto quantity = stock_moves::Quantity::parsePositive(sle_sl->text());
    if (!quantity) {
        showBox(m_edition.badQuantity, msg::Icon::Information);
        sle_sl->setFocus();
        sle_sl->selectAll();
        return;
    }
    posting::SundryPosting p;
    p.guest = text::trimSpaces(sle_4->text());
    p.guestName = text::trimSpaces(sle_2->text());
    p.room = text::trimSpaces(sle_1->text());
    p.key = m_otherid;
    p.item = item;
    p.quantity = *quantity;
    // The amount is taken from em_2 and not worked out again, so a figure the operator typed over
    // the product is what gets posted.
    p.amount = posting_form::amountOf(em_2->text());
    p.at = at;
    p.operatorCode = session::current().login_name;
    const posting::Outcome outcome = posting::postSundry(db::sqlca(), p, m_edition);
    // Tested before posted() because a shortage is also not a posting: it gets its own box with an
    // exclamation mark, not the stop sign of showFailure.
    if (outcome.kind == posting::Outcome::Kind::NotEnoughStock) {
        showBox(outcome.failure, msg::Icon::Exclamation);
        return;
    }
    if (!outcome.posted()) {
        showFailure(outcome.failure);
        return;
    }
    showBox(m_edition.success, msg::Icon::Information);
    // Guest and room come from p, which still holds them once showAfterPosting has cleared the
    // fields.
    retrieveDetails(p.guest, p.room);
    showAfterPosting(true, !p.key.isEmpty());
    // Opened for a board's room: the tree is built anew and that room's stay chosen again.
    if (!handover::current().g_fjh.isEmpty())
        QMetaObject::invokeMethod(this, [this] { ue_1(); }, Qt::QueuedConnection);
}

void w_trans_charge_posting::showAfterPosting(bool posted, bool addedToOpenRow)
{
    switch (posting_form::afterPosting(m_edition, posted, addedToOpenRow)) {
    case AfterPosting::Keep:
        return;
    case AfterPosting::Clear:
        clearStay();
        if (sle_5)
            sle_5->clear();
        return;
    case AfterPosting::KeepWithNewSum: {
        // A further Save adds to the sum as it now stands.
        const posting::OpenRowRead open =
            posting::readOpenRow(db::sqlca(), m_edition.kind, text::trimSpaces(sle_4->text()), text::trimSpaces(sle_1->text()));
        // em_1 and m_otherid still hold the values from before the posting, so Save is disabled
        // until a stay is chosen successfully again.
        if (!open.row) {
            msg::messageBox(posting::kReadFailTitle, open.failText, msg::Icon::StopSign);
            cb_1->setEnabled(false);
            return;
        }
        m_otherid = open.row->key;
        // If 20.00 was added to 100.00 and nothing else changed, em_1 now shows 120.00, and the
        // next Save checks its new total against that sum.
        em_1->setText(posting_form::shownSum(*open.row));
        return;
    }
    }
}

void w_trans_charge_posting::showFailure(const posting::Box &box)
{
    showBox(box, msg::Icon::StopSign);
}

void w_trans_charge_posting::showBox(const posting::Box &box, msg::Icon icon)
{
    msg::messageBox(box.title, box.text, icon);
}
