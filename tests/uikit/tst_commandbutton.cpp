/*
 * Drives uo_commandbutton in real Qt windows and checks its back panel, the area that takes
 * clicks, and its Enter, Esc and Alt key behaviour. Panel and mouse tests place buttons on a bare
 * QWidget, while most keyboard tests get a sheet or response window from makeWindow. Tests that
 * send keys show the window, wait until it is active and move the focus before typing, because key
 * handling depends on both. Results are read from the clicked signal, so the tests fix which
 * button reacts and not the route the key takes to it. No windows are shared between tests.
 */
#include "platform/units.h"
#include "platform/windows.h"
#include "uikit/uo_commandbutton.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// The back panel's margin beyond the button on each side: 4 layout units.
const QMargins kMargin(units::toPixelsX(4), units::toPixelsY(4), units::toPixelsX(4), units::toPixelsY(4));

// A window with an edit, an OK button (default), a cancel button and a third button.
struct Dialog {
    // The window owns the other widgets as Qt children, so the raw pointers are valid just as long
    // as window is. Moving a Dialog out of makeWindow leaves the widgets where they are, since the
    // unique_ptr hands over the same window.
    std::unique_ptr<QWidget> window;
    QLineEdit *edit = nullptr;
    uo_commandbutton *ok = nullptr;
    uo_commandbutton *cancel = nullptr;
    uo_commandbutton *other = nullptr;
};

// Returns the window not yet shown, so a test can still add children or connect signals before
// show(). The object names set here are the strings the data tables use to name the focused and
// the clicked widget; renaming one means changing the tables as well.
Dialog makeWindow(bool response)
{
    Dialog d;
    if (response)
        d.window = std::make_unique<ResponseWindow>(QStringLiteral("w_test"));
    else
        d.window = std::make_unique<SheetWindow>(QStringLiteral("w_test"));
    d.window->resize(400, 200);
    d.edit = new QLineEdit(d.window.get());
    d.edit->setObjectName(QStringLiteral("sle_1"));
    // The edit is placed in pixels, while the buttons' place() takes layout units.
    d.edit->setGeometry(10, 10, 150, 24);
    d.ok = new uo_commandbutton(QStringLiteral("确定(&O)"), d.window.get());
    d.ok->setObjectName(QStringLiteral("cb_1"));
    d.ok->place(100, 300, 300, 90);
    d.ok->setDefault(true);
    d.cancel = new uo_commandbutton(QStringLiteral("退出(&Q)"), d.window.get());
    d.cancel->setObjectName(QStringLiteral("cb_2"));
    d.cancel->place(500, 300, 300, 90);
    d.cancel->setCancel(true);
    // This button has neither the default nor the cancel role, so a click on it by Enter can come
    // only from its having the focus.
    d.other = new uo_commandbutton(QStringLiteral("其他"), d.window.get());
    d.other->setObjectName(QStringLiteral("cb_3"));
    d.other->place(900, 300, 300, 90);
    return d;
}

} // namespace

// Qt Test calls a slot ending in _data first and then runs the slot of the same name once for each
// row, with QFETCH reading the row's columns.
class CommandButtonTest : public QObject {
    Q_OBJECT
private slots:
    // Shown, a button at (100, 200) of 300 x 90 lies on its own back panel at (96, 196) of
    // 308 x 98: a static text with a lowered border and the fill 198, 195, 198, without text,
    // disabled, taking no focus, laid directly under the button.
    void panelLiesUnderTheButton()
    {
        QWidget window;
        window.resize(300, 200);
        auto *button = new uo_commandbutton(&window);
        button->place(100, 200, 300, 90);
        QCOMPARE(button->geometry(), units::rect(100, 200, 300, 90));
        // A button made without a text argument carries the text "none".
        QCOMPARE(button->text(), QStringLiteral("none"));
        // The panel does not exist until the window is shown, so backPanel() has to be tested for
        // null before that.
        QVERIFY(!button->backPanel());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QLabel *panel = button->backPanel();
        QVERIFY(panel);
        QCOMPARE(panel->parentWidget(), &window);
        // Both sides are in pixels: the margin is converted from layout units on its own and then
        // added to the button's converted rectangle.
        QCOMPARE(panel->geometry(), button->geometry().marginsAdded(kMargin));
        QVERIFY(panel->isVisible());
        QCOMPARE(panel->frameShape(), QFrame::WinPanel);
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(198, 195, 198));
        QVERIFY(panel->autoFillBackground());
        QVERIFY(panel->text().isEmpty());
        QVERIFY(!panel->isEnabled());
        QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
        const QObjectList stack = window.children();
        // For sibling widgets the order of children() is the stacking order, bottom first, so the
        // panel must come immediately before the button. The parent check above matters here: a
        // panel that is not a child would give -1 + 1 = 0, which could match a button at index 0.
        QCOMPARE(stack.indexOf(panel) + 1, stack.indexOf(button));
    }

    // The panel is not kept in step: a button moved, resized, hidden or shown later leaves its
    // panel where and as it was; a button designed hidden gets a hidden panel and shows without
    // a frame. Each button has a panel of its own.
    void panelStaysAsMade()
    {
        QWidget window;
        window.resize(400, 200);
        auto *moved = new uo_commandbutton(QStringLiteral("确定"), &window);
        moved->place(100, 200, 300, 90);
        auto *hidden = new uo_commandbutton(QStringLiteral("取消"), &window);
        hidden->place(500, 200, 300, 90);
        // Hiding the button explicitly before the window is shown keeps window.show() from showing
        // it along with the other children.
        hidden->setVisible(false);
        auto *third = new uo_commandbutton(QStringLiteral("其他"), &window);
        third->place(900, 200, 300, 90);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // One label per button, the hidden button included.
        QCOMPARE(window.findChildren<QLabel *>().size(), 3);

        // Keeps a copy of the panel's rectangle, to compare after the button has been moved,
        // resized, hidden and shown again.
        const QRect made = moved->backPanel()->geometry();
        moved->place(400, 400, 200, 100);
        moved->hide();
        QCOMPARE(moved->backPanel()->geometry(), made);
        QVERIFY(moved->backPanel()->isVisible());
        moved->show();
        QCOMPARE(moved->backPanel()->geometry(), made);

        QVERIFY(hidden->backPanel());
        QVERIFY(!hidden->backPanel()->isVisible());
        hidden->setVisible(true);
        QVERIFY(hidden->isVisible());
        QVERIFY(!hidden->backPanel()->isVisible());
    }

    // A click on the panel's margin does nothing; on the button, one click.
    void clicksOnTheButtonOnly_data()
    {
        // The text must match a key of the points table in the test. QHash::value() gives
        // QPoint(0, 0) for an unknown key, so a misspelt row would click the window's corner
        // without any message.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("clicks");
        QTest::newRow("centre") << "centre" << 1;
        QTest::newRow("button's top-left pixel") << "top-left" << 1;
        QTest::newRow("button's bottom-right pixel") << "bottom-right" << 1;
        QTest::newRow("panel left") << "panel left" << 0;
        QTest::newRow("panel top") << "panel top" << 0;
        QTest::newRow("panel bottom-right") << "panel bottom-right" << 0;
    }
    void clicksOnTheButtonOnly()
    {
        QFETCH(QString, where);
        QFETCH(int, clicks);
        QWidget window;
        window.resize(300, 200);
        auto *button = new uo_commandbutton(QStringLiteral("确定"), &window);
        button->place(100, 100, 300, 90);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);

        // QRect::bottomRight() is the last pixel inside the rectangle: with left 20 and width 10
        // it has x = 29. So bottomRight() itself must click, and one pixel further on both axes is
        // already the panel.
        const QRect face = button->geometry();
        const QHash<QString, QPoint> points{
            {"centre", face.center()},
            {"top-left", face.topLeft()},
            {"bottom-right", face.bottomRight()},
            {"panel left", QPoint(face.left() - 1, face.center().y())},
            {"panel top", QPoint(face.center().x(), face.top() - 1)},
            {"panel bottom-right", face.bottomRight() + QPoint(1, 1)},
        };
        // The click goes to the window handle and not to the button, so Qt itself finds the widget
        // under the point. Sent straight to the button, it would prove nothing about the margin.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, points.value(where));
        QCOMPARE(clicked.size(), clicks);
    }

    // Enter clicks the default button and Esc the cancel button, in work windows and in
    // response windows; a focused button takes Enter itself. A response window stays open on
    // Esc: closing it is the cancel button's business.
    void enterAndEscape_data()
    {
        QTest::addColumn<bool>("response");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("clickedButton");
        // The six cases run for both kinds of window, which makes twelve rows. Key_Return is the
        // main Enter key and Key_Enter the one on the keypad; both must work.
        for (bool response : {false, true}) {
            const char *kind = response ? "response" : "sheet";
            QTest::addRow("%s: Enter in edit", kind) << response << int(Qt::Key_Return) << "sle_1" << "cb_1";
            QTest::addRow("%s: keypad Enter in edit", kind) << response << int(Qt::Key_Enter) << "sle_1" << "cb_1";
            QTest::addRow("%s: Esc in edit", kind) << response << int(Qt::Key_Escape) << "sle_1" << "cb_2";
            QTest::addRow("%s: Enter on other button", kind) << response << int(Qt::Key_Return) << "cb_3" << "cb_3";
            QTest::addRow("%s: Esc on other button", kind) << response << int(Qt::Key_Escape) << "cb_3" << "cb_2";
            QTest::addRow("%s: Enter on cancel button", kind) << response << int(Qt::Key_Return) << "cb_2" << "cb_2";
        }
    }
    void enterAndEscape()
    {
        QFETCH(bool, response);
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(QString, clickedButton);

        Dialog d = makeWindow(response);
        d.window->show();
        QVERIFY(QTest::qWaitForWindowActive(d.window.get()));
        QStringList clicked;
        // The three buttons write to one list, so a second click or a click of a further button
        // makes the comparison fail, not just a missing one.
        for (uo_commandbutton *b : {d.ok, d.cancel, d.other})
            connect(b, &QAbstractButton::clicked, b, [&clicked, b] { clicked << b->objectName(); });
        auto *target = d.window->findChild<QWidget *>(focus);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());

        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(clicked, QStringList{clickedButton});
        QVERIFY(d.window->isVisible());
    }

    // While a pop-up is shown over the window, Esc closes it and clicks nothing; the next Esc
    // clicks the cancel button.
    void escapeClosesAPopUpFirst_data()
    {
        QTest::addColumn<bool>("response");
        QTest::newRow("sheet") << false;
        QTest::newRow("response") << true;
    }
    void escapeClosesAPopUpFirst()
    {
        QFETCH(bool, response);
        Dialog d = makeWindow(response);
        auto *popUp = new QWidget(d.window.get());
        // The pop-up is a plain child made before the window is shown, so window.show() shows it
        // too. A child created after show() would stay hidden, and the first Esc would have
        // nothing to close.
        popUp->setGeometry(10, 40, 150, 60);
        windows::closeOnEscapeFirst(popUp);
        d.window->show();
        QVERIFY(QTest::qWaitForWindowActive(d.window.get()));
        QSignalSpy cancel(d.cancel, &QAbstractButton::clicked);
        d.edit->setFocus();
        QTRY_VERIFY(d.edit->hasFocus());

        // The key goes to the edit, which has the focus, so the pop-up must be closed without
        // having the focus itself.
        QTest::keyClick(d.edit, Qt::Key_Escape);
        QVERIFY(popUp->isHidden());
        QCOMPARE(cancel.size(), 0);
        QTest::keyClick(d.edit, Qt::Key_Escape);
        QCOMPARE(cancel.size(), 1);
    }

    // A default or cancel button that is disabled or hidden keeps its role, but the key must not
    // click it.
    void disabledOrHiddenRolesDoNothing_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("disabled") << false;
        QTest::newRow("hidden") << true;
    }
    void disabledOrHiddenRolesDoNothing()
    {
        QFETCH(bool, hide);
        Dialog d = makeWindow(false);
        d.window->show();
        QVERIFY(QTest::qWaitForWindowActive(d.window.get()));
        // The buttons are changed after the window is active, so the state has to be looked at
        // when the key arrives and not when the role is set or the window shown.
        for (uo_commandbutton *b : {d.ok, d.cancel})
            hide ? b->hide() : b->setEnabled(false);
        QSignalSpy ok(d.ok, &QAbstractButton::clicked);
        QSignalSpy cancel(d.cancel, &QAbstractButton::clicked);
        d.edit->setFocus();
        QTRY_VERIFY(d.edit->hasFocus());

        QTest::keyClick(d.edit, Qt::Key_Return);
        QTest::keyClick(d.edit, Qt::Key_Escape);
        QCOMPARE(ok.size(), 0);
        QCOMPARE(cancel.size(), 0);
    }

    // Only the window holding the buttons reacts: Enter in another window clicks nothing here.
    void rolesStayInTheirWindow()
    {
        // Both windows have a default button with the same object name, so a reaction in the wrong
        // window would show in the first spy.
        Dialog first = makeWindow(false);
        Dialog second = makeWindow(false);
        QSignalSpy firstOk(first.ok, &QAbstractButton::clicked);
        QSignalSpy secondOk(second.ok, &QAbstractButton::clicked);
        second.window->show();
        QVERIFY(QTest::qWaitForWindowActive(second.window.get()));
        second.edit->setFocus();
        QTRY_VERIFY(second.edit->hasFocus());

        QTest::keyClick(second.edit, Qt::Key_Return);
        QCOMPARE(firstOk.size(), 0);
        QCOMPARE(secondOk.size(), 1);
    }

    // Alt+Q comes from the "&Q" in the cancel button's text and works while the edit has the
    // focus.
    void mnemonicClicksTheButton()
    {
        Dialog d = makeWindow(false);
        d.window->show();
        QVERIFY(QTest::qWaitForWindowActive(d.window.get()));
        QSignalSpy cancel(d.cancel, &QAbstractButton::clicked);
        QSignalSpy ok(d.ok, &QAbstractButton::clicked);
        d.edit->setFocus();

        QTest::keyClick(d.window.get(), Qt::Key_Q, Qt::AltModifier);
        // Qt answers a button's shortcut with an animated click, which emits clicked after a short
        // delay, so the count is polled instead of read at once.
        QTRY_COMPARE(cancel.size(), 1);
        QCOMPARE(ok.size(), 0);
    }

    // The holding window is found through containers; roles work from inside them too.
    void findsItsWindowThroughContainers()
    {
        SheetWindow window(QStringLiteral("w_test"));
        auto *outer = new QWidget(&window);
        auto *inner = new QWidget(outer);
        auto *edit = new QLineEdit(inner);
        auto *button = new uo_commandbutton(QStringLiteral("退出"), inner);
        button->setCancel(true);
        QCOMPARE(button->uf_getparentwin(), &window);

        // Made without a parent, the button has no window to find. After setParent() the same call
        // must find it, so an empty answer may not be remembered. From then on outer owns the
        // button.
        auto *loose = new uo_commandbutton;
        QCOMPARE(loose->uf_getparentwin(), nullptr);
        loose->setParent(outer);
        QCOMPARE(loose->uf_getparentwin(), &window);

        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Here the edit and the cancel button sit two containers below the window, and Esc must
        // still reach the button.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(clicked.size(), 1);
    }
};

QTEST_MAIN(CommandButtonTest)
#include "tst_commandbutton.moc"
