/*
 * Corrects the room charge of one settled stay. onOpen copies the stay from the open parameter
 * into m_pick, and confirm takes it through the refusals, the amount check, the account's total
 * and a question before it writes. Each refusal or failure returns with the window still open, so
 * the entry can be changed and confirmed again.
 */
#include "finance/night_audit/w_ys5.h"

#include "finance/night_audit/audit_corrections_data.h"
#include "finance/night_audit/audit_lists_data.h"
#include "finance/night_audit/correction_form.h"
#include "finance/night_audit/names.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QLabel>

using namespace audit_corrections;

w_ys5::w_ys5(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_ys5), parent)
{
    setWindowTitle(QStringLiteral("修改客房费"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1500), units::toPixelsY(760));

    st_3 = correction_form::label(this, "st_3", QString(), units::rect(100, 40, 1300, 72));
    st_2 = correction_form::label(this, "st_2", QString(), units::rect(100, 130, 1300, 72));
    st_1 = correction_form::label(this, "st_1", QStringLiteral("输入新的客房费："), units::rect(100, 290, 620, 80));
    em_1 = correction_form::amountField(this, units::rect(740, 278, 600, 100));
    cb_1 = correction_form::button(this, "cb_1", QStringLiteral("确定(&Y)"), 260, 520);
    cb_1->setDefault(true);
    cb_2 = correction_form::button(this, "cb_2", QStringLiteral("取消(&N)"), 830, 520);
    cb_2->setCancel(true);
    ui::setTabOrder({em_1, cb_1, cb_2});

    connect(cb_1, &QPushButton::clicked, this, &w_ys5::confirm);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_ys5::onOpen()
{
    const QVariant parm = message().powerObjectParm;
    // Only the night audit's list opens this window, with its line; without one nothing can be changed.
    cb_1->setEnabled(parm.metaType() == QMetaType::fromType<audit_picks::SettledStay>());
    // Without a matching parameter m_pick keeps its defaults, and the disabled button keeps them
    // from reaching confirm.
    if (cb_1->isEnabled())
        m_pick = parm.value<audit_picks::SettledStay>();
    st_3->setText(QStringLiteral("客人编号：") + m_pick.guest);
    st_2->setText(QStringLiteral("房间号：") + m_pick.room);
    correction_form::setAmount(em_1, m_pick.roomCharge);
    em_1->setFocus();
}

void w_ys5::confirm()
{
    if (const auto refused = refusal()) {
        correction_form::show(*refused);
        return;
    }
    // The list applied this rule before opening the window; repeating it here keeps the write
    // guarded whatever way the window was opened.
    if (const QString refused = audit_lists::chargeRefusal(m_pick.paidBy, m_pick.note); !refused.isEmpty()) {
        correction_form::show({Outcome::Kind::Refused, kRefusedTitle, refused});
        return;
    }
    Money amount;
    if (const auto refused = amountRefusal(em_1->text(), &amount)) {
        correction_form::show(*refused);
        return;
    }
    const TotalRead read = accountTotal(db::sqlca(), Total::Paid, m_pick.guest);
    if (!read.total) {
        correction_form::show({Outcome::Kind::Failed, kFailTitle, read.failText});
        return;
    }
    // The account's total may cover more than this charge, so only the difference moves it: 880
    // paid with a charge of 300 corrected to 260 gives 840.
    const Money newTotal = *read.total - m_pick.roomCharge + amount;
    // No also counts as finished: the window closes through finish, with nothing written.
    if (!correction_form::confirmed(roomChargeQuestion(m_pick.guest, newTotal))) {
        finish();
        return;
    }
    // The values fill the correction by position, so their order must follow its fields. historyId
    // names the history row, and the old charge travels beside the new one.
    const Outcome outcome = roomCharge(db::sqlca(), {m_pick.guest, m_pick.room, m_pick.historyId, m_pick.roomCharge,
                                                     amount, m_pick.paidBy, f_getdate(), m_pick.note});
    if (!outcome.done()) {
        correction_form::show(outcome);
        return;
    }
    finish();
}

void w_ys5::finish()
{
    correction_form::closeAndReload(this);
}
