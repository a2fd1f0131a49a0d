#include "platform/keys.h"

#include "platform/windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTabBar>

#include <optional>

namespace keys {
namespace {

bool reachable(const QWidget *control, const QWidget *window)
{
    return control->isEnabled() && (control == window || control->isVisibleTo(window));
}

bool isStop(const QWidget *control, const QWidget *window)
{
    return (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !control->focusProxy()
        && window->isAncestorOf(control) && reachable(control, window);
}

// The first control inside `box` that Tab stops at.
QWidget *firstStopIn(QGroupBox *box)
{
    const QWidget *window = box->window();
    for (QWidget *w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
        if (box->isAncestorOf(w) && isStop(w, window))
            return w;
    }
    return nullptr;
}

void press(QAbstractButton *button, const QString &text)
{
    // A button that takes the mnemonic's event itself (with its own pressed face) gets it; the
    // others are clicked as Qt clicks a button by its mnemonic.
    QShortcutEvent event(QKeySequence::mnemonic(text), 0, false);
    if (!QCoreApplication::sendEvent(button, &event))
        button->animateClick();
}

// The work window inside the frame that holds `object` (the focus); none for a window on its own.
SheetWindow *sheetInFrame(QObject *object)
{
    for (auto *w = qobject_cast<QWidget *>(object); w; w = w->parentWidget()) {
        if (auto *sheet = qobject_cast<SheetWindow *>(w))
            return sheet->isWindow() ? nullptr : sheet;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return qobject_cast<SheetWindow *>(sub->widget());
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

class WindowMnemonicsFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            m_pending = {};
            const auto *key = static_cast<QKeyEvent *>(event);
            if (const auto mnemonic = ownerOf(watched, *key)) {
                m_pending = *mnemonic;
                m_control = mnemonic->control;
                m_key = key->key();
                // Taken from the frame's shortcuts: the key press comes to the focus and stops here.
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress && m_control) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const Mnemonic mnemonic = m_pending;
            const bool same = key->key() == m_key && isAlt(*key);
            m_pending = {};
            if (same && m_control) {
                m_control = nullptr;
                activate(mnemonic);
                return true;
            }
            m_control = nullptr;
        }
        return false;
    }

private:
    static bool isAlt(const QKeyEvent &key)
    {
        return (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    }

    static std::optional<Mnemonic> ownerOf(QObject *focus, const QKeyEvent &key)
    {
        if (!isAlt(key) || key.key() <= 0 || key.key() > 0xffff)
            return std::nullopt;
        const QChar letter = QChar(key.key()).toUpper();
        SheetWindow *sheet = sheetInFrame(focus);
        if (!sheet)
            return std::nullopt;
        for (const Mnemonic &m : mnemonics(sheet)) {
            if (m.key == letter)
                return m;
        }
        return std::nullopt;
    }

    Mnemonic m_pending;
    QPointer<QWidget> m_control;
    int m_key = 0;
};

} // namespace

QChar mnemonicOf(const QString &text)
{
    const QKeySequence sequence = QKeySequence::mnemonic(text);
    if (sequence.isEmpty())
        return {};
    const int key = sequence[0].key();
    return key > 0 && key <= 0xffff ? QChar(key).toUpper() : QChar();
}

QList<Mnemonic> mnemonics(const QWidget *window)
{
    QList<Mnemonic> found;
    const auto add = [&found](QWidget *control, const QString &text, int tab = -1) {
        if (const QChar key = mnemonicOf(text); !key.isNull())
            found.append({key, control, tab, text});
    };
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!reachable(control, window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            add(button, button->text());
        } else if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->buddy())
                add(label, label->text());
        } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
            add(box, box->title());
        } else if (auto *bar = qobject_cast<QTabBar *>(control)) {
            for (int tab = 0; tab < bar->count(); ++tab) {
                if (bar->isTabVisible(tab) && bar->isTabEnabled(tab))
                    add(bar, bar->tabText(tab), tab);
            }
        }
    }
    return found;
}

void activate(const Mnemonic &mnemonic)
{
    QWidget *control = mnemonic.control;
    if (!control)
        return;
    if (auto *bar = qobject_cast<QTabBar *>(control)) {
        bar->setCurrentIndex(mnemonic.tab);
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        press(button, mnemonic.text);
    } else if (auto *label = qobject_cast<QLabel *>(control)) {
        QWidget *buddy = label->buddy();
        if (auto *buddyButton = qobject_cast<QAbstractButton *>(buddy))
            press(buddyButton, buddyButton->text());
        else if (buddy)
            buddy->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *box = qobject_cast<QGroupBox *>(control)) {
        if (box->isCheckable()) {
            box->setChecked(!box->isChecked());
            Q_EMIT box->clicked(box->isChecked());
        } else if (QWidget *first = firstStopIn(box)) {
            first->setFocus(Qt::ShortcutFocusReason);
        }
    }
}

QList<QWidget *> tabStops(const QWidget *window)
{
    QList<QWidget *> stops;
    int guard = 0;
    for (QWidget *w = window->nextInFocusChain(); w && w != window && guard < 100000; w = w->nextInFocusChain(), ++guard) {
        if (isStop(w, window) && !stops.contains(w))
            stops.append(w);
    }
    return stops;
}

void installWindowMnemonicsFirst()
{
    static QPointer<WindowMnemonicsFirst> filter;
    if (filter || !qApp)
        return;
    filter = new WindowMnemonicsFirst(qApp);
    qApp->installEventFilter(filter);
}

} // namespace keys
