/*
 * Builds a fixed-size form and drives one correction of a shift figure from it. The constructor
 * lays out the controls; onOpen resets them and makes the first choice. From then on choose loads
 * m_figures and m_old, and amountModified works out the resulting sums from that snapshot without
 * another read. The enabled state of cb_1 carries the verdict on the amount over to post, which
 * goes through the finance name, the passwords, the chosen figure and the confirmation before it
 * posts.
 */
#include "finance/shift/w_money_change.h"

#include "finance/shift/money_transfer.h"
#include "finance/shift/names.h"
#include "finance/shift/payoff_voucher_data.h"
#include "hotel/session.h"
#include "hotel/two_person_check.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/password_field.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

namespace {

using takings_correction::Figure;

const QString kErrorTitle = QStringLiteral("错误");
const QString kSuccessTitle = QStringLiteral("成功");
constexpr int kRemarkCharacters = 200;

// The field columns, in window units.
constexpr int kFieldWidth = 599;
constexpr int kFieldHeight = 88;
constexpr int kTopLeftX = 343;
constexpr int kLowerLeftX = 480;
// The remark box starts at kLowerLeftX and is 1682 wide, so it ends where this column does: 480 +
// 1682 = 1563 + 599 = 2162.
constexpr int kRightX = 1563;

void setBold(QWidget *control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}


QString shown(Money amount)
{
    return amount.toShortText();
}

} // namespace

w_money_change::w_money_change(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_money_change), parent)
{
    setWindowTitle(takings_correction::kTitle);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    build();
}

void w_money_change::build()
{
    // Made before the other controls because Qt stacks later siblings on top; created last, the
    // panel would cover the fields.
    tab_1 = ui::make<QTabWidget>(this, "tab_1", units::rect(0, 0, 2231, 1432));
    tab_1->setFocusPolicy(Qt::NoFocus);

    const auto display = [this](const char *name, int x, int y) {
        auto *field = ui::make<nvo_color_singlelineedit>(this, name, units::rect(x, y, kFieldWidth, kFieldHeight));
        field->setDisplayOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        return field;
    };
    const auto amount = [&display](const char *name, int x, int y) {
        nvo_color_singlelineedit *field = display(name, x, y);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return field;
    };
    const auto password = [this](const char *name, int y) {
        auto *field = ui::make<nvo_color_singlelineedit>(this, name, units::rect(kRightX, y, kFieldWidth, kFieldHeight));
        ui::makePasswordField(field);
        return field;
    };
    const auto caption = [this](const char *name, const QString &text, int x, int y, int width) {
        QLabel *label = ui::label(this, name, text, units::rect(x, y + 8, width, 72));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    caption("st_1", QStringLiteral("当班操作员"), 20, 40, 310);
    sle_1 = display("sle_1", kTopLeftX, 40);
    caption("st_2", QStringLiteral("当班操作员口令"), 1000, 40, 550);
    sle_2 = password("sle_2", 40);
    caption("st_16", QStringLiteral("财务操作员"), 20, 144, 310);
    ddlb_1 = ui::make<nvo_color_dropdownlist>(this, "ddlb_1", units::rect(kTopLeftX, 144, kFieldWidth, kFieldHeight));
    caption("st_15", QStringLiteral("财务操作员口令"), 1000, 144, 550);
    sle_3 = password("sle_3", 144);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(40, 240, 2150, 140));
    // The buttons are children of the window, not of gb_1. Qt makes radio buttons with the same
    // parent exclusive, which lets chosen stop at the first checked one.
    const auto radio = [this](const char *name, const QString &text, int x) {
        auto *button = ui::make<QRadioButton>(this, name, units::rect(x, 292, 440, 64));
        button->setText(text);
        return button;
    };
    rb_1 = radio("rb_1", takings_correction::label(Figure::CarriedTakings), 150);
    rb_2 = radio("rb_2", takings_correction::label(Figure::PeriodTakings), 650);
    rb_3 = radio("rb_3", takings_correction::label(Figure::HandedUp), 1150);
    rb_4 = radio("rb_4", takings_correction::label(Figure::HandedDown), 1650);

    caption("st_5", QStringLiteral("原金额"), 20, 420, 450);
    sle_5 = amount("sle_5", kLowerLeftX, 420);
    caption("st_6", QStringLiteral("修改为"), 1100, 420, 450);
    em_1 = ui::make<nvo_color_editmask>(this, "em_1", units::rect(kRightX, 420, kFieldWidth, kFieldHeight));
    em_1->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###,###.00"));
    setBold(em_1);
    caption("st_12", QStringLiteral("修改前在手营业款"), 20, 532, 450);
    sle_7 = amount("sle_7", kLowerLeftX, 532);
    caption("st_13", QStringLiteral("修改后在手营业款"), 1050, 532, 500);
    sle_8 = amount("sle_8", kRightX, 532);
    caption("st_17", QStringLiteral("修改前在手总金额"), 20, 640, 450);
    sle_9 = amount("sle_9", kLowerLeftX, 640);
    caption("st_18", QStringLiteral("修改后在手总金额"), 1050, 640, 500);
    sle_10 = amount("sle_10", kRightX, 640);
    setBold(sle_10);

    caption("st_9", QStringLiteral("附加说明"), 20, 748, 450);
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1", units::rect(kLowerLeftX, 748, 1682, 152));
    mle_1->setTabChangesFocus(true);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui::limitCharacters(mle_1, kRemarkCharacters);

    const QList<QPair<const char *, QString>> notes = {
        {"st_7", QStringLiteral("⊙修改操作及修改数据都被记录在数据库中，除意外原因造成金额数据错误确此操作外，")},
        {"st_10", QStringLiteral("不要滥用此功能！")},
        {"st_11", QStringLiteral("⊙当班操作员可以有修改权限，此时修改操作员也可以就是当班操作员。不过如果要修改")},
        {"st_8", QStringLiteral("上缴和下放金额，要求有财务账号同时在场！")},
    };
    // Four lines, 64 high at steps of 68, start at 916, 984, 1052 and 1120; the last ends at 1184,
    // above the buttons at 1224. A fifth would run into them.
    int y = 916;
    for (const auto &[name, text] : notes) {
        ui::label(this, name, text, units::rect(60, y, 2150, 64));
        y += 68;
    }

    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("修　改"), this), "cb_1");
    cb_1->setGeometry(units::rect(1250, 1224, 402, 108));
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("取　消"), this), "cb_2");
    cb_2->setGeometry(units::rect(1750, 1224, 402, 108));
    // Enter presses an auto-default button in a Qt dialog; with this off, Enter in a field does
    // not start the posting that way.
    for (uo_commandbutton *button : {cb_1, cb_2})
        button->setAutoDefault(false);
    cb_2->setCancel(true);

    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();

    ui::setTabOrder({ddlb_1, rb_1, mle_1, sle_2, sle_3, em_1, cb_1, cb_2});
    setFixedSize(units::rect(0, 0, 2231, 1432).size());

    // A click on the button already checked also emits clicked, so it reads the account anew and
    // replaces the typed amount.
    connect(rb_1, &QRadioButton::clicked, this, [this] { choose(Figure::CarriedTakings); });
    connect(rb_2, &QRadioButton::clicked, this, [this] { choose(Figure::PeriodTakings); });
    connect(rb_3, &QRadioButton::clicked, this, [this] { choose(Figure::HandedUp); });
    connect(rb_4, &QRadioButton::clicked, this, [this] { choose(Figure::HandedDown); });
    connect(em_1, &nvo_color_editmask::modified, this, &w_money_change::amountModified);
    connect(cb_1, &QPushButton::clicked, this, &w_money_change::post);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

// --- opening -------------------------------------------------------------------------------------

void w_money_change::onOpen()
{
    skin_loading::load(this, ole_1);
    const Session &s = session::current();
    sle_1->setText(s.login_front_name);
    for (QLineEdit *field : std::initializer_list<QLineEdit *>{sle_2, sle_3, sle_7, sle_5, sle_8, sle_9, sle_10})
        field->clear();
    em_1->setText(QString());
    mle_1->clear();
    // The finance operators of the hand-up and hand-down: right 12, not the operator on duty.
    ddlb_1->clear();
    ddlb_1->addItems(money_transfer::readFinanceOperators(db::sqlca(), s.login_front_name));
    ddlb_1->setFocus();
    // With no names in the list, -1 leaves nothing selected; the current text is then empty and
    // post returns at its first check.
    ddlb_1->setCurrentIndex(ddlb_1->count() > 0 ? 0 : -1);
    rb_1->setChecked(true);
    // Called by hand because setChecked does not emit clicked; without it the amounts would stay
    // blank until the user chose a figure.
    choose(Figure::CarriedTakings);
}

// --- the figures ---------------------------------------------------------------------------------

void w_money_change::choose(Figure figure)
{
    // Read again on each choice, so the sums start from the account as it stands now and not as it
    // was at opening. m_figures and m_old must come from the same read, since
    // takings_correction::after takes both.
    m_figures = takings_correction::read(db::sqlca(), session::current().g_zd);
    m_old = m_figures.of(figure);
    sle_5->setText(shown(m_old));
    sle_7->setText(shown(m_figures.takingsInHand()));
    sle_9->setText(shown(m_figures.totalInHand()));
    // The new amount starts as the old one, so nothing changes yet and the two after-fields can
    // copy the before-fields.
    em_1->setText(shown(m_old));
    sle_8->setText(sle_7->text());
    sle_10->setText(sle_9->text());
}

// nullopt means that no button is checked; post then stops, while amountModified falls back to
// CarriedTakings, the choice made at opening.
std::optional<Figure> w_money_change::chosen() const
{
    if (rb_1->isChecked())
        return Figure::CarriedTakings;
    if (rb_2->isChecked())
        return Figure::PeriodTakings;
    if (rb_3->isChecked())
        return Figure::HandedUp;
    if (rb_4->isChecked())
        return Figure::HandedDown;
    return std::nullopt;
}

// Judges the typed amount and sets cb_1 accordingly. Three cases disable the button: text that
// Money::entered rejects, a negative amount, and an amount that makes the takings in hand
// negative. In the first two the after-fields keep their previous values, because the method
// returns before computing them.
void w_money_change::amountModified()
{
    QString beyond;
    // A blank field becomes a default Money and does not go through Money::entered. When entered
    // rejects a text, beyond may hold a message of its own; if it is empty, the negative-amount
    // notice is shown instead.
    const std::optional<Money> typed = em_1->text().trimmed().isEmpty() ? Money() : Money::entered(em_1->text(), &beyond);
    if (!typed) {
        msg::messageBox(takings_correction::kNoticeTitle, beyond.isEmpty() ? takings_correction::kNegativeAmount : beyond);
        cb_1->setEnabled(false);
        return;
    }
    if (typed->isNegative()) {
        msg::messageBox(takings_correction::kNoticeTitle, takings_correction::kNegativeAmount);
        cb_1->setEnabled(false);
        return;
    }
    // Enabled first, so an amount put right after a refusal frees the button again; the last check
    // below may still take that back.
    cb_1->setEnabled(true);
    const takings_correction::After after =
        takings_correction::after(m_figures, chosen().value_or(Figure::CarriedTakings), m_old, *typed);
    sle_8->setText(shown(after.takings));
    sle_10->setText(shown(after.total));
    if (after.takings.isNegative()) {
        msg::messageBox(takings_correction::kNoticeTitle, takings_correction::kNegativeResult);
        cb_1->setEnabled(false);
    }
}

// --- the posting ---------------------------------------------------------------------------------

bool w_money_change::passwordsAccepted(const QString &onDuty, const QString &finance)
{
    using two_person_check::Outcome;
    const two_person_check::Result checked = two_person_check::check(
        db::sqlca(), {onDuty, sle_2->text()}, {finance, sle_3->text()}, takings_correction::kFinanceRefused);
    if (checked.passed())
        return true;
    msg::messageBox(kErrorTitle, checked.message);
    // Some refusals disable the button; the others clear only the refused password and put the
    // cursor there, so the other one need not be typed again. An outcome other than OnDutyRefused
    // is put down to the finance operator.
    if (checked.disablesAction()) {
        cb_1->setEnabled(false);
    } else {
        nvo_color_singlelineedit *refused = checked.outcome == Outcome::OnDutyRefused ? sle_2 : sle_3;
        refused->setFocus();
        refused->clear();
    }
    return false;
}

void w_money_change::post()
{
    const QString finance = text::trimSpaces(ddlb_1->currentText());
    if (finance.isEmpty())
        return;
    const QString onDuty = session::current().login_front_name;
    if (!passwordsAccepted(onDuty, finance))
        return;
    const std::optional<Figure> figure = chosen();
    if (!figure)
        return;

    takings_correction::Posting posting;
    posting.finance = finance;
    // Read once, so the question and the posting carry the same time.
    posting.at = f_getdate();
    posting.figure = *figure;
    posting.oldAmount = m_old;
    posting.newAmount = Money::parseOrZero(em_1->text());
    posting.oldText = text::trimSpaces(sle_5->text());
    posting.newText = text::trimSpaces(em_1->text());
    posting.remark = mle_1->toPlainText();
    const QString question = takings_correction::confirmation(onDuty, finance, posting.at, posting.oldText,
                                                              posting.newText, posting.amount());
    if (msg::messageBox(takings_correction::kConfirmTitle, question, msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
        return;

    // These two outlive the block below, which destroys op before the success question appears, so
    // no operation is held while the user decides. posted needs both a key from
    // takings_correction::post and a successful commit; a key alone does not count.
    bool posted = false;
    qint64 id = 0;
    {
        Operation op(db::sqlca(), kErrorTitle);
        if (const std::optional<qint64> written = takings_correction::post(op, posting);
            written && op.commit(transfers::kCorrectionFailed)) {
            posted = true;
            id = *written;
        }
    }
    // Closes after a failure as well, so another attempt starts from a newly opened window with
    // fresh figures.
    closeLater();
    if (posted && msg::messageBox(kSuccessTitle, takings_correction::kSuccessQuestion, msg::Icon::Question, msg::Buttons::YesNo, 1) == 1)
        payoff_voucher::print(id);
}
