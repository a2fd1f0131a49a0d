/*
 * Builds and runs a cash transfer window whose fields, captions, tab order and texts come from the
 * Edition held in m_model. The constructor first makes the controls by name and then places them
 * by looking those names up, so build must run before placeControls. Controls an edition does not
 * use stay null: ddlb_1, sle_3 and em_2 exist only with two persons, sle_7 only for Kind::Down.
 * onOpen loads the model and fills the fields, amountLeft keeps the total in step with the
 * amounts, and transfer checks, asks and commits.
 */
#include "finance/shift/w_money_up.h"

#include "finance/shift/payoff_voucher_data.h"
#include "hotel/session.h"
#include "hotel/two_person_check.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/password_field.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

using money_transfer::Kind;

// The grid of the panel, in pixels: two columns of a caption and its field.
constexpr int kLeft = 24;
constexpr int kTop = 28;
constexpr int kRow = 34;
constexpr int kCaptionWidth = 124;
constexpr int kFieldWidth = 150;
// 124 + 150 + 24 = 298, which makes the panel 2 * 298 + 24 = 620 pixels wide.
constexpr int kColumn = kCaptionWidth + kFieldWidth + 24;
constexpr int kFieldHeight = 24;
constexpr int kRemarkHeight = 72;
constexpr int kNoteHeight = 40;
constexpr int kPanelWidth = 2 * kColumn + 24;

void setArial(QWidget *control, int pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    control->setFont(font);
}


} // namespace

w_money_up::w_money_up(const money_transfer::Edition &edition, QWidget *parent)
    : SheetWindow(QString::fromLatin1(edition.windowName), parent), m_model(edition)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(edition.title);
    // Child widgets inherit this font from the window; build gives the amounts, and the buttons if
    // buttonPoints is positive, a size of their own.
    setArial(this, 9, false);
    build();
    placeControls();
    // em_2 is null with one person, hence the test. The lambda copies the pointer, so each handler
    // corrects its own field.
    for (nvo_color_editmask *field : {em_1, em_2}) {
        if (field)
            connect(field, &nvo_color_editmask::losefocus, this, [this, field] { amountLeft(field); });
    }
    connect(cb_1, &QPushButton::clicked, this, &w_money_up::transfer);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
}

void w_money_up::build()
{
    const money_transfer::Edition &e = edition();
    tab_1 = ui::make<QGroupBox>(this, "tab_1");
    tab_1->setFocusPolicy(Qt::NoFocus);

    const auto shown = [this](const char *name) {
        auto *field = ui::make<nvo_color_singlelineedit>(this, name);
        field->setDisplayOnly(true);
        return field;
    };
    const auto password = [this](const char *name) {
        auto *field = ui::make<nvo_color_singlelineedit>(this, name);
        ui::makePasswordField(field);
        return field;
    };
    const auto amount = [this, &e](const char *name) {
        auto *field = ui::make<nvo_color_editmask>(this, name);
        field->setMask(nvo_color_editmask::MaskType::Numeric, e.amountMask);
        field->setAmount(true);
        ui::setTypeSize(field, 10, QFont::Bold);
        return field;
    };

    sle_1 = shown("sle_1");
    sle_2 = password("sle_2");
    if (e.twoPerson()) {
        ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1");
        sle_3 = password("sle_3");
    }
    sle_5 = shown("sle_5");
    sle_6 = shown("sle_6");
    if (e.kind == Kind::Down)
        sle_7 = shown("sle_7");
    em_1 = amount("em_1");
    if (e.twoPerson())
        em_2 = amount("em_2");
    sle_4 = shown("sle_4");
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1");
    mle_1->setTabChangesFocus(true);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::limitCharacters(mle_1, money_transfer::kRemarkCharacters);

    // placeControls finds the labels again through this hash, so label names must differ within an
    // edition: insert replaces an earlier entry, and the replaced label would not be placed.
    for (const money_transfer::Caption &caption : e.captions) {
        QLabel *label = ui::label(this, caption.label, caption.text);
        if (caption.red)
            ui::setTextColour(label, QColor(255, 0, 0));
        m_labels.insert(QLatin1String(caption.label), label);
    }
    st_10 = ui::label(this, "st_10", e.notes.value(0));
    st_11 = ui::label(this, "st_11", e.notes.value(1));
    for (QLabel *note : {st_10, st_11})
        note->setWordWrap(true);

    cb_1 = ui::named(new uo_commandbutton(e.commitCaption, this), "cb_1");
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("取消/关闭(&N)"), this), "cb_2");
    for (uo_commandbutton *button : {cb_1, cb_2})
        button->setAutoDefault(false);
    if (e.buttonPoints > 0)
        ui::setTypeSize({cb_1, cb_2}, e.buttonPoints);
    cb_2->setCancel(true);

    ole_1 = ui::make<ole_skin>(this, "ole_1");
}

// Fills a grid of two columns in the order of the captions, then puts the notes, the frame and the
// buttons below. Example: cell 3 has column 3 % 2 = 1 and row 3 / 2 = 1, so its caption is at x =
// 24 + 298 = 322, y = 28 + 34 = 62, and its field at x = 322 + 124 + 4 = 450.
void w_money_up::placeControls()
{
    const money_transfer::Edition &e = edition();
    int cell = 0;
    int y = kTop;
    for (const money_transfer::Caption &caption : e.captions) {
        QLabel *label = m_labels.value(QLatin1String(caption.label));
        // A caption's control must name a control that build made for this edition; for an unknown
        // name findChild returns null, and the field is needed below.
        QWidget *field = findChild<QWidget *>(QLatin1String(caption.control), Qt::FindDirectChildrenOnly);
        // (cell + 1) / 2 rounds a half-filled row up: 5 and 6 cells both take 3 rows, so y = 28 +
        // 3 * 34 = 130. Only this branch moves y, and it leaves cell alone, so the remark has to
        // be in the list and come last; a later caption would go back into the grid.
        if (field == mle_1) {
            // The remark stands on rows of its own, under its caption.
            y = kTop + ((cell + 1) / 2) * kRow;
            label->setGeometry(kLeft, y, 2 * kColumn - 24, kFieldHeight);
            y += kFieldHeight + 4;
            mle_1->setGeometry(kLeft, y, 2 * kColumn - 24, kRemarkHeight);
            y += kRemarkHeight + 8;
            continue;
        }
        const int x = kLeft + (cell % 2) * kColumn;
        const int rowY = kTop + (cell / 2) * kRow;
        label->setGeometry(x, rowY, kCaptionWidth, kFieldHeight);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setGeometry(x + kCaptionWidth + 4, rowY, kFieldWidth, kFieldHeight);
        ++cell;
    }
    st_10->setGeometry(kLeft, y, 2 * kColumn - 24, kNoteHeight);
    y += kNoteHeight;
    st_11->setGeometry(kLeft, y, 2 * kColumn - 24, kNoteHeight);
    y += kNoteHeight + 8;
    // With the remark starting at 130, y is 326 here: the frame ends at 326, the buttons stand at
    // 342 and the window is 388 high.
    tab_1->setGeometry(8, 8, kPanelWidth, y - 8);
    y += 16;
    cb_2->setGeometry(kPanelWidth - 120, y, 120, 30);
    cb_1->setGeometry(kPanelWidth - 250, y, 120, 30);
    resize(kPanelWidth + 16, y + 46);

    for (QWidget *display : std::initializer_list<QWidget *>{sle_1, sle_5, sle_6, sle_4})
        display->setFocusPolicy(Qt::NoFocus);
    if (sle_7)
        sle_7->setFocusPolicy(Qt::ClickFocus);  // the one display field in the keyboard order
    QList<QWidget *> order;
    for (const QString &name : e.tabOrder)
        order << findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
    // Qt builds the chain from neighbouring pairs, so names a, b, c give the calls (a, b) and (b,
    // c).
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    if (sle_7)
        sle_7->setFocusPolicy(Qt::StrongFocus);
}

// --- opening -------------------------------------------------------------------------------------

void w_money_up::onOpen()
{
    skin_loading::load(this, ole_1);
    const Session &s = session::current();
    sle_1->setText(s.login_front_name);
    for (QLineEdit *field : std::initializer_list<QLineEdit *>{sle_2, sle_3, sle_4, sle_5, sle_6, sle_7}) {
        if (field)
            field->clear();
    }
    mle_1->clear();
    // Has to come before the lines below, which take the operator list and the figures from the
    // model.
    m_model.open(db::sqlca(), s.g_zd, s.login_front_name);
    if (ddlb_1) {
        ddlb_1->clear();
        ddlb_1->addItems(m_model.financeOperators());
        ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    }
    sle_5->setText(m_model.depositsText());
    sle_6->setText(m_model.takingsText());
    sle_4->setText(m_model.openingTotalText());
    if (sle_7)
        sle_7->setText(m_model.handDownLimitText());
    em_1->setText(QStringLiteral("0"));
    if (em_2)
        em_2->setText(QString());
    centre();
    if (QWidget *first = findChild<QWidget *>(QLatin1String(edition().firstFocus)))
        first->setFocus();
}

// --- the amounts ---------------------------------------------------------------------------------

void w_money_up::amountLeft(nvo_color_editmask *field)
{
    // Example: -50 becomes 0, and the total counts it as 0. typedAmounts reads the edition's
    // amount fields together, so leaving one field does not lose the other's amount.
    if (Money::parseOrZero(field->text()).isNegative())
        field->setText(QStringLiteral("0"));
    sle_4->setText(m_model.totalAfterText(typedAmounts()));
}

// The drop has one field and its amount counts as takings; in the other kinds em_1 holds deposits
// and em_2 takings. Those kinds must be two-person editions, or em_2 would be null here.
money_transfer::Amounts w_money_up::typedAmounts() const
{
    money_transfer::Amounts amounts;
    if (edition().kind == Kind::Drop) {
        amounts.takings = Money::parseOrZero(em_1->text());
    } else {
        amounts.deposits = Money::parseOrZero(em_1->text());
        amounts.takings = Money::parseOrZero(em_2->text());
    }
    return amounts;
}

// --- the transfer --------------------------------------------------------------------------------

bool w_money_up::passwordsAccepted(const QString &onDuty, const QString &finance)
{
    using two_person_check::Outcome;
    const two_person_check::Person first{onDuty, sle_2->text()};
    // sle_3 is read only in the two-person branch, as it is null otherwise.
    const two_person_check::Result checked =
        edition().twoPerson()
            ? two_person_check::check(db::sqlca(), first, {finance, sle_3->text()}, edition().secondRefused)
            : two_person_check::checkOnDuty(db::sqlca(), first);
    if (checked.passed())
        return true;
    msg::messageBox(money_transfer::kErrorTitle, checked.message);
    // Nothing in this class enables cb_1 again, so after such a refusal this window makes no more
    // transfers.
    if (checked.disablesAction()) {
        cb_1->setEnabled(false);
    } else {
        nvo_color_singlelineedit *refused = checked.outcome == Outcome::OnDutyRefused ? sle_2 : sle_3;
        refused->clear();
        refused->setFocus();
    }
    return false;
}

void w_money_up::transfer()
{
    const money_transfer::Edition &e = edition();
    const QString onDuty = session::current().login_front_name;
    const QString finance = ddlb_1 ? text::trimSpaces(ddlb_1->currentText()) : QString();
    if (e.twoPerson() && finance.isEmpty())
        return;
    if (!passwordsAccepted(onDuty, finance))
        return;
    // Read once, so the question and the request carry the same time.
    const QDateTime at = f_getdate();

    // What leaving the amount fields does, also when the button was reached without leaving them.
    for (nvo_color_editmask *field : {em_1, em_2}) {
        if (field)
            amountLeft(field);
    }
    // Only a text that Money::entered rejects with a message of its own stops here. It is shown
    // before typedAmounts runs, whose parseOrZero reports nothing.
    for (nvo_color_editmask *field : {em_1, em_2}) {
        QString beyond;
        if (field && !field->text().isEmpty() && !Money::entered(field->text(), &beyond) && !beyond.isEmpty()) {
            msg::messageBox(money_transfer::kErrorTitle, beyond);
            field->setFocus();
            return;
        }
    }
    const money_transfer::Amounts amounts = typedAmounts();
    // A refused amount only moves the focus here; the drop's takings are in em_1, matching
    // typedAmounts.
    switch (m_model.refusal(amounts)) {
    case money_transfer::Refused::None:
        break;
    case money_transfer::Refused::Deposits:
        em_1->setFocus();
        return;
    case money_transfer::Refused::Takings:
        (e.kind == Kind::Drop ? em_1 : em_2)->setFocus();
        return;
    }

    // The text of sle_4 is current because the amountLeft calls above have just refilled it.
    const QString question = m_model.confirmation(onDuty, finance, at, amounts, sle_4->text());
    if (msg::messageBox(e.confirmTitle, question, msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
        return;

    money_transfer::Request request;
    request.finance = finance;
    request.amounts = amounts;
    request.remark = mle_1->toPlainText();
    request.at = at;
    const std::optional<qint64> id = money_transfer::commit(e, db::sqlca(), request);
    if (!id)
        return;  // the failure was shown; the window keeps what was typed
    // Reached only after a successful commit, so the voucher question does not follow a failure
    // and id holds a key.
    closeLater();
    if (msg::messageBox(money_transfer::kSuccessTitle, e.successQuestion, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1)
        payoff_voucher::print(*id);
}
