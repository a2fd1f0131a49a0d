#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

// Windows of the program. Every window is a class named as the system names it (`w_trans_stay`),
// with that name as its objectName, and every control carries its own name (`cb_1`, `dw_1`) so
// that code and tests find it. A window's open event is onOpen(), run by the open functions
// below after the window is built and the Message holds its parameter.

// Data passed between windows, as the runtime's Message object: openWithParm() puts the
// parameter here before the window's open event; a response window's closeWithReturn() puts
// its return value here for the caller.
struct Message {
    QString stringParm;
    double doubleParm = 0;
    QVariant powerObjectParm;

    void clear() { *this = Message(); }
    // A string goes to stringParm, a number to doubleParm, anything else to powerObjectParm.
    void set(const QVariant &value);
};
Message &message();

// What the open, close-query and close events of both kinds of window share.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The open event.
    virtual void onOpen() {}
    // The close-query event: false keeps the window open.
    virtual bool onCloseQuery() { return true; }
    // The close event, after close-query allowed it.
    virtual void onClose() {}
};

// Esc that no control of a window took closes the pop-up shown over the window's controls, if
// one is (windows::closeOnEscapeFirst), and does nothing else; else it clicks the window's
// escape button: its cancel or close button, declared by the window (setEscapeButton), while it
// is shown and enabled. A button is a QAbstractButton or a control with an invokable click() (the
// UI kit's picture and flat buttons). A response window without one closes as by its close box,
// unless it keeps open on Esc (it has no cancel button).
class QKeyEvent;

namespace windows {
// On a plain Esc, closes the window's pop-up shown, or clicks the first of the buttons shown and
// enabled in the window; false when the key is another or nothing answers it.
bool answerEscape(QWidget *window, const QList<QPointer<QWidget>> &buttons, const QKeyEvent *event);
// A pop-up a window shows over its controls (a pick list, a lookup panel): while it is shown, Esc
// closes it (by `close`, else by hiding it) whichever control of the window has the focus, and
// does nothing else, so that one Esc never closes the window with what was typed.
void closeOnEscapeFirst(QWidget *popUp, std::function<void()> close = {});
// Closes the window's pop-up that is shown, for the controls that answer Esc themselves (the UI
// kit's cancel buttons); false when none is shown.
bool closeShownPopUp(QWidget *window);
}

// A work window: a sheet of the frame (or a top-level window when there is no frame).
// Closing it deletes it.
class SheetWindow : public QWidget, public WindowEvents {
    Q_OBJECT
public:
    explicit SheetWindow(const QString &windowName, QWidget *parent = nullptr);
    ~SheetWindow() override;
    QString windowName() const { return objectName(); }
    // Closes the window once the event being handled has returned.
    void closeLater();
    // Centres the window: in the frame's work area when it is a sheet there, else on its screen.
    void centre();
    // A window that opens on its own, beside the frame, instead of as its sheet (the print preview).
    void setFrameSheet(bool sheet) { m_frameSheet = sheet; }
    bool isFrameSheet() const { return m_frameSheet; }
    // The button Esc clicks (null: Esc does nothing here); of several, the one shown.
    void setEscapeButton(QWidget *button) { setEscapeButtons({button}); }
    void setEscapeButtons(const QList<QWidget *> &buttons);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_frameSheet = true;
    QList<QPointer<QWidget>> m_escapeButtons;
};

// A response window: modal; the caller waits until it closes and then reads what it returned.
class ResponseWindow : public QDialog, public WindowEvents {
    Q_OBJECT
public:
    explicit ResponseWindow(const QString &windowName, QWidget *parent = nullptr);
    ~ResponseWindow() override;
    QString windowName() const { return objectName(); }

    // Sets the value the caller receives and closes the window after the current event.
    void closeWithReturn(const QVariant &value);
    // Closes without a return value, after the current event.
    void closeLater();

    bool hasReturnValue() const { return m_hasReturn; }
    QVariant returnValue() const { return m_return; }
    bool isClosed() const { return m_closed; }
    bool closeRequested() const { return m_closeRequested; }

    void done(int result) override;
    // The button Esc clicks (null: Esc closes the window without a return value); of several,
    // the one shown.
    void setEscapeButton(QWidget *button) { setEscapeButtons({button}); }
    void setEscapeButtons(const QList<QWidget *> &buttons);
    // The window has no cancel button: Esc leaves it open (while `keeps`).
    void keepOpenOnEscape(bool keeps = true) { m_keepsOpenOnEscape = keeps; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QList<QPointer<QWidget>> m_escapeButtons;
    bool m_keepsOpenOnEscape = false;
    QVariant m_return;
    bool m_hasReturn = false;
    bool m_closed = false;
    bool m_closeRequested = false;
};

namespace windows {

// Where sheets are placed; the frame sets itself here.
class SheetHost {
public:
    virtual ~SheetHost() = default;
    virtual void addSheet(SheetWindow *sheet) = 0;
};
void setSheetHost(SheetHost *host);

// Test hook: a response window opened while an answerer is set is not shown; after its open
// event the answerer gets it (to fill fields, click buttons or close it with a return value).
// A window the answerer leaves open counts as closed without a return value.
class ResponseAnswerer {
public:
    virtual ~ResponseAnswerer() = default;
    virtual void answer(ResponseWindow &window) = 0;
};
void setResponseAnswerer(ResponseAnswerer *answerer);

// Opens a work window (taking ownership) and runs its open event. Its texts are fitted to
// their controls then and whenever they change (ui::fitTexts), in either kind of window, and its
// edits refuse what GBK cannot hold (gbk_input::guardAll), and its amount and quantity fields
// select their text as they are entered (ui::selectNumbersOnEntry). Shown, it has the focus: where
// its open event focused none of its controls, its first tab stop (else the window itself).
SheetWindow *open(SheetWindow *window);
SheetWindow *openWithParm(SheetWindow *window, const QVariant &parm);
// Opens a response window (taking ownership), waits until it closes and deletes it. Returns
// its return value (also left in message()); an invalid value when it closed without one.
QVariant open(ResponseWindow *window);
QVariant openWithParm(ResponseWindow *window, const QVariant &parm);

// The open window with this name, or nullptr.
QWidget *find(const QString &windowName);
// Brings an open window to the front, in the frame or on its own, shown normal when it was
// minimised.
void bringForward(QWidget *window);
template <typename T>
T *find(const QString &windowName)
{
    return dynamic_cast<T *>(find(windowName));
}

// Raises the `clicked` of the named button of an open window, the way one window makes another
// act (reload a guest, refresh a board): at once, its handling done when this returns, or
// queued, to run once the events already pending have been handled. The button's handling runs
// whether it is shown and enabled or not. False when the window or the button is not there.
enum class Raise { AtOnce, Queued };
bool raiseClicked(const QString &windowName, const QString &buttonName, Raise when = Raise::AtOnce);

// Windows by name: each module registers the windows it builds, so that menus, the outlook bar
// and the room boards open them by the names the system uses. A name nobody registered is not
// available (its menu item stays disabled).
using SheetFactory = std::function<SheetWindow *()>;
using ResponseFactory = std::function<ResponseWindow *()>;
void registerWindow(const QString &windowName, SheetFactory factory);
void registerResponseWindow(const QString &windowName, ResponseFactory factory);
bool isAvailable(const QString &windowName);
// Opens the named window: a work window (returned), or a response window (waited for; then
// nullptr). False in `opened` when no window of that name is registered.
SheetWindow *openByName(const QString &windowName, bool *opened = nullptr);
// The same with an open parameter (in message() for the window's open event). A module opens
// another module's window only this way, never by constructing its class. The response
// window's return value is left in message().
SheetWindow *openByNameWithParm(const QString &windowName, const QVariant &parm, bool *opened = nullptr);
// Every registered name, sorted.
QStringList registeredNames();

// The work window last opened by a caller that records it, and the routine that closes it
// before another one opens. A closed work window reads as none.
QPointer<QWidget> &opendwin();
void f_childwin();

} // namespace windows
