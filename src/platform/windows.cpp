/*
 * Opens, lists, finds and closes the program's windows: work windows, which are shown without
 * waiting, and response windows, which run until they close. A parameter travels in the shared
 * message; open() lists the window, runs its open event, prepares its controls and then shows it,
 * and a response window's result goes back through the same message. Opening by name takes a
 * factory from tables filled by registration and joins that path. On the way out, Esc is offered
 * to a pop-up before a button, and the close query comes before the close event.
 */
#include "platform/windows.h"

#include "platform/busy_cursor.h"
#include "platform/controls.h"
#include "platform/gbk_validator.h"
#include "platform/sheets.h"
#include "platform/skin.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHash>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QScreen>

#include <algorithm>

// An int 5 ends up as doubleParm 5.0. A bool is not among the listed types, so it lands in
// powerObjectParm, and an invalid value leaves the message as empty as clear() does.
void Message::set(const QVariant &value)
{
    // Cleared first, so that nothing from an earlier call shows through in the other fields.
    clear();
    switch (value.typeId()) {
    case QMetaType::QString:
        stringParm = value.toString();
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        doubleParm = value.toDouble();
        break;
    default:
        powerObjectParm = value;
        break;
    }
}

// One instance serves every window, so an open event has to read its parameter before it opens a
// response window or passes a parameter on: both overwrite the message.
Message &message()
{
    static Message instance;
    return instance;
}

namespace windows {
namespace {

QList<QPointer<QWidget>> &openWindows()
{
    static QList<QPointer<QWidget>> list;
    return list;
}

void track(QWidget *window)
{
    openWindows().append(window);
}

// Also drops entries whose window is already gone. A response window comes through here twice,
// from open() and from its destructor; the second call finds nothing left to remove.
void untrack(QWidget *window)
{
    openWindows().removeIf([window](const QPointer<QWidget> &entry) { return entry.isNull() || entry == window; });
}

// Neither pointer is owned, and null is a normal state: without a host work windows open on their
// own, without an answerer response windows run exec().
SheetHost *sheetHost = nullptr;
ResponseAnswerer *responseAnswerer = nullptr;

} // namespace

void setSheetHost(SheetHost *host)
{
    sheetHost = host;
}

void setResponseAnswerer(ResponseAnswerer *answerer)
{
    responseAnswerer = answerer;
}

namespace {

// A window of its own opened while the frame is there stays in front of it.
void keepInFrontOfFrame(QWidget *window)
{
    if (!sheetHost || window->parentWidget())
        return;
    // The flags are passed along because setParent() with the parent alone would turn the window
    // into a child widget inside the frame.
    if (auto *frame = dynamic_cast<QWidget *>(sheetHost); frame && frame != window)
        window->setParent(frame, window->windowFlags() | Qt::Window);
}

// A work window that opens with no control of its own focused takes the focus: its first tab
// stop shown and enabled, else the window itself, so that the first keys (Esc among them) reach
// it and not the control that had the focus before. A window of its own becomes the active one.
void takeFocus(QWidget *window)
{
    // A window that works unseen (a card routine) takes nothing from the one the operator uses.
    if (window->testAttribute(Qt::WA_DontShowOnScreen))
        return;
    if (window->isWindow())
        window->activateWindow();
    // A setFocus() made in the open event is remembered here even though it ran before the window
    // was shown.
    const QWidget *focused = window->window()->focusWidget();
    if (focused && (focused == window || window->isAncestorOf(focused)))
        return;
    // The focus chain is a ring through the whole top-level window, so it can pass controls of
    // other sheets; isAncestorOf() leaves those out, and meeting the window again ends the search.
    for (QWidget *next = window->nextInFocusChain(); next && next != window; next = next->nextInFocusChain()) {
        if (window->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled()
            && next->isVisibleTo(window)) {
            next->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    window->setFocus(Qt::OtherFocusReason);
}

} // namespace

SheetWindow *open(SheetWindow *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Listed before the open event runs, so that find() already returns the window while that
    // event is at work.
    track(window);
    skin::apply(window);
    // Decided once, so that placing and showing agree even if the open event changes
    // isFrameSheet().
    const bool sheet = sheetHost && window->isFrameSheet();
    if (sheet)
        sheetHost->addSheet(window);
    else
        keepInFrontOfFrame(window);
    // The open event may destroy the window; the QPointer then reads null and nothing below
    // touches it.
    QPointer<SheetWindow> opened = window;
    window->onOpen();
    if (!opened)
        return nullptr;
    gbk_input::guardAll(window);
    ui::selectNumbersOnEntry(window);
    ui::fitTexts(window);
    if (auto *placer = dynamic_cast<SheetPlacer *>(sheetHost); sheet && placer)
        placer->showSheet(window);
    else
        window->show();
    takeFocus(window);
    return window;
}

SheetWindow *openWithParm(SheetWindow *window, const QVariant &parm)
{
    message().set(parm);
    return open(window);
}

QVariant open(ResponseWindow *window)
{
    const busy_cursor::OverModal arrow;
    keepInFrontOfFrame(window);
    track(window);
    skin::apply(window);
    window->onOpen();
    gbk_input::guardAll(window);
    ui::selectNumbersOnEntry(window);
    ui::fitTexts(window);
    // An open event that already asked to close skips the showing, and the window goes straight to
    // done() below.
    if (!window->closeRequested()) {
        if (responseAnswerer)
            responseAnswerer->answer(*window);
        else
            window->exec();
    }
    // Catches a window that asked to close in its open event and one an answerer left open. While
    // it is not visible, done() goes through even when the close query refuses.
    if (!window->isClosed())
        window->done(QDialog::Rejected);
    // Read before the delete, while the message is written after it, so that nothing the window
    // does as it closes can overwrite the result.
    const bool hasReturn = window->hasReturnValue();
    const QVariant result = window->returnValue();
    untrack(window);
    delete window;
    if (hasReturn)
        message().set(result);
    else
        message().clear();
    return result;
}

QVariant openWithParm(ResponseWindow *window, const QVariant &parm)
{
    message().set(parm);
    return open(window);
}

void bringForward(QWidget *window)
{
    // A sheet in an MDI area is the content of a QMdiSubWindow, and it is that parent which has to
    // be restored and activated.
    auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
    if (sub) {
        if (sub->isMinimized())
            sub->showNormal();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    } else if (window->isMinimized()) {
        window->showNormal();
    }
    window->raise();
    window->activateWindow();
}

// Entries stand in the order they were opened, so of two windows with one name the earlier is
// returned. It may be hidden.
QWidget *find(const QString &windowName)
{
    for (const QPointer<QWidget> &window : openWindows()) {
        if (window && window->objectName() == windowName)
            return window.data();
    }
    return nullptr;
}

bool raiseClicked(const QString &windowName, const QString &buttonName, Raise when)
{
    QWidget *window = find(windowName);
    auto *button = window ? window->findChild<QAbstractButton *>(buttonName) : nullptr;
    if (!button)
        return false;
    // Queued, the result is true before the handling has run, and a button destroyed in the
    // meantime is skipped.
    if (when == Raise::Queued) {
        QMetaObject::invokeMethod(button, [button = QPointer<QAbstractButton>(button)] {
            if (button)
                Q_EMIT button->clicked();
        }, Qt::QueuedConnection);
    } else {
        // The signal is emitted directly because click() does nothing on a disabled button.
        Q_EMIT button->clicked();
    }
    return true;
}

namespace {
// Built on first use, so a registration made during static initialisation finds the table ready.
QHash<QString, SheetFactory> &sheetFactories()
{
    static QHash<QString, SheetFactory> factories;
    return factories;
}
QHash<QString, ResponseFactory> &responseFactories()
{
    static QHash<QString, ResponseFactory> factories;
    return factories;
}
} // namespace

void registerWindow(const QString &windowName, SheetFactory factory)
{
    sheetFactories().insert(windowName, std::move(factory));
}

void registerResponseWindow(const QString &windowName, ResponseFactory factory)
{
    responseFactories().insert(windowName, std::move(factory));
}

bool isAvailable(const QString &windowName)
{
    return sheetFactories().contains(windowName) || responseFactories().contains(windowName);
}

namespace {
// A work window is open once: opening it again by name brings the open one forward, without
// running its open event again (an open parameter is left in the message).
SheetWindow *forwardOpenSheet(const QString &windowName)
{
    auto *open = qobject_cast<SheetWindow *>(find(windowName));
    // A hidden window, or one marked as replaced by opening, does not count as open: null makes
    // the caller build a new one, and the earlier window is not closed here.
    if (!open || open->isHidden() || replacedByOpening(open))
        return nullptr;
    bringForward(open);
    return open;
}
} // namespace

SheetWindow *openByName(const QString &windowName, bool *opened)
{
    if (opened)
        *opened = true;
    // An unregistered name yields an empty std::function, which tests false. Work windows are
    // looked up first, so a name in both tables opens the work window.
    if (const auto sheet = sheetFactories().value(windowName)) {
        if (SheetWindow *open = forwardOpenSheet(windowName))
            return open;
        return windows::open(sheet());
    }
    if (const auto response = responseFactories().value(windowName)) {
        open(response());
        return nullptr;
    }
    if (opened)
        *opened = false;
    return nullptr;
}

SheetWindow *openByNameWithParm(const QString &windowName, const QVariant &parm, bool *opened)
{
    if (opened)
        *opened = true;
    if (const auto sheet = sheetFactories().value(windowName)) {
        if (SheetWindow *open = forwardOpenSheet(windowName)) {
            message().set(parm);
            return open;
        }
        return openWithParm(sheet(), parm);
    }
    if (const auto response = responseFactories().value(windowName)) {
        openWithParm(response(), parm);
        return nullptr;
    }
    if (opened)
        *opened = false;
    return nullptr;
}

QStringList registeredNames()
{
    QStringList names = sheetFactories().keys() + responseFactories().keys();
    names.sort();
    return names;
}

void setFillsFrame(SheetWindow *sheet, bool fills)
{
    sheet->setProperty("fillsFrame", fills);
}

// A property that was never set reads as an invalid variant, whose toBool() is false.
bool fillsFrame(const SheetWindow *sheet)
{
    return sheet->property("fillsFrame").toBool();
}

void setReplacedByOpening(SheetWindow *sheet, bool replaced)
{
    sheet->setProperty("replacedByOpening", replaced);
}

bool replacedByOpening(const SheetWindow *sheet)
{
    return sheet->property("replacedByOpening").toBool();
}

QPointer<QWidget> &opendwin()
{
    static QPointer<QWidget> window;
    return window;
}

// close() still asks the close query, so the window may refuse and stay recorded.
void f_childwin()
{
    if (QWidget *window = opendwin().data())
        window->close();
}

} // namespace windows

namespace windows {

namespace {

// The pop-ups of one window, in the order they were declared.
class PopUps final : public QObject {
public:
    using QObject::QObject;
    struct PopUp {
        QPointer<QWidget> widget;
        std::function<void()> close;
    };
    QList<PopUp> list;

    // The list lives as a direct child of the window and is freed with it. The class has no
    // Q_OBJECT, hence the dynamic_cast.
    static PopUps *of(QWidget *window, bool create)
    {
        for (QObject *child : window->children()) {
            if (auto *popUps = dynamic_cast<PopUps *>(child))
                return popUps;
        }
        return create ? new PopUps(window) : nullptr;
    }
    // Closes the first pop-up shown; false when none is.
    bool closeShown(const QWidget *window) const
    {
        for (const PopUp &popUp : list) {
            // A destroyed pop-up reads null and is skipped. isVisibleTo() does not depend on the
            // window itself being shown.
            if (!popUp.widget || !popUp.widget->isVisibleTo(window))
                continue;
            if (popUp.close)
                popUp.close();
            else
                popUp.widget->hide();
            return true;
        }
        return false;
    }
};

} // namespace

// Climbs from the pop-up to the nearest window with WindowEvents, so the pop-up needs its parent
// before this call; without such an ancestor nothing is registered.
void closeOnEscapeFirst(QWidget *popUp, std::function<void()> close)
{
    QWidget *window = popUp->parentWidget();
    while (window && !dynamic_cast<WindowEvents *>(window))
        window = window->parentWidget();
    if (window)
        PopUps::of(window, true)->list.append({popUp, std::move(close)});
}

bool closeShownPopUp(QWidget *window)
{
    const PopUps *popUps = PopUps::of(window, false);
    return popUps && popUps->closeShown(window);
}

bool answerEscape(QWidget *window, const QList<QPointer<QWidget>> &buttons, const QKeyEvent *event)
{
    // The keypad flag is masked out and does not count as a modifier, while Shift+Esc is left
    // unanswered.
    if (event->key() != Qt::Key_Escape || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (closeShownPopUp(window))
        return true;
    for (QWidget *button : buttons) {
        if (!button || !button->isVisibleTo(window) || !button->isEnabled())
            continue;
        if (auto *push = qobject_cast<QAbstractButton *>(button))
            push->click();
        else
            QMetaObject::invokeMethod(button, "click");
        return true;
    }
    return false;
}

namespace {

// A window's own part is gone when its base destructor runs; QWidget's destructor still closes
// it and moves the focus, and a control's focus-out signal must not reach the window's slots.
void disconnectControls(QObject *window)
{
    // Covers controls at every depth, but cuts just the connections that end at the window.
    for (QObject *control : window->findChildren<QObject *>())
        QObject::disconnect(control, nullptr, window, nullptr);
}

QList<QPointer<QWidget>> guarded(const QList<QWidget *> &buttons)
{
    QList<QPointer<QWidget>> list;
    for (QWidget *button : buttons)
        list.append(button);
    return list;
}

} // namespace

} // namespace windows

SheetWindow::SheetWindow(const QString &windowName, QWidget *parent) : QWidget(parent)
{
    setObjectName(windowName);
}

SheetWindow::~SheetWindow()
{
    windows::disconnectControls(this);
    windows::untrack(this);
}

void SheetWindow::closeLater()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void SheetWindow::centre()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        // At the size it has, wholly inside the work area.
        if (const QWidget *area = sub->parentWidget()) {
            // The inner min keeps the right and bottom edges inside and the outer max wins over
            // it: a sheet 1200 wide in an area 1000 wide gives min(-100, -200) = -200, then 0, so
            // its left edge stays in view.
            const QPoint centred = area->rect().center() - sub->rect().center();
            sub->move(std::max(0, std::min(centred.x(), area->width() - sub->width())),
                      std::max(0, std::min(centred.y(), area->height() - sub->height())));
        }
        return;
    }
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void SheetWindow::closeEvent(QCloseEvent *event)
{
    // A refusal ignores the event, which also keeps WA_DeleteOnClose from deleting the window.
    if (!onCloseQuery()) {
        event->ignore();
        return;
    }
    onClose();
    event->accept();
}

void SheetWindow::setEscapeButtons(const QList<QWidget *> &buttons)
{
    m_escapeButtons = windows::guarded(buttons);
}

void SheetWindow::keyPressEvent(QKeyEvent *event)
{
    if (windows::answerEscape(this, m_escapeButtons, event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

ResponseWindow::ResponseWindow(const QString &windowName, QWidget *parent) : QDialog(parent)
{
    setObjectName(windowName);
    setModal(true);
}

ResponseWindow::~ResponseWindow()
{
    windows::disconnectControls(this);
    windows::untrack(this);
}

// The value is stored before the close is requested, so it is there even when the open event calls
// this and the window is never shown.
void ResponseWindow::closeWithReturn(const QVariant &value)
{
    m_return = value;
    m_hasReturn = true;
    closeLater();
}

void ResponseWindow::closeLater()
{
    m_closeRequested = true;
    // A window that is not shown (still opening, or answered by a test) is closed by open()
    // once its event has returned.
    if (isVisible())
        QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
}

// closeLater(), QDialog's own reject() and open() all end here; m_closed makes a later call do
// nothing, so onClose() is not repeated.
void ResponseWindow::done(int result)
{
    if (m_closed)
        return;
    // The query runs for an unseen window too, but its refusal counts only while the window is
    // visible. The flags are then reset, so that the refused request does not mark a later close.
    if (!onCloseQuery() && isVisible()) {
        m_hasReturn = false;
        m_closeRequested = false;
        return;
    }
    onClose();
    m_closed = true;
    QDialog::done(result);
}

void ResponseWindow::setEscapeButtons(const QList<QWidget *> &buttons)
{
    m_escapeButtons = windows::guarded(buttons);
}

void ResponseWindow::keyPressEvent(QKeyEvent *event)
{
    if (windows::answerEscape(this, m_escapeButtons, event)) {
        event->accept();
        return;
    }
    // Reached once no pop-up or button has answered; otherwise QDialog's handler would reject the
    // dialog on Esc.
    if (m_keepsOpenOnEscape && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
