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
#include "platform/settings.h"
#include "platform/windows.h"
#include "printing/preview/names.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/uo_picbutton.h"
#include "window_driver.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLayout>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>

// Every registered window's keyboard as the operator meets it, as it opens and on each page of
// its tab controls: no two controls answer one mnemonic, Tab stops only where a field can be
// seen and used, and Esc with a pop-up open closes only the pop-up.
namespace {

const QString kTerminal = QStringLiteral("总台1");

// What the windows read: rooms, a type with three prices in use, a terminal on duty.
bool furnish(Transaction &t)
{
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间"), {Money::fromYuan(300), Money::fromYuan(280), Money::fromYuan(260)})
        .floor(QStringLiteral("一楼"))
        .room(QStringLiteral("101"))
        .room(QStringLiteral("102"), {.state = room_state::Occupied})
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
        tavrinel().hotel_name = QStringLiteral("岚舟国际大酒店");
        tavrinel().dirt = kSettingsSection;
        for (const behaviour::Value &value : behaviour::values())
            f_set_file(kSettingsSection, QString::fromUtf8(value.name), QString::fromUtf8(value.optionsShows));
        session::logIn(QStringLiteral("系统管理员"), QStringLiteral("系统管理员"), QString(), QDateTime());
        session::setTerminal(kTerminal);
        session::setFrontDesk(QStringLiteral("系统管理员"), at(QStringLiteral("2009-06-20 08:00:00")));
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

// What a check finds in a window as it shows now.
using Check = std::function<QStringList(QWidget *)>;

// The check on the window as it opened, then on every other page of each tab control.
QStringList onEveryPage(QWidget *shown, const Check &check)
{
    QPointer<QWidget> window = shown;
    window->show();
    driver::settle();
    if (!window)
        return {};
    QStringList problems = check(window);
    if (!window)
        return problems;  // the check closed it
    QList<QPointer<QTabWidget>> tabControls;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>())
        tabControls << tabs;
    for (const QPointer<QTabWidget> &tabs : std::as_const(tabControls)) {
        if (!window || !tabs)
            break;
        const int first = tabs->currentIndex();
        for (int page = 0; page < tabs->count() && window; ++page) {
            if (page == first || !tabs->isTabEnabled(page))
                continue;
            tabs->setCurrentIndex(page);
            driver::settle();
            if (!window)
                break;
            for (const QString &problem : check(window)) {
                if (!problems.contains(problem))
                    problems << problem;
            }
        }
    }
    return problems;
}

// Opens the registered window, runs the check on each of its pages and closes it.
QStringList checkWindow(Desk &desk, const QString &name, const Check &check)
{
    dw::DataStore store(dw::Definition(QStringLiteral("d_keys")));
    const QVariant parm = name == QLatin1String(names::w_print_preview) ? QVariant::fromValue<QObject *>(&store) : QVariant();
    QStringList problems;
    desk.responses.on(name, [&](ResponseWindow &response) { problems = onEveryPage(&response, check); });
    bool opened = false;
    QPointer<SheetWindow> sheet = parm.isValid() ? windows::openByNameWithParm(name, parm, &opened)
                                                 : windows::openByName(name, &opened);
    if (!opened)
        return {name + QStringLiteral(" did not open")};
    if (sheet) {
        problems = onEveryPage(sheet, check);
        if (sheet)
            sheet->close();
    }
    driver::settle();
    return problems;
}

// Two controls that one Alt+letter reaches.
QStringList sharedMnemonics(QWidget *window)
{
    QMap<QChar, QStringList> owners;
    for (const keys::Mnemonic &m : keys::mnemonics(window))
        owners[m.key] << QStringLiteral("\"%1\" (%2)").arg(m.text, describe(m.control));
    QStringList problems;
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        if (it->size() > 1)
            problems << QStringLiteral("%1: Alt+%2 reaches %3").arg(window->objectName(), it.key(), it->join(QStringLiteral(", ")));
    }
    return problems;
}

// Tab stops the operator cannot see (outside the window, under another control) or cannot use.
QStringList blindStops(QWidget *window)
{
    QStringList problems;
    // A window that works unseen (a card routine) shows nothing to stop at.
    if (window->testAttribute(Qt::WA_DontShowOnScreen))
        return problems;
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

bool isList(const QWidget *widget)
{
    return qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const dw::DataWindow *>(widget);
}

// A part of a control (a list's header, a drop-down's list) rather than a control of its own.
bool isPart(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *holder = widget->parentWidget(); holder && holder != window; holder = holder->parentWidget()) {
        if (isList(holder) || qobject_cast<const QComboBox *>(holder))
            return true;
    }
    return false;
}

// Lists their windows never show: they hold rows for a pass over them, a copy, a save or a print.
bool keptHidden(const QWidget *window, const QWidget *list)
{
    static const QSet<QString> kept{
        QStringLiteral("w_manager_del/dw_1"),      // the operators the management check reads
        QStringLiteral("w_operation_turn/dw_1"),   // the money rows of the settings
        QStringLiteral("w_report_room/dw_1"),      // the report, seen only in the print preview
        QStringLiteral("w_rsgzlr/dw_2"),           // last month's sheet, for the batch generation
        QStringLiteral("w_rsgzlr/dw_3"),           // the sheet's print layout
        QStringLiteral("w_search_jyfxkfsy/dw_2"),  // the chart's export copy
        QStringLiteral("w_search_jyfxrzl/dw_2"),   // the chart's export copy
        QStringLiteral("w_splr/dw_1"),             // the row the save writes
        QStringLiteral("w_trans_pay2/dw_2"),       // the checked-out stays the posting goes through
        QStringLiteral("w_trans_pay2/dw_3"),       // their charges
        QStringLiteral("w_yktgl/dw_2"),            // the member levels, for the level pass
    };
    return kept.contains(window->objectName() + QLatin1Char('/') + list->objectName());
}

// The panels the window can show over its controls (a pick list, a lookup panel): hidden now,
// placed by no layout, so that they lie over what is beneath, and holding a list.
QList<QWidget *> panelsOver(QWidget *window)
{
    QList<QWidget *> panels;
    for (QWidget *panel : window->findChildren<QWidget *>()) {
        QWidget *holder = panel->parentWidget();
        if (!panel->isHidden() || panel->isWindow() || !holder || (holder != window && !holder->isVisibleTo(window)))
            continue;
        if (keptHidden(window, panel) || isPart(panel, window) || qobject_cast<QComboBox *>(panel))
            continue;
        if (holder->layout() && laysOut(holder->layout(), panel))
            continue;
        const QList<QWidget *> inside = panel->findChildren<QWidget *>();
        if (isList(panel) || std::any_of(inside.cbegin(), inside.cend(), [panel](const QWidget *w) {
                return isList(w) && !isPart(w, panel);
            }))
            panels << panel;
    }
    return panels;
}

bool isClosed(const QPointer<QWidget> &window)
{
    if (!window || !window->isVisible())
        return true;
    auto *response = qobject_cast<ResponseWindow *>(window.data());
    return response && (response->isClosed() || response->closeRequested());
}

// Esc pressed in `field` with the pop-up shown (`shown` tells whether it still is): it closes
// only the pop-up; what it did else, or nothing when that is all.
QString escapeClosesOnly(QPointer<QWidget> window, QWidget *field, const QString &popUp, const std::function<bool()> &shown)
{
    const QString where = QStringLiteral("%1: Esc in %2 with %3 open").arg(window->objectName(), describe(field), popUp);
    driver::ClickWatch watch(*window);
    QTest::keyClick(field, Qt::Key_Escape);
    driver::settle();
    if (isClosed(window))
        return where + QStringLiteral(" closed the window");
    if (shown())
        return where + QStringLiteral(" left it open");
    const QStringList clicked = watch.clicked();
    return clicked.isEmpty() ? QString() : where + QStringLiteral(" clicked ") + clicked.join(QStringLiteral(", "));
}

// Every pop-up the window can show over its controls closes alone on Esc: its panels, with the
// keys in a field beside the panel and in the panel; its drop-down lists and date pickers.
QStringList popUpsCloseAlone(QWidget *shown)
{
    QPointer<QWidget> window = shown;
    QStringList problems;
    // Notes a problem; true when the window is closed and nothing more can be tried.
    const auto found = [&](const QString &problem) {
        if (!problem.isEmpty())
            problems << problem;
        return isClosed(window);
    };
    const QList<QWidget *> stops = keys::tabStops(window);
    QWidget *opened = window->focusWidget();
    for (QWidget *panel : panelsOver(window)) {
        const auto beside = [&](const QWidget *field) {
            return field && field != panel && !panel->isAncestorOf(field) && field->isVisibleTo(window) && field->isEnabled();
        };
        // The field the window put the focus in, else its first Tab stop; then the panel's own.
        QWidget *field = beside(opened) ? opened : nullptr;
        for (int i = 0; !field && i < stops.size(); ++i)
            field = beside(stops[i]) ? stops[i] : nullptr;
        const QList<QWidget *> inside = panel->findChildren<QWidget *>();
        const auto own = std::find_if(inside.cbegin(), inside.cend(), [panel](const QWidget *w) {
            return w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(panel);
        });
        const QList<QPointer<QWidget>> fields{field, own != inside.cend() ? *own : panel};
        for (const QPointer<QWidget> &at : fields) {
            if (!at || !window)
                continue;
            panel->show();
            panel->raise();
            at->setFocus(Qt::OtherFocusReason);
            driver::settle();
            // A panel that the focus there puts away is never open with the keys there.
            if (!window || !panel->isVisibleTo(window) || !at->isVisibleTo(window))
                continue;
            if (found(escapeClosesOnly(window, at, describe(panel), [&] { return window && panel->isVisibleTo(window); })))
                return problems;
            panel->hide();
        }
    }
    // Qt's own pop-ups: a drop-down's list, a date picker's calendar.
    const auto popUpShown = [] { return QApplication::activePopupWidget() != nullptr; };
    const auto escapePopUp = [&](QWidget *control, const QString &what) {
        QWidget *popUp = QApplication::activePopupWidget();
        if (!popUp) {
            problems << QStringLiteral("%1: %2 shows no %3").arg(window->objectName(), describe(control), what);
            return false;
        }
        const bool closed = found(escapeClosesOnly(window, popUp, QStringLiteral("the %1 of %2").arg(what, describe(control)), popUpShown));
        if (QWidget *left = QApplication::activePopupWidget())
            left->close();
        return closed;
    };
    for (QComboBox *list : window->findChildren<QComboBox *>()) {
        if (!list->isVisibleTo(window) || !list->isEnabled() || list->count() == 0)
            continue;
        list->setFocus(Qt::OtherFocusReason);
        list->showPopup();
        driver::settle();
        if (escapePopUp(list, QStringLiteral("list")))
            return problems;
    }
    for (QDateTimeEdit *date : window->findChildren<QDateTimeEdit *>()) {
        if (!date->calendarPopup() || !date->isVisibleTo(window) || !date->isEnabled())
            continue;
        date->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
        driver::settle();
        if (escapePopUp(date, QStringLiteral("calendar")))
            return problems;
    }
    return problems;
}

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
        const QStringList problems = checkWindow(desk, window, check);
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

    // The mnemonic and Tab as keys: on the rooms page of 添加新客房 Alt+S saves, it does not
    // move to the state; on its types page each price typed after Tab lands in its own field.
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
            QTest::keyClick(number, Qt::Key_S, Qt::AltModifier);
            driver::settle();
            QTRY_COMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房信息表 WHERE 房间名称 = '103'")).toInt(), 1);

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
