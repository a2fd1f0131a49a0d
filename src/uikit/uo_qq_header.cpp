/*
 * Draws a clickable caption bar that looks flat, raised or pressed, and turns mouse events into
 * one click signal. The Qt event handlers convert positions to layout units and pass them to the
 * ue_ methods, which pick a look through the wf_ methods and emit ue_clicked. Two flags steer
 * this: ib_captured, shared by all headers, tells whether the next move raises the bar, and
 * m_holdsCapture, kept per header, tells whether a release outside still clicks. A leave, or a
 * tracked move outside, clears both and returns the flat look.
 */
#include "uikit/uo_qq_header.h"

#include "uikit/colors.h"
#include "uikit/uo_qq_button.h"
#include "uikit/uo_toolbar_button.h"

#include <QMouseEvent>
#include <QPointer>

#include <cmath>

namespace {

using colors::kBlack;
using colors::kButtonGrey;
using colors::kGrey;
using colors::kWhite;

// Red is the low byte and blue the high one: 255 * 65536 = 16711680.
constexpr long kBlue = 16711680;  // RGB(0, 0, 255)

} // namespace

bool uo_qq_header::ib_captured = false;

uo_qq_header::uo_qq_header(QWidget *parent) : toolbar_kit::user_object(parent, 544, 104, kButtonGrey)
{
    setObjectName(QStringLiteral("uo_qq_header"));
    // Without tracking, Qt sends moves only while a button is held, and hovering would not raise
    // the header.
    setMouseTracking(true);

    ln_top = addLine(QStringLiteral("ln_top"), 5, 4, 530, 4, kWhite, 4);
    ln_bottom = addLine(QStringLiteral("ln_bottom"), 9, 96, 530, 96, kGrey, 4);
    ln_left = addLine(QStringLiteral("ln_left"), 5, 4, 5, 100, kWhite, 4);
    ln_right = addLine(QStringLiteral("ln_right"), 530, 4, 530, 100, kGrey, 4);
    ln_bt1 = addLine(QStringLiteral("ln_bt1"), 357, 8, 357, 104, kGrey, 4);
    ln_bt1->hide();
    ln_bt2 = addLine(QStringLiteral("ln_bt2"), 9, 104, 366, 104, kGrey, 4);
    ln_bt2->hide();

    st_caption = new toolbar_kit::static_text(this);
    st_caption->setObjectName(QStringLiteral("st_caption"));
    st_caption->moveUnits(27, 20);
    st_caption->setUnitWidth(489);
    st_caption->setUnitHeight(72);
    st_caption->setText(QStringLiteral("HeaderTitle"));
    QFont captionFont(QStringLiteral("宋体"));
    captionFont.setPointSize(10);
    captionFont.setWeight(QFont::Normal);
    st_caption->setFont(captionFont);

    // Comes last because it lays out and colours the lines and the caption created above.
    constructor();
}

// The order matters: of_paint reads the height set first, wf_buttonflat applies the back colour
// that of_backcolor stores, and of_enabled comes last because the flat look turns the caption
// black and would hide the disabled grey.
void uo_qq_header::constructor()
{
    setUnitHeight(92);
    of_paint();
    if (!tag().isEmpty())
        of_text(tag());
    of_backcolor(kButtonGrey);
    // 0 counts as unset, so a rerun keeps any other focus colour the owner has chosen.
    if (m_focuscolor == 0)
        m_focuscolor = kButtonGrey;
    wf_buttonflat();
    of_enabled(ownEnabled());
}

void uo_qq_header::of_text(const QString &st_text)
{
    st_caption->setText(st_text);
}

QString uo_qq_header::of_text() const
{
    return st_caption->text();
}

void uo_qq_header::of_paint()
{
    const int w = unitWidth();
    const int h = unitHeight();
    st_caption->setUnitWidth(w - 36);
    // A font whose line is higher than the design's caption gets a caption as high, on the same
    // centre.
    const int captionHeight = st_caption->captionHeight(h - 32);
    st_caption->setUnitHeight(captionHeight);
    // Half of the extra height goes above: at height 92 the plain caption is 60 high at y 20; if
    // the font needs 80, y becomes 20 - 20 / 2 = 10 and the centre stays at 50.
    st_caption->setUnitY(20 - (captionHeight - (h - 32)) / 2);
    ln_top->setEndx(w - 2);
    ln_bottom->setEndx(w - 2);
    ln_bottom->setBeginy(h - 4);
    ln_bottom->setEndy(h - 4);
    ln_left->setEndy(h - 4);
    ln_right->setEndy(h - 4);
    ln_right->setBeginx(w - 4);
    ln_right->setEndx(w - 4);
    // The inner lines take their places from ln_right and ln_bottom, so those must be set first.
    // At width 686 ln_right stands at 682 and ln_bt1 at 678.
    ln_bt1->setBeginx(ln_right->beginx() - 4);
    ln_bt1->setEndx(ln_right->beginx() - 4);
    ln_bt1->setBeginy(ln_right->beginy());
    ln_bt1->setEndy(ln_right->endy());
    ln_bt2->setBeginx(ln_bottom->beginx() + 2);
    ln_bt2->setEndx(ln_bottom->endx() - 5);
    ln_bt2->setBeginy(ln_bottom->beginy() - 4);
    ln_bt2->setEndy(ln_bottom->beginy() - 4);
}

void uo_qq_header::of_backcolor(long lg_backcolor)
{
    setBackColor(lg_backcolor);
    st_caption->setBackColor(lg_backcolor);
    // Kept so that wf_buttonflat can bring this colour back after a raised look.
    m_backgcolor = lg_backcolor;
}

void uo_qq_header::of_focuscolor(long lg_in_focuscolor)
{
    m_focuscolor = lg_in_focuscolor;
}

void uo_qq_header::of_enabled(bool bl_enabled)
{
    setEnabled(bl_enabled);
    st_caption->setTextColor(bl_enabled ? kBlack : kGrey);
}

void uo_qq_header::wf_buttonflat()
{
    ln_top->setLinecolor(kWhite);
    ln_left->setLinecolor(kWhite);
    ln_bottom->setLinecolor(kGrey);
    ln_right->setLinecolor(kGrey);
    st_caption->setTextColor(kBlack);
    ln_bt1->hide();
    ln_bt2->hide();
    of_backcolor(m_backgcolor);
}

void uo_qq_header::wf_buttonup()
{
    ln_top->setLinecolor(kWhite);
    ln_left->setLinecolor(kWhite);
    ln_bottom->setLinecolor(kBlack);
    ln_right->setLinecolor(kBlack);
    st_caption->setTextColor(kBlue);
    ln_bt1->show();
    ln_bt2->show();
    // Sets the colours directly, since of_backcolor would store the focus colour as the one the
    // flat look returns to.
    setBackColor(m_focuscolor);
    st_caption->setBackColor(m_focuscolor);
}

// Changes only the four edges; background, caption and inner lines stay as the look before left
// them.
void uo_qq_header::wf_buttondown()
{
    ln_top->setLinecolor(kBlack);
    ln_left->setLinecolor(kBlack);
    ln_bottom->setLinecolor(kWhite);
    ln_right->setLinecolor(kWhite);
}

bool uo_qq_header::outside(int xpos, int ypos) const
{
    // x at the width is outside, y at the height still inside.
    return xpos < 0 || ypos < 0 || xpos >= unitWidth() || ypos > unitHeight();
}

void uo_qq_header::endTracking()
{
    ib_captured = false;
    m_holdsCapture = false;
    wf_buttonflat();
}

long uo_qq_header::ue_mousemove(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    if (!ib_captured) {
        // The move that starts tracking is not tested against the edges; a later one outside ends
        // it.
        ib_captured = true;
        m_holdsCapture = true;
        wf_buttonup();
    } else if (outside(xpos, ypos)) {
        endTracking();
    }
    return 1;
}

long uo_qq_header::ue_mbuttondown(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    Q_UNUSED(xpos)
    Q_UNUSED(ypos)
    wf_buttondown();
    // m_holdsCapture is left as it is, so a header raised before the press still clicks on a
    // release outside. The next move takes the raising branch again, even with the button still
    // down.
    ib_captured = false;
    return 0;
}

long uo_qq_header::ue_lbuttonup(unsigned long flags, int xpos, int ypos, const us_point &screenpos)
{
    Q_UNUSED(flags)
    // Without the capture a release off the header goes to the window under the pointer.
    if (!m_holdsCapture && outside(xpos, ypos))
        return 0;
    wf_buttonup();
    // Every release that reaches the header clicks, wherever the pointer is.
    QPointer<uo_qq_header> self(this);
    // A handler may delete the header, so the guard is tested before any member is touched again.
    emit ue_clicked();
    if (!self)
        return 0;
    // The click's handler may have moved the header away from the pointer.
    curpos = screenpos;
    // Worked out afresh from the screen position, because xpos and ypos describe the header's
    // place before the click. With the pointer still inside, the raised look stays.
    const QPoint here = mapFromGlobal(QPoint(int(curpos.x), int(curpos.y)));
    if (outside(outlook_kit::toUnitsX(here.x()), outlook_kit::toUnitsY(here.y())))
        endTracking();
    return 0;
}

void uo_qq_header::mouseMoveEvent(QMouseEvent *event)
{
    ue_mousemove(static_cast<unsigned long>(event->buttons().toInt()),
                 outlook_kit::toUnitsX(event->position().x()),
                 outlook_kit::toUnitsY(event->position().y()));
}

void uo_qq_header::mousePressEvent(QMouseEvent *event)
{
    // Only the left button presses the header; the others get the base class's handling.
    if (event->button() != Qt::LeftButton) {
        toolbar_kit::user_object::mousePressEvent(event);
        return;
    }
    ue_mbuttondown(static_cast<unsigned long>(event->buttons().toInt()),
                   outlook_kit::toUnitsX(event->position().x()),
                   outlook_kit::toUnitsY(event->position().y()));
}

void uo_qq_header::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        toolbar_kit::user_object::mouseReleaseEvent(event);
        return;
    }
    // Screens left of or above the origin have negative positions: floor turns -0.5 into -1, where
    // a plain cast would give 0.
    const QPointF global = event->globalPosition();
    ue_lbuttonup(static_cast<unsigned long>(event->buttons().toInt()),
                 outlook_kit::toUnitsX(event->position().x()),
                 outlook_kit::toUnitsY(event->position().y()),
                 us_point{long(std::floor(global.x())), long(std::floor(global.y()))});
}

void uo_qq_header::leaveEvent(QEvent *event)
{
    // Stands in for the move off the header that the capture would have delivered.
    endTracking();
    toolbar_kit::user_object::leaveEvent(event);
}
