/*
 * Draws a flat button from child controls and turns mouse events into clicks on the menu item in
 * im_menuid. Mouse positions are converted to layout units and passed to ue_mousemove,
 * ue_lbuttondown and ue_lbuttonup, which share ib_captured, ib_mousein and ib_clicked and ask
 * of_drawbutton for the matching look. A release inside the button settles the checked state and
 * then calls clicked(). Layout has a fixed order: of_setsize measures the children, of_setposition
 * places them and stores their resting and pressed positions, and only then can of_drawbutton move
 * them. constructor() runs this chain and may be repeated after the fields have changed.
 */
#include "uikit/colors.h"
#include "uikit/uo_toolbar_button.h"

#include "platform/text.h"
#include "platform/units.h"
#include "uikit/menu_item.h"
#include "uikit/nvo_tooltips.h"
#include "uikit/uo_toolbar.h"

#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace {

using colors::kBlack;
using colors::kButtonGrey;
using colors::kGrey;
using colors::kWhite;

const QString kNormal = QStringLiteral("Normal");
const QString kChecked = QStringLiteral("Checked");
const QString kRadioButton = QStringLiteral("RadioButton");
const QString kBottom = QStringLiteral("Bottom");
const QString kRight = QStringLiteral("Right");
const QString kNone = QStringLiteral("None");
const QString kDown = QStringLiteral("Down");
const QString kFlat = QStringLiteral("Flat");
const QString kUp = QStringLiteral("Up");

// Layout values are stored truncated toward zero.
int truncated(double value)
{
    return static_cast<int>(value);
}

// A picture is found under its own name, or else among the packaged pictures by its file name
// in lower case (menu items name them by developer paths).
QString pictureFile(const QString &name)
{
    if (QFileInfo::exists(name))
        return name;
    // "C:\work\Save.BMP" becomes ":/uikit/resources/save.bmp". If that does not exist either, the
    // name goes back unchanged.
    QString file = name;
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString packaged = QStringLiteral(":/uikit/resources/") + file.section(QLatin1Char('/'), -1).toLower();
    return QFileInfo::exists(packaged) ? packaged : name;
}

} // namespace

namespace toolbar_kit {

static_text::static_text(QWidget *parent) : user_object(parent, 279, 52, kButtonGrey)
{
    // Mouse events pass through to the button beneath; otherwise moving onto the caption would end
    // the button's hover.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QFont captionFont(QStringLiteral("宋体"));
    captionFont.setPointSize(9);
    captionFont.setWeight(QFont::Normal);
    setFont(captionFont);
}

int static_text::captionHeight(int designUnits) const
{
    if (m_text.isEmpty())
        return designUnits;
    return qMax(designUnits, units::toUnitsY(ui::lineHeight(font())));
}

int static_text::captionWidth(int designUnits) const
{
    return qMax(designUnits, units::toUnitsX(fontMetrics().boundingRect(QRect(), textFlags(), m_text).width()));
}

void static_text::setText(const QString &text)
{
    m_text = text;
    update();
}

void static_text::setTextColor(long color)
{
    if (m_textcolor == color)
        return;
    m_textcolor = color;
    update();
}

void static_text::setEmbossed(bool embossed)
{
    if (m_embossed == embossed)
        return;
    m_embossed = embossed;
    update();
}

void static_text::paintEvent(QPaintEvent *event)
{
    user_object::paintEvent(event);
    QPainter painter(this);
    painter.setFont(font());
    const int flags = textFlags();
    if (m_embossed) {
        const QPalette &palette = QApplication::palette();
        painter.setPen(palette.color(QPalette::Active, QPalette::Light));
        // The light copy goes first, one pixel down and right, so that the dark text covers it and
        // leaves a bright rim. m_textcolor plays no part here.
        painter.drawText(rect().translated(1, 1), flags, m_text);
        painter.setPen(palette.color(QPalette::Active, QPalette::Dark));
        painter.drawText(rect(), flags, m_text);
    } else {
        painter.setPen(colors::toQColor(m_textcolor));
        painter.drawText(rect(), flags, m_text);
    }
}

picture_box::picture_box(QWidget *parent) : user_object(parent, 73, 64, kButtonGrey)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void picture_box::setPicture(const QString &name)
{
    QPixmap pixmap(pictureFile(name));
    // A picture without an alpha channel gets its transparency from colour: pixels that equal
    // kButtonGrey exactly drop out and show the background. Pictures with alpha keep their own.
    if (!pixmap.isNull() && !pixmap.hasAlphaChannel())
        pixmap.setMask(pixmap.createMaskFromColor(colors::toQColor(kButtonGrey), Qt::MaskInColor));
    m_icon = pixmap.isNull() ? QIcon() : QIcon(pixmap);
    update();
}

void picture_box::setPicturewidth(int pixels)
{
    m_picturewidth = pixels;
    update();
}

void picture_box::setPictureheight(int pixels)
{
    m_pictureheight = pixels;
    update();
}

void picture_box::setEmbossed(bool embossed)
{
    if (m_embossed == embossed)
        return;
    m_embossed = embossed;
    update();
}

void picture_box::paintEvent(QPaintEvent *event)
{
    user_object::paintEvent(event);
    if (m_icon.isNull() || m_picturewidth <= 0 || m_pictureheight <= 0)
        return;
    const QSize size(m_picturewidth, m_pictureheight);
    // QIcon returns no pixmap larger than its source; drawing into a rectangle of the wanted size
    // stretches it, so a 16-pixel picture fills a 32-pixel box.
    const QPixmap pixmap = m_icon.pixmap(size, m_embossed ? QIcon::Disabled : QIcon::Normal);
    QPainter painter(this);
    painter.drawPixmap(QRect(QPoint(0, 0), size), pixmap);
}

} // namespace toolbar_kit

uo_toolbar_button::uo_toolbar_button(QWidget *parent)
    : toolbar_kit::user_object(parent, 311, 204, kButtonGrey)
{
    setObjectName(class_name);
    // Without tracking, Qt sends moves only while a mouse button is held, and hovering would not
    // raise the button.
    setMouseTracking(true);

    uo_triangle = new uo_angle(this);
    uo_triangle->setObjectName(QStringLiteral("uo_triangle"));
    uo_triangle->setAttribute(Qt::WA_TransparentForMouseEvents);
    uo_triangle->moveUnits(215, 72);

    plb_1 = new toolbar_kit::picture_box(this);
    plb_1->setObjectName(QStringLiteral("plb_1"));
    plb_1->moveUnits(119, 32);

    ln_bottom = addLine(QStringLiteral("ln_bottom"), 9, 200, 315, 200, kGrey, 4);
    ln_top = addLine(QStringLiteral("ln_top"), 5, 0, 306, 0, kWhite, 4);
    ln_left = addLine(QStringLiteral("ln_left"), 0, 0, 0, 200, kWhite, 4);
    ln_right = addLine(QStringLiteral("ln_right"), 306, 4, 306, 200, kGrey, 4);

    st_caption = new toolbar_kit::static_text(this);
    st_caption->setObjectName(QStringLiteral("st_caption"));
    st_caption->moveUnits(14, 112);

    constructor();
}

nvo_tooltips &uo_toolbar_button::inv_tooltips()
{
    // One manager for all buttons, living as long as the application.
    static QPointer<nvo_tooltips> shared;
    // The QPointer turns null when the application object deletes the manager, so a later call
    // builds a new one instead of using a dead pointer.
    if (!shared)
        shared = new nvo_tooltips(QCoreApplication::instance());
    return *shared;
}

// Applies the public fields to the children. A caller that sets the fields directly, as
// uo_toolbar::of_readmenu does, must run it again before they show.
void uo_toolbar_button::constructor()
{
    if (buttontext.isEmpty())
        of_buttontext(tag());
    else
        of_buttontext(buttontext);
    // Must come before the sizing, which adds room for the triangle when it is not hidden.
    if (!childmenu)
        uo_triangle->setVisible(false);
    of_setsize();
    of_setposition();
    of_settooltip(tooltip);
    of_setpicture(picture_name);
    of_drawbutton(kFlat);
    of_getparentwindow();
    of_enabled(ownEnabled());
}

bool uo_toolbar_button::outside(int xpos, int ypos) const
{
    return xpos < 0 || ypos < 0 || xpos >= unitWidth() || ypos > unitHeight();
}

long uo_toolbar_button::ue_mousemove(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    const QPoint relayed(units::toPixelsX(xpos), units::toPixelsY(ypos));
    // The first move of a hover raises the button. ue_lbuttondown clears ib_captured, so the first
    // move after a press lands here too, and the ib_clicked test keeps the pressed look from being
    // replaced.
    if (!ib_captured) {
        ib_captured = true;
        ib_mousein = true;
        if (!ib_clicked)
            of_drawbutton(kUp);
        inv_tooltips().relaymsg(this, relayed);
        return 0;
    }
    if (outside(xpos, ypos)) {
        // While the mouse button is held the capture stays, so moving back in reaches the code
        // below and shows the button pressed again. Without a press the capture ends and the next
        // move starts a new hover.
        if (!ib_clicked)
            ib_captured = false;
        if (ib_mousein) {
            of_drawbutton(kFlat);
            ib_mousein = false;
        }
        return 0;
    }
    if (!ib_mousein) {
        ib_mousein = true;
        of_drawbutton(ib_clicked ? kDown : kFlat);
    }
    inv_tooltips().relaymsg(this, relayed);
    return 0;
}

long uo_toolbar_button::ue_lbuttondown(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    Q_UNUSED(xpos)
    Q_UNUSED(ypos)
    if (!ib_clicked) {
        ib_clicked = true;
        ib_captured = false;
        of_drawbutton(kDown);
    }
    return 0;
}

long uo_toolbar_button::ue_lbuttonup(unsigned long flags, int xpos, int ypos)
{
    Q_UNUSED(flags)
    if (!ib_clicked)
        return 0;
    // Cleared before the rest because clicked() can open a menu that handles events before it
    // returns; the button must not count as held meanwhile.
    ib_clicked = false;
    ib_captured = false;
    if (outside(xpos, ypos)) {
        of_drawbutton(kFlat);
        return 0;
    }
    // The state changes before clicked() runs, because clicked() copies `checked` to the menu
    // item.
    if (buttontype == kChecked)
        of_checked();
    // of_checked would release a radio button that is already down and leave its group with none,
    // so a second click skips it.
    if (buttontype == kRadioButton && !checked)
        of_checked();
    // A button with a child menu stays down while the menu is open; clicked() flattens it
    // afterwards.
    if (!childmenu)
        of_drawbutton(kFlat);
    clicked();
    return 0;
}

void uo_toolbar_button::clicked()
{
    if (!im_menuid)
        return;
    QAction *item = im_menuid;
    if (buttontype == kChecked)
        menu_item::setChecked(item, checked);
    if (!childmenu) {
        if (menu_item::enabled(item)) {
            menu_item::clicked(item);
        } else {
            // Only the flag: caption colour and triangle stay until of_enabled runs.
            setEnabled(false);
        }
        return;
    }
    // exec() handles events until the menu closes, and the button may be deleted in that time, so
    // members are used afterwards only if self is still set.
    QPointer<uo_toolbar_button> self(this);
    if (QMenu *menu = item->menu()) {
        const QPoint under(units::toPixelsX(unitX()), units::toPixelsY(unitY() + unitHeight()));
        const QWidget *holder = parentWidget();
        menu->exec(holder ? holder->mapToGlobal(under) : mapToGlobal(QPoint(0, height())));
    }
    if (self)
        of_drawbutton(kFlat);
}

long uo_toolbar_button::ue_paint()
{
    if (!ownEnabled())
        of_drawdisabled();
    return 0;
}

void uo_toolbar_button::of_buttontext(const QString &as_text)
{
    st_caption->setText(as_text);
    buttontext = as_text;
}

void uo_toolbar_button::of_setstyle(const QString &as_style)
{
    // The empty text is tested apart because contains() finds it in any string. Empty and unlisted
    // names become Normal.
    if (!as_style.isEmpty() && QStringLiteral("Checked;RadioButton;").contains(as_style))
        buttontype = as_style;
    else
        buttontype = kNormal;
}

void uo_toolbar_button::of_settooltip(const QString &as_tooltip)
{
    tooltip = as_tooltip;
    inv_tooltips().addtool(this, as_tooltip, 0);
}

void uo_toolbar_button::of_setpicture(const QString &as_picture)
{
    if (as_picture.isEmpty())
        return;
    picture_name = as_picture;
    plb_1->setPicture(as_picture);
}

void uo_toolbar_button::of_setpicturesize(int ai_size)
{
    picture_size = ai_size == 24 ? 24 : 16;
}

void uo_toolbar_button::of_setalign(const QString &as_align)
{
    if (as_align == textalign)
        return;
    if (!as_align.isEmpty() && QStringLiteral("None;Right;").contains(as_align))
        textalign = as_align;
    else
        textalign = kBottom;
    of_setsize();
    of_setposition();
    // of_setposition has just put the children at rest, so a checked button needs its pressed
    // shift again.
    if (checked)
        of_drawbutton(kDown);
}

void uo_toolbar_button::of_setsize()
{
    st_caption->setUnitHeight(st_caption->captionHeight(52));
    st_caption->setUnitWidth(st_caption->captionWidth(text::gbkLength(buttontext) * ii_charwidth));
    plb_1->setUnitWidth(units::toUnitsX(picture_size));
    plb_1->setUnitHeight(units::toUnitsY(picture_size));
    plb_1->setPictureheight(picture_size);
    plb_1->setPicturewidth(picture_size);

    const int cw = st_caption->unitWidth();
    const int ch = st_caption->unitHeight();
    const int pw = plb_1->unitWidth();
    const int ph = plb_1->unitHeight();
    const int tw = uo_triangle->unitWidth();
    // isHidden() tells whether the triangle itself is set to hidden; isVisible() would also be
    // false while the button has not been shown yet.
    const bool triangle = !uo_triangle->isHidden();

    // For a caption of 100 by 52, a picture of 73 by 64 and no triangle, Bottom gives 130 wide by
    // 166 high, Right 263 by 94 and None 113 by 104, before the minimums below.
    if (textalign == kBottom) {
        setUnitHeight(ch + ph + 50);
        setUnitWidth(cw >= pw ? cw + 30 : pw + 30);
    } else if (textalign == kRight) {
        setUnitWidth(triangle ? cw + pw + tw + 90 : cw + pw + 90);
        setUnitHeight(ch >= ph ? ch + 30 : ph + 30);
    } else if (textalign == kNone) {
        setUnitWidth(triangle ? pw + tw + 70 : pw + 40);
        setUnitHeight(ph + 40);
        // Returns before the minimum checks, so a picture-only button may be smaller than
        // ii_minwidth and ii_minheight.
        return;
    }
    if (unitWidth() < ii_minwidth)
        setUnitWidth(ii_minwidth);
    if (unitHeight() < ii_minheight)
        setUnitHeight(ii_minheight);
}

void uo_toolbar_button::of_setposition()
{
    const int w = unitWidth();
    const int h = unitHeight();
    const int pw = plb_1->unitWidth();
    const int ph = plb_1->unitHeight();
    const int cw = st_caption->unitWidth();
    const int ch = st_caption->unitHeight();
    const int tw = uo_triangle->unitWidth();
    const bool triangle = !uo_triangle->isHidden();

    if (textalign == kNone) {
        st_caption->setVisible(false);
        plb_1->setUnitY(truncated((h - ph) / 2.0 + 5));
        if (triangle) {
            plb_1->setUnitX(truncated((w - pw - tw) / 2.0));
            uo_triangle->setUnitX(plb_1->unitX() + pw + 15);
            uo_triangle->setUnitY(truncated(plb_1->unitY() + ph / 2.0 - 10));
        } else {
            plb_1->setUnitX(truncated((w - pw) / 2.0 + 5));
        }
    } else if (textalign == kBottom) {
        st_caption->setVisible(true);
        plb_1->moveUnits(truncated((w - pw) / 2.0), truncated((h - ph - ch) / 2.0));
        if (triangle)
            uo_triangle->moveUnits(plb_1->unitX() + pw + 15, plb_1->unitY() + ph - 20);
        st_caption->moveUnits(truncated((w - cw) / 2.0), plb_1->unitY() + ph + 10);
    } else if (textalign == kRight) {
        st_caption->setVisible(true);
        // With w 263, cw 100, pw 73 and no triangle the picture goes to 95 - 50 - 20 = 25, and the
        // caption to 25 + 73 + 30 = 128. At the same width a triangle moves both 10 units further
        // left to make room.
        plb_1->setUnitX(truncated((w - pw) / 2.0 - cw / 2.0 - (triangle ? 30 : 20)));
        plb_1->setUnitY(truncated((h - ph) / 2.0 + 5));
        st_caption->moveUnits(plb_1->unitX() + pw + 30, truncated((h - ch) / 2.0));
        if (triangle)
            uo_triangle->moveUnits(st_caption->unitX() + cw + 5, truncated(plb_1->unitY() + ph / 3.0));
    }

    // Kept for of_drawbutton, which moves the children between rest and a pressed position 5 units
    // right and down. A change of size or alignment must pass through here, or the next drawing
    // would move them back to their old places.
    ii_px = plb_1->unitX();
    ii_py = plb_1->unitY();
    ii_cx = st_caption->unitX();
    ii_cy = st_caption->unitY();
    ii_tx = uo_triangle->unitX();
    ii_ty = uo_triangle->unitY();
    ii_poffsetx = ii_px + 5;
    ii_poffsety = ii_py + 5;
    ii_coffsetx = ii_cx + 5;
    ii_coffsety = ii_cy + 5;
    ii_toffsetx = ii_tx + 5;
    ii_toffsety = ii_ty + 5;

    ln_top->setBeginy(2);
    ln_top->setEndy(2);
    ln_top->setBeginx(3);
    ln_top->setEndx(w - 3);
    ln_bottom->setBeginx(ln_top->beginx());
    ln_bottom->setEndx(w - 3);
    ln_bottom->setBeginy(h - 4);
    ln_bottom->setEndy(h - 4);
    ln_left->setBeginx(ln_top->beginx());
    ln_left->setEndx(ln_top->beginx());
    ln_left->setBeginy(ln_top->beginy());
    ln_left->setEndy(h - 4);
    ln_right->setBeginy(ln_left->beginy());
    ln_right->setEndy(h);
    ln_right->setBeginx(w - 4);
    ln_right->setEndx(w - 4);
}

void uo_toolbar_button::of_checked()
{
    if (buttontype == kChecked) {
        checked = !checked;
        of_drawbutton(checked ? kDown : kFlat);
        return;
    }
    if (buttontype != kRadioButton)
        return;
    if (checked) {
        // The flag goes first, since of_drawbutton ignores Flat while `checked` is set. This
        // branch returns before the loop below, so a button released by another one does not go
        // through the group in turn.
        checked = false;
        of_drawbutton(kFlat);
        return;
    }
    // After a click the press has already drawn this button down, and it stays so because Flat is
    // now ignored.
    checked = true;
    if (!iuo_parent)
        return;
    const auto buttons = iuo_parent->iuo_buttons;
    for (const QPointer<uo_toolbar_button> &b : buttons) {
        if (b && b->radiogroup == radiogroup && b->checked && b != this)
            b->of_checked();
    }
}

void uo_toolbar_button::of_drawbutton(const QString &as_type)
{
    long top;
    long bottom;
    bool pressed;
    if (as_type == kDown) {
        // Grey above and white below looks sunken; Up swaps them, and Flat uses the background
        // colour so that the edges vanish.
        top = kGrey;
        bottom = kWhite;
        pressed = true;
    } else if (as_type == kFlat || as_type == kUp) {
        // A checked button keeps its pressed look through hover and release. One with a child menu
        // is exempt, so that it can come up when its menu closes.
        if (checked && !childmenu)
            return;
        top = as_type == kUp ? kWhite : backColor();
        bottom = as_type == kUp ? kGrey : backColor();
        pressed = false;
    } else {
        return;
    }
    ln_top->setLinecolor(top);
    ln_left->setLinecolor(top);
    ln_bottom->setLinecolor(bottom);
    ln_right->setLinecolor(bottom);
    if (pressed) {
        plb_1->moveUnits(ii_poffsetx, ii_poffsety);
        st_caption->moveUnits(ii_coffsetx, ii_coffsety);
        uo_triangle->moveUnits(ii_toffsetx, ii_toffsety);
    } else {
        plb_1->moveUnits(ii_px, ii_py);
        st_caption->moveUnits(ii_cx, ii_cy);
        uo_triangle->moveUnits(ii_tx, ii_ty);
    }
}

void uo_toolbar_button::of_getparentwindow()
{
    QWidget *holder = parentWidget();
    while (holder && !holder->isWindow())
        holder = holder->parentWidget();
    iw_parent = holder;
}

void uo_toolbar_button::of_drawdisabled()
{
    st_caption->setEmbossed(true);
    plb_1->setEmbossed(true);
    plb_1->setBackColor(backColor());
}

void uo_toolbar_button::of_setgroup(int ai_groupid)
{
    radiogroup = ai_groupid;
}

void uo_toolbar_button::of_setmenu(QAction *am_menu)
{
    im_menuid = am_menu;
}

void uo_toolbar_button::of_setparent(uo_toolbar *auo_parent)
{
    iuo_parent = auo_parent;
}

QAction *uo_toolbar_button::of_getmenu() const
{
    return im_menuid;
}

void uo_toolbar_button::of_childmenu(bool ab_enabled)
{
    // Showing the triangle does not change the size; constructor(), or of_setsize and
    // of_setposition, must follow. False leaves it visible until constructor() hides it.
    childmenu = ab_enabled;
    if (ab_enabled)
        uo_triangle->setVisible(true);
}

void uo_toolbar_button::of_enabledmenu(bool ab_enabled)
{
    if (im_menuid)
        menu_item::setEnabled(im_menuid, ab_enabled);
}

void uo_toolbar_button::of_setbkcolor(long al_color)
{
    setBackColor(al_color);
    plb_1->setBackColor(al_color);
    st_caption->setBackColor(al_color);
    uo_triangle->setBackColor(al_color);
}

void uo_toolbar_button::of_enabled(bool ab_enabled)
{
    if (ab_enabled == ownEnabled())
        return;
    // setEnabled reaches changeEvent, which takes off the embossed look, so the enabling branch
    // restores only the caption colour and the triangle.
    setEnabled(ab_enabled);
    if (!ab_enabled) {
        st_caption->setTextColor(kGrey);
        uo_triangle->of_setenabled(false);
        of_drawdisabled();
    } else {
        st_caption->setTextColor(kBlack);
        uo_triangle->of_setenabled(true);
        update();
    }
}

void uo_toolbar_button::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    ue_mousemove(static_cast<unsigned long>(event->buttons().toInt()), units::toUnitsX(pos.x()),
                 units::toUnitsY(pos.y()));
}

void uo_toolbar_button::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        toolbar_kit::user_object::mousePressEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    ue_lbuttondown(static_cast<unsigned long>(event->buttons().toInt()), units::toUnitsX(pos.x()),
                   units::toUnitsY(pos.y()));
}

void uo_toolbar_button::mouseReleaseEvent(QMouseEvent *event)
{
    // Without this test, letting go of the right button during a left press would end that press
    // as a click.
    if (event->button() != Qt::LeftButton) {
        toolbar_kit::user_object::mouseReleaseEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    ue_lbuttonup(static_cast<unsigned long>(event->buttons().toInt()), units::toUnitsX(pos.x()),
                 units::toUnitsY(pos.y()));
}

// A held left button is left out: Qt keeps sending moves then, and ue_mousemove needs the capture
// for the way back in.
void uo_toolbar_button::leaveEvent(QEvent *event)
{
    // Stands in for the move outside that the hover capture would have delivered.
    if (ib_captured && !ib_clicked)
        ue_mousemove(0, -1, -1);
    toolbar_kit::user_object::leaveEvent(event);
}

void uo_toolbar_button::paintEvent(QPaintEvent *event)
{
    // Painting draws what the state says; the disabled look is set when the state changes.
    toolbar_kit::user_object::paintEvent(event);
}

// st_caption is created after the picture box, so testing it covers both and keeps events that
// come during construction off missing children.
void uo_toolbar_button::changeEvent(QEvent *event)
{
    // Once enabled again, caption and picture paint in their normal look.
    if (event->type() == QEvent::EnabledChange && st_caption) {
        if (ownEnabled()) {
            st_caption->setEmbossed(false);
            plb_1->setEmbossed(false);
        } else {
            ue_paint();
        }
    }
    toolbar_kit::user_object::changeEvent(event);
}
