/*
 * Corrects either the prepayment or the agreed price of one in-house stay, as the radio buttons
 * choose. onOpen copies the stay from the open parameter into m_pick, which later supplies both
 * the amounts shown and the old values sent with a write. confirm runs the general refusals, reads
 * the amount and branches to one of two writers. A refusal or failure is shown and returns early,
 * keeping the entry; the other paths end in finish.
 */
#include "finance/night_audit/w_ys2.h"

#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/correction_form.h"
#include "finance/night_audit/names.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using namespace audit_corrections;

namespace {
const QString kPrepaymentLabel = QStringLiteral("输入新的预付款：");
const QString kAgreedPriceLabel = QStringLiteral("输入新的预定价格：");
} // namespace

w_ys2::w_ys2(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ys2), parent)
{
    setWindowTitle(QStringLiteral("修改预付款和预定价格"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1500), units::toPixelsY(960));

    st_3 = correction_form::label(this, "st_3", QString(), units::rect(100, 40, 1300, 72));
    st_2 = correction_form::label(this, "st_2", QString(), units::rect(100, 130, 1300, 72));
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(60, 220, 1380, 440));
    gb_1->setFocusPolicy(Qt::NoFocus);
    // Both radio buttons have the window as parent, not the frame, and Qt makes radio buttons of
    // one parent exclude each other.
    rb_1 = ui::make<QRadioButton>(this, "rb_1", units::rect(160, 280, 520, 80));
    rb_1->setText(QStringLiteral("改预付款"));
    rb_2 = ui::make<QRadioButton>(this, "rb_2", units::rect(780, 280, 560, 80));
    rb_2->setText(QStringLiteral("改预定价格"));
    for (QRadioButton *rb : {rb_1, rb_2}) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(9);
        rb->setFont(arial);
        ui::setTextColour(rb, QColor(0, 0, 255));
    }
    st_1 = correction_form::label(this, "st_1", kPrepaymentLabel, units::rect(100, 460, 620, 80));
    em_1 = correction_form::amountField(this, units::rect(740, 448, 600, 100));
    cb_1 = correction_form::button(this, "cb_1", QStringLiteral("确定(&Y)"), 260, 740);
    cb_1->setDefault(true);
    cb_2 = correction_form::button(this, "cb_2", QStringLiteral("取消(&N)"), 830, 740);
    cb_2->setCancel(true);
    // The frame is a sibling of the controls drawn inside it, so it goes to the bottom of the
    // stack to keep from covering them.
    gb_1->lower();
    ui::setTabOrder({em_1, rb_1, rb_2, cb_1, cb_2});

    connect(rb_1, &QRadioButton::clicked, this, &w_ys2::showPrepayment);
    connect(rb_2, &QRadioButton::clicked, this, &w_ys2::showAgreedPrice);
    connect(cb_1, &QPushButton::clicked, this, &w_ys2::confirm);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_ys2::onOpen()
{
    const QVariant parm = message().powerObjectParm;
    // Only the night audit's list opens this window, with its line; without one nothing can be changed.
    cb_1->setEnabled(parm.metaType() == QMetaType::fromType<audit_picks::InHouseStay>());
    if (cb_1->isEnabled())
        m_pick = parm.value<audit_picks::InHouseStay>();
    st_3->setText(QStringLiteral("客人编号：") + m_pick.guest);
    st_2->setText(QStringLiteral("房间号：") + m_pick.room);
    rb_1->setChecked(true);
    // Called directly because setChecked does not emit clicked, so the label and amount would
    // otherwise stay unset.
    showPrepayment();
    em_1->setFocus();
}

void w_ys2::showPrepayment()
{
    st_1->setText(kPrepaymentLabel);
    correction_form::setAmount(em_1, m_pick.prepayment);
}

// Like showPrepayment, puts the stored amount back into the field, so switching the choice drops
// what was typed.
void w_ys2::showAgreedPrice()
{
    st_1->setText(kAgreedPriceLabel);
    correction_form::setAmount(em_1, m_pick.agreedPrice);
}

void w_ys2::confirm()
{
    if (const auto refused = refusal()) {
        correction_form::show(*refused);
        return;
    }
    Money amount;
    // Checks the text and also fills amount, which may be used only once no refusal came back.
    if (const auto refused = amountRefusal(em_1->text(), &amount)) {
        correction_form::show(*refused);
        return;
    }
    if (rb_1->isChecked())
        correctPrepayment(amount);
    else
        changeAgreedPrice(amount);
}

void w_ys2::correctPrepayment(Money amount)
{
    // The total belongs to the guest's account, while m_pick holds the share of a single room.
    const TotalRead read = accountTotal(db::sqlca(), Total::Prepayment, m_pick.guest);
    if (!read.total) {
        correction_form::show({Outcome::Kind::Failed, kFailTitle, read.failText});
        return;
    }
    const PrepaymentCorrection c{m_pick.guest, m_pick.room, m_pick.prepayment, amount, {}};
    if (const auto refused = cardDepositRefusal(db::sqlca(), c, *read.total)) {
        correction_form::show(*refused);
        return;
    }
    // Swaps the old share for the new one: a total of 500 with 200 corrected to 300 becomes 600.
    // The figure is only for the question.
    const Money newTotal = *read.total - m_pick.prepayment + amount;
    if (!correction_form::confirmed(prepaymentQuestion(m_pick.guest, newTotal))) {
        finish();
        return;
    }
    PrepaymentCorrection at = c;
    // The time is taken after Yes, so waiting at the question does not make it stale.
    at.at = f_getdate();
    const Outcome outcome = prepayment(db::sqlca(), at);
    if (!outcome.done()) {
        correction_form::show(outcome);
        return;
    }
    finish();
}

void w_ys2::changeAgreedPrice(Money amount)
{
    // The old price goes along with the new one, and no question is asked since no account total
    // is worked out here.
    const Outcome outcome = agreedPrice(db::sqlca(), {m_pick.guest, m_pick.room, m_pick.agreedPrice, amount});
    if (!outcome.done()) {
        correction_form::show(outcome);
        return;
    }
    finish();
}

void w_ys2::finish()
{
    correction_form::closeAndReload(this);
}
