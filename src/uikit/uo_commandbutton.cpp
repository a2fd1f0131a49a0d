#include "uikit/uo_commandbutton.h"

#include "platform/units.h"
#include "platform/windows.h"
#include "uikit/colors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QStyleOptionButton>

namespace {

// Design defaults of the button: 457 x 128 units, Arial 12 point.
constexpr int kDefaultWidth = 457;
constexpr int kDefaultHeight = 128;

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
    resize(units::toPixelsX(kDefaultWidth), units::toPixelsY(kDefaultHeight));
    watchWindow();
}

void uo_commandbutton::place(int x, int y, int width, int height)
{
    setGeometry(units::rect(x, y, width, height));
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

void uo_commandbutton::uf_stback()
{
    QWidget *holder = parentWidget();
    if (!holder)
        return;
    auto *back = new QLabel(holder);
    back->setFocusPolicy(Qt::NoFocus);
    back->setEnabled(false);
    back->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    back->setAutoFillBackground(true);
    QPalette fill = back->palette();
    fill.setColor(QPalette::Window, colors::toQColor(kPanelColour));
    back->setPalette(fill);
    back->setVisible(!isHidden());
    const int x = units::toPixelsX(kPanelMargin);
    const int y = units::toPixelsY(kPanelMargin);
    back->setGeometry(geometry().marginsAdded(QMargins(x, y, x, y)));
    back->stackUnder(this);
    m_back = back;
    m_backMade = true;
}

QRect uo_commandbutton::textRoom() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (!option.icon.isNull())
        room.setLeft(room.left() + option.iconSize.width() + 4);
    return room;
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

bool uo_commandbutton::event(QEvent *event)
{
    // The window is looked up again whenever the button may have moved to another one.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchWindow();
    // Shown the first time, the button stands where its window put it.
    if (event->type() == QEvent::Show && !m_backMade)
        uf_stback();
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
    // A button still hidden when its window first shows gets its panel hidden.
    if (watched == m_window && event->type() == QEvent::Show && !m_backMade && isHidden())
        uf_stback();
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
