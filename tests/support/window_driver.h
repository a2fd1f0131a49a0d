#pragma once

#include "platform/windows.h"
#include "uikit/uo_flat_button.h"
#include "uikit/uo_imflatbutton.h"
#include "uikit/uo_picbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <memory>
#include <source_location>
#include <utility>
#include <vector>

// Drives a window's controls as its user does, for tests of windows (header only; the test links
// uikit anyway):
//
//     driver::type(driver::child<QLineEdit>(window, "sle_1"), QStringLiteral("201"));
//     driver::choose(driver::child<QComboBox>(window, "ddlb_1"), QStringLiteral("标准间"));
//     driver::click(window, "cb_1");
//     QCOMPARE(f.recorder.count(), 0);  // what the click posted has been handled already
//
// A missing control ends the test program with its name and the window's (there is nothing to
// go on with). Acting on a control the user cannot reach (hidden or disabled) fails the running
// test at the calling line, does nothing and returns false.
namespace driver {

using Where = std::source_location;

namespace detail {

inline QString describe(const QObject &object)
{
    const QString name = object.objectName();
    return name.isEmpty() ? QString::fromLatin1(object.metaObject()->className()) : name;
}

inline bool fail(const QString &message, const Where &where)
{
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    return false;
}

// A user reaches a control only while it would show with its window and is enabled.
inline bool reachable(QWidget *control, const char *action, const Where &where)
{
    const QString what = QStringLiteral("cannot %1 %2 in window %3")
                             .arg(QLatin1String(action), describe(*control), describe(*control->window()));
    if (!control->isWindow() && !control->isVisibleTo(control->window()))
        return fail(what + QStringLiteral(": it is hidden"), where);
    if (!control->isEnabled())
        return fail(what + QStringLiteral(": it is disabled"), where);
    return true;
}

// What handling an input posted (a kit button's click, a close after the event), handled.
inline void deliverPosted()
{
    for (int round = 0; round < 2; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

inline void leftClickAtCentre(QWidget *control)
{
    const QPointF centre = control->rect().center();
    const QPointF global = control->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

} // namespace detail

// The control of that name (and class) anywhere in the window.
template <typename T = QWidget>
T *child(const QObject &window, const QString &name)
{
    if (T *found = window.findChild<T *>(name))
        return found;
    const QObject *other = window.findChild<QObject *>(name);
    const QString what = other ? QStringLiteral("%1 is a %2, not a %3")
                                     .arg(name, QLatin1String(other->metaObject()->className()),
                                          QLatin1String(T::staticMetaObject.className()))
                               : QStringLiteral("no control %1").arg(name);
    qFatal("%s in window %s", qPrintable(what), qPrintable(detail::describe(window)));
}

// Types the text at the cursor, key by key (press and release), as the user does: input limits,
// masks and validators apply to each key. Works for line edits, editable drop-down lists, text
// boxes and the kit's edit masks; clear the field first to replace its text.
// Text an input method commits into a field at the cursor (how a phrase or an emoji picked
// from the input method's list arrives), as one event.
inline bool commitInput(QWidget *control, const QString &text, Where where = Where::current())
{
    if (!detail::reachable(control, "type into", where))
        return false;
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(control, &event);
    detail::deliverPosted();
    return true;
}

inline bool type(QWidget *control, const QString &text, Where where = Where::current())
{
    if (!detail::reachable(control, "type into", where))
        return false;
    for (const QChar c : text) {
        // Printable ASCII has key codes of its own (the upper-case character); others have none.
        const int key = c.unicode() >= 0x20 && c.unicode() < 0x7f ? c.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(control, &release);
    }
    detail::deliverPosted();
    return true;
}

// The focus leaves the control (as Tab moves it on): a field checks and completes what was typed.
inline void leave(QWidget *control)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(control, &out);
    detail::deliverPosted();
}

// Clicks a button and handles what the click posted, so the next line sees the outcome. Push
// buttons, check and radio boxes and the kit's buttons: uo_imflatbutton and uo_flat_button
// take a left press and release at their centre, uo_picbutton a click on its face.
inline bool click(QWidget *control, Where where = Where::current())
{
    if (!detail::reachable(control, "click", where))
        return false;
    if (qobject_cast<uo_imflatbutton *>(control) || qobject_cast<uo_flat_button *>(control)) {
        detail::leftClickAtCentre(control);
    } else if (auto *picture = qobject_cast<uo_picbutton *>(control)) {
        picture->findChild<QPushButton *>()->click();
    } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
    } else {
        return detail::fail(QStringLiteral("cannot click %1 in window %2: a %3 is no button")
                                .arg(detail::describe(*control), detail::describe(*control->window()),
                                     QLatin1String(control->metaObject()->className())),
                            where);
    }
    detail::deliverPosted();
    return true;
}

inline bool click(const QObject &window, const QString &name, Where where = Where::current())
{
    return click(child(window, name), where);
}

// Picks the item with exactly this text from a drop-down list, as the user does with the mouse.
inline bool choose(QComboBox *combo, const QString &text, Where where = Where::current())
{
    if (!detail::reachable(combo, "choose in", where))
        return false;
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return detail::fail(QStringLiteral("no item \"%1\" in %2 of window %3 (items: %4)")
                                .arg(text, detail::describe(*combo), detail::describe(*combo->window()),
                                     items.join(QStringLiteral(", "))),
                            where);
    }
    combo->setCurrentIndex(index);
    Q_EMIT combo->activated(index);
    Q_EMIT combo->textActivated(combo->itemText(index));
    detail::deliverPosted();
    return true;
}

// Clicks the column heading with this text in a grid's header (a list's sort by heading), as the
// header reports a click on it.
inline bool clickHeading(QHeaderView *header, const QString &heading, Where where = Where::current())
{
    if (!detail::reachable(header, "click a heading of", where))
        return false;
    QStringList headings;
    for (int section = 0; section < header->count(); ++section) {
        const QString text = header->model()->headerData(section, header->orientation()).toString();
        if (text == heading && !header->isSectionHidden(section)) {
            Q_EMIT header->sectionClicked(section);
            detail::deliverPosted();
            return true;
        }
        headings << text;
    }
    return detail::fail(QStringLiteral("no heading \"%1\" in %2 of window %3 (headings: %4)")
                            .arg(heading, detail::describe(*header->parentWidget()),
                                 detail::describe(*header->window()), headings.join(QStringLiteral(", "))),
                        where);
}

// Handles every posted event, windows deleted later included (after closing windows the test
// does not own).
inline void settle()
{
    for (int round = 0; round < 3; ++round) {
        detail::deliverPosted();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts the clicks of every button of a window: push buttons and the kit's buttons that signal
// their own clicked.
class ClickWatch {
public:
    explicit ClickWatch(QWidget &window)
    {
        for (QWidget *control : window.findChildren<QWidget *>()) {
            const int index = control->metaObject()->indexOfSignal("clicked()");
            const int checked = control->metaObject()->indexOfSignal("clicked(bool)");
            const int signal = index >= 0 ? index : checked;
            if (signal < 0 || control->objectName().isEmpty())
                continue;
            m_spies.emplace_back(control->objectName(),
                                 std::make_unique<QSignalSpy>(control, control->metaObject()->method(signal)));
        }
    }
    // The buttons clicked since the watch began, each once.
    QStringList clicked() const
    {
        QStringList names;
        for (const auto &[name, spy] : m_spies) {
            if (!spy->isEmpty() && !names.contains(name))
                names << name;
        }
        return names;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> m_spies;
};

// Every work window closed and gone. A window deleted takes the pop-ups and dialogs it owns
// with it, so the list is taken as guarded pointers first.
inline void closeWorkWindows()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<SheetWindow *>(widget))
            open << widget;
    }
    // Hidden first, as closing does: a shown window deleted hides itself in ~QWidget, and the
    // focus that then leaves its fields reaches handlers of a window already half destroyed.
    for (const QPointer<QWidget> &window : open) {
        if (window)
            window->hide();
        delete window.data();
    }
    settle();
}

} // namespace driver
