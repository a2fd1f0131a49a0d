/*
 * A picture button for a panel, drawn from a picture, a caption and thin lines that form its
 * edges. Setters store the colours and image names, of_paint() lays the parts out for the present
 * size, and setLook() switches between flat, raised and pressed without altering the stored
 * values, so the flat look can be restored. Qt mouse events are turned into layout units and
 * passed to the ue_ handlers. These share two flags: sh_ib_captured, the pointer has been seen
 * over the button, and ib_clicked, a press is armed.
 */
#include "uikit/uo_qq_button.h"

#include "platform/units.h"
#include "uikit/colors.h"
#include "uikit/uo_picbutton.h"
#include "uikit/uo_toolbar_button.h"

#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace outlook_kit {

// Starts with no size; setPicture() gives it the size of the loaded image.
picture::picture(QWidget *owner) : toolbar_kit::user_object(owner, 0, 0, 0)
{
    // Presses and moves over the picture must reach the button beneath it, which does the
    // tracking.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void picture::setPicture(const QString &name)
{
    // Looks change often, so an image already loaded is kept. A name whose load failed is tried
    // again at the next call.
    if (name == m_name && !m_pixmap.isNull())
        return;
    m_name = name;
    QString file = uikit::pictureResource(name);
    // Packaged pictures win; the name is used as a disk path only when the table does not know it.
    if (file.isEmpty() && !name.isEmpty() && QFileInfo(name).isFile())
        file = name;
    m_pixmap = file.isEmpty() ? QPixmap() : QPixmap(file);
    // A null pixmap has width and height 0, so a missing image shrinks the control to nothing.
    // of_paint() reads this width to centre the picture.
    setUnitWidth(units::toUnitsX(m_pixmap.width()));
    setUnitHeight(units::toUnitsY(m_pixmap.height()));
    update();
}

void picture::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_pixmap);
}

int toUnitsX(qreal pixels)
{
    // Rounds down where a plain cast would round towards zero: -0.4 becomes pixel -1, not 0, so a
    // point just left of the button is not taken for its first pixel.
    return units::toUnitsX(int(std::floor(pixels)));
}

int toUnitsY(qreal pixels)
{
    return units::toUnitsY(int(std::floor(pixels)));
}

} // namespace outlook_kit

namespace {

using colors::kBlack;
using colors::kButtonGrey;
using colors::kGrey;
using colors::kWhite;

constexpr long kDefaultFocus = 13085093;       // RGB(165, 169, 199)
constexpr long kDefaultLine = 12632256;        // RGB(192, 192, 192)
constexpr long kDefaultBackground = 14737632;  // RGB(224, 224, 224)
constexpr int kPictureY = 36;
constexpr int kCaptionY = 224;

// A null widget gives 0, which of_paint() treats as unset and replaces with a default colour.
long backgroundOf(const QWidget *widget)
{
    if (const auto *object = qobject_cast<const toolbar_kit::user_object *>(widget))
        return object->backColor();
    return widget ? colors::toLong(widget->palette().color(widget->backgroundRole())) : 0;
}

} // namespace

// The parts are made for the default size of 814 by 316 units: the outer lines end at 714 and 216,
// 100 short of the right and bottom edges. constructor() runs last because it uses all of them.
uo_qq_button::uo_qq_button(QWidget *parent) : toolbar_kit::user_object(parent, 814, 316, 0)
{
    setObjectName(QStringLiteral("uo_qq_button"));
    // Without tracking, Qt reports moves only while a mouse button is held, and the hover look
    // would not appear.
    setMouseTracking(true);

    p_1 = new outlook_kit::picture(this);
    p_1->setObjectName(QStringLiteral("p_1"));
    p_1->moveUnits(0, kPictureY);
    ln_top = addLine(QStringLiteral("ln_top"), 100, 3, 714, 3, 0, 4);
    ln_bottom = addLine(QStringLiteral("ln_bottom"), 100, 216, 714, 216, 0, 4);
    ln_left = addLine(QStringLiteral("ln_left"), 100, 3, 100, 216, 0, 4);
    ln_right = addLine(QStringLiteral("ln_right"), 714, 3, 714, 216, 0, 4);
    st_caption = new toolbar_kit::static_text(this);
    st_caption->setObjectName(QStringLiteral("st_caption"));
    st_caption->moveUnits(0, kCaptionY);
    st_caption->setUnitHeight(96);
    ln_left2 = addLine(QStringLiteral("ln_left2"), 105, 6, 105, 213, 0, 4);
    ln_right2 = addLine(QStringLiteral("ln_right2"), 709, 6, 709, 213, 0, 4);
    ln_top2 = addLine(QStringLiteral("ln_top2"), 103, 6, 711, 6, 0, 4);
    ln_bottom2 = addLine(QStringLiteral("ln_bottom2"), 103, 211, 711, 211, 0, 4);

    constructor();
}

void uo_qq_button::constructor()
{
    of_text(tag());
    iuo_parent = parentWidget();
    // Background, lines and focus colour all start as the parent's colour, so the flat button
    // blends into its panel until other colours are set.
    const long parentColour = backgroundOf(iuo_parent);
    of_backcolor(parentColour);
    of_linecolor(parentColour);
    of_focuscolor(parentColour);
    of_paint();
    // Comes after the colours are in place, because disabling saves the current background for the
    // way back.
    of_enabled(ownEnabled());
    of_showln2(false);
}

void uo_qq_button::of_text(const QString &st_text)
{
    st_caption->setText(st_text);
}

QString uo_qq_button::of_text() const
{
    return st_caption->text();
}

void uo_qq_button::of_picture(const QString &st_picture)
{
    m_picture = st_picture;
    p_1->setPicture(st_picture);
    // The hover and disabled images default to the first normal one. Once filled they stay: after
    // setting "a" and then "b", hovering still shows "a" unless of_focuspicture() is called.
    if (m_focuspicture.isEmpty())
        m_focuspicture = st_picture;
    if (m_disablepicture.isEmpty())
        m_disablepicture = st_picture;
}

void uo_qq_button::of_focuspicture(const QString &st_picture)
{
    // Only stored; it appears the next time the raised or pressed look is set.
    m_focuspicture = st_picture;
}

void uo_qq_button::of_disablepicture(const QString &st_picture)
{
    m_disablepicture = st_picture;
}

void uo_qq_button::of_focuscolor(long lg_focuscolor)
{
    m_focuscolor = lg_focuscolor;
}

void uo_qq_button::of_linecolor(long lg_linecolor)
{
    // The lines take this colour at the next of_paint() or return to the flat look; 0 stands for
    // the default.
    m_linecolor = lg_linecolor;
}

void uo_qq_button::of_backcolor(long lg_backcolor)
{
    setBackColor(lg_backcolor);
    st_caption->setBackColor(lg_backcolor);
    // Remembered as the resting colour that wf_buttonflat() returns to. setLook() colours the same
    // two parts but leaves this field alone.
    m_backgroundcolor = lg_backcolor;
}

void uo_qq_button::of_enabled(bool bl_enabled)
{
    setEnabled(bl_enabled);
    if (bl_enabled) {
        if (m_disabledlook) {
            // Back from the disabled look: the colour and image it replaced return.
            m_disabledlook = false;
            // Must come before of_paint(), which applies m_backgroundcolor and would otherwise
            // keep the disabled grey.
            m_backgroundcolor = m_enabledcolor;
            p_1->setPicture(m_picture);
        }
        of_paint();
        // of_paint() has just set the caption to m_fontcolor, so this line decides the colour
        // after enabling.
        st_caption->setTextColor(kBlack);
        return;
    }
    // Saved only on the first of several disabling calls; a second save would store the grey and
    // lose the real colour.
    if (!m_disabledlook) {
        m_enabledcolor = m_backgroundcolor;
        m_disabledlook = true;
    }
    // Overwrites m_backgroundcolor as well, which is why it was saved above.
    of_backcolor(kButtonGrey);
    st_caption->setTextColor(kGrey);
    p_1->setPicture(m_disablepicture);
}

void uo_qq_button::of_showln2(bool ab_show)
{
    ln_right2->setVisible(ab_show);
    ln_left2->setVisible(ab_show);
    ln_top2->setVisible(ab_show);
    ln_bottom2->setVisible(ab_show);
}

// Call after changing the size or the colours. It repositions the parts and applies the stored
// resting colours, whatever look was showing.
void uo_qq_button::of_paint()
{
    const int w = unitWidth();
    const int h = unitHeight();
    st_caption->setUnitWidth(w - 1);

    // 0 means unset for these three colours, so pure black cannot be chosen for them.
    if (m_focuscolor == 0)
        m_focuscolor = kDefaultFocus;
    if (m_linecolor == 0)
        m_linecolor = kDefaultLine;
    if (m_backgroundcolor == 0)
        m_backgroundcolor = kDefaultBackground;

    for (outlook_kit::line *l : {ln_top, ln_bottom, ln_left, ln_right})
        l->setLinecolor(m_linecolor);
    of_backcolor(m_backgroundcolor);
    st_caption->setTextColor(m_fontcolor);

    // For a width of 814 and a picture 200 wide this gives (814 - 200) / 2 = 307. A picture wider
    // than the button gets a negative position and sticks out on both sides.
    p_1->moveUnits(static_cast<int>((w - p_1->unitWidth()) * 0.5), kPictureY);

    ln_top->setBeginx(100);
    ln_top->setBeginy(3);
    ln_top->setEndx(w - 100);
    ln_top->setEndy(3);
    ln_bottom->setBeginx(100);
    // The bottom line stays 100 units above the lower edge, leaving the strip below for the
    // caption: 216 at height 316, with the caption from 224.
    ln_bottom->setBeginy(h - 100);
    ln_bottom->setEndx(w - 100);
    ln_bottom->setEndy(h - 100);
    ln_left->setBeginx(100);
    ln_left->setBeginy(3);
    ln_left->setEndx(100);
    ln_left->setEndy(h - 100);
    ln_right->setBeginx(w - 100);
    ln_right->setBeginy(3);
    ln_right->setEndx(w - 100);
    ln_right->setEndy(h - 100);

    // The inner top line is the outer one drawn in by 3 units: 100 to 714 at height 3 becomes 103
    // to 711 at height 6.
    ln_top2->setBeginx(ln_top->beginx() + 3);
    ln_top2->setBeginy(ln_top->beginy() + 3);
    ln_top2->setEndx(ln_top->endx() - 3);
    ln_top2->setEndy(ln_top->beginy() + 3);
    ln_left2->setBeginx(ln_left->beginx() + 5);
    ln_left2->setBeginy(ln_left->beginy() + 3);
    ln_left2->setEndx(ln_left->beginx() + 5);
    ln_left2->setEndy(ln_left->endy() - 3);
}

void uo_qq_button::setLook(long topleft, long bottomright, long background, const QString &image)
{
    ln_top->setLinecolor(topleft);
    ln_left->setLinecolor(topleft);
    ln_bottom->setLinecolor(bottomright);
    ln_right->setLinecolor(bottomright);
    setBackColor(background);
    st_caption->setBackColor(background);
    p_1->setPicture(image);
}

void uo_qq_button::wf_buttonflat()
{
    setLook(m_linecolor, m_linecolor, m_backgroundcolor, m_picture);
    of_showln2(false);
}

void uo_qq_button::wf_buttonup()
{
    // Light above and left with dark below and right looks raised; wf_buttondown() swaps the two
    // to look sunken.
    setLook(kWhite, kBlack, m_focuscolor, m_focuspicture);
}

void uo_qq_button::wf_buttondown()
{
    setLook(kBlack, kWhite, m_focuscolor, m_focuspicture);
    of_showln2(false);
}

int uo_qq_button::parentHeight() const
{
    // -1 tells left() that there is no panel edge to test against.
    if (!iuo_parent)
        return -1;
    if (const auto *object = qobject_cast<const toolbar_kit::user_object *>(iuo_parent.data()))
        return object->unitHeight();
    return units::toUnitsY(iuo_parent->height());
}

bool uo_qq_button::left(int xpos, int ypos) const
{
    // x at the width is outside, y at the height still inside; a part of the button below its
    // panel's lower edge is not on the button.
    const int below = parentHeight();
    // At 814 by 316, x 813 is inside and 814 outside, while y 316 is inside and 317 outside. With
    // the button at 500 in a panel 700 high, y 200 is already outside.
    return xpos < 0 || ypos < 0 || xpos >= unitWidth() || ypos > unitHeight()
           || (below >= 0 && unitY() + ypos >= below);
}

void uo_qq_button::leave()
{
    sh_ib_captured = false;
    releasecapture();
    wf_buttonflat();
    // Disarms a press as well, so a release that follows does not emit ue_clicked.
    ib_clicked = false;
}

long uo_qq_button::ue_mousemove(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    if (!sh_ib_captured) {
        // The first move counts as entering and is not tested against the edges; later moves are.
        // While a press is armed the pressed look stays.
        sh_ib_captured = true;
        if (!ib_clicked)
            wf_buttonup();
    } else if (left(xpos, ypos)) {
        leave();
    }
    return 1;
}

long uo_qq_button::ue_mbuttondown(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    Q_UNUSED(xpos)
    Q_UNUSED(ypos)
    ib_clicked = true;
    wf_buttondown();
    // Makes the next move count as an entry again, which keeps the pressed look because ib_clicked
    // is set.
    sh_ib_captured = false;
    return 0;
}

long uo_qq_button::ue_lbuttonup(unsigned long flags, int xpos, int ypos, const us_point &screenpos)
{
    Q_UNUSED(flags)
    Q_UNUSED(xpos)
    Q_UNUSED(ypos)
    const bool armed = ib_clicked;
    // Cleared before the signal, so a handler that runs its own event loop finds the button no
    // longer armed.
    ib_clicked = false;
    // An armed button clicks wherever the pointer is released.
    if (armed) {
        wf_buttonup();
        // The handler may delete this button; the guarded pointer shows that, and no member may be
        // touched afterwards.
        QPointer<uo_qq_button> self(this);
        emit ue_clicked();
        if (!self)
            return 0;
    }
    // The click's handler may have moved the button away from the pointer.
    curpos = screenpos;
    // Worked out anew from the screen position, since xpos and ypos refer to where the button was
    // before the handler ran.
    const QPoint here = mapFromGlobal(QPoint(int(curpos.x), int(curpos.y)));
    if (left(outlook_kit::toUnitsX(here.x()), outlook_kit::toUnitsY(here.y()))) {
        sh_ib_captured = false;
        releasecapture();
        wf_buttonflat();
    }
    return 0;
}

void uo_qq_button::mouseMoveEvent(QMouseEvent *event)
{
    ue_mousemove(static_cast<unsigned long>(event->buttons().toInt()),
                 outlook_kit::toUnitsX(event->position().x()),
                 outlook_kit::toUnitsY(event->position().y()));
}

void uo_qq_button::mousePressEvent(QMouseEvent *event)
{
    // Only the left button arms a click; the others go to the base class, here and on release.
    if (event->button() != Qt::LeftButton) {
        toolbar_kit::user_object::mousePressEvent(event);
        return;
    }
    ue_mbuttondown(static_cast<unsigned long>(event->buttons().toInt()),
                   outlook_kit::toUnitsX(event->position().x()),
                   outlook_kit::toUnitsY(event->position().y()));
}

void uo_qq_button::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        toolbar_kit::user_object::mouseReleaseEvent(event);
        return;
    }
    // The screen position is passed along in whole pixels, rounded down, so it can be mapped back
    // after the click.
    const QPointF global = event->globalPosition();
    ue_lbuttonup(static_cast<unsigned long>(event->buttons().toInt()),
                 outlook_kit::toUnitsX(event->position().x()),
                 outlook_kit::toUnitsY(event->position().y()),
                 us_point{long(std::floor(global.x())), long(std::floor(global.y()))});
}

void uo_qq_button::leaveEvent(QEvent *event)
{
    // Stands in for the move off the button that the capture would have delivered.
    leave();
    // The base class is called last, when the look and both flags are already back at rest.
    toolbar_kit::user_object::leaveEvent(event);
}
