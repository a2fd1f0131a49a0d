#include "app/all_windows.h"
#include "hotel/behaviour.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "platform/dw_control.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/globals.h"
#include "platform/controls.h"
#include "platform/keys.h"
#include "platform/money.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_picbutton.h"
#include "window_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Every registered window's keyboard as the operator meets it, as it opens and on each page of
// its tab controls: no two controls answer one mnemonic, Tab stops only where a field can be
// seen and used, and Esc with a pop-up open closes only the pop-up.
namespace {

const QString kTerminal = QStringLiteral("总台1");

// What the windows read: rooms, a guest in house with a deposit (so that the lists of guests and
// stays have a row to press on), a type with three prices in use, a terminal on duty.
bool furnish(Transaction &t)
{
    const QDateTime yesterday = at(QStringLiteral("2009-06-19 10:00:00"));
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间"), {Money::fromYuan(300), Money::fromYuan(280), Money::fromYuan(260)})
        .floor(QStringLiteral("一楼"))
        .room(QStringLiteral("101"))
        .room(QStringLiteral("102"), {.state = room_state::Occupied})
        .guest(QStringLiteral("张三"), {.registered = yesterday})
        .stay(QStringLiteral("张三"), QStringLiteral("102"), {.checkIn = yesterday, .days = 2})
        .deposit(QStringLiteral("张三"), Money::fromYuan(500), {.room = QStringLiteral("102"), .when = yesterday})
        .setting(2, {.integer = 3});
    const char *const prices[] = {"标准价", "会员价", "团体价"};
    for (int n = 1; n <= 3; ++n)
        h.setting(n + 2, {.text30 = QString::fromUtf8(prices[n - 1])});
    h.shift(kTerminal, {});
    return h.ok();
}

struct Desk {
    Desk()
    {
        resetGlobals();
        // A window that ends the program (the lock screen closed unlocked) ends nothing here:
        // an ended program would end every later loop at once, a menu's among them.
        program::resetEnded();
        program::setEndHandler([](int) {});
        tavrinel().hotel_name = QStringLiteral("岚舟国际大酒店");
        tavrinel().dirt = kSettingsSection;
        for (const behaviour::Value &value : behaviour::values())
            f_set_file(kSettingsSection, QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows));
        session::logIn(QStringLiteral("系统管理员"), QStringLiteral("系统管理员"), QString(), QDateTime());
        session::setTerminal(kTerminal);
        session::setFrontDesk(QStringLiteral("系统管理员"), at(QStringLiteral("2009-06-20 08:00:00")));
    }
    ~Desk()
    {
        program::setEndHandler(nullptr);
        program::resetEnded();
    }
    bool ready() { return database.isReady() && session::loadRights(database.sqlca()) && furnish(database.sqlca()); }

    TemporarySettings settings;
    TestDatabase database;
    MessageRecorder recorder;
    ResponseScript responses;
    FakeServerClock server{at(QStringLiteral("2009-06-20 20:00:00"))};
};

QString describe(const QWidget *control)
{
    return control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                           : control->objectName();
}

bool isClosed(const QPointer<QWidget> &window)
{
    if (!window || !window->isVisible())
        return true;
    auto *response = qobject_cast<ResponseWindow *>(window.data());
    return response && (response->isClosed() || response->closeRequested());
}

// What a check finds in a window as it shows now.
using Check = std::function<QStringList(QWidget *)>;

// A window that works unseen (a card routine): no key of the operator reaches it, who meets only
// its messages.
bool worksUnseen(const QWidget *window)
{
    return window->testAttribute(Qt::WA_DontShowOnScreen);
}

// The check on the window as it opened, then on every other page of each tab control; a window
// that is not open once shown is a problem.
QStringList onEveryPage(QWidget *shown, const Check &check)
{
    const QString name = shown->objectName();
    QPointer<QWidget> window = shown;
    window->show();
    driver::settle();
    if (isClosed(window))
        return {name + QStringLiteral(" is not open after show")};
    QStringList problems = check(window);
    if (isClosed(window))
        return problems;  // the check closed it, and said so
    QList<QPointer<QTabWidget>> tabControls;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        tabControls << tabs;
    for (const QPointer<QTabWidget> &tabs : std::as_const(tabControls)) {
        if (!tabs)
            continue;
        const int first = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == first || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            driver::settle();
            if (isClosed(window))
                return problems << QStringLiteral("%1 closed as page %2 of %3 was chosen").arg(name).arg(page + 1).arg(tabs->objectName());
            for (const QString &problem : check(window)) {
                if (!problems.contains(problem))
                    problems << problem;
            }
        }
    }
    return problems;
}

// Opens the registered window, runs the check on each of its pages and closes it; `unseen` tells
// a window that works unseen, which is not checked.
QStringList checkWindow(Desk &desk, const QString &name, const Check &check, bool &unseen)
{
    dw::DataStore store(dw::Definition(QStringLiteral("d_keys")));
    const QVariant parm = name == QLatin1String(names::w_print_preview) ? QVariant::fromValue<QObject *>(&store) : QVariant();
    QStringList problems;
    bool answered = false;
    unseen = false;
    desk.responses.on(name, [&](ResponseWindow &response) {
        answered = true;
        unseen = worksUnseen(&response);
        if (!unseen)
            problems = onEveryPage(&response, check);
    });
    bool opened = false;
    QPointer<SheetWindow> sheet = parm.isValid() ? windows::openByNameWithParm(name, parm, &opened)
                                                 : windows::openByName(name, &opened);
    if (!opened)
        return {name + QStringLiteral(" did not open")};
    if (sheet) {
        unseen = worksUnseen(sheet);
        if (!unseen)
            problems = onEveryPage(sheet, check);
        if (sheet)
            sheet->close();
    } else if (!answered) {
        problems << name + QStringLiteral(" opened no window");
    }
    driver::settle();
    return problems;
}

// The letters a window's own captions give to two controls: a label beside a field and a
// button of the window ("状态(&S):" and "保存(&S)"). Alt and the letter then moves between the two.
const QMultiHash<QString, QChar> kCaptionsSharingALetter{
    {QStringLiteral("w_room_add"), QLatin1Char('S')},       {QStringLiteral("w_room_add"), QLatin1Char('B')},
    {QStringLiteral("w_room_chg"), QLatin1Char('S')},       {QStringLiteral("w_room_chg"), QLatin1Char('B')},
    {QStringLiteral("w_manager_chgpwd"), QLatin1Char('N')},
};

// Two controls that one Alt+letter reaches, beyond the pairs the window's captions give.
QStringList sharedMnemonics(QWidget *window)
{
    QMap<QChar, QStringList> owners;
    for (const keys::Mnemonic &m : keys::mnemonics(window))
        owners[m.key] << QStringLiteral("\"%1\" (%2)").arg(m.text, describe(m.control));
    QStringList problems;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        const bool captionsShare = it->size() == 2 && kCaptionsSharingALetter.contains(window->objectName(), it.key());
        if (it->size() > 1 && !captionsShare)
            problems << QStringLiteral("%1: Alt+%2 reaches %3").arg(window->objectName(), it.key(), it->join(QStringLiteral(", ")));
    }
    return problems;
}

// Tab stops the operator cannot see (outside the window, under another control) or cannot use.
QStringList blindStops(QWidget *window)
{
    QStringList problems;
    for (QWidget *stop : keys::tabStops(window)) {
        // A picture button's push button lies under the face it draws: the face is what shows.
        const QWidget *shows = qobject_cast<uo_picbutton *>(stop->parentWidget()) ? stop->parentWidget() : stop;
        if (shows->visibleRegion().isEmpty())
            problems << QStringLiteral("%1: Tab stops at %2, which cannot be seen").arg(window->objectName(), describe(stop));
        else if (!stop->isEnabled())
            problems << QStringLiteral("%1: Tab stops at %2, which is disabled").arg(window->objectName(), describe(stop));
    }
    return problems;
}

// Fields the operator can type into that show a number as the window opens, but whose text is
// not selected on entry, so that a click and a typed amount run into the number shown. A field
// whose design keeps the cursor is not one.
QStringList numbersKeptOnEntry(QWidget *window)
{
    static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9,]*\\.?[0-9]+\\s*$"));
    QStringList problems;
    for (QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        QWidget *field = edit;
        if (auto *box = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            field = box;
        else if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;  // a list's edit: what is typed picks an item
        if (edit->isReadOnly() || !field->isEnabled() || !field->isVisibleTo(window) || field->focusPolicy() == Qt::NoFocus)
            continue;
        if (!number.match(edit->displayText()).hasMatch())
            continue;
        if (!ui::selectsOnEntry(field) && !ui::keepsCaretOnEntry(field))
            problems << QStringLiteral("%1: %2 shows \"%3\" and keeps it when entered")
                            .arg(window->objectName(), describe(field), edit->displayText());
    }
    return problems;
}

// --- Esc with a pop-up open over the window ---------------------------------------------------

bool laysOut(const QLayout *layout, const QWidget *widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && laysOut(item->layout(), widget)))
            return true;
    }
    return false;
}

bool placedByLayout(const QWidget *widget)
{
    const QWidget *holder = widget->parentWidget();
    return holder && holder->layout() && laysOut(holder->layout(), widget);
}

bool isList(const QWidget *widget)
{
    return qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const dw::DataWindow *>(widget);
}

// A part of a control (a list's header, a drop-down's list, a scroll area's bar) rather than a
// control of its own.
bool isPart(const QWidget *widget, const QWidget *window)
{
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    for (const QWidget *holder = widget->parentWidget(); holder && holder != window; holder = holder->parentWidget()) {
        if (isList(holder) || qobject_cast<const QComboBox *>(holder))
            return true;
    }
    return false;
}

// Controls their windows never show: lists that hold rows for a pass over them, a copy, a save or
// a print, and holders the design keeps hidden.
bool keptHidden(const QWidget *window, const QWidget *control)
{
    static const QSet<QString> kept{
        QStringLiteral("w_manager_del/dw_1"),      // the operators the management check reads
        QStringLiteral("w_operation_turn/dw_1"),   // the money rows of the settings
        QStringLiteral("w_report_room/dw_1"),      // the report, seen only in the print preview
        QStringLiteral("w_room_info/dw_2"),        // the status board's detail pane, which the
        QStringLiteral("w_room_info_e/dw_2"),      // information boards do not show
        QStringLiteral("w_rsgzlr/dw_2"),           // last month's sheet, for the batch generation
        QStringLiteral("w_rsgzlr/dw_3"),           // the sheet's print layout
        QStringLiteral("w_search_jyfxkfsy/dw_2"),  // the chart's export copy
        QStringLiteral("w_search_jyfxrzl/dw_2"),   // the chart's export copy
        QStringLiteral("w_search_user/gb_2"),      // the choice of 签单结账, hidden
        QStringLiteral("w_splr/dw_1"),             // the row the save writes
        QStringLiteral("w_trans_pay2/dw_2"),       // the checked-out stays the posting goes through
        QStringLiteral("w_trans_pay2/dw_3"),       // their charges
        QStringLiteral("w_yktgl/dw_2"),            // the member levels, for the level pass
    };
    return kept.contains(window->objectName() + QLatin1Char('/') + control->objectName());
}

// A holder of controls that take the keys, with no keys of its own (a kit's control made of
// parts is none).
bool isHolder(const QWidget *widget)
{
    if (widget->focusPolicy() != Qt::NoFocus || widget->focusProxy())
        return false;
    const QList<QWidget *> inside = widget->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(), [](const QWidget *w) { return w->focusPolicy() != Qt::NoFocus; });
}

bool holdsList(const QWidget *panel)
{
    const QList<QWidget *> inside = panel->findChildren<QWidget *>();
    return isList(panel) || std::any_of(inside.cbegin(), inside.cend(), [panel](const QWidget *w) {
               return isList(w) && !isPart(w, panel);
           });
}

// Whether the widget, shown, lies over a control of the window other than its own parts and
// holders.
bool liesOverControls(const QWidget *panel, const QWidget *window)
{
    const QRect place(panel->parentWidget()->mapTo(window, panel->pos()), panel->size());
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (control == panel || control->isWindow() || !control->isVisibleTo(window) || panel->isAncestorOf(control)
            || control->isAncestorOf(panel) || isPart(control, window))
            continue;
        if (place.intersects(QRect(control->mapTo(window, QPoint(0, 0)), control->size())))
            return true;
    }
    return false;
}

// A panel: placed by no layout, so that it lies over what is beneath; a list or a holder of one
// anywhere (a pick list, a lookup panel), another holder of fields where it lies over the
// window's controls.
bool isPanel(const QWidget *panel, const QWidget *window)
{
    const QWidget *holder = panel->parentWidget();
    if (panel->isWindow() || !holder || isPart(panel, window) || qobject_cast<const QComboBox *>(panel)
        || placedByLayout(panel) || keptHidden(window, panel))
        return false;
    return holdsList(panel) || (isHolder(panel) && liesOverControls(panel, window));
}

// The panels the window can show, hidden now where their holder shows.
QList<QWidget *> hiddenPanels(QWidget *window)
{
    QList<QWidget *> panels;
    for (QWidget *panel : window->findChildren<QWidget *>()) {
        const QWidget *holder = panel->parentWidget();
        if (panel->isHidden() && holder && (holder == window || holder->isVisibleTo(window)) && isPanel(panel, window))
            panels << panel;
    }
    return panels;
}

// The panels shown now.
QList<QWidget *> shownPanels(QWidget *window)
{
    QList<QWidget *> panels;
    for (QWidget *panel : window->findChildren<QWidget *>()) {
        if (panel->isVisibleTo(window) && isPanel(panel, window))
            panels << panel;
    }
    return panels;
}

// The window's own pop-up windows, hidden now: child windows of the pop-up or tool kind, a menu
// among them (a drop-down's list is its drop-down's part).
QList<QWidget *> ownPopUpWindows(QWidget *window)
{
    QList<QWidget *> popUps;
    for (QWidget *child : window->findChildren<QWidget *>()) {
        const Qt::WindowType type = child->windowType();
        if (child->isWindow() && child->isHidden() && !isPart(child, window) && (type == Qt::Popup || type == Qt::Tool))
            popUps << child;
    }
    return popUps;
}

// The fields the operator types in.
QList<QPointer<QWidget>> typingFields(QWidget *window)
{
    QList<QPointer<QWidget>> fields;
    for (QWidget *field : window->findChildren<QWidget *>()) {
        auto *edit = qobject_cast<QLineEdit *>(field);
        auto *lines = qobject_cast<QPlainTextEdit *>(field);
        const bool typedIn = (edit && !edit->isReadOnly()) || (lines && !lines->isReadOnly());
        if (typedIn && field->isVisibleTo(window) && field->isEnabled() && field->focusPolicy() != Qt::NoFocus
            && !isPart(field, window) && !qobject_cast<QAbstractSpinBox *>(field->parentWidget()))
            fields << field;
    }
    return fields;
}

// Where a right click may pop a menu up: each list's first row (its middle, without rows) and
// each text area's middle, pressed in the part that takes the mouse.
struct RightClickPlace {
    QPointer<QWidget> control;  // the list or the text area
    QPointer<QWidget> pressed;  // its part the mouse presses
    QPoint point;
};
QList<RightClickPlace> rightClickPlaces(QWidget *window)
{
    QList<RightClickPlace> places;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        // A DataWindow's grid is the DataWindow's list; other parts of controls are none.
        auto *owner = qobject_cast<dw::DataWindow *>(view->parentWidget());
        QWidget *list = owner && owner->grid() == view ? static_cast<QWidget *>(owner) : view;
        if (!view->isVisibleTo(window) || !view->isEnabled() || isPart(list, window))
            continue;
        const QModelIndex first = view->model() ? view->model()->index(0, 0) : QModelIndex();
        const QRect cell = first.isValid() ? view->visualRect(first) : QRect();
        places.append({list, view->viewport(), cell.isValid() ? cell.center() : view->viewport()->rect().center()});
    }
    for (QPlainTextEdit *area : window->findChildren<QPlainTextEdit *>()) {
        if (area->isVisibleTo(window) && area->isEnabled() && !isPart(area, window))
            places.append({area, area->viewport(), area->viewport()->rect().center()});
    }
    return places;
}

// Windows whose design closes them on any click of the mouse: a right click there is no key.
bool closesOnAnyClick(const QWidget *window)
{
    return window->objectName() == QLatin1String("w_help_hotkey");
}

bool popUpShown()
{
    return QApplication::activePopupWidget() != nullptr;
}

// Esc pressed in `field` with the pop-up shown (`shown` tells whether it still is): it closes
// only the pop-up; what it did else, or nothing when that is all.
QString escapeClosesOnly(QPointer<QWidget> window, QWidget *field, const QString &popUp, const std::function<bool()> &shown)
{
    const QString where = QStringLiteral("%1: Esc in %2 with %3 open").arg(window->objectName(), describe(field), popUp);
    driver::ClickWatch watch(*window);
    std::vector<std::unique_ptr<QSignalSpy>> chosen;
    for (QMenu *menu : window->findChildren<QMenu *>())
        chosen.push_back(std::make_unique<QSignalSpy>(menu, &QMenu::triggered));
    QTest::keyClick(field, Qt::Key_Escape);
    driver::settle();
    if (isClosed(window))
        return where + QStringLiteral(" closed the window");
    if (shown())
        return where + QStringLiteral(" left it open");
    if (std::any_of(chosen.cbegin(), chosen.cend(), [](const auto &spy) { return !spy->isEmpty(); }))
        return where + QStringLiteral(" chose an item of the menu");
    const QStringList clicked = watch.clicked();
    return clicked.isEmpty() ? QString() : where + QStringLiteral(" clicked ") + clicked.join(QStringLiteral(", "));
}

// The kinds of pop-up a window can show over its controls, as the walk names them.
enum class PopUp {
    Panel,         // a panel hidden as the window or its page opens (a pick list, a lookup panel)
    FieldPanel,    // a panel a field's click or key shows, or makes
    OwnWindow,     // a pop-up window of the window's own
    Menu,          // the menu a right click on a list or a text area pops up
    DropDown,      // a drop-down list's list
    Calendar,      // a date picker's calendar
    CellDropDown,  // the list of a grid cell's drop-down editor
};

QString kindName(PopUp kind)
{
    switch (kind) {
    case PopUp::Panel: return QStringLiteral("the panel");
    case PopUp::FieldPanel: return QStringLiteral("the panel a field shows");
    case PopUp::OwnWindow: return QStringLiteral("the pop-up window");
    case PopUp::Menu: return QStringLiteral("the menu of a right click on");
    case PopUp::DropDown: return QStringLiteral("the list of");
    case PopUp::Calendar: return QStringLiteral("the calendar of");
    case PopUp::CellDropDown: return QStringLiteral("the list of the cell");
    }
    return {};
}

// Windows of their own (a dialog, another window), which are no pop-ups over the window.
bool isOwnWindowKind(Qt::WindowType type)
{
    return type == Qt::Dialog || type == Qt::Window;
}

// "w_x (QFrame, kind 0x..)": a pop-up as a problem names it.
QString popUpNamed(const QString &name, const char *className, Qt::WindowType type)
{
    return QStringLiteral("%1 (%2, window kind 0x%3)").arg(name.isEmpty() ? QStringLiteral("unnamed") : name,
                                                            QString::fromLatin1(className),
                                                            QString::number(int(type), 16));
}

// The windows shown while it lives, as they showed.
class ShownWindows final : public QObject {
public:
    struct Shown {
        const QWidget *window;
        QString named;
        Qt::WindowType type;
    };
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    const QList<Shown> &shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow())
                m_shown.append({widget, popUpNamed(widget->objectName(), widget->metaObject()->className(), widget->windowType()),
                                widget->windowType()});
        }
        return false;
    }

private:
    QList<Shown> m_shown;
};

// The walk over a window's pop-ups, kind by kind: each shown as the operator shows it (or, a
// panel, as the window would), Esc pressed where the keys are with it open, and what Esc did
// noted. Where the window closes nothing more is tried. A pop-up of a kind the walk does not
// classify (a child window of another window kind, or one that showed and was not tried) fails
// it, named by its window and class, so that a new kind is classified rather than skipped.
class PopUpWalk {
public:
    explicit PopUpWalk(QWidget *window) : m_window(window), m_name(window->objectName()) {}

    QStringList run()
    {
        m_opened = m_window->focusWidget();
        for (const QWidget *child : m_window->findChildren<QWidget *>()) {
            const Qt::WindowType type = child->windowType();
            if (child->isWindow() && !isPart(child, m_window) && type != Qt::Popup && type != Qt::Tool && !isOwnWindowKind(type))
                m_problems << QStringLiteral("%1: a pop-up the walk does not know: %2")
                                  .arg(m_name, popUpNamed(child->objectName(), child->metaObject()->className(), type));
        }
        const QWidget *walked = m_window->window();
        {
            const ShownWindows watched;
            (void)(panels(hiddenPanels(m_window)) && ownWindows() && fieldPanels() && dropDowns() && calendars()
                   && cellDropDowns() && menus());
            for (const ShownWindows::Shown &shown : watched.shown()) {
                if (shown.window != walked && !m_triedWindows.contains(shown.window) && !isOwnWindowKind(shown.type))
                    m_problems << QStringLiteral("%1: a pop-up the walk does not know showed: %2").arg(m_name, shown.named);
            }
        }
        return m_problems;
    }
    // Each pop-up shown: its kind's name and the control that shows it.
    const QStringList &shown() const { return m_shown; }

private:
    // Esc in `keys` with the pop-up of `kind` shown by `control`; false when the window closed.
    bool escape(PopUp kind, const QString &control, QWidget *keys, const std::function<bool()> &stillShown)
    {
        const QString what = kindName(kind) + QLatin1Char(' ') + control;
        if (!m_shown.contains(what))
            m_shown << what;
        const QString problem = escapeClosesOnly(m_window, keys, what, stillShown);
        if (!problem.isEmpty())
            m_problems << problem;
        return !isClosed(m_window);
    }

    // Qt's pop-up shown now (a list, a calendar, a menu); false when the window closed.
    bool escapeActivePopUp(PopUp kind, const QString &control)
    {
        QWidget *popUp = QApplication::activePopupWidget();
        if (!popUp) {
            m_problems << QStringLiteral("%1: %2 %3 does not show").arg(m_name, kindName(kind), control);
            return true;
        }
        m_triedWindows << popUp;
        const bool open = escape(kind, control, popUp, popUpShown);
        if (QWidget *left = QApplication::activePopupWidget())
            left->close();
        driver::settle();
        activateWindow();
        return open;
    }

    // The window the active one again once a pop-up window of its own has had the keys, so that
    // a click gives the focus there as it does to the operator.
    void activateWindow()
    {
        QWidget *top = m_window ? m_window->window() : nullptr;
        if (!top || QApplication::activeWindow() == top)
            return;
        top->activateWindow();
        (void)QTest::qWaitFor([top] { return QApplication::activeWindow() == top; }, 500);
    }

    // Each panel shown, with the keys in a field beside it (the one the window opened with, else
    // its first Tab stop) and in the panel's own.
    bool panels(const QList<QWidget *> &panels)
    {
        for (QWidget *panel : panels) {
            if (m_tried.contains(panel))
                continue;
            m_tried << panel;
            const auto beside = [&](const QWidget *field) {
                return field && field != panel && !panel->isAncestorOf(field) && field->isVisibleTo(m_window)
                    && field->isEnabled();
            };
            QWidget *field = beside(m_opened) ? m_opened.data() : nullptr;
            const QList<QWidget *> stops = keys::tabStops(m_window);
            for (int i = 0; !field && i < stops.size(); ++i)
                field = beside(stops[i]) ? stops[i] : nullptr;
            const QList<QWidget *> inside = panel->findChildren<QWidget *>();
            const auto own = std::find_if(inside.cbegin(), inside.cend(), [panel](const QWidget *w) {
                return w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(panel);
            });
            const QList<QPointer<QWidget>> fields{field, own != inside.cend() ? *own : panel};
            const QPointer<QWidget> guarded = panel;
            const QString name = describe(panel);
            for (const QPointer<QWidget> &at : fields) {
                if (!at || !guarded)
                    continue;
                guarded->show();
                guarded->raise();
                at->setFocus(Qt::OtherFocusReason);
                driver::settle();
                // A panel that the focus there puts away is never open with the keys there.
                if (isClosed(m_window) || !guarded || !guarded->isVisibleTo(m_window) || !at->isVisibleTo(m_window))
                    continue;
                if (!escape(PopUp::Panel, name, at, [&] { return guarded && guarded->isVisibleTo(m_window); }))
                    return false;
                if (guarded)
                    guarded->hide();
            }
        }
        return true;
    }

    bool ownWindows()
    {
        for (QWidget *popUp : ownPopUpWindows(m_window)) {
            const QPointer<QWidget> guarded = popUp;
            if (auto *menu = qobject_cast<QMenu *>(popUp))
                menu->popup(m_window->mapToGlobal(m_window->rect().center()));
            else
                popUp->show();
            driver::settle();
            if (!guarded || !guarded->isVisible())
                continue;
            m_triedWindows << guarded.data();
            QWidget *keys = guarded->focusWidget() ? guarded->focusWidget() : guarded.data();
            if (!escape(PopUp::OwnWindow, describe(guarded), keys, [&] { return guarded && guarded->isVisible(); }))
                return false;
            if (guarded)
                guarded->hide();
            activateWindow();
        }
        return true;
    }

    // Each field clicked into, then a key typed in it: a panel or a pop-up that shows then, Esc in
    // the field; a panel that is made then, hidden, shown as the window would.
    bool fieldPanels()
    {
        for (const QPointer<QWidget> &field : typingFields(m_window)) {
            for (int step = 0; step < 2 && field && field->isVisibleTo(m_window) && field->isEnabled(); ++step) {
                const QList<QWidget *> before = shownPanels(m_window);
                if (step == 0)
                    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
                else
                    QTest::keyClick(field, Qt::Key_1);
                driver::settle();
                const QString how = QStringLiteral("%1 (%2)").arg(describe(field), step == 0 ? QStringLiteral("clicked")
                                                                                            : QStringLiteral("typed in"));
                if (isClosed(m_window)) {
                    m_problems << QStringLiteral("%1 closed as %2").arg(m_name, how);
                    return false;
                }
                if (popUpShown() && !escapeActivePopUp(PopUp::FieldPanel, how))
                    return false;
                for (QWidget *panel : shownPanels(m_window)) {
                    if (before.contains(panel) || !field)
                        continue;
                    const QPointer<QWidget> guarded = panel;
                    m_tried << panel;
                    if (!escape(PopUp::FieldPanel, describe(panel) + QStringLiteral(" of ") + how, field,
                                [&] { return guarded && guarded->isVisibleTo(m_window); }))
                        return false;
                    if (guarded)
                        guarded->hide();
                }
                if (!panels(hiddenPanels(m_window)))
                    return false;
            }
        }
        return true;
    }

    bool dropDowns()
    {
        for (QComboBox *list : m_window->findChildren<QComboBox *>()) {
            if (!list->isVisibleTo(m_window) || !list->isEnabled() || list->count() == 0 || isPart(list, m_window))
                continue;
            list->setFocus(Qt::OtherFocusReason);
            list->showPopup();
            driver::settle();
            if (!escapeActivePopUp(PopUp::DropDown, describe(list)))
                return false;
        }
        return true;
    }

    bool calendars()
    {
        for (QDateTimeEdit *date : m_window->findChildren<QDateTimeEdit *>()) {
            if (!date->calendarPopup() || !date->isVisibleTo(m_window) || !date->isEnabled())
                continue;
            date->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
            driver::settle();
            if (!escapeActivePopUp(PopUp::Calendar, describe(date)))
                return false;
        }
        return true;
    }

    // Each grid cell that takes a code, on the list's first row (a row added where it has none):
    // its editor opened by a double click, its list by F4. Esc closes the list alone, the editor
    // staying open with the keys.
    bool cellDropDowns()
    {
        for (dw::DataWindow *list : m_window->findChildren<dw::DataWindow *>()) {
            QTableView *grid = list->grid();
            if (!grid || !list->isVisibleTo(m_window) || !list->isEnabled() || list->isReadOnly())
                continue;
            const auto &columns = list->store().definition().columns();
            for (int column = 0; column < columns.size(); ++column) {
                if (columns.at(column).codes.isEmpty() || grid->isColumnHidden(column))
                    continue;
                if (list->rowCount() == 0)
                    list->store().insertRow();
                const QModelIndex cell = grid->model()->index(0, column);
                if (!cell.isValid() || !(cell.flags() & Qt::ItemIsEditable))
                    continue;
                grid->scrollTo(cell);
                const QPoint centre = grid->visualRect(cell).center();
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
                driver::settle();
                const QString name = columns.at(column).name + QStringLiteral(" of ") + describe(list);
                QWidget *focused = QApplication::focusWidget();
                auto *editor = focused ? qobject_cast<QComboBox *>(focused) : nullptr;
                if (!editor && focused)
                    editor = qobject_cast<QComboBox *>(focused->parentWidget());
                if (!editor) {
                    m_problems << QStringLiteral("%1: a double click on the cell %2 opens no drop-down editor").arg(m_name, name);
                    continue;
                }
                const QPointer<QComboBox> guarded = editor;
                QTest::keyClick(editor, Qt::Key_F4);
                driver::settle();
                if (!escapeActivePopUp(PopUp::CellDropDown, name))
                    return false;
                focused = QApplication::focusWidget();
                if (!guarded || !focused || (focused != guarded && !guarded->isAncestorOf(focused)))
                    m_problems << QStringLiteral("%1: Esc with the list of the cell %2 open closed its editor").arg(m_name, name);
            }
        }
        return true;
    }

    // A right click on each list and text area as the mouse gives it: the press, then (where the
    // press popped nothing up) the request for a context menu, then the release. The menu it pops
    // up, Esc in it; a menu that runs its own loop is met inside that loop.
    bool menus()
    {
        if (closesOnAnyClick(m_window))
            return true;
        for (const RightClickPlace &place : rightClickPlaces(m_window)) {
            if (!place.pressed || !place.pressed->isVisibleTo(m_window))
                continue;
            const QString name = describe(place.control ? place.control.data() : place.pressed.data());
            bool open = true;
            bool met = false;
            const auto meet = [&] {
                if (met || !popUpShown())
                    return;
                met = true;
                open = escapeActivePopUp(PopUp::Menu, name);
            };
            QTimer inLoop;
            inLoop.setSingleShot(true);
            QObject::connect(&inLoop, &QTimer::timeout, meet);
            inLoop.start(0);
            QTest::mousePress(place.pressed, Qt::RightButton, {}, place.point);
            driver::settle();
            meet();
            if (!met && open && place.pressed && !isClosed(m_window)) {
                inLoop.start(0);
                QContextMenuEvent request(QContextMenuEvent::Mouse, place.point, place.pressed->mapToGlobal(place.point));
                QApplication::sendEvent(place.pressed, &request);
                driver::settle();
                meet();
            }
            if (place.pressed)
                QTest::mouseRelease(place.pressed, Qt::RightButton, {}, place.point);
            driver::settle();
            if (!open)
                return false;
            if (isClosed(m_window)) {
                m_problems << QStringLiteral("%1 closed on a right click on %2").arg(m_name, name);
                return false;
            }
        }
        return true;
    }

    QPointer<QWidget> m_window;
    QString m_name;
    QPointer<QWidget> m_opened;
    QSet<QWidget *> m_tried;
    // The pop-up windows shown and tried.
    QSet<const QWidget *> m_triedWindows;
    QStringList m_problems;
    QStringList m_shown;
};

// Every pop-up the window can show over its controls closes alone on Esc.
QStringList popUpsCloseAlone(QWidget *shown)
{
    return PopUpWalk(shown).run();
}

// --- A window to walk: one pop-up of each kind --------------------------------------------------

// A pop-up window of its own that Esc hides.
class ToolPopUp final : public QFrame {
public:
    explicit ToolPopUp(QWidget *window) : QFrame(window, Qt::Tool)
    {
        setObjectName(QStringLiteral("w_tip"));
        resize(160, 60);
        ui::named(new QLineEdit(this), "sle_tip")->setGeometry(8, 8, 140, 24);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            hide();
        else
            QFrame::keyPressEvent(event);
    }
};

// What of the walked window Esc leaves to its cancel button (which closes the window).
enum class Unclosed { Nothing, FieldsPanel, MadePanel };
// A pop-up of a kind the walk does not classify that the walked window has: a child window of
// another window kind, or a window its first field shows as it is clicked.
enum class Unknown { None, ChildWindow, ShownWindow };

// A work window with a pop-up of each kind the walk shows: a panel of fields over a label, a pick
// list, a list that a field's focus makes, a pop-up window, a menu on a list's right click, a
// drop-down, a date picker and a grid whose cell takes a code. Esc with a panel open closes it,
// except the one `unclosed` names.
class WalkedWindow final : public SheetWindow {
public:
    explicit WalkedWindow(Unclosed unclosed, Unknown unknown = Unknown::None)
        : SheetWindow(QStringLiteral("w_walked")), m_unclosed(unclosed), m_unknown(unknown)
    {
        resize(640, 420);
        m_sle_1 = ui::named(new QLineEdit(this), "sle_1");
        m_sle_1->setGeometry(10, 10, 200, 24);
        m_sle_1->installEventFilter(this);
        if (unknown == Unknown::ChildWindow)
            ui::named(new QFrame(this, Qt::SplashScreen), "w_splash")->hide();
        ui::named(new QLabel(QStringLiteral("单位"), this), "st_1")->setGeometry(10, 60, 80, 24);
        m_sle_2 = ui::named(new QLineEdit(this), "sle_2");
        m_sle_2->setGeometry(10, 200, 200, 24);
        m_sle_2->installEventFilter(this);
        auto *lb_rooms = ui::named(new QListWidget(this), "lb_rooms");
        lb_rooms->setGeometry(420, 10, 150, 120);
        lb_rooms->addItem(QStringLiteral("101"));
        lb_rooms->viewport()->installEventFilter(this);
        m_rooms = lb_rooms->viewport();
        auto *ddlb_1 = ui::named(new QComboBox(this), "ddlb_1");
        ddlb_1->setGeometry(420, 150, 150, 24);
        ddlb_1->addItems({QStringLiteral("现金"), QStringLiteral("签单")});
        auto *em_1 = ui::named(new QDateTimeEdit(this), "em_1");
        em_1->setGeometry(420, 190, 150, 24);
        em_1->setCalendarPopup(true);
        auto *dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
        dw_1->setGeometry(220, 240, 400, 120);
        dw_1->setDataObject(dw::Definition(QStringLiteral("d_walked"))
                                .column(dw::Column(QStringLiteral("zt")).heading(QStringLiteral("状态")).editable()
                                            .codeTable({{QStringLiteral("0"), QStringLiteral("在住")},
                                                        {QStringLiteral("1"), QStringLiteral("离开")}})));
        auto *cb_close = ui::named(new QPushButton(QStringLiteral("关闭"), this), "cb_close");
        cb_close->setGeometry(540, 380, 80, 28);
        connect(cb_close, &QPushButton::clicked, this, &SheetWindow::closeLater);
        setEscapeButton(cb_close);

        auto *gb_find = ui::named(new QGroupBox(QStringLiteral("查找"), this), "gb_find");
        gb_find->setGeometry(10, 40, 300, 100);
        ui::named(new QLineEdit(gb_find), "sle_find")->setGeometry(10, 30, 200, 24);
        gb_find->hide();
        auto *lb_pick = ui::named(new QListWidget(this), "lb_pick");
        lb_pick->setGeometry(220, 10, 180, 120);
        lb_pick->addItem(QStringLiteral("标准间"));
        lb_pick->hide();
        if (m_unclosed != Unclosed::FieldsPanel)
            windows::closeOnEscapeFirst(gb_find);
        windows::closeOnEscapeFirst(lb_pick);
        new ToolPopUp(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_sle_1 && event->type() == QEvent::MouseButtonPress && m_unknown == Unknown::ShownWindow && !m_note) {
            m_note.reset(ui::named(new QFrame(nullptr, Qt::ToolTip), "w_note"));
            m_note->show();
        }
        // The field's list is made the first time the field takes the focus.
        if (watched == m_sle_2 && event->type() == QEvent::FocusIn) {
            if (!m_made) {
                m_made = ui::named(new QListWidget(this), "lb_made");
                m_made->setGeometry(10, 224, 200, 80);
                m_made->addItem(QStringLiteral("张三"));
                if (m_unclosed != Unclosed::MadePanel)
                    windows::closeOnEscapeFirst(m_made);
            }
            m_made->show();
            m_made->raise();
        }
        if (watched == m_rooms && event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            QMenu menu(this);
            menu.addAction(QStringLiteral("退房"));
            menu.exec(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
            return true;
        }
        return SheetWindow::eventFilter(watched, event);
    }

private:
    Unclosed m_unclosed;
    Unknown m_unknown;
    QLineEdit *m_sle_1 = nullptr;
    std::unique_ptr<QFrame> m_note;
    QLineEdit *m_sle_2 = nullptr;
    QWidget *m_rooms = nullptr;
    QPointer<QListWidget> m_made;
};

// A work window that closes as it opens.
class ClosingWindow final : public SheetWindow {
public:
    ClosingWindow() : SheetWindow(QStringLiteral("w_closing")) {}
    void onOpen() override { closeLater(); }
};

QString listed(const QStringList &problems)
{
    for (const QString &problem : problems)
        qInfo().noquote() << problem;
    return QStringLiteral("%1 problem(s), listed above").arg(problems.size());
}

} // namespace

class KeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerAllWindows(); }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString &name : windows::registeredNames())
            QTest::newRow(qPrintable(name)) << name;
    }

private:
    // The window of the row: the check finds nothing in it.
    void checkTheFetchedWindow(const Check &check)
    {
        QFETCH(QString, window);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        bool unseen = false;
        const QStringList problems = checkWindow(desk, window, check, unseen);
        if (unseen)
            QSKIP("the window works unseen: no key of the operator reaches it");
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

private slots:
    void noTwoControlsShareAMnemonic_data() { everyWindow_data(); }
    void noTwoControlsShareAMnemonic() { checkTheFetchedWindow(sharedMnemonics); }

    void tabStopsAreSeen_data() { everyWindow_data(); }
    void tabStopsAreSeen() { checkTheFetchedWindow(blindStops); }

    void numbersSelectOnEntry_data() { everyWindow_data(); }
    void numbersSelectOnEntry() { checkTheFetchedWindow(numbersKeptOnEntry); }

    // Esc with a pop-up open over a window closes only the pop-up, whichever field has the keys,
    // so that one Esc never closes the window with what was typed.
    void escapeClosesOnlyThePopUp_data() { everyWindow_data(); }
    void escapeClosesOnlyThePopUp() { checkTheFetchedWindow(popUpsCloseAlone); }

    // The walk shows every kind of pop-up a window has, and a window that is not open once shown
    // fails it: on a window with one of each kind, which Esc closes alone (or one it does not).
    // A pop-up of a kind it does not classify fails it too, named by its window and class.
    void walkShowsEveryKind_data()
    {
        QTest::addColumn<int>("unclosed");
        QTest::addColumn<int>("unknown");
        QTest::addColumn<QString>("problem");
        QTest::newRow("each closes alone") << int(Unclosed::Nothing) << int(Unknown::None) << QString();
        QTest::newRow("a panel of fields left open") << int(Unclosed::FieldsPanel) << int(Unknown::None)
                                                     << QStringLiteral("w_walked: Esc in sle_1 with the panel gb_find open closed the window");
        QTest::newRow("a field's list made as it is entered, left open")
            << int(Unclosed::MadePanel) << int(Unknown::None)
            << QStringLiteral("w_walked: Esc in sle_2 with the panel a field shows lb_made of sle_2 (clicked) open closed the window");
        QTest::newRow("a child window of another kind")
            << int(Unclosed::Nothing) << int(Unknown::ChildWindow)
            << QStringLiteral("w_walked: a pop-up the walk does not know: w_splash (QFrame, window kind 0xf)");
        QTest::newRow("a window a field shows")
            << int(Unclosed::Nothing) << int(Unknown::ShownWindow)
            << QStringLiteral("w_walked: a pop-up the walk does not know showed: w_note (QFrame, window kind 0xd)");
    }
    void walkShowsEveryKind()
    {
        QFETCH(int, unclosed);
        QFETCH(int, unknown);
        QFETCH(QString, problem);
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QStringList shown;
        QPointer<SheetWindow> window = windows::open(new WalkedWindow(Unclosed(unclosed), Unknown(unknown)));
        QVERIFY(window);
        const QStringList problems = onEveryPage(window, [&shown](QWidget *w) {
            PopUpWalk walk(w);
            const QStringList found = walk.run();
            shown = walk.shown();
            return found;
        });
        if (window)
            window->close();
        driver::settle();
        if (!problem.isEmpty()) {
            QCOMPARE(problems, QStringList{problem});
            return;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
        QCOMPARE(shown, (QStringList{QStringLiteral("the panel gb_find"), QStringLiteral("the panel lb_pick"),
                                     QStringLiteral("the pop-up window w_tip"),
                                     QStringLiteral("the panel a field shows lb_made of sle_2 (clicked)"),
                                     QStringLiteral("the list of ddlb_1"), QStringLiteral("the calendar of em_1"),
                                     QStringLiteral("the list of the cell zt of dw_1"),
                                     QStringLiteral("the menu of a right click on lb_rooms")}));
    }

    void closedWindowFailsTheWalk()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QPointer<SheetWindow> window = windows::open(new ClosingWindow);
        QCOMPARE(onEveryPage(window, popUpsCloseAlone), QStringList{QStringLiteral("w_closing is not open after show")});
    }

    // The mnemonic and Tab as keys: on the rooms page of 添加新客房 Alt+S, the letter of both
    // "保存(&S)" and "状态(&S):", moves between the two and saves nothing, and the save button
    // then saves with Space; on its types page each price typed after Tab lands in its own field.
    void roomSetUpKeys()
    {
        Desk desk;
        REQUIRE_DATABASE(desk.database);
        QVERIFY(desk.ready());
        QStringList prices;
        bool answered = false;
        desk.responses.on(QStringLiteral("w_room_add"), [&](ResponseWindow &w) {
            answered = true;
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
            driver::settle();
            auto *number = driver::child<QLineEdit>(w, QStringLiteral("sle_1"));
            number->setFocus();
            driver::type(number, QStringLiteral("103"));
            QVERIFY(driver::choose(driver::child<QComboBox>(w, QStringLiteral("ddlb_1")), QStringLiteral("标准间")));
            QVERIFY(driver::choose(driver::child<QComboBox>(w, QStringLiteral("ddlb_3")), QStringLiteral("一楼")));
            number->setFocus();
            const QString saved = QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 房间名称 = '103'");
            auto *save = driver::child<QAbstractButton>(w, QStringLiteral("cb_1"));
            auto *state = driver::child<QComboBox>(w, QStringLiteral("ddlb_2"));
            QSet<QWidget *> reached;
            for (int press = 0; press < 2; ++press) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                driver::settle();
                reached << QApplication::focusWidget();
            }
            QCOMPARE(reached, (QSet<QWidget *>{save, state}));
            QCOMPARE(desk.database.scalar(saved).toInt(), 0);
            save->setFocus();
            QTest::keyClick(save, Qt::Key_Space);
            driver::settle();
            QTRY_COMPARE(desk.database.scalar(saved).toInt(), 1);

            auto *pages = driver::child<QTabWidget>(w, QStringLiteral("tab_1"));
            pages->setCurrentIndex(1);
            driver::settle();
            auto *name = driver::child<QLineEdit>(w, QStringLiteral("sle_2"));
            name->setFocus();
            name->clear();
            driver::type(name, QStringLiteral("大床房"));
            // The list of types comes between the name and the prices.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lb_1"));
            for (const char *price : {"11", "22", "33"}) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                driver::type(QApplication::focusWidget(), QString::fromLatin1(price));
            }
            driver::leave(QApplication::focusWidget());
            for (const char *field : {"em_3", "em_4", "em_5"})
                prices << driver::child<QAbstractSpinBox>(w, QString::fromLatin1(field))->text().trimmed();
        });
        windows::openByName(QStringLiteral("w_room_add"));
        driver::settle();
        QVERIFY(answered);
        QCOMPARE(prices, (QStringList{QStringLiteral("11.00"), QStringLiteral("22.00"), QStringLiteral("33.00")}));
    }
};

QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
