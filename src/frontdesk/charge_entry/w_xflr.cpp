/*
 * Collects the lines of one bill and settles it. An item comes in by barcode, mnemonic or the item
 * list and goes into m_form; showForm copies the form to the fields, and add checks the form's
 * draft and appends it to the bill as a line. The bill belongs to the caller and is edited in
 * place, so onClose puts the old lines back unless a settlement went through. onOpen has to run
 * before any item is looked up, because it sets the price column the lookups use.
 */
#include "frontdesk/charge_entry/w_xflr.h"

#include "frontdesk/charge_entry/item_list_data.h"
#include "frontdesk/charge_entry/line_grids.h"
#include "frontdesk/charge_entry/names.h"
#include "frontdesk/charge_entry/w_syprint.h"
#include "frontdesk/charge_entry/w_xfxg.h"
#include "frontdesk/settlement/names.h"
#include "hotel/stored_value.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>

using charge_entry::Line;
using charge_entry::LineRefusal;
using charge_entry::Outcome;

namespace {

const QString kQuestionTitle = QStringLiteral("询问:");
// The two captions differ only in the colon, ASCII here and full-width in the next one: this one
// is for st_hj beside the amount, the other for st_sum under the grid.
const QString kTotalCaption = QStringLiteral("合计:");
const QString kFootCaption = QStringLiteral("合计：");
const QString kAmountMask = QStringLiteral("#,###,###,###.00");  // what NUMERIC(12,2) holds
constexpr int kBarcodeLength = 13;  // an EAN-13 code, in GBK bytes once trimmed


// A display-only field is read-only but not disabled, so it can still hold the focus and receive
// keys; Enter in sle_sl depends on that.
QLineEdit *field(QWidget *parent, const char *name, bool displayOnly = false)
{
    auto *edit = ui::make<QLineEdit>(parent, name);
    edit->setReadOnly(displayOnly);
    return edit;
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both count.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The layout is returned without a parent; the caller must add it to another layout, which then
// owns it.
QHBoxLayout *row(std::initializer_list<QWidget *> controls)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *control : controls)
        layout->addWidget(control);
    return layout;
}

} // namespace

// The bill must outlive the window, since onClose may still write to it. onSettled may be empty;
// settleBill tests it before the call.
w_xflr::w_xflr(charge_entry::Bill &bill, std::function<void(const Outcome &)> onSettled, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_xflr), parent), m_bill(bill), m_onSettled(std::move(onSettled))
{
    setWindowTitle(QStringLiteral("消费录入"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(860, 640);
    build();
    connectControls();
}

// --- building ------------------------------------------------------------------------------------

void w_xflr::build()
{
    tab_1 = ui::make<QTabWidget>(this, "tab_1");
    tabpage_1 = ui::make<QWidget>(tab_1, "tabpage_1");
    tab_1->addTab(tabpage_1, QStringLiteral("消费录入"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(tab_1);
    QWidget *page = tabpage_1;

    tv_1 = ui::make<QTreeWidget>(page, "tv_1");
    tv_1->setHeaderHidden(true);
    tv_1->setColumnCount(1);
    tv_1->setRootIsDecorated(false);
    tv_1->setSelectionMode(QAbstractItemView::SingleSelection);
    tv_1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv_1->setExpandsOnDoubleClick(false);
    tv_1->setFixedWidth(150);

    dw_2 = ui::make<dw::DataWindow>(page, "dw_2");
    dw_2->setReadOnly(true);

    st_9 = ui::label(page, "st_9", QStringLiteral("条码："));
    sle_tm = field(page, "sle_tm");
    st_1 = ui::label(page, "st_1", QStringLiteral("助记码："));
    sle_1 = field(page, "sle_1");
    st_2 = ui::label(page, "st_2", QStringLiteral("消费项目："));
    sle_spmc = field(page, "sle_spmc", true);
    st_3 = ui::label(page, "st_3", QStringLiteral("规格："));
    sle_gg = field(page, "sle_gg", true);
    st_4 = ui::label(page, "st_4", QStringLiteral("单价："));
    sle_dj = field(page, "sle_dj");
    st_6 = ui::label(page, "st_6", QStringLiteral("数量："));
    sle_sl = field(page, "sle_sl", true);
    st_5 = ui::label(page, "st_5", QStringLiteral("折扣："));
    sle_zk = field(page, "sle_zk");
    st_8 = ui::label(page, "st_8", QStringLiteral("%"));
    st_7 = ui::label(page, "st_7", QStringLiteral("金额："));
    em_je = ui::make<nvo_color_editmask>(page, "em_je");
    em_je->setMask(nvo_color_editmask::MaskType::Numeric, kAmountMask);
    // The minimum width is measured from a sample amount in the field's own font, plus 24 pixels,
    // so it follows the font in use.
    em_je->setMinimumWidth(em_je->fontMetrics().horizontalAdvance(QStringLiteral("9,999,999.00")) + 24);
    st_hj = ui::label(page, "st_hj", kTotalCaption);
    uo_2 = ui::named(new uo_picbutton_jr(page), "uo_2");
    uo_4 = ui::named(new uo_picbutton_update(page), "uo_4");
    uo_5 = ui::named(new uo_picbutton_del(page), "uo_5");

    dw_1 = ui::make<dw::DataWindow>(page, "dw_1");
    dw_1->setDataObject(charge_entry::grids::d_xfsyb2());
    dw_1->setReadOnly(true);
    dw_1->setCurrentRowColour(QColor(160, 200, 240));
    st_sum = ui::label(page, "st_sum", kFootCaption);

    st_10 = ui::label(page, "st_10", QStringLiteral("一卡通储值卡号"));
    sle_5 = field(page, "sle_5");
    uo_1 = ui::named(new uo_picbutton_ok(page), "uo_1");
    uo_3 = ui::named(new uo_picbutton_exit(page), "uo_3");

    // Keeps each picture button at the size it was made with; the layouts below could otherwise
    // resize it.
    for (uo_picbutton *button : {uo_2, uo_4, uo_5, uo_1, uo_3})
        button->setFixedSize(button->size());
    // Enter belongs to the fields: no button of the window is pressed by it.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto *right = new QVBoxLayout;
    right->addWidget(dw_2, 3);
    right->addLayout(row({st_9, sle_tm, st_1, sle_1, st_2, sle_spmc}));
    right->addLayout(row({st_3, sle_gg, st_4, sle_dj, st_6, sle_sl}));
    QHBoxLayout *amounts = row({st_5, sle_zk, st_8, st_7, em_je, st_hj});
    amounts->addStretch();
    for (QWidget *button : {uo_2, uo_4, uo_5})
        amounts->addWidget(button);
    right->addLayout(amounts);
    right->addWidget(dw_1, 2);
    right->addWidget(st_sum);
    QHBoxLayout *bottom = row({st_10, sle_5});
    bottom->addStretch();
    bottom->addWidget(uo_1);
    bottom->addWidget(uo_3);
    right->addLayout(bottom);

    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->addWidget(tv_1);
    pageLayout->addLayout(right, 1);

    // sle_sl is not in this order: the code gives it the focus once an item has been taken.
    ui::setTabOrder({sle_tm, sle_1, sle_dj, sle_zk, em_je, uo_2, uo_4, uo_5, sle_5, uo_1, uo_3});
}

void w_xflr::connectControls()
{
    for (QLineEdit *edit : {sle_tm, sle_1, sle_sl})
        edit->installEventFilter(this);
    // textEdited is sent for the user's typing and not for setText, so what showForm writes into
    // this field does not come back to the form as a typed price. The discount below works the
    // same way.
    connect(sle_dj, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.setPrice(text);
        showForm();
    });
    connect(sle_zk, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_form.setDiscount(text);
        showForm();
    });
    connect(em_je, &nvo_color_editmask::modified, this, &w_xflr::takeTypedAmount);
    connect(tv_1, &QTreeWidget::itemDoubleClicked, this, &w_xflr::chooseCategory);
    connect(dw_2, &dw::DataWindow::doubleClicked, this, [this](int row, const QString &) { chooseListed(row); });
    connect(dw_2, &dw::DataWindow::rowFocusChanged, this, &w_xflr::listRowChanged);
    connect(uo_2, &uo_picbutton::clicked, this, &w_xflr::add);
    connect(uo_4, &uo_picbutton::clicked, this, &w_xflr::changeQuantity);
    connect(uo_5, &uo_picbutton::clicked, this, &w_xflr::remove);
    connect(uo_1, &uo_picbutton::clicked, this, &w_xflr::settleBill);
    connect(uo_3, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
}

// --- opening and closing -------------------------------------------------------------------------

void w_xflr::onOpen()
{
    // Taken before the early return below: that path closes the window too, and onClose would
    // otherwise replace the bill's lines with an empty list.
    m_linesAtOpen = m_bill.lines;
    m_priceColumn = text::trimSpaces(m_bill.cashPoint.priceColumn);
    if (m_priceColumn.isEmpty()) {
        msg::messageBox(charge_entry::kNoteTitle, kNoPriceColumn);
        closeLater();
        return;
    }
    dw_2->setDataObject(item_list::layoutFor(m_priceColumn));

    // Both conditions are needed to show the card field. Hidden or not, it is filled from the bill
    // here and read back by settleBill, so a card number already in the bill is kept.
    const bool card = tavrinel().g_ykt != 0 && m_bill.mode == charge_entry::PaymentMode::Card;
    st_10->setVisible(card);
    sle_5->setVisible(card);
    sle_5->setText(m_bill.card);

    const QIcon picture = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
    // If the categories cannot be read the tree just stays empty; items can still be entered by
    // barcode or mnemonic.
    for (const QString &category : item_list::categories(db::sqlca()).value_or(QStringList())) {
        auto *item = new QTreeWidgetItem(tv_1, {category});
        item->setData(0, Qt::UserRole, category);
        item->setIcon(0, picture);
    }

    showForm();
    showLines();
    sle_tm->setFocus();
}

// After a settlement the restore is skipped, as it would put lines already charged back into the
// caller's bill.
void w_xflr::onClose()
{
    // Leaving without settling takes nothing away from the bill and leaves nothing in it.
    if (!m_settled)
        m_bill.lines = m_linesAtOpen;
}

// --- items into the fields -----------------------------------------------------------------------

bool w_xflr::eventFilter(QObject *watched, QEvent *event)
{
    // Every key released in the mnemonic searches, an arrow too; Enter takes the item instead.
    if (watched == sle_1 && event->type() == QEvent::KeyRelease && !isEnter(static_cast<QKeyEvent *>(event)))
        mnemonicTyped();
    // The filter handles nothing but key presses from here on; the release handled above is passed
    // on as well.
    if (event->type() != QEvent::KeyPress)
        return ResponseWindow::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (watched == sle_tm) {
        // The field as it was before this key: a complete code adds its item, and the key goes on.
        if (barcodeKey())
            return isEnter(key);
        // Reached when the code is not 13 long or matches no item. A shorter code that is found
        // only fills the fields, and a second Enter, now in sle_sl, adds the line. An unknown code
        // changes nothing, and the key is swallowed.
        if (isEnter(key)) {
            fillFromBarcode();
            return true;
        }
    } else if (watched == sle_1 && isEnter(key)) {
        mnemonicEnter();
        return true;
    } else if (watched == sle_sl && isEnter(key)) {
        // Queued so that add, which may open a message box and moves the focus, runs after this
        // key event has been dealt with.
        QMetaObject::invokeMethod(this, &w_xflr::add, Qt::QueuedConnection);
        return true;
    }
    return ResponseWindow::eventFilter(watched, event);
}

// The filter sees a key before the field does. On the press of the 13th digit the field holds 12
// and nothing happens; the next key, such as an Enter sent after the code, finds 13, fills the
// form and queues the add. The length is tested first, so other lengths cause no database lookup
// here.
bool w_xflr::barcodeKey()
{
    if (text::gbkLength(text::trimSpaces(sle_tm->text())) != kBarcodeLength || !fillFromBarcode())
        return false;
    QMetaObject::invokeMethod(this, &w_xflr::add, Qt::QueuedConnection);
    return true;
}

// Returns false with the form untouched when no item is found; barcodeKey relies on this to queue
// no add.
bool w_xflr::fillFromBarcode()
{
    const auto item = item_list::itemByBarcode(db::sqlca(), sle_tm->text(), m_priceColumn);
    if (!item)
        return false;
    // A scanned item is entered as one piece, whatever quantity the form held before. The mnemonic
    // and the list do not set a quantity here.
    m_form.setQuantity(QStringLiteral("1"));
    m_form.takeItem(item->id, item->name, item->model, item->price);
    showForm();
    sle_sl->setFocus();
    sle_sl->setSelection(0, 1);
    return true;
}

void w_xflr::mnemonicTyped()
{
    item_list::showMnemonicMatches(dw_2->store(), db::sqlca(), sle_1->text());
    listRowChanged(dw_2->getRow());
}

// Tries the item the mnemonic finds, then the current row of the list. With neither, the item is
// cleared, so that the next Enter, in sle_sl, cannot add the item taken before.
void w_xflr::mnemonicEnter()
{
    if (const auto item = item_list::itemByMnemonic(db::sqlca(), sle_1->text(), m_priceColumn)) {
        m_form.takeItem(item->id, item->name, item->model, item->price);
    } else if (dw_2->getRow() > 0) {
        const item_list::Item listed = item_list::itemAt(dw_2->store(), dw_2->getRow(), m_priceColumn);
        m_form.takeItem(listed.id, listed.name, listed.model, listed.price);
    } else {
        m_form.clearItem();
    }
    showForm();
    sle_sl->setFocus();
}

void w_xflr::chooseCategory()
{
    const QTreeWidgetItem *item = tv_1->currentItem();
    if (!item || item->parent())
        return;
    item_list::showCategory(dw_2->store(), db::sqlca(), item->data(0, Qt::UserRole).toString());
    listRowChanged(dw_2->getRow());
}

void w_xflr::chooseListed(int row)
{
    // Rows count from 1, so 0 and anything past the last row is ignored.
    if (row < 1 || row > dw_2->rowCount())
        return;
    const item_list::Item item = item_list::itemAt(dw_2->store(), row, m_priceColumn);
    m_form.takeItem(item.id, item.name, item.model, item.price);
    showForm();
    sle_sl->setFocus();
}

// Moves the highlight to one row; row 0 in the first selectRow stands for all rows. It is also
// called directly after the list is refilled, to mark the row current in the new content.
void w_xflr::listRowChanged(int row)
{
    if (row <= 0)
        return;
    dw_2->selectRow(0, false);
    dw_2->selectRow(row, true);
}

void w_xflr::showForm()
{
    // The field being typed in keeps its text (and its cursor) when it already says the same.
    auto show = [](QLineEdit *edit, const QString &text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    show(sle_spmc, m_form.item());
    show(sle_gg, m_form.model());
    show(sle_dj, m_form.price());
    show(sle_sl, m_form.quantity());
    show(sle_zk, m_form.discount());
    // An amount typed by hand is not overwritten by the calculated one. What is remembered is the
    // text read back from the field, not the form's: if the mask turns 12 into 12.00, comparing
    // with 12 would later pass for typing.
    if (!m_form.amountTypedByHand()) {
        em_je->setText(m_form.amount());
        m_shownAmount = em_je->text();
    }
}

// Hands the amount to the form only if it differs from the text last shown or taken, so a modified
// signal without a real change does not mark the amount as typed.
void w_xflr::takeTypedAmount()
{
    if (em_je->text() == m_shownAmount)
        return;
    m_shownAmount = em_je->text();
    m_form.typeAmount(m_shownAmount);
}

// --- the lines -----------------------------------------------------------------------------------

void w_xflr::add()
{
    if (m_settling)
        return;  // a queued add waits for no settlement: the bill being settled stays as it is
    // Picks up an amount still standing in the field that no modified signal has reported yet; the
    // draft must be made after this.
    takeTypedAmount();
    const charge_entry::Draft draft = m_form.draft();
    // On a refusal the form keeps its values, so the user can correct them and add again.
    const LineRefusal refusal = charge_entry::checkDraft(db::sqlca(), m_bill, draft);
    if (refusal) {
        msg::messageBox(refusal.title, refusal.text);
        if (refusal.reason == LineRefusal::Reason::NoQuantity)
            sle_sl->setFocus();
        return;
    }
    m_bill.lines.append(charge_entry::lineOf(draft));
    showLines();
    // showLines keeps the row that was current before, so the new last line has to be scrolled
    // into view.
    dw_1->scrollToRow(dw_1->rowCount());
    m_form.reset();
    showForm();
    sle_tm->clear();
    sle_tm->setFocus();
}

void w_xflr::changeQuantity()
{
    // Grid rows count from 1 and the bill's lines from 0: row 3 is lines[2]. This holds because
    // showLines inserts the lines in the bill's order.
    const int row = dw_1->getRow();
    if (row < 1 || row > m_bill.lines.size())
        return;
    windows::open(new w_xfxg(m_bill, row - 1));
    showLines();
}

void w_xflr::remove()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > m_bill.lines.size())
        return;
    // Only answer 1, Yes, deletes; the last argument makes the second button, No, the default.
    if (msg::messageBox(kQuestionTitle, kRemoveQuestion, msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
        return;
    m_bill.lines.removeAt(row - 1);
    showLines();
}

// Rebuilds the grid and both totals from the bill, so it must follow each change to the lines.
void w_xflr::showLines()
{
    const int current = dw_1->getRow();
    dw::DataStore &grid = dw_1->store();
    grid.reset();
    charge_entry::grids::insertLines(grid, m_bill, m_bill.lines, m_bill.number);
    // Goes back to the row that was current, or to the last one if there are fewer now: with the
    // third of three lines removed, row 2 becomes current. An empty grid gets no row.
    if (current > 0 && grid.rowCount() > 0)
        dw_1->setRow(qMin(current, grid.rowCount()));
    // The quantity is summed over the grid's rows, so this must come after the insert; the money
    // total comes from the bill itself.
    const Money quantities = Money::fromVariant(grid.evaluate(charge_entry::grids::kQuantitySum));
    st_sum->setText(QStringLiteral("%1  数量 %2  金额 %3")
                        .arg(kFootCaption, quantities.toShortText(), m_bill.total().toShortText()));
    st_hj->setText(kTotalCaption + m_bill.total().toShortText());
}

// --- settling ------------------------------------------------------------------------------------

void w_xflr::settleBill()
{
    // Stored in the bill before the copy below is made, so that the copy carries the number typed.
    m_bill.card = text::trimSpaces(sle_5->text());
    // The card prompts run events: the bill settled is the one as it stands now.
    m_settling = true;
    // settle works on a copy and gets this window for its prompts, see confirmCard. While it runs,
    // m_settling makes a queued add return without touching the bill.
    const Outcome outcome = charge_entry::settle(charge_entry::Bill(m_bill), *this);
    m_settling = false;
    // Any other outcome leaves the window open with the lines in place, so the user can settle
    // again.
    if (outcome.kind != Outcome::Kind::Settled) {
        msg::messageBox(outcome.title, outcome.text,
                        outcome.kind == Outcome::Kind::Failed ? msg::Icon::StopSign : msg::Icon::Information);
        if (outcome.focus == Outcome::Focus::CardNumber) {
            sle_5->setFocus();
            sle_5->selectAll();
        }
        return;
    }
    // Set before the callback and the receipt question, so that a close from here on no longer
    // restores the old lines.
    m_settled = true;
    if (m_onSettled)
        m_onSettled(outcome);
    // The receipt is looked up under the number the settlement reports, not the one in m_bill.
    if (msg::messageBox(outcome.title, outcome.text, msg::Icon::Question, msg::Buttons::YesNo, 2) == 1)
        windows::open(new w_syprint(m_bill.cashPoint.name, outcome.number));
    m_bill.lines.clear();
    closeLater();
}

// Shows the notice, whose answer is not used, and then asks for the password if one is required.
// Only the confirmed value counts as consent; any other way out of the password window returns
// false.
bool w_xflr::confirmCard(const QString &card, const QString &notice, bool passwordRequired)
{
    msg::messageBox(charge_entry::kCardTitle, notice, msg::Icon::Question);
    if (!passwordRequired)
        return true;
    // The reply comes back through a shared message object. Without the clear, a confirmation left
    // from an earlier prompt could be read as the answer to this one.
    message().clear();
    windows::openByNameWithParm(QString::fromLatin1(names::w_hymm), card);
    return message().stringParm == stored_value::kPasswordConfirmed;
}
