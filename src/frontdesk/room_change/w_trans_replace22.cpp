/*
 * Runs the form that settles days, price and fee before a change of room type. The constructor
 * builds one of two designs according to m_edition, and onOpen copies the proposal handed over
 * into the entry fields. From then on m_proposal stays as it was opened: a change of the days
 * works the price out from it again, and accept combines it with the field texts. An accepted
 * answer closes the window with a new proposal; a refused one shows its message and leaves the
 * form open.
 */
#include "frontdesk/room_change/w_trans_replace22.h"

#include "hotel/session.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString kAmountMask = QStringLiteral("#########.00");
const QString kDaysMask = QStringLiteral("####");
const QColor kBlue(0, 0, 255);

nvo_color_editmask *field(QWidget *parent, const char *name, const QString &mask, const QRect &place)
{
    auto *em = ui::make<nvo_color_editmask>(parent, name, place);
    em->setMask(nvo_color_editmask::MaskType::Numeric, mask);
    return em;
}

} // namespace

// m_edition is a reference, so the edition that dialogEdition returns must outlive the dialog;
// accept still reads it.
w_trans_replace22::w_trans_replace22(const char *windowName, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(windowName), parent), m_edition(replace_edition::dialogEdition(windowName))
{
    const replace_edition::DialogEdition &e = m_edition;
    setWindowTitle(QStringLiteral("输入信息"));
    // With CustomizeWindowHint only the hints named here apply, so the title bar has no close
    // button and the user leaves through the form's own buttons or, where the edition allows it,
    // Esc.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    if (e.english) {
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSize(10);
        setFont(arial);
    }
    // The English captions are longer: the fields stand further right.
    const int fieldX = e.english ? 1060 : 901;
    setFixedSize(units::toPixelsX(e.english ? 1500 : 1335), units::toPixelsY(944));
    auto label = [this, &e](const char *name, const QRect &place) {
        return ui::label(this, name, e.caption(QLatin1String(name)), place);
    };
    // Label widths follow fieldX so that the captions end just before the fields. In English st_3
    // runs from 20 to 20 + 1020 = 1040, and em_3 starts at 1060 and ends at 1462, inside the
    // window's 1500.
    st_3 = label("st_3", units::rect(20, 60, fieldX - 40, 88));
    em_3 = field(this, "em_3", kAmountMask, units::rect(fieldX, 52, 402, 96));
    st_1 = label("st_1", units::rect(20, 236, fieldX - 30, 84));
    em_2 = field(this, "em_2", kAmountMask, units::rect(fieldX, 232, 402, 96));
    em_2->setSpin(true);
    em_2->setSpinRange(0, std::nullopt);
    st_19 = label("st_19", units::rect(96, 316, 306, 60));
    em_cws = field(this, "em_cws", kDaysMask, units::rect(402, 316, 402, 96));
    st_10 = label("st_10", units::rect(fieldX - 500, 420, 480, 76));
    em_1 = field(this, "em_1", kDaysMask, units::rect(fieldX, 404, 402, 96));
    em_1->setSpin(true);
    em_1->setSpinRange(1, std::nullopt);
    if (e.english) {
        // Arial 10 for the entries as for the labels, the two day and bed entries bold.
        ui::setTypeSize({em_3, em_2}, 10);
        ui::setTypeSize({em_cws, em_1}, 10, QFont::Bold);
    } else {
        QFont bold = em_1->font();
        bold.setBold(true);
        em_1->setFont(bold);
        em_cws->setFont(bold);
    }
    // The bed count is filled in by onOpen but never shown or read back: accept does not pass
    // em_cws on, so the beds reach the answer through m_proposal alone.
    st_19->hide();
    em_cws->hide();
    em_cws->setEnabled(false);

    if (e.english) {
        auto *cb_1 = ui::make<QPushButton>(this, "cb_1", units::rect(306, 604, 265, 96));
        cb_1->setText(e.caption(QStringLiteral("cb_1")));
        auto *cb_2 = ui::make<QPushButton>(this, "cb_2", units::rect(754, 604, 265, 96));
        cb_2->setText(e.caption(QStringLiteral("cb_2")));
        for (QPushButton *b : {cb_1, cb_2})
            b->setAutoDefault(false);
        connect(cb_1, &QPushButton::clicked, this, &w_trans_replace22::accept);
        connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
        ok = cb_1;
        exit = cb_2;
    } else {
        auto *uo_1 = ui::named(new uo_picbutton_ok(this), "uo_1");
        uo_1->move(units::toPixelsX(250), units::toPixelsY(590));
        auto *uo_2 = ui::named(new uo_picbutton_exit(this), "uo_2");
        // Placed by its right edge: the button's own width is taken off 1080, so the edge stays
        // there whatever that width is.
        uo_2->move(units::toPixelsX(1080) - uo_2->width(), units::toPixelsY(590));
        connect(uo_1, &uo_picbutton::clicked, this, &w_trans_replace22::accept);
        connect(uo_2, &uo_picbutton::clicked, this, &ResponseWindow::closeLater);
        ok = uo_1;
        exit = uo_2;
    }
    // Both notes exist in either design and are merely hidden in the English one, which is why the
    // type-size call below may name them. st_5 exists in English only and is null otherwise.
    st_2 = ui::label(this, "st_2", QStringLiteral("注：由预定价格/预住天数决定新的房价"), units::rect(23, 728, 1200, 64));
    st_4 = ui::label(this, "st_4", QStringLiteral("换房前产生的房费,系统自动进行入帐"), units::rect(23, 828, 1200, 64));
    for (QLabel *note : {st_2, st_4}) {
        ui::setTextColour(note, kBlue);
        note->setVisible(!e.english);
    }
    if (e.english) {
        st_5 = label("st_5", units::rect(23, 740, 1440, 60));
        ui::setTextColour(st_5, kBlue);
        // The buttons and the notes are written in Arial 9.
        ui::setTypeSize({ok, exit, st_5, st_2, st_4}, 9);
    }
    // Each design's tab order: the booked price after OK, and in the English one after Exit too.
    if (e.english)
        ui::setTabOrder({em_1, em_3, ok, exit, em_2});
    else
        ui::setTabOrder({em_1, em_3, ok, em_2, exit});
    if (e.exitOnEscape)
        setEscapeButton(exit);
    else
        keepOpenOnEscape();

    connect(em_1, &nvo_color_editmask::modified, this, &w_trans_replace22::daysChanged);
    connect(em_1, &nvo_color_editmask::losefocus, this, &w_trans_replace22::daysLeft);
}

void w_trans_replace22::onOpen()
{
    const QVariant parm = message().powerObjectParm;
    if (parm.canConvert<room_change::Proposal>())
        m_proposal = parm.value<room_change::Proposal>();
    const bool priceRight = session::current().g_xgfj == 1;
    // m_proposal has to be set before the days are written, because daysChanged calculates from
    // it. The price follows the days, so the proposal's own price is what stands at the end.
    em_1->setText(QString::number(m_proposal.days));
    em_cws->setText(QString::number(m_proposal.beds));
    em_2->setText(m_proposal.price.toPlain());
    em_3->setText(m_proposal.fee.toPlain());
    // Without the right the amounts are still shown and returned, and changing the days still
    // changes the price; only typing into the two fields is barred.
    em_2->setDisplayOnly(!priceRight);
    em_3->setDisplayOnly(!priceRight);
    em_1->setFocus();
}

void w_trans_replace22::daysChanged()
{
    // Worked out from the opened proposal and the days text, not from what em_2 holds, so a price
    // typed by hand is replaced as soon as the days change.
    em_2->setText(replace_edition::dialog::priceText(m_proposal, em_1->text()));
}

void w_trans_replace22::daysLeft()
{
    // The entry is put right on leaving the field rather than at each keystroke, and written back
    // only if it differs.
    const QString days = replace_edition::dialog::daysOnLeave(em_1->text());
    if (days != em_1->text())
        em_1->setText(days);
}

void w_trans_replace22::accept()
{
    const replace_edition::dialog::Answer answer =
        replace_edition::dialog::answer(m_proposal, em_1->text(), em_2->text(), em_3->text(), m_edition.english);
    // No proposal means the entries were refused and problem holds the reason; the fields keep
    // their texts for correction.
    if (!answer.proposal) {
        msg::messageBox(m_edition.english ? QStringLiteral("information：") : QStringLiteral("提示："), answer.problem,
                        msg::Icon::Information);
        return;
    }
    closeWithReturn(QVariant::fromValue(*answer.proposal));
}
