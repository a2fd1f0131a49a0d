#include "uikit/uo_xpbutton.h"

#include "platform/units.h"
#include "platform/windows.h"
#include "uikit/colors.h"
#include "uikit/uo_picbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>

namespace {

// Design size of the button, in layout units.
constexpr int kDefaultWidth = 686;
constexpr int kDefaultHeight = 116;

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

Qt::KeyboardModifiers plainModifiers(const QKeyEvent *event)
{
    return event->modifiers() & ~Qt::KeypadModifier;
}

} // namespace

uo_xpbutton::uo_xpbutton(QWidget *parent)
    : QAbstractButton(parent), m_backcolor(colors::kButtonFace)
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    f.setWeight(QFont::Normal);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    resize(units::toPixelsX(kDefaultWidth), units::toPixelsY(kDefaultHeight));
    for (int line = Top2; line < LineCount; ++line)
        m_lineColours[size_t(line)] = colors::kWindowText;

    of_setposition();
    of_drawnormal();
    watchWindow();
}

uo_xpbutton::uo_xpbutton(const QString &tag, QWidget *parent) : uo_xpbutton(parent)
{
    setTag(tag);
}

void uo_xpbutton::setTag(const QString &tag)
{
    m_tag = tag;
    if (!m_constructed)
        of_text(tag);
}

// Runs once, when the holding window first lays out its controls: the surround takes the
// holder's background, and the face matches the enabled state.
void uo_xpbutton::construct()
{
    m_constructed = true;
    const QWidget *holder = parentWidget();
    m_backgndcolor = holder ? colors::toLong(holder->palette().color(holder->backgroundRole())) : 0;
    of_setcolor();
    of_addpicture(m_pictureName);
    of_showpic();
    of_setposition();
    of_drawnormal();
    of_text(m_tag);
    of_enabled(isEnabled());
}

void uo_xpbutton::of_backcolor(long colour)
{
    m_backcolor = colour;
    m_pictureBackColour = colour;
    update();
}

void uo_xpbutton::of_setcolor()
{
    of_backcolor(m_backgndcolor);
}

void uo_xpbutton::of_addpicture(const QString &pictureName)
{
    if (!pictureName.endsWith(QLatin1Char('!'))) {
        m_pictureName.clear();
        return;
    }
    m_pictureName = pictureName;
    of_showpic();
}

void uo_xpbutton::of_showpic()
{
    if (m_pictureName.isEmpty()) {
        // Hidden without a new layout: the caption keeps its width until the next one.
        m_pictureShown = false;
        update();
        return;
    }
    // A name without a packaged picture leaves the picture box empty but shown.
    const QString resource = uikit::pictureResource(m_pictureName);
    m_picture = resource.isEmpty() ? QPixmap() : QPixmap(resource);
    m_pictureBackColour = kRaisedColour;
    m_pictureShown = true;
    of_setposition();
}

void uo_xpbutton::of_text(const QString &text)
{
    setText(text);
    update();
}

void uo_xpbutton::of_enabled(bool enabled)
{
    setEnabled(enabled);
    if (isEnabled())
        of_drawnormal();
    else
        of_drawdisabled();
}

void uo_xpbutton::of_setfoucs()
{
    setFocus(Qt::OtherFocusReason);
}

void uo_xpbutton::of_default(bool isDefault)
{
    m_default = isDefault;
}

void uo_xpbutton::of_cancel(bool isCancel)
{
    m_cancel = isCancel;
}

QSize uo_xpbutton::sizeHint() const
{
    return QSize(units::toPixelsX(kDefaultWidth), units::toPixelsY(kDefaultHeight));
}

QWidget *uo_xpbutton::holdingWindow() const
{
    QWidget *w = parentWidget();
    while (w && !w->isWindow() && !dynamic_cast<WindowEvents *>(w))
        w = w->parentWidget();
    return w;
}

void uo_xpbutton::watchWindow()
{
    QWidget *window = holdingWindow();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool uo_xpbutton::isInside(const QPoint &pos) const
{
    // The column just right of the button is outside, the row just below it still inside.
    return pos.x() >= 0 && pos.y() >= 0 && pos.x() < width() && pos.y() <= height();
}

bool uo_xpbutton::hitButton(const QPoint &pos) const
{
    return isInside(pos);
}

bool uo_xpbutton::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        if (!m_constructed)
            construct();
        break;
    case QEvent::ParentChange:
    case QEvent::Show:
        watchWindow();
        break;
    case QEvent::Shortcut:
        // The mnemonic; an ambiguous one only moves the focus, as for any button.
        if (!static_cast<QShortcutEvent *>(event)->isAmbiguous()) {
            keyboardClick();
            return true;
        }
        break;
    default:
        break;
    }
    return QAbstractButton::event(event);
}

void uo_xpbutton::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    if (!isEnabled())
        return;
    m_mouseIn = true;
    if (!m_clicked)
        of_drawraised();
}

void uo_xpbutton::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    if (!isEnabled())
        return;
    if (m_mouseIn)
        of_drawnormal();
    m_mouseIn = false;
}

void uo_xpbutton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A press reaches the button only with the pointer over it.
    m_clicked = true;
    m_mouseIn = true;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    of_drawlowered();
    event->accept();
}

void uo_xpbutton::mouseMoveEvent(QMouseEvent *event)
{
    // Moves reach the button only while a mouse button is held; hovering is followed through
    // the enter and leave events.
    if (!m_clicked) {
        event->ignore();
        return;
    }
    if (!isInside(event->position().toPoint())) {
        if (m_mouseIn)
            of_drawnormal();
        m_mouseIn = false;
    } else if (!m_mouseIn) {
        m_mouseIn = true;
        of_drawlowered();
    }
    event->accept();
}

void uo_xpbutton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const bool pressedHere = m_clicked;
    m_clicked = false;
    event->accept();
    if (!isInside(event->position().toPoint()))
        return;
    of_drawraised();
    if (pressedHere)
        click();
}

void uo_xpbutton::keyPressEvent(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        if (alt)
            break;
        focusNextPrevChild(false);
        event->accept();
        return;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (alt)
            break;
        focusNextPrevChild(true);
        event->accept();
        return;
    case Qt::Key_Space:
        if (alt)
            break;
        // Held down, the key repeats: the pressed face is drawn once.
        if (!m_spacebar) {
            of_drawlowered();
            m_spacebar = true;
        }
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plainModifiers(event) != Qt::NoModifier)
            break;
        keyboardClick();
        event->accept();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void uo_xpbutton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space || (event->modifiers() & Qt::AltModifier)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat())
        return;
    of_drawnormal();
    if (m_spacebar) {
        m_spacebar = false;
        m_clicked = false;
        click();
    }
}

void uo_xpbutton::focusInEvent(QFocusEvent *event)
{
    m_focus = true;
    of_drawnormal();
    QAbstractButton::focusInEvent(event);
}

void uo_xpbutton::focusOutEvent(QFocusEvent *event)
{
    // Space released elsewhere no longer clicks.
    m_focus = false;
    m_spacebar = false;
    of_drawnormal();
    QAbstractButton::focusOutEvent(event);
}

void uo_xpbutton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        if (isEnabled()) {
            of_drawnormal();
        } else {
            // A disabled button takes no input: a press under way is dropped.
            m_clicked = false;
            m_spacebar = false;
            m_mouseIn = false;
            of_drawdisabled();
        }
    }
    QAbstractButton::changeEvent(event);
}

// Enter, Esc and the mnemonic: the pressed face, a pause in which nothing else is handled, the
// normal face, then the click, all before the key's handling returns.
void uo_xpbutton::keyboardClick()
{
    if (!isEnabled())
        return;
    of_drawlowered();
    repaint();
    QThread::msleep(kKeyClickMs);
    of_drawnormal();
    m_clicked = false;
    click();
}

bool uo_xpbutton::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Esc that no control of the window took reach the window itself.
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (plainModifiers(key) == Qt::NoModifier && isEnabled() && isVisible()) {
            if (isEnter(key->key()) && m_default) {
                keyboardClick();
                return true;
            }
            // Esc closes the window's pop-up first, when one is shown.
            if (key->key() == Qt::Key_Escape && m_cancel) {
                if (!windows::closeShownPopUp(m_window))
                    keyboardClick();
                return true;
            }
        }
    }
    return QAbstractButton::eventFilter(watched, event);
}
