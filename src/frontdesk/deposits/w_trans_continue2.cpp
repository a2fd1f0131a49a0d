/*
 * Runs the refund window of one guest: it opens the finder, loads the guest left in the shared
 * handover and turns the operator's entry into one posting. The refund_by_guest functions decide
 * texts and refusals, while the code here reads the controls, shows the boxes and acts on the
 * answers. m_stays and m_accountDeposit hold what the last good load read, and confirm works from
 * them and from the labels without reading again. onOpen empties both, so a guest has to be loaded
 * before each refund.
 */
#include "frontdesk/deposits/w_trans_continue2.h"

#include "frontdesk/deposits/refund_by_guest_form.h"
#include "frontdesk/vouchers/names.h"
#include "hotel/handover.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kZero = QStringLiteral("0.00");
const QString kGuestCaption = QStringLiteral("客人信息");
const QColor kValueColour(0, 0, 255);

// Starts from the control's own font, so family and size stay and only the weight changes.
void setBold(QWidget *control)
{
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

} // namespace

w_trans_continue2::w_trans_continue2(const char *windowName, QWidget *parent)
    : SheetWindow(QString::fromLatin1(windowName), parent)
{
    setFrameSheet(false);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("退返押金"));
    // build creates the controls that layOut and the connects below use, so it has to run first.
    build();
    layOut();
    connect(cb_1, &QPushButton::clicked, this, &w_trans_continue2::chooseGuest);
    connect(cb_2, &QPushButton::clicked, this, &w_trans_continue2::confirm);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_continue2::onOpen);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    connect(cb_5, &QPushButton::clicked, this, &w_trans_continue2::loadGuest);
}

void w_trans_continue2::build()
{
    const auto caption = [this](const char *name, const char *text) {
        return ui::label(this, name, QString::fromUtf8(text));
    };
    const auto value = [this](const char *name) {
        QLabel *label = ui::make<QLabel>(this, name);
        ui::setTextColour(label, kValueColour);
        return label;
    };
    const auto button = [this](const char *name, const char *text) {
        auto *cb = ui::named(new uo_commandbutton(QString::fromUtf8(text), this), name);
        // In a dialog Qt lets an auto-default button answer Enter; with this off, Enter in the
        // amount field does not press a button that way.
        cb->setAutoDefault(false);
        return cb;
    };

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setFocusPolicy(Qt::NoFocus);
    st_100 = caption("st_100", "客人信息");
    cb_1 = button("cb_1", "选择客人");
    setBold(cb_1);
    st_51 = caption("st_51", "客人编号");
    st_52 = caption("st_52", "姓名");
    st_53 = caption("st_53", "籍贯");
    st_54 = caption("st_54", "民族");
    st_55 = caption("st_55", "类型");
    st_56 = caption("st_56", "证件类型");
    st_57 = caption("st_57", "证件号码");
    st_58 = caption("st_58", "人数");
    st_59 = caption("st_59", "登记时间");
    st_60 = caption("st_60", "结账方式");
    st_61 = caption("st_61", "已预付款");
    st_62 = caption("st_62", "签单部门");
    st_63 = caption("st_63", "具体签单人");
    st_1 = value("st_1");
    st_2 = value("st_2");
    st_3 = value("st_3");
    st_4 = value("st_4");
    st_5 = value("st_5");
    st_6 = value("st_6");
    st_7 = value("st_7");
    st_8 = value("st_8");
    st_9 = value("st_9");
    st_10 = value("st_10");
    st_11 = value("st_11");
    st_12 = value("st_12");
    st_13 = value("st_13");

    st_64 = caption("st_64", "退押房间");
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1");
    st_50 = caption("st_50", "退返押金");
    em_3 = ui::make<nvo_color_editmask>(this, "em_3");
    em_3->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###,###.00"));
    em_3->setAlignment(Qt::AlignCenter);
    em_3->setSpin(true);
    // A spin step changes the amount by 5 and stops at 0. No top is set here, because the limit
    // depends on the chosen stay and the account and is checked when the operator confirms.
    em_3->setSpinIncrement(5);
    em_3->setSpinRange(0, std::nullopt);
    ui::setTypeSize(em_3, 12, QFont::Bold);
    st_26 = caption("st_26", "元");

    cb_2 = button("cb_2", "确  定");
    cb_3 = button("cb_3", "重  置");
    cb_4 = button("cb_4", "退  出");
    cb_4->setCancel(true);
    // Never shown to the operator: the finder raises its click to have the guest loaded.
    cb_5 = ui::hiddenButton(this, "cb_5", QStringLiteral("返回设定"));
    ole_1 = ui::make<ole_skin>(this, "ole_1");

    // Each call only places the second control after the first, so the pairs must run on from one
    // another to give one chain.
    setTabOrder(cb_1, ddlb_1);
    setTabOrder(ddlb_1, em_3);
    setTabOrder(em_3, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_4);
}

void w_trans_continue2::layOut()
{
    // The design gives the sizes of the window, the guest frame and the buttons; the layout
    // places them.
    resize(units::toPixelsX(2551), units::toPixelsY(920));
    gb_1->setFixedSize(units::toPixelsX(2437), units::toPixelsY(504));
    auto *top = new QHBoxLayout;
    top->addWidget(st_100);
    top->addStretch();
    top->addWidget(cb_1);

    auto *panel = new QGridLayout;
    // The sign-bill labels have the last row to themselves, so hiding them leaves no hole among
    // the other values.
    const QList<QList<std::pair<QLabel *, QLabel *>>> rows = {
        {{st_51, st_1}, {st_52, st_2}, {st_53, st_3}, {st_54, st_4}},
        {{st_56, st_6}, {st_57, st_7}, {st_55, st_5}, {st_58, st_8}},
        {{st_59, st_9}, {st_60, st_10}, {st_61, st_11}},
        {{st_62, st_12}, {st_63, st_13}},
    };
    for (int row = 0; row < rows.size(); ++row) {
        // Each pair takes two grid columns, the caption and then its value: the third pair of a
        // row (index 2) lands in columns 4 and 5.
        for (int pair = 0; pair < rows.at(row).size(); ++pair) {
            panel->addWidget(rows.at(row).at(pair).first, row, pair * 2);
            panel->addWidget(rows.at(row).at(pair).second, row, pair * 2 + 1);
        }
    }
    auto *frame = new QVBoxLayout(gb_1);
    // The frame's lines close together, to stand whole in the design's height.
    frame->setContentsMargins(units::toPixelsX(37), units::toPixelsY(8), units::toPixelsX(37), units::toPixelsY(8));
    frame->setSpacing(units::toPixelsY(8));
    panel->setVerticalSpacing(units::toPixelsY(8));
    frame->addLayout(top);
    frame->addLayout(panel);

    auto *stay = new QHBoxLayout;
    stay->addWidget(st_64);
    stay->addWidget(ddlb_1, 1);
    auto *amount = new QHBoxLayout;
    amount->addWidget(st_50);
    amount->addWidget(em_3, 1);
    amount->addWidget(st_26);
    amount->addWidget(ole_1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *cb : {static_cast<QPushButton *>(cb_2), static_cast<QPushButton *>(cb_3),
                            static_cast<QPushButton *>(cb_4)}) {
        cb->setFixedSize(units::toPixelsX(288), units::toPixelsY(88));
        buttons->addWidget(cb);
    }
    buttons->addStretch();

    auto *window = new QVBoxLayout(this);
    // Close enough to hold the frame and the lines under it in the design's height.
    window->setContentsMargins(units::toPixelsX(37), units::toPixelsY(12), units::toPixelsX(37), units::toPixelsY(12));
    window->setSpacing(units::toPixelsY(16));
    window->addWidget(gb_1);
    window->addLayout(stay);
    window->addLayout(amount);
    window->addLayout(buttons);
}

// The opening, also 重置's and after a refund: an empty panel, no stay, 0.00. The enabled state
// of 确定 is the guest load's.
void w_trans_continue2::onOpen()
{
    ole_1->hide();
    skin_loading::load(this, ole_1);
    skin_loading::showFramedCaptions(skin::enabled(), {{gb_1, st_100, kGuestCaption}});
    cb_5->hide();
    clearGuest();
    // clearGuest leaves the amount alone, so it is set back here.
    em_3->setText(kZero);
    centre();
}

// Empties the screen and the stored copies together. ddlb_1 and m_stays must change as a pair,
// because confirm uses the combo's index as an index into m_stays.
void w_trans_continue2::clearGuest()
{
    for (QLabel *value : {st_1, st_2, st_3, st_4, st_5, st_6, st_7, st_8, st_9, st_10, st_11, st_12, st_13})
        value->clear();
    // The sign-bill row stays hidden until loadGuest shows a guest whose panel has signBill set.
    for (QLabel *signBill : {st_62, st_63, st_12, st_13})
        signBill->hide();
    ddlb_1->clear();
    m_stays.clear();
    m_accountDeposit = Money();
}

void w_trans_continue2::chooseGuest()
{
    // Set before the finder opens, so that the finder can tell which window the guest is for. No
    // result is taken here; it arrives through the handover when cb_5 is clicked.
    handover::setFinderSelector(7);
    windows::openByName(QString::fromLatin1(refund_by_guest::finderFor(windowName())));
}

// The guest handed over: his panel and his stays. A failed read keeps what was shown and
// disables 确定 until a guest loads well.
void w_trans_continue2::loadGuest()
{
    const Handover &h = handover::current();
    const QString number = h.userid_continue;
    // Without both a number and a name there is no guest to load: the panel, the stays and the
    // state of 确定 stay as they are.
    if (number.isEmpty() || h.username_continue.isEmpty())
        return;
    Transaction &t = db::sqlca();
    // Both reads finish before the first control is written. If the second one fails, the labels,
    // ddlb_1 and the stored values still belong together, all from the earlier load.
    const extend_stay::GuestRead read = extend_stay::readGuest(t, number);
    if (!read.account) {
        msg::messageBox(refund_by_guest::kLoadFailTitle, refund_by_guest::kLoadFailText + read.databaseText);
        // The earlier guest is still on screen, so an enabled button would let the operator refund
        // him while thinking of the new one.
        cb_2->setEnabled(false);
        return;
    }
    const deposits::Read<QList<deposits::StayDeposit>> stays = deposits::readStayDeposits(t, number);
    if (stays.failed()) {
        msg::messageBox(deposits::kReadFailTitle, stays.failText, msg::Icon::StopSign);
        cb_2->setEnabled(false);
        return;
    }
    const refund_by_guest::GuestPanel p = refund_by_guest::guestPanel(number, *read.account);
    st_1->setText(p.number);
    st_2->setText(p.name);
    st_3->setText(p.nativePlace);
    st_4->setText(p.ethnicGroup);
    st_5->setText(p.guestType);
    st_6->setText(p.idType);
    st_7->setText(p.idNumber);
    st_8->setText(p.companions);
    st_9->setText(p.registered);
    st_10->setText(p.payment);
    st_11->setText(p.deposit);
    st_12->setText(p.signUnit);
    st_13->setText(p.signer);
    for (QLabel *signBill : {st_62, st_63, st_12, st_13})
        signBill->setVisible(p.signBill);
    // Kept as Money, so that confirm need not parse the text of st_11 back into an amount.
    m_accountDeposit = read.account->deposit;
    m_stays = *stays.value;
    // The lines are added in the order of m_stays, which keeps the indexes equal. QComboBox makes
    // the first line added to an empty list current by itself, so the index is set again after the
    // loop: with three stays it returns to -1 and confirm finds none chosen.
    ddlb_1->clear();
    for (const deposits::StayDeposit &stay : m_stays)
        ddlb_1->addItem(refund_by_guest::stayText(stay));
    // One stay is the choice; with several the operator picks.
    ddlb_1->setCurrentIndex(m_stays.size() == 1 ? 0 : -1);
    // Lifts the lock that an earlier failed load may have left.
    cb_2->setEnabled(true);
}

void w_trans_continue2::confirm()
{
    refund_by_guest::Entry entry;
    entry.guest = st_1->text();
    entry.name = st_2->text();
    entry.accountDeposit = m_accountDeposit;
    const int chosen = ddlb_1->currentIndex();
    // With no line chosen the index is -1 and entry.stay remains empty, which request answers with
    // a stop box.
    if (chosen >= 0 && chosen < m_stays.size())
        entry.stay = m_stays.at(chosen);
    entry.amount = em_3->text();
    // The time is taken once, before the question is asked, so the posting carries this moment
    // however long the box stays open.
    const refund_by_guest::Request request = refund_by_guest::request(entry, f_getdate());
    if (request.stop) {
        msg::messageBox(request.stop->title, request.stop->text, msg::Icon::Information);
        return;
    }
    // Button 2, No, is the default, so a stray Enter does not pay money out; only the answer 1,
    // Yes, goes on.
    if (msg::messageBox(request.confirmation.title, request.confirmation.text, msg::Icon::Question,
                        msg::Buttons::YesNo, 2) != 1)
        return;
    const deposits::Posting &p = request.posting;
    const deposits::Outcome outcome = deposits::post(db::sqlca(), p);
    // A refusal is shown with the information icon, any other failure with the stop sign.
    if (!outcome.posted()) {
        // What was typed stays for another try.
        msg::messageBox(outcome.title, outcome.text,
                        outcome.kind == deposits::Outcome::Kind::Refused ? msg::Icon::Information : msg::Icon::StopSign);
        return;
    }
    // The refund is already posted, so this answer only decides about the printout. The voucher is
    // filled from the posting, not from the labels, and so shows what was posted.
    if (msg::messageBox(refund_by_guest::kVoucherTitle, refund_by_guest::kVoucherQuestion, msg::Icon::Question,
                        msg::Buttons::YesNo, 1) == 1)
        windows::openByNameWithParm(QString::fromLatin1(names::w_list_dwprint),
                                    QVariant::fromValue(refund_by_guest::voucher(p.guest, p.name, p.amount,
                                                                                 tavrinel().g_print)));
    // The deposits loaded before the refund no longer hold, so the guest is dropped and must be
    // chosen again for another one.
    onOpen();
}
