#include "uikit/uo_commandbutton.h"

#include "platform/units.h"
#include "platform/windows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace {

// Design defaults of the button face: 457 x 128 units, Arial 12 point.
constexpr int kDefaultWidth = 457;
constexpr int kDefaultHeight = 128;

QColor panelColour()
{
    const long c = uo_commandbutton::kPanelColour;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

} // namespace

uo_commandbutton::uo_commandbutton(QWidget *parent)
    : uo_commandbutton(QStringLiteral("none"), parent)
{
}

uo_commandbutton::uo_commandbutton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setWeight(QFont::Normal);
    setFont(f);
    const QMargins m = panelMargins();
    resize(units::toPixelsX(kDefaultWidth) + m.left() + m.right(),
           units::toPixelsY(kDefaultHeight) + m.top() + m.bottom());
    watchWindow();
}

QMargins uo_commandbutton::panelMargins() const
{
    const int x = qMax(1, units::toPixelsX(kPanelMargin));
    const int y = qMax(1, units::toPixelsY(kPanelMargin));
    return QMargins(x, y, x, y);
}

QRect uo_commandbutton::faceRect() const
{
    return rect().marginsRemoved(panelMargins());
}

void uo_commandbutton::place(int x, int y, int width, int height)
{
    setGeometry(units::rect(x, y, width, height).marginsAdded(panelMargins()));
}

QRect uo_commandbutton::buttonGeometry() const
{
    return geometry().marginsRemoved(panelMargins());
}

void uo_commandbutton::setCancel(bool cancel)
{
    m_cancel = cancel;
}

QWidget *uo_commandbutton::uf_getparentwin() const
{
    QWidget *w = parentWidget();
    while (w && !w->isWindow() && !dynamic_cast<WindowEvents *>(w))
        w = w->parentWidget();
    return w;
}

QSize uo_commandbutton::sizeHint() const
{
    const QMargins m = panelMargins();
    return QPushButton::sizeHint().grownBy(m);
}

QSize uo_commandbutton::minimumSizeHint() const
{
    const QMargins m = panelMargins();
    return QPushButton::minimumSizeHint().grownBy(m);
}

QRect uo_commandbutton::textRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = faceRect();
    QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (!option.icon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    return room;
}

void uo_commandbutton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const QBrush fill(panelColour());
    qDrawShadePanel(&painter, rect(), palette(), true, 1, &fill);

    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = faceRect();
    painter.drawControl(QStyle::CE_PushButton, option);
}

void uo_commandbutton::keyPressEvent(QKeyEvent *event)
{
    // Enter on a focused button clicks it, whichever button is the window's default.
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

bool uo_commandbutton::hitButton(const QPoint &pos) const
{
    return faceRect().contains(pos);
}

bool uo_commandbutton::event(QEvent *event)
{
    // The window is looked up again whenever the button may have moved to another one.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    return QPushButton::event(event);
}

void uo_commandbutton::watchWindow()
{
    QWidget *window = uf_getparentwin();
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool uo_commandbutton::eventFilter(QObject *watched, QEvent *event)
{
    // Enter and Esc that no control of the window took reach the window itself.
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const auto mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::NoModifier && isEnabled() && isVisible()) {
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && isDefault()) {
                click();
                return true;
            }
            // Esc closes the window's pop-up first, when one is shown.
            if (key->key() == Qt::Key_Escape && m_cancel) {
                if (!windows::closeShownPopUp(m_window))
                    click();
                return true;
            }
        }
    }
    return QPushButton::eventFilter(watched, event);
}
