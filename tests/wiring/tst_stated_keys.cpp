/*
 * Runs a table of keyboard cases as one data-driven Qt test. For each row the test builds a desk
 * with a furnished hotel, lets the row open its window, prepares it, sends the presses and
 * compares the result with the row's stated effect. A response window is judged inside the handler
 * registered before the opening, while a sheet is looked up by name afterwards; both go through
 * the same judging function. Problems travel as strings, and an empty one means the row held. The
 * second half supplies small factories that return the openers, preparations and cases from which
 * rows are put together.
 */
#include "stated_keys.h"

#include "back_office_desk.h"
#include "hotel/room_state.h"
#include "platform/globals.h"
#include "platform/money.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

// Every key, default and cancel button and focus selection the windows' designs state, held by
// one table: each row opens its window as the operator does, presses the keys where the focus
// is and checks what they did.
namespace {

using namespace stated_keys;

// The furnished dates are offsets from this moment: the guest checked in on 19 June at 09:00 for
// two days, so he is still in house, and the shift began 3600 seconds earlier, at 08:00.
const QDateTime kNow(QDate(2009, 6, 20), QTime(9, 0));
const QString kTerminal = QStringLiteral("总台1");

QList<int> everyRight()
{
    QList<int> flags;
    for (int flag = 1; flag <= 18; ++flag)
        flags << flag;
    return flags;
}

// The hotel every row starts from: a type with three prices in use, room 101 free and 102 with a
// guest in house, this PC's terminal on duty since 08:00.
bool furnish(Transaction &t)
{
    fixtures::Hotel h(t);
    h.type(QStringLiteral("标准间"), {Money::fromYuan(300), Money::fromYuan(280), Money::fromYuan(260)})
        .floor(QStringLiteral("一楼"))
        .room(QStringLiteral("101"))
        .room(QStringLiteral("102"), {.state = room_state::Occupied})
        .guest(QStringLiteral("张三"), {.registered = kNow.addDays(-1)})
        .stay(QStringLiteral("张三"), QStringLiteral("102"), {.checkIn = kNow.addDays(-1), .days = 2})
        .deposit(QStringLiteral("张三"), Money::fromYuan(500), {.room = QStringLiteral("102"), .when = kNow.addDays(-1)})
        .setting(2, {.integer = 3});
    const char *const prices[] = {"标准价", "会员价", "团体价"};
    // The names go to the settings right after number 2, which holds how many prices are in use: n
    // = 1 writes 标准价 to setting 3, n = 3 writes 团体价 to setting 5. That number, these names and the
    // three prices of the room type have to change together.
    for (int n = 1; n <= 3; ++n)
        h.setting(n + 2, {.text30 = QString::fromUtf8(prices[n - 1])});
    h.shift(kTerminal, {});
    return h.ok();
}

// Built once, on the first call, and then kept, so an index handed out by the data function means
// the same row in the test function and references to a row stay valid.
const QList<Case> &cases()
{
    static const QList<Case> all = frontDeskCases() + backOfficeCases() + stockAndReportCases();
    return all;
}

QString describe(const QWidget *control)
{
    return control ? (control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                      : control->objectName())
                   : QStringLiteral("nothing");
}

// The named control of the window that holds `widget` (itself or the nearest named parent).
QWidget *namedHolder(QWidget *window, QWidget *widget)
{
    // The climb stops below the window, so the window itself is not an answer. Names starting with
    // qt_ belong to Qt's own inner widgets: for focus in a spin box's qt_spinbox_lineedit, the
    // spin box is reported.
    for (QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w;
    }
    return nullptr;
}

// Focus in another top-level window, even a dialog owned by this one, counts as no focus here,
// because isAncestorOf does not look across window borders.
QWidget *focusIn(QWidget *window)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && window->isAncestorOf(focused) ? focused : nullptr;
}

// The text a field holds and the part of it selected.
struct FieldText {
    QString text;
    QString selected;
    // -1 stands for no selection, as QLineEdit reports it.
    int selectionStart = -1;
};
std::optional<FieldText> fieldText(QWidget *field)
{
    // A spin box has no selection of its own; its inner line edit does. If none is found, the
    // pointer turns null, both casts below fail and the result is nullopt.
    if (auto *box = qobject_cast<QAbstractSpinBox *>(field))
        field = box->findChild<QLineEdit *>();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return FieldText{edit->text(), edit->selectedText(), edit->selectionStart()};
    if (auto *lines = qobject_cast<QPlainTextEdit *>(field)) {
        const QTextCursor cursor = lines->textCursor();
        // A text cursor without a selection gives its own position as selectionStart, so that case
        // is turned into -1 to agree with the line edit.
        return FieldText{lines->toPlainText(), cursor.selectedText(), cursor.hasSelection() ? cursor.selectionStart() : -1};
    }
    return std::nullopt;
}

// The window brought to the front and made the active one (a sheet: the frame holding it).
bool activate(QWidget &window)
{
    if (window.isWindow())
        window.show();
    else
        windows::bringForward(&window);
    // Activation is granted by the window system some time after it is asked for, so it is
    // requested again every 10 ms, up to 50 times, about half a second.
    for (int tries = 0; tries < 50 && QApplication::activeWindow() != window.window(); ++tries) {
        window.window()->activateWindow();
        QTest::qWait(10);
    }
    return QApplication::activeWindow() == window.window();
}

// False means that the control to click was not found or would not take the click; sending a key
// does not fail.
bool press(QWidget &window, const Press &p)
{
    if (!p.clickOn.isEmpty()) {
        auto *control = window.findChild<QWidget *>(p.clickOn);
        if (!control)
            return false;
        // The look-up by signal also admits widgets that are not QAbstractButtons but do emit
        // clicked().
        if (qobject_cast<QAbstractButton *>(control) || control->metaObject()->indexOfSignal("clicked()") >= 0) {
            if (!driver::click(control))
                return false;
        } else {
            // A field: the mouse lands on what lies at its centre (a spin box's edit).
            const QPoint centre = control->rect().center();
            QWidget *under = control->childAt(centre);
            QWidget *target = under ? under : control;
            // The centre is in the control's coordinates and has to be moved into those of the
            // child hit: in a control of 100 by 20 the centre is (49, 9), which for a child at (2,
            // 3) becomes (47, 6).
            QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, centre));
        }
    } else {
        // The key goes to the pop-up open, else where the focus is, in the window or not (the
        // window itself only when nothing has the focus).
        QWidget *to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QTest::keyClick(to ? to : &window, Qt::Key(p.key), p.modifiers);
    }
    // Events queued by this press, a change of focus for example, run now, so that the next press
    // finds their result.
    driver::settle();
    return true;
}

// Destroyed and hidden windows both count as closed. A response window is also asked for its own
// flags, since a requested close counts even while it is still visible.
bool isClosed(const QPointer<QWidget> &window)
{
    if (!window || !window->isVisible())
        return true;
    auto *response = qobject_cast<ResponseWindow *>(window.data());
    return response && (response->isClosed() || response->closeRequested());
}

QString effectOutcome(const Case &c, QWidget &opened);

// What the keys did against what the row states; empty when they did it.
QString outcome(const Case &c, QWidget &opened)
{
    // The keys may delete the window, after which the reference can no longer be used; the guarded
    // pointer turns null and shows it.
    QPointer<QWidget> window(&opened);
    const QString problem = effectOutcome(c, opened);
    // The row's own check runs only once the stated effect has held, so a failed effect is the
    // problem reported.
    if (!problem.isEmpty() || !c.check)
        return problem;
    return window ? c.check(opened) : QStringLiteral("the window is gone: nothing left to check");
}

QString effectOutcome(const Case &c, QWidget &opened)
{
    QPointer<QWidget> window(&opened);
    // What the window's opening queued has run; the keys go to it, active.
    driver::settle();
    if (!window || !activate(opened))
        return QStringLiteral("the window could not be made the active one");
    if (c.prepare && !c.prepare(opened))
        return QStringLiteral("the window could not be put in the state the row speaks of");
    driver::settle();
    const QString target = c.targets.value(0);
    // Looked up after the preparation, so a control that the preparation brings up is found. Rows
    // that state a focus, selection, visibility or tab order effect must name a target, because
    // those branches use this pointer.
    QWidget *targetControl = target.isEmpty() ? nullptr : opened.findChild<QWidget *>(target);
    if (!target.isEmpty() && !targetControl)
        return QStringLiteral("the window has no %1").arg(target);
    // Tab order is settled here and returns early: the Tabs follow from the list of targets, and
    // the row's presses are not read.
    if (c.effect == Effect::TabOrder) {
        // Each stop is the control named or a part of it (a date picker's edit, a list's grid);
        // Tab goes through a control's parts (a date's day, month and year) before it leaves.
        const auto within = [&opened](const QString &control) {
            QWidget *focused = focusIn(&opened);
            QWidget *named = opened.findChild<QWidget *>(control);
            return focused && named && (focused == named || named->isAncestorOf(focused));
        };
        constexpr int kPartsAtMost = 6;
        targetControl->setFocus(Qt::TabFocusReason);
        bool inOrder = within(c.targets[0]);
        QStringList reached{describe(namedHolder(&opened, focusIn(&opened)))};
        for (int i = 1; i < c.targets.size(); ++i) {
            press(opened, key(Qt::Key_Tab));
            // One Tab was sent already, and up to five more follow while the focus is still in the
            // previous stop. From a date's day field the first Tab reaches the month, the second
            // the year and the third the next control.
            for (int part = 1; part < kPartsAtMost && within(c.targets[i - 1]) && !within(c.targets[i]); ++part)
                press(opened, key(Qt::Key_Tab));
            // A wrong stop does not end the walk, so the message can list the whole path taken.
            inOrder = inOrder && within(c.targets[i]);
            reached << describe(namedHolder(&opened, focusIn(&opened)));
        }
        return inOrder ? QString() : QStringLiteral("Tab reached %1").arg(reached.join(QStringLiteral(", ")));
    }
    // Set up after the preparation, so that a box ticked or a button clicked there is not counted
    // among what the keys clicked.
    driver::ClickWatch watch(opened);
    for (const Press &p : c.presses) {
        // Asked before each press, not after the last one, which is free to close the window.
        if (!window)
            return QStringLiteral("the window closed before the last key");
        if (!press(opened, p))
            return QStringLiteral("the window has no %1 to click").arg(p.clickOn);
    }
    // A button reached by its Alt key is clicked once its press has shown (Qt animates it).
    const bool byMnemonic = std::any_of(c.presses.cbegin(), c.presses.cend(),
                                        [](const Press &p) { return p.modifiers.testFlag(Qt::AltModifier); });
    if (byMnemonic) {
        QTest::qWait(250);
        driver::settle();
    }
    const QStringList clicked = watch.clicked();
    switch (c.effect) {
    case Effect::Closes:
        return isClosed(window) ? QString() : QStringLiteral("the window stayed open");
    case Effect::StaysOpen:
        if (isClosed(window))
            return QStringLiteral("the window closed");
        // Staying open is not enough: the row also fails if a key clicked a button.
        return clicked.isEmpty() ? QString() : QStringLiteral("the keys clicked %1").arg(clicked.join(QStringLiteral(", ")));
    case Effect::Clicks:
        // Only names are compared, so this also works when the click has closed the window and its
        // controls are gone.
        return clicked.contains(target) ? QString() : QStringLiteral("%1 was not clicked (clicked: %2)").arg(target, clicked.join(QStringLiteral(", ")));
    case Effect::SelectsAll:
    case Effect::SelectsNothing:
    case Effect::SelectsFirst: {
        if (isClosed(window))
            return QStringLiteral("the window closed");
        QWidget *focused = focusIn(&opened);
        if (!focused || (focused != targetControl && !targetControl->isAncestorOf(focused)))
            return QStringLiteral("the focus is in %1").arg(describe(namedHolder(&opened, focused)));
        const std::optional<FieldText> field = fieldText(focused);
        // An empty field would satisfy both "all selected" and "nothing selected" without proving
        // anything, so it fails the row.
        if (!field || field->text.isEmpty())
            return QStringLiteral("%1 holds no text to select").arg(target);
        // For a field holding "300", SelectsAll expects "300", SelectsFirst expects "3" and
        // SelectsNothing expects an empty string.
        const QString expected = c.effect == Effect::SelectsAll     ? field->text
                                 : c.effect == Effect::SelectsFirst ? field->text.left(1)
                                                                    : QString();
        // The text alone does not prove that the first character is meant: in "00" either
        // character reads "0", so the start must be 0 as well.
        if (field->selected != expected || (c.effect == Effect::SelectsFirst && field->selectionStart != 0))
            return QStringLiteral("\"%1\" of \"%2\" is selected").arg(field->selected, field->text);
        return {};
    }
    case Effect::FocusIn: {
        QWidget *focused = focusIn(&opened);
        return focused && (focused == targetControl || targetControl->isAncestorOf(focused))
                   ? QString()
                   : QStringLiteral("the focus is in %1").arg(describe(namedHolder(&opened, focused)));
    }
    case Effect::Hides:
        if (isClosed(window))
            return QStringLiteral("the window closed");
        // isVisibleTo asks whether the control or a parent below the window was hidden, whatever
        // the state of the window itself.
        return targetControl->isVisibleTo(&opened) ? QStringLiteral("%1 is still shown").arg(target) : QString();
    case Effect::StaysShown:
        if (isClosed(window))
            return QStringLiteral("the window closed");
        return targetControl->isVisibleTo(&opened) ? QString() : QStringLiteral("%1 was hidden").arg(target);
    case Effect::TabOrder:
        break;
    }
    return {};
}

} // namespace

namespace stated_keys {

Open fromMenu(const QString &item)
{
    // The item is captured by value because the opener runs long after this function has returned.
    return [item](ResponseScript &) { return frame_drive::chooseMenuItem(item); };
}

Open fromMenuButton(const QString &item, const QString &window, const QString &button)
{
    return [item, window, button](ResponseScript &) {
        if (!frame_drive::chooseMenuItem(item))
            return false;
        QWidget *opened = windows::find(window);
        return opened && driver::click(*opened, button);
    };
}

Open fromMenuDialogButton(const QString &item, const QString &window, const QString &button)
{
    return [item, window, button](ResponseScript &responses) {
        bool clicked = false;
        // The handler is registered before the menu item is chosen, as the dialog is answered
        // during that call. `clicked` is read after the call, so a dialog that did not open makes
        // the opener return false.
        responses.on(window, [&](ResponseWindow &dialog) { clicked = driver::click(dialog, button); });
        return frame_drive::chooseMenuItem(item) && clicked;
    };
}

Prepare focusOn(const QString &control)
{
    return [control](QWidget &window) {
        auto *field = window.findChild<QWidget *>(control);
        if (!field)
            return false;
        field->setFocus(Qt::OtherFocusReason);
        // Focus on an inner part, such as a spin box's edit, counts too. A control that refuses
        // the focus makes the preparation fail instead of letting the keys go elsewhere.
        return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget());
    };
}

Prepare typeInto(const QString &control, const QString &text)
{
    return [control, text](QWidget &window) {
        if (!focusOn(control)(window))
            return false;
        // The focus is asked for again at each character, so typing follows it if it moves. A
        // character outside Latin-1 has no key here and is typed as a space: "一1" arrives as " 1".
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1() ? c.toLatin1() : ' ');
        driver::settle();
        return true;
    };
}

QString name(const char *window)
{
    return QString::fromLatin1(window);
}

Case escapeClicks(const char *window, const Open &open, const char *button, const Seed &seed)
{
    return {.name = QStringLiteral("%1: Esc presses %2").arg(QLatin1String(window), QLatin1String(button)),
            .window = name(window), .open = open, .presses = {key(Qt::Key_Escape)}, .effect = Effect::Clicks,
            .targets = {QString::fromLatin1(button)}, .seed = seed};
}

// The row has no presses, so the focus is judged as soon as the window is active and settled.
Case opensFocused(const char *window, const Open &open, const char *field, const Seed &seed)
{
    return {.name = QStringLiteral("%1: opens with the focus in %2").arg(QLatin1String(window), QLatin1String(field)),
            .window = name(window), .open = open, .effect = Effect::FocusIn, .targets = {QString::fromLatin1(field)},
            .seed = seed};
}

// A seed that writes no rows: it sets a global, which takes effect before the window opens because
// seeds run while the desk is being set up.
bool fullEdition(Transaction &)
{
    tavrinel().g_ver = 2;
    return true;
}

Prepare ticked(const QString &checkBox)
{
    return [checkBox](QWidget &window) {
        auto *box = window.findChild<QAbstractButton *>(checkBox);
        if (!box)
            return false;
        // Clicking a box already ticked would untick it. The state is read again afterwards, so a
        // click without effect fails the preparation.
        if (!box->isChecked())
            driver::click(box);
        return box->isChecked();
    };
}

// Steps run in list order and stop at the first failure; an empty list succeeds. A step that sets
// the focus belongs after steps that click, since a click can move it.
Prepare all(const QList<Prepare> &steps)
{
    return [steps](QWidget &window) {
        for (const Prepare &step : steps) {
            if (!step(window))
                return false;
        }
        return true;
    };
}

} // namespace stated_keys

class StatedKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keysDoAsStated_data()
    {
        QTest::addColumn<int>("index");
        // Only the index goes through the test data, so Case need not be a registered meta type;
        // the row's name is what a failure shows.
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(qPrintable(cases()[i].name)) << i;
    }
    void keysDoAsStated()
    {
        QFETCH(int, index);
        const Case &c = cases()[index];
        // The operator at this PC's terminal on duty, with every right, on the hotel above and
        // the row's own rows.
        back_office::Desk desk(kNow, everyRight(), false, [&c](Transaction &t) {
            session::setTerminal(kTerminal);
            session::setFrontDesk(fixtures::kSeededOperator, kNow.addSecs(-3600));
            // The row's seed runs after the common hotel, so it can build on the rooms and the
            // guest there, and its commit is reached only if it succeeded.
            return furnish(t) && (!c.seed || (c.seed(t) && t.commit()));
        });
        REQUIRE_DATABASE(desk.database);
        QVERIFY2(desk.problem.isEmpty(), qPrintable(desk.problem));
        bool reached = false;
        QString problem;
        // Registered before the opening, since a response window is handled while c.open is still
        // running. The handler only stores the problem: a QVERIFY in it would leave the handler,
        // not the test.
        desk.responses.on(c.window, [&](ResponseWindow &w) {
            reached = true;
            problem = outcome(c, w);
        });
        QVERIFY2(c.open(desk.responses), "the window could not be opened as the row says");
        // No response window came, so the row's window must be a sheet, which is still open after
        // c.open returns and can be found by name.
        if (!reached) {
            QPointer<QWidget> sheet = windows::find(c.window);
            QVERIFY2(sheet, qPrintable(c.window + QStringLiteral(" did not open")));
            reached = true;
            problem = outcome(c, *sheet);
        }
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

QTEST_MAIN(StatedKeysTest)
#include "tst_stated_keys.moc"
