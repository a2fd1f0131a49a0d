/*
 * Builds the dialog that gives one bill line a new quantity, fills it from that line and hands the
 * typed number to charge_entry::changeQuantity. The Bill is held by reference and the line is
 * found by its index, so the Bill has to outlive the dialog, and both onOpen and confirm test
 * hasLine before the index is used. Name, price and amount are filled once at opening and are not
 * recalculated while the operator types.
 */
#include "frontdesk/charge_entry/w_xfxg.h"

#include "frontdesk/charge_entry/charge_entry_data.h"
#include "frontdesk/charge_entry/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>
#include <QLineEdit>

#include <utility>

namespace {

// The rows of the dialog, in layout units: labels on the left, fields after them.
constexpr int kLabelX = 60;
constexpr int kLabelWidth = 290;
constexpr int kFieldX = 370;
constexpr int kFieldWidth = 760;
constexpr int kFieldHeight = 84;
// Row tops lie 120 units apart, which leaves 36 between fields 84 high. The helpers below index
// this array unchecked, so a row has to be 0 to 3.
constexpr int kRowY[] = {50, 170, 290, 410};
constexpr int kButtonY = 560;

QLabel *label(QWidget *parent, const char *name, const QString &text, int row)
{
    return ui::label(parent, name, text, units::rect(kLabelX, kRowY[row] + 12, kLabelWidth, 64));
}

QLineEdit *shownOnly(QWidget *parent, const char *name, int row)
{
    auto *field = ui::make<QLineEdit>(parent, name, units::rect(kFieldX, kRowY[row], kFieldWidth, kFieldHeight));
    field->setReadOnly(true);
    // Tab passes over the field, while a click can still put the cursor in it, for instance to
    // copy its text.
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

} // namespace

w_xfxg::w_xfxg(charge_entry::Bill &bill, int lineIndex, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_xfxg), parent), m_bill(bill), m_lineIndex(lineIndex)
{
    setWindowTitle(QStringLiteral("修改数量"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(1200), units::toPixelsY(740));

    st_2 = label(this, "st_2", QStringLiteral("商品名称："), 0);
    sle_mc = shownOnly(this, "sle_mc", 0);
    st_1 = label(this, "st_1", QStringLiteral("数    量："), 1);
    sle_sl = ui::make<nvo_color_editmask>(this, "sle_sl", units::rect(kFieldX, kRowY[1], kFieldWidth, kFieldHeight));
    sle_sl->setMask(nvo_color_editmask::MaskType::String, QStringLiteral("#####"));
    st_3 = label(this, "st_3", QStringLiteral("单    价："), 2);
    sle_dj = shownOnly(this, "sle_dj", 2);
    st_4 = label(this, "st_4", QStringLiteral("金    额："), 3);
    sle_je = shownOnly(this, "sle_je", 3);

    uo_1 = ui::named(new uo_picbutton_ok(this), "uo_1");
    uo_1->move(units::toPixelsX(kFieldX), units::toPixelsY(kButtonY));
    uo_2 = ui::named(new uo_picbutton_exit(this), "uo_2");
    uo_2->move(units::toPixelsX(kFieldX + kFieldWidth) - uo_2->width(), units::toPixelsY(kButtonY));
    // From the quantity the focus goes to 确定, then to 退出.
    setTabOrder(sle_sl, uo_1);
    setTabOrder(uo_1, uo_2);

    // Showing the dialog gives the quantity its focus as by Tab, which selects the whole text.
    connect(sle_sl, &nvo_color_editmask::getfocus, this, [this] {
        // The first focus after opening clears the flag, so a later return by Tab keeps the whole
        // text selected.
        if (std::exchange(m_opening, false))
            selectFirstCharacter();
    });
    connect(uo_1, &uo_picbutton::clicked, this, &w_xfxg::confirm);
    connect(uo_2, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
}

bool w_xfxg::hasLine() const
{
    // line() indexes the list without a check of its own; with an empty bill no index passes here.
    return m_lineIndex >= 0 && m_lineIndex < m_bill.lines.size();
}

void w_xfxg::onOpen()
{
    if (!hasLine()) {
        msg::messageBox(charge_entry::kNoteTitle, kNoLine);
        closeLater();
        return;
    }
    // Only the quantity is altered for showing: 250 hundredths give (250 + 50) / 100 = 3, and 249
    // give 2. confirm reads the number in the field, not the line's stored quantity.
    const charge_entry::Line &shown = line();
    sle_mc->setText(shown.item);
    sle_dj->setText(shown.unitPrice.toPlain());
    // The quantity is typed whole: a line's quantity shows rounded to a whole number.
    sle_sl->setText(QString::number((shown.quantity.hundredths() + 50) / 100));
    // The line's own amount (it may have been typed), shown only.
    sle_je->setText(shown.amount.toPlain());
    // The focus in the quantity, its first character selected.
    sle_sl->setFocus();
    selectFirstCharacter();
    // Raised after setFocus, so that a focus signal sent by that call does not use the flag up
    // before the dialog is shown.
    m_opening = true;
}

void w_xfxg::selectFirstCharacter()
{
    if (auto *typing = sle_sl->findChild<QLineEdit *>())
        typing->setSelection(0, 1);
}

stock_moves::Quantity w_xfxg::typedQuantity() const
{
    // Quantities count in hundredths: a typed 12 becomes 1200. Five digits at most keep the
    // product far inside 64 bits.
    return stock_moves::Quantity::fromHundredths(sle_sl->text().toLongLong() * 100);
}

void w_xfxg::confirm()
{
    if (!hasLine()) {
        closeLater();
        return;
    }
    const charge_entry::LineRefusal refusal =
        charge_entry::changeQuantity(db::sqlca(), m_bill, m_lineIndex, typedQuantity());
    if (refusal) {
        msg::messageBox(refusal.title, refusal.text);
        sle_sl->setFocus();
        sle_sl->selectAll();
        return;
    }
    closeLater();
}
