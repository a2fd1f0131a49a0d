/*
 * Paints and runs a push button by hand: face, edge, picture, caption and focus rectangle all
 * follow from a few state flags. The mouse and key handlers set ib_captured (pointer over the
 * button) and ib_pushdown (armed), look() turns these and the settings into one description, and
 * paintEvent draws it. Pictures are loaded ahead of painting by of_init_draw, which runs again
 * after a change of size, parent or picture setting, each time after of_destroyrc. The button also
 * filters the events of its window and the containers between, so that it can answer Enter and Esc
 * pressed elsewhere.
 */
#include "uikit/uo_imflatbutton.h"

#include "platform/units.h"
#include "platform/windows.h"
#include "uikit/colors.h"
#include "uikit/image_handles.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <qdrawutil.h>

namespace {

// The values of the picture alignment. With a value outside the first four, of_getrect gives
// picture and caption the whole button and pictureOrigin returns (0, 0); kPictureUnder also makes
// look() drop the hover and pressed faces and edges.
constexpr int kPictureLeft = 0;
constexpr int kPictureTop = 1;
constexpr int kPictureRight = 2;
constexpr int kPictureBottom = 3;
constexpr int kPictureUnder = 4;

// Distance of the focus rectangle from the edge, in pixels.
constexpr int kFocusInset = 4;

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool unmodified(const QKeyEvent *event)
{
    // Enter on the numeric keypad carries KeypadModifier, so that flag is masked out before the
    // test; Ctrl, Shift or Alt still make the key a modified one.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

uo_imflatbutton::uo_imflatbutton(QWidget *parent) : uo_imflatbutton(QStringLiteral("确定"), parent) {}

uo_imflatbutton::uo_imflatbutton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    f.setWeight(QFont::Normal);
    setFont(f);
    // Moves over the button arrive without a pressed mouse button too: they make the hover look.
    setMouseTracking(true);
    // Qt does not erase the background under this attribute, so paintEvent has to cover the whole
    // rectangle itself, with the face colour or the tiled bitmap.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(units::toPixelsX(kDefaultWidth), units::toPixelsY(kDefaultHeight));
    of_init_draw();
    watchWindow();
}

uo_imflatbutton::~uo_imflatbutton()
{
    for (const QPointer<QWidget> &watched : std::as_const(m_watched)) {
        // The pointer reads null for a container that has already been destroyed.
        if (watched)
            watched->removeEventFilter(this);
    }
}

void uo_imflatbutton::place(int x, int y, int width, int height)
{
    setGeometry(units::rect(x, y, width, height));
}

// --- Settings ------------------------------------------------------------------------------------

void uo_imflatbutton::setNormalpicname(const QString &name)
{
    m_normalpicname = name;
    // The old pictures go first because of_init_draw skips an empty name: without the release,
    // clearing a name would leave its picture on the button.
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_imflatbutton::setMmovepicname(const QString &name)
{
    m_mmovepicname = name;
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_imflatbutton::setBkbmpname(const QString &name)
{
    m_bkbmpname = name;
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_imflatbutton::setPicsize(int pixels)
{
    // A value below 1 means that the size follows the button, through autoPictureSize.
    m_picsize = pixels;
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_imflatbutton::setPicAlign(int align)
{
    // The alignment affects neither the picture size nor the loaded icons, so a repaint is enough.
    m_picAlign = align;
    update();
}

void uo_imflatbutton::setParentcolor(bool on)
{
    // Switching this off does not bring back an earlier face colour: m_colorBkOut keeps the one
    // last taken from the window.
    m_parentcolor = on;
    of_destroyrc();
    of_init_draw();
    update();
}

void uo_imflatbutton::setColorBkOut(long colour)
{
    // While the parent colour is on, the next of_init_draw, for instance after a resize, replaces
    // this value.
    m_colorBkOut = colour;
    update();
}

void uo_imflatbutton::setColorBkIn(long colour)
{
    m_colorBkIn = colour;
    update();
}

void uo_imflatbutton::setColorBkDown(long colour)
{
    m_colorBkDown = colour;
    update();
}

void uo_imflatbutton::setBorder(bool on)
{
    m_border = on;
    update();
}

void uo_imflatbutton::setBordercolor(long colour)
{
    m_bordercolor = colour;
    update();
}

void uo_imflatbutton::setFontcolor(long colour)
{
    m_fontcolor = colour;
    update();
}

void uo_imflatbutton::setDisablefontcolor(long colour)
{
    m_disablefontcolor = colour;
    update();
}

void uo_imflatbutton::setMoveinfontcolor(long colour)
{
    m_moveinfontcolor = colour;
    update();
}

void uo_imflatbutton::setHavefocusrect(bool on)
{
    m_havefocusrect = on;
    update();
}

// --- Set-up and release ------------------------------------------------------------------------

QWidget *uo_imflatbutton::of_getparentwin() const
{
    QWidget *w = parentWidget();
    // The search ends at a top-level window or at an embedded widget that implements WindowEvents,
    // whichever comes first. The result is null when the button has no parent.
    while (w && !w->isWindow() && !dynamic_cast<WindowEvents *>(w))
        w = w->parentWidget();
    return w;
}

void uo_imflatbutton::of_init_draw()
{
    if (m_parentcolor) {
        if (const QWidget *window = of_getparentwin())
            m_colorBkOut = colors::toLong(window->palette().color(window->backgroundRole()));
    }
    // May grow the button; the set-up of that resize loads what it needs by itself.
    ii_picsize = of_getpicsize();
    if (!m_normalpicname.isEmpty())
        h_normalpic = image_handles::of_geticonhandle(m_normalpicname, ii_picsize);
    if (!m_mmovepicname.isEmpty())
        h_movepic = image_handles::of_geticonhandle(m_mmovepicname, ii_picsize);
    if (!m_bkbmpname.isEmpty())
        of_loadbkbmp(m_bkbmpname);
}

void uo_imflatbutton::of_destroyrc()
{
    // ii_picsize stays as it was; it is worked out anew by the next of_init_draw.
    h_normalpic = QIcon();
    h_movepic = QIcon();
    m_bkbmp = QImage();
}

int uo_imflatbutton::autoPictureSize(int width, int height)
{
    // Takes nine tenths of the shorter side and rounds down to a multiple of 8. A button of 100 by
    // 40 pixels gives 36, then 32; a shorter side of 8 gives 7, then 0.
    const int refer = qMin(width, height) * 9 / 10;
    return qMax(0, refer / 8 * 8);
}

int uo_imflatbutton::of_getpicsize()
{
    if (m_picsize < 1)
        return autoPictureSize(width(), height());
    // The button grows to hold the picture, 2 layout units beyond it.
    QSize grown = size();
    // Each direction is tested by itself, so one that is already long enough keeps its length. The
    // size is widened in layout units and converted back to pixels.
    if (grown.width() < m_picsize)
        grown.setWidth(units::toPixelsX(units::toUnitsX(m_picsize) + 2));
    if (grown.height() < m_picsize)
        grown.setHeight(units::toPixelsY(units::toUnitsY(m_picsize) + 2));
    if (grown != size())
        resize(grown);
    return m_picsize;
}

void uo_imflatbutton::of_loadbkbmp(const QString &as_bmp)
{
    // A bitmap that cannot be read leaves the plain face.
    m_bkbmp = QImage(image_handles::pictureFile(as_bmp));
}

// --- Layout and looks --------------------------------------------------------------------------

void uo_imflatbutton::of_getrect(int align, const tagrect &cb, tagrect &picrect, tagrect &textrect, int picsize)
{
    // Both rectangles start as the whole button and the alignment then trims one side of each.
    // With a 16 pixel picture at the left of an 80 by 24 button, the picture band runs from 0 to
    // 16 and the caption starts at 17.
    picrect = cb;
    textrect = cb;
    switch (align) {
    case kPictureLeft:
        textrect.left = cb.left + picsize + 1;
        picrect.right = cb.left + picsize;
        break;
    case kPictureTop:
        textrect.top = cb.top + picsize + 1;
        picrect.bottom = cb.top + picsize;
        break;
    case kPictureRight:
        textrect.right = cb.right - picsize - 1;
        picrect.left = cb.right - picsize;
        break;
    case kPictureBottom:
        textrect.bottom = cb.bottom - picsize - 1;
        picrect.top = cb.bottom - picsize;
        break;
    default:
        break;
    }
}

QPoint uo_imflatbutton::pictureOrigin(int align, const tagrect &picrect, int picsize)
{
    // The picture keeps from its edge the distance that centres it across the band.
    switch (align) {
    case kPictureLeft: {
        // For a 24 pixel high band and a 16 pixel picture the margin is 4, used both across and
        // from the edge: (4, 4).
        const int m = (picrect.height() - picsize) / 2;
        return QPoint(m, m);
    }
    case kPictureTop: {
        const int m = (picrect.width() - picsize) / 2;
        return QPoint(m, m);
    }
    case kPictureRight: {
        const int m = (picrect.height() - picsize) / 2;
        // In an 80 by 24 button the band starts at 64, so a 16 pixel picture goes to (60, 4) and
        // ends 4 pixels before the right edge.
        return QPoint(picrect.left - m, m);
    }
    case kPictureBottom: {
        const int m = (picrect.width() - picsize) / 2;
        return QPoint(m, picrect.top - m);
    }
    default:
        return QPoint(0, 0);
    }
}

uo_imflatbutton::Look uo_imflatbutton::look() const
{
    Look l;
    const bool plain = m_picAlign == kPictureUnder;
    // Pressed is tested before hover because both flags are usually set while the mouse holds the
    // button down.
    if (ib_pushdown) {
        l.face = plain ? m_colorBkOut : m_colorBkDown;
        l.edge = plain ? Edge::None : Edge::Sunken;
    } else if (ib_captured) {
        l.face = plain ? m_colorBkOut : m_colorBkIn;
        l.edge = plain ? Edge::None : Edge::Raised;
    } else {
        l.face = m_colorBkOut;
        l.edge = m_border ? Edge::Frame : Edge::None;
    }

    // The hover picture also serves the pressed state. Without one, the normal picture stays,
    // greyed when the button is disabled.
    if ((ib_captured || ib_pushdown) && !h_movepic.isNull())
        l.picture = Picture::Hover;
    else if (h_normalpic.isNull())
        l.picture = Picture::None;
    else
        l.picture = isEnabled() ? Picture::Normal : Picture::Disabled;

    // The caption colour follows the pointer alone: a button armed from the keyboard with the
    // pointer elsewhere keeps its ordinary font colour.
    if (ib_captured)
        l.caption = m_moveinfontcolor;
    else
        l.caption = isEnabled() ? m_fontcolor : m_disablefontcolor;
    l.shifted = ib_pushdown;
    l.focusRect = m_havefocusrect && hasFocus();
    return l;
}

// --- Painting ----------------------------------------------------------------------------------

QRect uo_imflatbutton::textRoom() const
{
    const tagrect win{0, 0, width(), height()};
    tagrect picrect;
    tagrect textrect = win;
    // Only a loaded normal picture takes room from the caption; a hover picture alone leaves the
    // whole button to the text. The one pixel shift of a pressed button is not included here,
    // paintEvent adds it.
    if (!h_normalpic.isNull())
        of_getrect(m_picAlign, win, picrect, textrect, ii_picsize);
    return textrect.toRect();
}

void uo_imflatbutton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const tagrect win{0, 0, width(), height()};
    tagrect picrect;
    tagrect textrect = win;
    if (!h_normalpic.isNull())
        of_getrect(m_picAlign, win, picrect, textrect, ii_picsize);
    QPoint origin = pictureOrigin(m_picAlign, picrect, ii_picsize);
    const Look l = look();
    QRect textArea = textRoom();
    // Picture and caption move together by one pixel while the face and the edge stay in place,
    // which gives the impression of depth.
    if (l.shifted) {
        origin += QPoint(1, 1);
        textArea.translate(1, 1);
    }

    if (m_bkbmp.isNull())
        painter.fillRect(rect(), colors::toQColor(l.face, palette()));
    else
        drawBitmapBackground(painter, colors::toQColor(l.face, palette()));
    drawEdge(painter, l.edge);

    // The icon is asked for the first size it holds. The hover and normal pictures are then scaled
    // to the square of ii_picsize: a 32 pixel icon with a side of 16 is drawn at half size.
    const auto ownSize = [](const QIcon &icon) { return icon.availableSizes().value(0); };
    const int side = ii_picsize;
    switch (l.picture) {
    case Picture::Hover:
        painter.drawPixmap(QRect(origin, QSize(side, side)), h_movepic.pixmap(ownSize(h_movepic)));
        break;
    case Picture::Normal:
        painter.drawPixmap(QRect(origin, QSize(side, side)), h_normalpic.pixmap(ownSize(h_normalpic)));
        break;
    case Picture::Disabled:
        // Greyed, at its own size.
        painter.drawPixmap(origin, h_normalpic.pixmap(ownSize(h_normalpic), QIcon::Disabled));
        break;
    case Picture::None:
        break;
    }

    // One line, centred, cut at the caption area; "&Y" underlines the Y.
    painter.save();
    painter.setClipRect(textArea);
    painter.setFont(font());
    painter.setPen(colors::toQColor(l.caption, palette()));
    painter.drawText(textArea, textFlags(), text());
    // This lifts the clip to the caption area, which would otherwise cut the focus rectangle
    // below.
    painter.restore();

    if (l.focusRect) {
        QPen dotted(palette().color(QPalette::WindowText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.setBrush(Qt::NoBrush);
        // A one pixel outline reaches one pixel beyond the width given to drawRect, hence the
        // extra -1. On an 80 pixel wide button the line runs from x 4 to x 75 and leaves 4 pixels
        // free on both sides.
        painter.drawRect(rect().adjusted(kFocusInset, kFocusInset, -kFocusInset - 1, -kFocusInset - 1));
    }
}

void uo_imflatbutton::drawBitmapBackground(QPainter &painter, const QColor &face) const
{
    // The face is built as the copies build it: the first tile from the bitmap, the top band
    // of tiles beside it (pressed, each read from the bitmap's second column on), then band
    // after band below, each a copy of the face already painted, from its second row on, one row
    // up on the band before. Every copy reads what stood there before it writes.
    const int w = width();
    const int h = height();
    const int bw = m_bkbmp.width();
    const int bh = m_bkbmp.height();
    // A pressed face starts one column further into the bitmap, so the pattern moves one pixel to
    // the left.
    const int s = ib_pushdown ? 1 : 0;
    QImage built(size(), QImage::Format_ARGB32_Premultiplied);
    built.fill(face);
    {
        QPainter tiles(&built);
        tiles.drawImage(QPoint(0, 0), m_bkbmp, QRect(s, 0, qMin(w, bw), qMin(h, bh)));
        // The step must stay positive or the loop would never end, as with a pressed bitmap one
        // column wide. For a width of 10 the tiles start at 0, 10, 20 when released and at 0, 9,
        // 18 when pressed.
        if (bw - s > 0) {
            for (int x = bw - s; x < w; x += bw - s)
                tiles.drawImage(QPoint(x, 0), m_bkbmp, QRect(s, 0, bw - s, qMin(h, bh)));
        }
    }
    // Bands are bh - 1 rows apart, so a bitmap of a single row would make the step zero; it is
    // left out here. With 10 rows the bands start at 9, 18 and 27.
    if (bh > 1) {
        for (int y = bh - 1; y < h; y += bh - 1) {
            const QImage above = built.copy(0, 1, w, bh);
            QPainter band(&built);
            // Source mode replaces the rows beneath instead of blending with them, so translucent
            // pixels do not build up.
            band.setCompositionMode(QPainter::CompositionMode_Source);
            band.drawImage(QPoint(0, y), above);
        }
    }
    painter.drawImage(QPoint(0, 0), built);
}

void uo_imflatbutton::drawEdge(QPainter &painter, Edge edge) const
{
    switch (edge) {
    case Edge::Frame:
        painter.setPen(colors::toQColor(m_bordercolor, palette()));
        painter.setBrush(Qt::NoBrush);
        // One pixel less in each direction keeps the right and bottom lines on the last column and
        // row inside the button.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        break;
    case Edge::Raised:
        qDrawShadePanel(&painter, rect(), palette(), false, 1, nullptr);
        break;
    case Edge::Sunken:
        qDrawShadePanel(&painter, rect(), palette(), true, 1, nullptr);
        break;
    case Edge::None:
        break;
    }
}

// --- Mouse -------------------------------------------------------------------------------------

void uo_imflatbutton::pointerAt(QPoint pos, bool leftDown)
{
    if (rect().contains(pos)) {
        // Only the step from outside to inside changes the look; further moves within the button
        // cause no repaint.
        if (!ib_captured) {
            ib_captured = true;
            // Coming back while the left button is still held arms the button again.
            if (leftDown)
                ib_pushdown = true;
            update();
        }
    } else {
        pointerLeft();
    }
}

void uo_imflatbutton::pointerLeft()
{
    // A button armed by a key while the pointer is elsewhere stays armed, because this return
    // comes before the flags are cleared.
    if (!ib_captured)
        return;
    ib_captured = false;
    // Disarming on the way out is what cancels a click when the mouse button is released outside.
    ib_pushdown = false;
    update();
}

void uo_imflatbutton::tooltipStep(QPoint pos)
{
    if (m_tooltiptype == kRectangleTooltip)
        m_tooltip.setTipstyle(uo_tooltip::style_normal);
    else if (m_tooltiptype == kBalloonTooltip)
        m_tooltip.setTipstyle(uo_tooltip::style_balloontip);
    else
        return;
    m_tooltip.controlregister(this, m_tag, 0);
    m_tooltip.showtip(this, pos);
}

void uo_imflatbutton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    pointerAt(pos, event->buttons().testFlag(Qt::LeftButton));
    tooltipStep(pos);
    event->accept();
}

void uo_imflatbutton::leaveEvent(QEvent *event)
{
    pointerLeft();
    QPushButton::leaveEvent(event);
}

void uo_imflatbutton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // The base class is not called for mouse presses, so its own down state and click play no
    // part; the click comes from mouseReleaseEvent.
    ib_pushdown = true;
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    update();
    event->accept();
}

void uo_imflatbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Must be read before the flags are cleared below, since it decides whether this release
    // counts as a click.
    const bool armed = ib_pushdown && rect().contains(event->position().toPoint());
    ib_pushdown = false;
    // The hover look returns with the next move over the button, which pointerAt treats as a fresh
    // entry.
    ib_captured = false;
    // The released look is on the screen before the click is handled.
    repaint();
    // The queued call runs from the event loop after this handler has returned, and Qt drops it if
    // the button is destroyed first. click() does nothing on a button that has been disabled in
    // the meantime.
    if (armed)
        QMetaObject::invokeMethod(this, &QAbstractButton::click, Qt::QueuedConnection);
    event->accept();
}

void uo_imflatbutton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click neither arms the button nor clicks it again.
    event->accept();
}

// --- Keyboard and focus -------------------------------------------------------------------------

void uo_imflatbutton::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Repeats of a held key leave the held flags alone, so these follow the real press and
    // release.
    if (!event->isAutoRepeat()) {
        if (key == Qt::Key_Space)
            m_spaceHeld = true;
        if (isEnterKey(key))
            m_enterHeld = true;
    }
    if (m_spaceHeld || m_enterHeld) {
        if (!ib_pushdown) {
            ib_pushdown = true;
            update();
        } else if ((m_spaceHeld && key != Qt::Key_Space) || (m_enterHeld && !isEnterKey(key))) {
            update();
        }
    }
    // Enter on a focused button clicks it, whichever button is the window's default.
    if (isEnterKey(key) && unmodified(event)) {
        click();
        // An accepted key does not travel on to the window, where eventFilter could make the
        // default button click as well.
        event->accept();
        return;
    }
    // Space goes to the base class, which presses the button now and clicks it when the key is
    // released.
    QPushButton::keyPressEvent(event);
}

void uo_imflatbutton::keyReleaseEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (!event->isAutoRepeat()) {
        if (key == Qt::Key_Space)
            m_spaceHeld = false;
        if (isEnterKey(key))
            m_enterHeld = false;
        // Releasing any key disarms the button.
        ib_pushdown = false;
        if (key == Qt::Key_Space || isEnterKey(key))
            update();
    }
    QPushButton::keyReleaseEvent(event);
}

void uo_imflatbutton::focusInEvent(QFocusEvent *event)
{
    QPushButton::focusInEvent(event);
    update();
    emit getfocus();
}

void uo_imflatbutton::focusOutEvent(QFocusEvent *event)
{
    // Keys released from now on go elsewhere.
    m_spaceHeld = false;
    m_enterHeld = false;
    QPushButton::focusOutEvent(event);
    update();
}

// --- Size, state and window --------------------------------------------------------------------

void uo_imflatbutton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // With an automatic picture size the icons depend on the button's dimensions, so they are
    // fetched again for the new ones.
    of_destroyrc();
    of_init_draw();
}

void uo_imflatbutton::changeEvent(QEvent *event)
{
    QPushButton::changeEvent(event);
    // look() chooses the greyed picture and the disabled font colour from the enabled state.
    if (event->type() == QEvent::EnabledChange)
        update();
}

bool uo_imflatbutton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watchWindow();
        // The new parent may lie in another window, whose background the face takes when the
        // parent colour is on.
        of_destroyrc();
        of_init_draw();
        break;
    case QEvent::Show:
        watchWindow();
        break;
    default:
        break;
    }
    return QPushButton::event(event);
}

void uo_imflatbutton::watchWindow()
{
    // The window and every container between it and the button: a container that moves to
    // another window takes the button along.
    QWidget *window = of_getparentwin();
    QList<QPointer<QWidget>> chain;
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        chain.append(w);
        if (w == window)
            break;
    }
    // An unchanged chain is left alone; installing a filter again would move it ahead of the
    // others on the same widget.
    if (window == m_window && chain == m_watched)
        return;
    // The old chain is released before the new one is stored, or a window the button has left
    // could still send it keys.
    for (const QPointer<QWidget> &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_window = window;
    m_watched = chain;
    for (const QPointer<QWidget> &watched : std::as_const(m_watched))
        watched->installEventFilter(this);
}

bool uo_imflatbutton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
    } else if (watched == m_window && event->type() == QEvent::KeyPress) {
        // Enter and Esc that no control of the window took reach the window itself; a hidden
        // default or cancel button answers them as well.
        auto *key = static_cast<QKeyEvent *>(event);
        // A disabled button lets the key go on to the window's own handling.
        if (unmodified(key) && isEnabled()) {
            if (isEnterKey(key->key()) && isDefault()) {
                click();
                return true;
            }
            // Esc closes the window's pop-up first, when one is shown.
            if (key->key() == Qt::Key_Escape && m_cancel) {
                if (!windows::closeShownPopUp(m_window))
                    click();
                // Esc is used up either way, whether it closed the pop-up or clicked the button,
                // and the window does not see it.
                return true;
            }
        }
    }
    return QPushButton::eventFilter(watched, event);
}
