/*
 * Builds the guest finder's controls and runs its search, choice, detail panel and hand-over. A
 * change of payment, field or text updates m_conditions and calls search, which refills the list
 * for the stayor of the current hand-over. A click in the list sets m_choice, and handOver and
 * showDetail both work from that choice, not from the list's current row. handOver plans first,
 * writes once a plan exists and then closes through cb_3's signal. A receiver marked as posted
 * waits in m_raiseOnClose until onClose has reset the selector.
 */
#include "frontdesk/guest_finder/w_select_user.h"

#include "frontdesk/guest_finder/names.h"
#include "hotel/handover.h"
#include "platform/controls.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/m_popup.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_dwsort.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

using guest_finder::Language;

namespace {

// The texts that differ between the Chinese and the English finder.
struct FinderTexts {
    const char *windowName;
    QString title;
    QString search;
    QString find;
    QString select;
    QString cancel;
    QString detail;
};

// The order of the values must follow the members of FinderTexts, as both returns fill it by
// position.
FinderTexts textsOf(Language language)
{
    if (language == Language::English)
        return {names::w_select_user_e,   QStringLiteral("find guest"), QStringLiteral("Search"),
                QStringLiteral("Find"),   QStringLiteral("Select"),     QStringLiteral("Cancel"),
                QStringLiteral("guest detailed material")};
    return {names::w_select_user,  QStringLiteral("查找选择客人"), QStringLiteral("搜索"),
            QStringLiteral("查找"), QStringLiteral("选定"),         QStringLiteral("取消"),
            QStringLiteral("客人详细资料")};
}

const QString kHint = QStringLiteral("提示");
const QString kError = QStringLiteral("错误");

} // namespace

// The base class is constructed before m_language, so the window name is worked out from the
// parameter and not from the member.
w_select_user::w_select_user(Language language, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(textsOf(language).windowName), parent), m_language(language)
{
    const FinderTexts texts = textsOf(language);
    setWindowTitle(texts.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(2578), units::toPixelsY(1128));

    auto button = [this](const char *name, const QString &caption) {
        auto *cb = ui::named(new uo_commandbutton(caption, this), name);
        // In a dialog, Enter presses an auto-default button. Here Enter in sle_1 has to confirm
        // the search text instead.
        cb->setAutoDefault(false);
        return cb;
    };

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    ddlb_2 = ui::make<nvo_color_dropdownlist>(gb_1, "ddlb_2");
    ddlb_2->addItems(guest_finder::kPaymentItems);
    st_1 = ui::label(gb_1, "st_1", texts.search);
    ddlb_3 = ui::make<nvo_color_dropdownlist>(gb_1, "ddlb_3");
    ddlb_3->addItems(guest_finder::fieldItems(language));
    sle_1 = ui::make<nvo_color_singlelineedit>(gb_1, "sle_1");
    sle_1->setMinimumWidth(units::toPixelsX(500));
    st_1->setBuddy(sle_1);
    cb_2 = button("cb_2", texts.find);
    auto *searchBar = new QHBoxLayout(gb_1);
    for (QWidget *control : {static_cast<QWidget *>(ddlb_2), static_cast<QWidget *>(st_1),
                             static_cast<QWidget *>(ddlb_3), static_cast<QWidget *>(sle_1), static_cast<QWidget *>(cb_2)})
        searchBar->addWidget(control, control == sle_1 ? 1 : 0);

    cb_4 = button("cb_4", texts.select);
    cb_3 = button("cb_3", texts.cancel);
    cb_3->setCancel(true);
    cbx_1 = ui::make<QCheckBox>(this, "cbx_1");
    cbx_1->setText(texts.detail);
    auto *buttons = new QGridLayout;
    buttons->addWidget(cb_4, 0, 0);
    buttons->addWidget(cb_3, 0, 1);
    buttons->addWidget(cbx_1, 1, 0, 1, 2);

    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    gb_2->setFixedHeight(units::toPixelsY(16));

    dw_1 = ui::named(new uo_dwsort(this), "dw_1");
    dw_1->setDataObject(guest_finder::listDefinition(language));
    dw_1->setReadOnly(true);
    // Tab passes over the list; its grid takes the focus on a click only.
    dw_1->setFocusPolicy(Qt::NoFocus);
    if (dw_1->grid())
        dw_1->grid()->setFocusPolicy(Qt::ClickFocus);

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    auto *panel = new QGridLayout(gb_3);
    // A field fills a pair of grid columns: the caption at column * 2, the edit right after it.
    // With column 1 and span 2, as for sle_10, the caption is in grid column 2 and the edit covers
    // 2 * 2 - 1 = 3 columns, 3 to 5, so it also takes the place of the next pair.
    auto field = [this, panel](const char *labelName, const QString &caption, const char *fieldName, int row,
                               int column, int span = 1) {
        QLabel *label = ui::label(gb_3, labelName, caption);
        auto *sle = ui::make<nvo_color_singlelineedit>(gb_3, fieldName);
        sle->setDisplayOnly(true);
        label->setBuddy(sle);
        panel->addWidget(label, row, column * 2);
        panel->addWidget(sle, row, column * 2 + 1, 1, span * 2 - 1);
        return std::pair{label, sle};
    };
    std::tie(st_2, sle_2) = field("st_2", QStringLiteral("编号"), "sle_2", 0, 0);
    std::tie(st_3, sle_3) = field("st_3", QStringLiteral("姓名"), "sle_3", 0, 1);
    std::tie(st_4, sle_4) = field("st_4", QStringLiteral("民族"), "sle_4", 0, 2);
    std::tie(st_5, sle_5) = field("st_5", QStringLiteral("性别"), "sle_5", 0, 3);
    std::tie(st_6, sle_6) = field("st_6", QStringLiteral("客人类型"), "sle_6", 1, 0);
    std::tie(st_7, sle_7) = field("st_7", QStringLiteral("从何处来"), "sle_7", 1, 1);
    std::tie(st_8, sle_8) = field("st_8", QStringLiteral("随行人数"), "sle_8", 1, 2);
    std::tie(st_9, sle_9) = field("st_9", QStringLiteral("证件类型"), "sle_9", 2, 0);
    std::tie(st_10, sle_10) = field("st_10", QStringLiteral("证件号码"), "sle_10", 2, 1, 2);
    std::tie(st_11, sle_11) = field("st_11", QStringLiteral("登记时间"), "sle_11", 3, 0, 2);
    std::tie(st_12, sle_12) = field("st_12", QStringLiteral("住址"), "sle_12", 3, 2, 2);
    std::tie(st_13, sle_13) = field("st_13", QStringLiteral("登记服务员"), "sle_13", 4, 0);
    std::tie(st_14, sle_14) = field("st_14", QStringLiteral("付款方式"), "sle_14", 4, 1);
    std::tie(st_15, sle_15) = field("st_15", QStringLiteral("预付款"), "sle_15", 4, 2);
    sle_15->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    std::tie(st_16, sle_16) = field("st_16", QStringLiteral("签单部门"), "sle_16", 5, 0);
    std::tie(st_17, sle_17) = field("st_17", QStringLiteral("具体签单人"), "sle_17", 5, 1);
    gb_3->hide();

    ole_1 = ui::named(new ole_skin(this), "ole_1");
    ole_1->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(gb_1, 1);
    top->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gb_2);
    layout->addWidget(dw_1, 1);
    layout->addWidget(gb_3, 1);

    ui::setTabOrder({ddlb_2, ddlb_3, sle_1,  cb_2,   cbx_1,  cb_4,   cb_3,   sle_2,  sle_3,  sle_4,  sle_5, sle_6,
                     sle_7,  sle_8,  sle_9,  sle_10, sle_11, sle_12, sle_13, sle_14, sle_15, sle_16, sle_17});

    // activated comes from the user's choice and not from setCurrentIndex, which is why onOpen can
    // reset the lists silently. It also comes when the item already shown is picked again, which
    // repeats the search.
    connect(ddlb_2, &QComboBox::activated, this, &w_select_user::choosePayment);
    connect(ddlb_3, &QComboBox::activated, this, &w_select_user::chooseField);
    // A changed search text counts once Enter is pressed or the focus leaves it.
    connect(sle_1, &QLineEdit::editingFinished, this, [this] {
        // editingFinished comes on Enter and again when the focus leaves, so the modified flag
        // makes one change count once. It is cleared before chooseField because a message box
        // opened by the search can take the focus and bring the signal again.
        if (!sle_1->isModified())
            return;
        sle_1->setModified(false);
        chooseField();
    });
    connect(cb_2, &QPushButton::clicked, this, &w_select_user::search);
    connect(dw_1, &dw::DataWindow::clicked, this, &w_select_user::clickList);
    connect(dw_1, &dw::DataWindow::doubleClicked, this, &w_select_user::doubleClickList);
    connect(dw_1, &dw::DataWindow::headerClicked, this, &w_select_user::forgetClick);
    // The row under the pointer is not used here: this handler changes neither m_clickedRow nor
    // m_choice, and the menu gets just the position.
    connect(dw_1, &dw::DataWindow::rightClicked, this,
            [this](int, const QString &, const QPoint &globalPosition) { m_popup::popGuestMenu(this, globalPosition); });
    connect(cb_4, &QPushButton::clicked, this, &w_select_user::handOver);
    connect(cb_3, &QPushButton::clicked, this, &ResponseWindow::closeLater);
    // clicked, unlike toggled, is not emitted by setChecked, so showDetail can take the tick back
    // without being called again.
    connect(cbx_1, &QCheckBox::clicked, this, &w_select_user::showDetail);
}

void w_select_user::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    dw_1->setTransObject(db::sqlca());
    dw_1->show();
    // Showing the first items runs none of the lists' handlers.
    ddlb_2->setCurrentIndex(0);
    ddlb_3->setCurrentIndex(0);
    sle_1->setFocus();
    sle_1->clear();
    // No handler has run, so this search uses m_conditions as they stand and not the items just
    // shown.
    search();
}

void w_select_user::onClose()
{
    // The selector is reset before the receiver is raised, so whatever the raise sets off comes
    // after the reset.
    handover::setFinderSelector(0);
    if (m_raiseOnClose) {
        guest_finder::raiseReceiver(*m_raiseOnClose);
        m_raiseOnClose.reset();
    }
}

void w_select_user::search()
{
    // This is the list's own store: listGuests works on the rows dw_1 shows, and roomRow below
    // looks through the same rows.
    dw::DataStore &guests = dw_1->store();
    const guest_finder::Listing listing =
        guest_finder::listGuests(db::sqlca(), guests, handover::current().stayor, m_conditions);
    // The rows are new: a pop-up's 选定该位客人 finds no clicked row until the next click.
    m_clickedRow = 0;
    m_clickedColumn.clear();
    // Focus and selection are set before the failure check, so the user can type a new text over
    // the old one after an error as well.
    sle_1->setFocus();
    sle_1->selectAll();
    if (!listing.failureText.isEmpty()) {
        msg::messageBox(kError, listing.failureText, msg::Icon::StopSign);
        return;
    }
    // With the room field chosen, the text also picks a row to scroll to. A result of 0 or less
    // means no such row and leaves the list where it is. Scrolling chooses no guest.
    if (guest_finder::fieldOf(ddlb_3->currentText(), m_language) == guest_finder::Field::Room) {
        if (const int row = guest_finder::roomRow(guests, sle_1->text()); row > 0)
            dw_1->scrollToRow(row);
    }
}

void w_select_user::choosePayment()
{
    // Just the payment part is replaced; a field and text set earlier still narrow the list.
    m_conditions.payment = guest_finder::paymentOf(ddlb_2->currentText());
    search();
}

void w_select_user::chooseField()
{
    // The new conditions are made from the present ones, so the payment chosen before goes into
    // withText together with the field and the text.
    m_conditions = guest_finder::withText(m_conditions, guest_finder::fieldOf(ddlb_3->currentText(), m_language),
                                          sle_1->text());
    search();
}

void w_select_user::clickList(int row, const QString &column)
{
    // The position is kept for a later double-click without a row, while the choice is read from
    // the store right now. handOver and showDetail therefore need no row number.
    m_clickedRow = row;
    m_clickedColumn = column;
    m_choice = guest_finder::choiceAt(dw_1->store(), row, column);
}

void w_select_user::doubleClickList(int row, const QString &column)
{
    // The pop-up's 选定该位客人 double-clicks no row: the row clicked last counts.
    if (row > 0)
        clickList(row, column);
    else
        clickList(m_clickedRow, m_clickedColumn);
    if (m_clickedRow > 0 && !m_clickedColumn.isEmpty())
        handOver();
}

void w_select_user::forgetClick()
{
    // Row 0 with no column stands for no click, so a later double-click without a row hands
    // nothing over.
    clickList(0, QString());
}

void w_select_user::handOver()
{
    if (!m_choice.isMade()) {
        msg::messageBox(kHint, guest_finder::kNoChoice);
        return;
    }
    const guest_finder::PlanOutcome outcome =
        guest_finder::planHandover(db::sqlca(), handover::current().stayor, m_language, m_choice);
    // Nothing has been written up to here, so a failed plan leaves the finder open with its choice
    // intact.
    if (!outcome.plan) {
        msg::messageBox(kError, outcome.failureText, msg::Icon::StopSign);
        return;
    }
    guest_finder::writeHandover(*outcome.plan);
    if (const auto &receiver = outcome.plan->receiver) {
        // A posted receiver must wait until the finder closes, so it is copied out of outcome,
        // which ends with this function. Any other receiver is raised at once, while the finder is
        // still open.
        if (receiver->posted)
            m_raiseOnClose = receiver;
        else
            guest_finder::raiseReceiver(*receiver);
    }
    // Closing goes through the cancel button's signal, so a hand-over and a cancel end in the same
    // closeLater.
    Q_EMIT cb_3->clicked();
}

void w_select_user::showDetail(bool shown)
{
    nvo_color_singlelineedit *const fields[] = {sle_2,  sle_3,  sle_4,  sle_5,  sle_6,  sle_7,  sle_8,  sle_9,
                                                sle_10, sle_11, sle_12, sle_13, sle_14, sle_15, sle_16, sle_17};
    if (!shown) {
        // Clearing matters for the next guest: showing the details may leave sle_14, sle_16 and
        // sle_17 unset, and they must not keep the former guest's texts.
        for (nvo_color_singlelineedit *sle : fields)
            sle->clear();
        gb_3->hide();
        dw_1->show();
        return;
    }
    if (!m_choice.isMade()) {
        msg::messageBox(kHint, guest_finder::kNoDetailChoice);
        // The box was ticked by the click that led here; the tick is taken back because the list
        // stays in view.
        cbx_1->setChecked(false);
        return;
    }
    const std::optional<guest_finder::Detail> detail = guest_finder::readDetail(db::sqlca(), m_choice);
    if (!detail) {
        msg::messageBox(kError, guest_finder::kDetailUnreadable, msg::Icon::StopSign);
        cbx_1->setChecked(false);
        return;
    }
    // sle_14, sle_16 and sle_17 are missing from this table because they are filled under
    // conditions of their own below.
    const std::pair<nvo_color_singlelineedit *, QString> texts[] = {
        {sle_2, detail->number},     {sle_3, detail->name},      {sle_4, detail->nation},   {sle_5, detail->sex},
        {sle_6, detail->guestType},  {sle_7, detail->from},      {sle_8, detail->companions},
        {sle_9, detail->idType},     {sle_10, detail->idNumber}, {sle_11, detail->registered},
        {sle_12, detail->address},   {sle_13, detail->clerk},    {sle_15, detail->deposit}};
    for (const auto &[sle, text] : texts)
        sle->setText(text);
    if (detail->payment)
        sle_14->setText(*detail->payment);
    // Keep leaves the four sign-bill controls as visible or hidden as they were before; Show and
    // the remaining case set them explicitly.
    if (detail->signBill != guest_finder::SignBill::Keep) {
        const bool visible = detail->signBill == guest_finder::SignBill::Show;
        for (QWidget *control : {static_cast<QWidget *>(st_16), static_cast<QWidget *>(sle_16),
                                 static_cast<QWidget *>(st_17), static_cast<QWidget *>(sle_17)})
            control->setVisible(visible);
        if (visible) {
            sle_16->setText(detail->signUnit);
            sle_17->setText(detail->signer);
        }
    }
    // List and panel have the same stretch in one layout, so the list is hidden to let the panel
    // take its place.
    dw_1->hide();
    gb_3->show();
}
