/*
 * Runs the top-up dialog for both kinds of card from one class. The constructor makes the shared
 * fields and then one of two layouts; the fields belonging to a single layout (sle_5 and em_2, or
 * sle_3) are tested for null later to tell which one is in use. onOpen takes the card number from
 * the opening message and fills in the card's figures. 确定 checks the input, hands a Request to
 * top_up::post, and on success reports the result, announces the changed card and closes if the
 * manager's list shows it.
 */
#include "members/onecard/w_hygl_top_up.h"

#include "hotel/card_events.h"
#include "members/onecard/caption_buttons.h"
#include "members/onecard/names.h"
#include "members/onecard/w_yktgl.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "platform/windows.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

const QString kHint = QStringLiteral("提示");
const QString kUsesNotWhole = QStringLiteral("此次充次次数必须是不小于1的整数!");

// Sizes are in layout units, not pixels; units::rect converts them. The two widths serve the
// stored-value layout, the height both.
constexpr int kCaptionWidth = 393;
constexpr int kFieldWidth = 521;
constexpr int kHeight = 84;

QLineEdit *display(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *field = ui::make<QLineEdit>(parent, name, geometry);
    field->setReadOnly(true);
    // Tab passes the field by, while a click still lets its text be selected and copied.
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

void red(QLineEdit *field)
{
    // Changes a copy of the field's own palette, so its other colours stay as they were.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, Qt::red);
    field->setPalette(palette);
}

} // namespace

w_hygl_top_up::w_hygl_top_up(top_up::Kind kind, QWidget *parent)
    : w_renskin(QString::fromLatin1(kind == top_up::Kind::StoredValue ? names::w_hygl_hycz : names::w_hygl_hycc), parent),
      m_kind(kind)
{
    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    cb_1 = caption_buttons::caption(this, "cb_1", QStringLiteral("会员卡号:"));
    cb_2 = caption_buttons::caption(this, "cb_2", QStringLiteral("持卡人姓名:"));
    sle_1 = display(this, "sle_1", {});
    sle_2 = display(this, "sle_2", {});
    // Five whole digits and two decimals, checked at 确定 so that what was typed stays to be mended.
    em_1 = ui::make<QLineEdit>(this, "em_1");
    red(em_1);
    em_1->installEventFilter(this);
    cb_8 = caption_buttons::command(this, "cb_8", QStringLiteral("确定"));
    // The layout has to be built before the connections below, because cb_9 is created there under
    // a different caption for each kind.
    if (kind == top_up::Kind::StoredValue)
        buildStoredValue();
    else
        buildUses();
    connect(cb_8, &QPushButton::clicked, this, &w_hygl_top_up::post);
    connect(cb_9, &QPushButton::clicked, this, &w_hygl_top_up::closeLater);
}

void w_hygl_top_up::buildStoredValue()
{
    setWindowTitle(QStringLiteral("会员充值"));
    resize(units::toPixelsX(2171), units::toPixelsY(1120));
    // A field begins where its caption ends: 110 + 393 = 503 on the left, 1100 + 393 = 1493 on the
    // right.
    const int left = 110, leftField = left + kCaptionWidth, right = 1100, rightField = right + kCaptionWidth;
    gb_1->setGeometry(units::rect(37, 20, 2080, 760));
    cb_4 = caption_buttons::caption(this, "cb_4", QStringLiteral("储值卡余额:"));
    sle_4 = display(this, "sle_4", {});
    cb_5 = caption_buttons::caption(this, "cb_5", QStringLiteral("此次充值金额:"));
    cb_6 = caption_buttons::caption(this, "cb_6", QStringLiteral("折兑现金比例:"));
    cb_7 = caption_buttons::caption(this, "cb_7", QStringLiteral("折兑现金金额:"));
    // The policy's ratio as read at open; the operator may type over it. No tab stop.
    sle_5 = ui::make<QLineEdit>(this, "sle_5");
    sle_5->setMaxLength(10);
    sle_5->setFocusPolicy(Qt::ClickFocus);
    em_2 = display(this, "em_2", {});
    red(em_2);
    // Display only, yet a tab stop between the amount and 确定.
    em_2->setFocusPolicy(Qt::StrongFocus);
    cb_9 = caption_buttons::command(this, "cb_9", QStringLiteral("取消"));
    const int rows[] = {140, 340, 540};
    // The last number of a tuple is an index into rows, not a coordinate: 2 places the pair at
    // 540. Left and right pairs with the same index share a line.
    for (auto [caption, field, x, fieldX, row] :
         {std::tuple{cb_1, sle_1, left, leftField, 0}, {cb_2, sle_2, left, leftField, 1}, {cb_4, sle_4, left, leftField, 2},
          {cb_5, em_1, right, rightField, 0}, {cb_6, sle_5, right, rightField, 1}, {cb_7, em_2, right, rightField, 2}}) {
        caption->setGeometry(units::rect(x, rows[row], kCaptionWidth, kHeight));
        field->setGeometry(units::rect(fieldX, rows[row], kFieldWidth, kHeight));
    }
    cb_8->setGeometry(units::rect(560, 860, 402, 112));
    cb_9->setGeometry(units::rect(1200, 860, 402, 112));
    ui::setTabOrder({em_1, em_2, cb_8, cb_9});
    // Either factor changes the credited amount, so both fields refresh the preview when their
    // editing ends.
    connect(em_1, &QLineEdit::editingFinished, this, &w_hygl_top_up::showCredited);
    connect(sle_5, &QLineEdit::editingFinished, this, &w_hygl_top_up::showCredited);
}

void w_hygl_top_up::buildUses()
{
    setWindowTitle(QStringLiteral("会员充次"));
    resize(units::toPixelsX(2117), units::toPixelsY(720));
    gb_1->setGeometry(units::rect(37, 20, 2030, 400));
    cb_4 = caption_buttons::caption(this, "cb_4", QStringLiteral("计次卡余次:"));
    sle_4 = display(this, "sle_4", {});
    cb_5 = caption_buttons::caption(this, "cb_5", QStringLiteral("此次充次金额:"));
    cb_3 = caption_buttons::caption(this, "cb_3", QStringLiteral("此次充次次数:"));
    sle_3 = ui::make<QLineEdit>(this, "sle_3");
    red(sle_3);
    cb_9 = caption_buttons::command(this, "cb_9", QStringLiteral("退出"));
    constexpr int caption = 340, field = 320;
    // The step is caption plus field, 340 + 320 = 660, so the columns begin at 60, 720 and 1380.
    // Fields are drawn 20 narrower than their share, which leaves a gap before the next caption.
    const int columns[] = {60, 60 + caption + field, 60 + 2 * (caption + field)};
    for (auto [c, f, column, y] : {std::tuple{cb_1, sle_1, 0, 110}, {cb_2, sle_2, 1, 110}, {cb_4, sle_4, 2, 110},
                                   {cb_5, em_1, 0, 260}, {cb_3, sle_3, 1, 260}}) {
        c->setGeometry(units::rect(columns[column], y, caption, kHeight));
        f->setGeometry(units::rect(columns[column] + caption, y, field - 20, kHeight));
    }
    cb_8->setGeometry(units::rect(540, 480, 402, 112));
    cb_9->setGeometry(units::rect(1180, 480, 402, 112));
    ui::setTabOrder({em_1, sle_3, cb_8, cb_9});
}

void w_hygl_top_up::onOpen()
{
    w_renskin::onOpen();
    // Kept for the dialog's lifetime: posting and the follow-up use this number, not the text of
    // sle_1.
    ls_hykbh = message().stringParm;
    // When the card can't be read, the name and balance stay empty and the dialog still opens.
    if (const std::optional<top_up::Card> card = top_up::load(db::sqlhy(), ls_hykbh)) {
        sle_2->setText(card->name);
        sle_4->setText(m_kind == top_up::Kind::StoredValue ? card->value.toPlain() : QString::number(card->uses));
    }
    // True for the stored-value layout alone; a count card has no ratio field.
    if (sle_5)
        sle_5->setText(top_up::policyRatio(db::sqlhy()));
    sle_1->setText(ls_hykbh);
    em_1->setFocus();
}

// Turns Enter in the amount field into a move to 确定 instead of a posting. The focus leaving em_1
// also ends its editing, which brings the stored-value preview up to date.
bool w_hygl_top_up::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == em_1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cb_8->setFocus(Qt::TabFocusReason);
            // Swallows the key press, so the line edit doesn't handle it as well.
            return true;
        }
    }
    return w_renskin::eventFilter(watched, event);
}

void w_hygl_top_up::showCredited()
{
    if (em_2) {
        // Text that is no amount counts as zero for the preview; the proper check comes in post. A
        // credit too large for its column leaves the preview empty.
        const std::optional<Money> credit = top_up::credited(Money::parseOrZero(em_1->text()), sle_5->text());
        em_2->setText(credit ? credit->toPlain() : QString());
    }
}

void w_hygl_top_up::post()
{
    // Brings the preview in line with the texts about to be posted.
    showCredited();
    // An empty amount is taken as nothing to do, so there is no message; other unusable input gets
    // the refusal.
    if (text::trimSpaces(em_1->text()).isEmpty())
        return;
    const std::optional<Money> amount = top_up::paidAmount(em_1->text());
    if (!amount) {
        msg::messageBox(kHint, top_up::amountRefusal(m_kind), msg::Icon::StopSign);
        em_1->setFocus();
        em_1->selectAll();
        return;
    }
    // Sends the ratio as text and leaves out the preview in em_2: top_up::post works out the
    // credit again from amount and ratio.
    top_up::Request request{m_kind, ls_hykbh, sle_2->text(), *amount, sle_5 ? sle_5->text() : QString(), 0};
    if (sle_3) {
        bool whole = false;
        // "2.5", letters and an empty field fail the conversion; 0 and negative numbers convert
        // but fall to the check for at least 1. Either way the text stays selected for correction.
        request.uses = sle_3->text().trimmed().toLongLong(&whole);
        if (!whole || request.uses < 1) {
            msg::messageBox(kHint, kUsesNotWhole, msg::Icon::StopSign);
            sle_3->setFocus();
            sle_3->selectAll();
            return;
        }
    }
    const top_up::Outcome outcome = top_up::post(request);
    // The failure has already been reported by post, so the dialog just stays open with its input
    // intact.
    if (!outcome.saved)
        return;
    msg::messageBox(kHint, top_up::successText(m_kind, ls_hykbh, outcome));
    // Must come before the manager is asked below, since it is what makes the manager read its
    // list again.
    emit CardEvents::instance().accountSaved(ls_hykbh);
    // The dialog closes once the manager's list, read again, shows the card.
    const auto *manager = windows::find<w_yktgl>(QString::fromLatin1(names::w_yktgl));
    // With no manager window open, or with the card not in its list, the dialog stays open.
    if (manager && manager->lists(ls_hykbh))
        closeLater();
}
