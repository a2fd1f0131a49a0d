/*
 * Tests a flat image button: how it turns mouse, pointer and key events into clicks, which look
 * each state gives, and how it loads, sizes and paints its pictures. Host shows one button with
 * its own colours and no picture, while KeyWindow builds a login-like window in which hidden
 * default and cancel buttons answer Enter and Esc. Mouse clicks are posted and need
 * settleClicks(), whereas key clicks can be counted at once. Tests with pictures write small files
 * into a temporary program folder before the button loads them. The last group calls the
 * picture-name functions directly, without a button.
 */
#include "platform/units.h"
#include "platform/windows.h"
#include "test_environment.h"
#include "uikit/image_handles.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"

#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace {

using Look = uo_imflatbutton::Look;
using Edge = uo_imflatbutton::Edge;
using Picture = uo_imflatbutton::Picture;
using Rect = uo_imflatbutton::tagrect;

// Colours small enough to tell apart at a glance.
constexpr long kOut = 1;
constexpr long kIn = 2;
constexpr long kDown = 3;
// Caption colours start at 10, apart from the face colours, so a mix-up of the two shows in the
// failure message.
constexpr long kFont = 10;
constexpr long kMoveIn = 11;
constexpr long kDisabledFont = 12;

// A shown window holding one flat button of 100 x 28 pixels at (50, 40). The pointer starts
// away from the window.
struct Host {
    QWidget window;
    uo_imflatbutton *button;
    // Moving the pointer to the screen corner first keeps the new window from opening under it and
    // starting in the hover look.
    Host()
    {
        QCursor::setPos(0, 0);
        window.resize(300, 200);
        window.move(200, 200);
        button = new uo_imflatbutton(QStringLiteral("确定(&Y)"), &window);
        // Otherwise each set-up would overwrite the normal face colour with the window's, as
        // parentColour() shows.
        button->setParentcolor(false);
        // Clears the class default find.ico, so look() reports no picture unless a test sets one.
        button->setNormalpicname(QString());
        button->setGeometry(50, 40, 100, 28);
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    QPoint inside() const { return button->rect().center(); }
    // In button coordinates, (120, 14) for the 100 x 28 button: 20 pixels past its right edge but
    // still inside the 300 pixel wide window.
    QPoint outside() const { return QPoint(button->width() + 20, button->height() / 2); }
    void hover() { QTest::mouseMove(button, inside()); }
    // The pointer is shared by the whole process, so it is taken away before the next test opens a
    // window at the same place.
    ~Host() { QCursor::setPos(0, 0); }
};

// Delivers only queued method calls, which is how a posted click arrives. Timers and other events
// are left alone, so the looks don't change meanwhile.
void settleClicks()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QSet<QRgb> coloursOf(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return colours;
}

// A window like the login windows: an operator list, a password edit, the hidden default and
// cancel buttons and a visible flat button.
struct KeyWindow {
    // Owns the controls through Qt's parent relation; the raw pointers below are valid only as
    // long as this window.
    std::unique_ptr<QWidget> window;
    nvo_color_dropdownlist *list = nullptr;
    nvo_color_singlelineedit *edit = nullptr;
    uo_imflatbutton *ok = nullptr;
    uo_imflatbutton *cancel = nullptr;
    uo_imflatbutton *other = nullptr;
    uo_commandbutton *command = nullptr;

    // Builds the same controls on either window class, so a test can run the same keys against
    // both.
    explicit KeyWindow(bool response)
    {
        if (response)
            window = std::make_unique<ResponseWindow>(QStringLiteral("w_keys"));
        else
            window = std::make_unique<SheetWindow>(QStringLiteral("w_keys"));
        window->resize(400, 200);
        list = new nvo_color_dropdownlist(window.get());
        list->addItems({QStringLiteral("张三"), QStringLiteral("李四")});
        list->setGeometry(10, 10, 150, 24);
        edit = new nvo_color_singlelineedit(window.get());
        edit->setGeometry(10, 40, 150, 24);
        ok = new uo_imflatbutton(QStringLiteral("确定(&Y)"), window.get());
        ok->setDefault(true);
        // Hidden explicitly, so showing the window later does not bring it up; the key tests
        // depend on it answering while invisible.
        ok->hide();
        cancel = new uo_imflatbutton(QStringLiteral("取消(&N)"), window.get());
        cancel->setCancel(true);
        cancel->hide();
        other = new uo_imflatbutton(QStringLiteral("其他"), window.get());
        other->setGeometry(10, 80, 100, 28);
        command = new uo_commandbutton(QStringLiteral("登录"), window.get());
        command->setGeometry(200, 80, 100, 40);
    }
    // Any name not listed, such as "window" in the test rows, stands for the window itself.
    QWidget *target(const QString &name) const
    {
        if (name == QLatin1String("list"))
            return list;
        if (name == QLatin1String("edit"))
            return edit;
        if (name == QLatin1String("other"))
            return other;
        if (name == QLatin1String("command"))
            return command;
        return window.get();
    }
};

} // namespace

// Each private slot is a test, and one ending in _data fills the rows for the slot it is named
// after. Every row runs the test again with fresh widgets.
class ImFlatButtonTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test row, failed ones too. The tooltip and the pointer belong to the
    // process, not to a widget, and would otherwise carry over.
    void cleanup()
    {
        QToolTip::hideText();
        QCursor::setPos(0, 0);
    }

    // What the placing windows leave to the class.
    void classDefaults()
    {
        uo_imflatbutton button;
        QCOMPARE(button.text(), QStringLiteral("确定"));
        QCOMPARE(button.font().family(), QStringLiteral("宋体"));
        QCOMPARE(button.font().pointSize(), 9);
        QCOMPARE(button.font().weight(), QFont::Normal);
        QCOMPARE(button.size(), QSize(units::toPixelsX(407), units::toPixelsY(124)));
        QCOMPARE(button.normalpicname(), QStringLiteral("find.ico"));
        QVERIFY(button.normalPicture().isNull());  // no find.ico in the program folder
        // The button has no parent, so this constant stays although parentcolor() is on.
        QCOMPARE(button.colorBkOut(), 14215660L);
        QCOMPARE(button.colorBkIn(), 15134450L);
        QCOMPARE(button.colorBkDown(), 15134450L);
        QCOMPARE(button.bordercolor(), 12615680L);
        QCOMPARE(button.disablefontcolor(), 8421504L);
        QCOMPARE(button.fontcolor(), 0L);
        QCOMPARE(button.moveinfontcolor(), 0L);
        QVERIFY(button.border());
        QVERIFY(button.parentcolor());
        QVERIFY(!button.havefocusrect());
        QCOMPARE(button.tooltiptype(), 0);
        QCOMPARE(button.picAlign(), 0);
        QCOMPARE(button.picsize(), 0);
    }

    // Mouse gestures: h hover (move in, no button), p press, r release inside, R release
    // outside, o move out and i move in with the button held, d the second press of a double
    // click. A click arrives posted, after the gesture's events.
    void mouseClicks_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::newRow("click") << "hpr" << 1;
        QTest::newRow("press without a move first") << "pr" << 1;
        QTest::newRow("out and released outside") << "hpoR" << 0;
        // Leaving disarms the button and coming back arms it again, so the release inside still
        // counts as a click.
        QTest::newRow("out and back in") << "hpoir" << 1;
        // No move is reported before the release, so the position of the release itself has to
        // decide.
        QTest::newRow("released outside without a move") << "hpR" << 0;
        // One click for the whole gesture: the second press and its release add none, unlike the
        // two separate clicks of the next row.
        QTest::newRow("double click") << "hprdr" << 1;
        QTest::newRow("two clicks") << "hprhpr" << 2;
    }
    void mouseClicks()
    {
        QFETCH(QString, gesture);
        QFETCH(int, clicks);
        Host host;
        QVERIFY(host.exposed());
        QSignalSpy clicked(host.button, &QAbstractButton::clicked);
        for (const QChar step : gesture) {
            switch (step.toLatin1()) {
            case 'h': host.hover(); break;
            case 'p': QTest::mousePress(host.button, Qt::LeftButton, {}, host.inside()); break;
            case 'r': QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.inside()); break;
            case 'R': QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.outside()); break;
            case 'o': QTest::mouseMove(host.button, host.outside()); break;
            case 'i': QTest::mouseMove(host.button, host.inside()); break;
            case 'd': QTest::mouseDClick(host.button, Qt::LeftButton, {}, host.inside()); break;
            // A mistyped letter in a row fails the test instead of being skipped silently.
            default: QFAIL("unknown step");
            }
        }
        // Taken before the queue is emptied. For "hprhpr" it must be 1 of 2: the first click came
        // through while the second gesture was being simulated, and the last one is still posted.
        const int before = int(clicked.count());
        settleClicks();
        QCOMPARE(int(clicked.count()), clicks);
        // Posted: the last click was not raised inside the release.
        if (clicks > 0)
            QCOMPARE(before, clicks - 1);
    }

    // The placing window's handler runs once the button has left its pressed and hover looks.
    void clickArrivesAfterTheRelease()
    {
        Host host;
        QVERIFY(host.exposed());
        // Both start as true, the values the handler must not see, so a handler that did not run
        // fails the test as well.
        bool pushedDown = true;
        bool captured = true;
        connect(host.button, &QAbstractButton::clicked, this, [&] {
            pushedDown = host.button->isPushedDown();
            captured = host.button->isCaptured();
        });
        host.hover();
        // isCaptured() tells whether the button is in its hover state; isPushedDown() tells
        // whether it is armed.
        QVERIFY(host.button->isCaptured());
        QTest::mousePress(host.button, Qt::LeftButton, {}, host.inside());
        QVERIFY(host.button->isPushedDown());
        QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.inside());
        settleClicks();
        QVERIFY(!pushedDown);
        QVERIFY(!captured);
        // The next move over the button brings the hover look back.
        QTest::mouseMove(host.button, host.inside() + QPoint(1, 0));
        QVERIFY(host.button->isCaptured());
    }

    // With the button held, leaving clears both the hover and the pressed state, and returning
    // restores both. Without it, only the hover state follows the pointer.
    void pointerLeavingDisarms()
    {
        Host host;
        QVERIFY(host.exposed());
        host.hover();
        QTest::mousePress(host.button, Qt::LeftButton, {}, host.inside());
        QTest::mouseMove(host.button, host.outside());
        QVERIFY(!host.button->isCaptured());
        QVERIFY(!host.button->isPushedDown());
        QTest::mouseMove(host.button, host.inside());
        QVERIFY(host.button->isCaptured());
        QVERIFY(host.button->isPushedDown());
        QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.inside());

        // Without a button held the pointer only hovers.
        QTest::mouseMove(host.button, QPoint(-5, 5));
        QVERIFY(!host.button->isCaptured());
        // The corner pixel belongs to the button. The earlier release must have ended the press,
        // or this entry would show the pressed state again.
        QTest::mouseMove(host.button, QPoint(0, 0));
        QVERIFY(host.button->isCaptured());
        QVERIFY(!host.button->isPushedDown());
    }

    void keyboard()
    {
        Host host;
        QVERIFY(host.exposed());
        host.button->setFocus();
        QSignalSpy clicked(host.button, &QAbstractButton::clicked);

        // Space arms the button and clicks it when released.
        QTest::keyPress(host.button, Qt::Key_Space);
        QVERIFY(host.button->isPushedDown());
        QTest::keyRelease(host.button, Qt::Key_Space);
        QVERIFY(!host.button->isPushedDown());
        // No settling needed: a click by key is raised inside the release, unlike one by mouse.
        QCOMPARE(clicked.count(), 1);

        // Releasing any other key disarms it.
        QTest::keyPress(host.button, Qt::Key_Space);
        QTest::keyPress(host.button, Qt::Key_Shift);
        QVERIFY(host.button->isPushedDown());
        // Shift is released while Space is still down; the armed state must go at that moment, not
        // when Space comes up.
        QTest::keyRelease(host.button, Qt::Key_Shift);
        QVERIFY(!host.button->isPushedDown());
        QTest::keyRelease(host.button, Qt::Key_Space);

        // Enter clicks the focused button at once, though it is not the default one.
        clicked.clear();
        // Enter clicks on the press, where Space waits for its release. The pressed look still
        // lasts until the key is let go.
        QTest::keyPress(host.button, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(host.button->isPushedDown());
        QTest::keyRelease(host.button, Qt::Key_Return);
        QVERIFY(!host.button->isPushedDown());
        // A letter alone does nothing.
        QTest::keyClick(host.button, Qt::Key_A);
        // Still the one click made by Enter.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!host.button->isPushedDown());
    }

    // The default button answers Enter and the cancel button Esc anywhere in the window, hidden
    // as in the login windows, whichever control has the focus. A focused button takes Enter
    // itself.
    void defaultAndCancel_data()
    {
        QTest::addColumn<bool>("response");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        // Nine rows for each kind of window, 18 in all, with the kind in the row name so a failure
        // tells them apart.
        for (const bool response : {false, true}) {
            const char *kind = response ? "response window" : "sheet";
            QTest::addRow("%s: Enter in the list", kind) << response << "list" << int(Qt::Key_Return) << "ok";
            QTest::addRow("%s: keypad Enter in the edit", kind) << response << "edit" << int(Qt::Key_Enter) << "ok";
            QTest::addRow("%s: Esc in the list", kind) << response << "list" << int(Qt::Key_Escape) << "cancel";
            QTest::addRow("%s: Esc in the edit", kind) << response << "edit" << int(Qt::Key_Escape) << "cancel";
            QTest::addRow("%s: Esc on the window", kind) << response << "window" << int(Qt::Key_Escape) << "cancel";
            // The focused button wins over the default one, so exactly one of the two may click.
            QTest::addRow("%s: Enter on a focused flat button", kind) << response << "other" << int(Qt::Key_Return)
                                                                      << "other";
            // Esc is not taken by the focused button and still reaches the hidden cancel button.
            QTest::addRow("%s: Esc on a focused flat button", kind) << response << "other" << int(Qt::Key_Escape)
                                                                    << "cancel";
            QTest::addRow("%s: Enter on a command button", kind) << response << "command" << int(Qt::Key_Return)
                                                                 << "command";
            // An empty expectation matches none of the four buttons, so every count must be 0.
            QTest::addRow("%s: F2 in the edit", kind) << response << "edit" << int(Qt::Key_F2) << "";
        }
    }
    void defaultAndCancel()
    {
        QFETCH(bool, response);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, expected);
        KeyWindow w(response);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        // All four buttons are watched, so a key that clicks the right button and a second one as
        // well is caught.
        QSignalSpy ok(w.ok, &QAbstractButton::clicked);
        QSignalSpy cancel(w.cancel, &QAbstractButton::clicked);
        QSignalSpy other(w.other, &QAbstractButton::clicked);
        QSignalSpy command(w.command, &QAbstractButton::clicked);
        QWidget *target = w.target(focus);
        target->setFocus();

        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(ok.count(), expected == QLatin1String("ok") ? 1 : 0);
        QCOMPARE(cancel.count(), expected == QLatin1String("cancel") ? 1 : 0);
        QCOMPARE(other.count(), expected == QLatin1String("other") ? 1 : 0);
        QCOMPARE(command.count(), expected == QLatin1String("command") ? 1 : 0);
        QVERIFY(w.window->isVisible());  // the keys never close the window by themselves
        // Answering a key must not make the hidden button visible.
        QVERIFY(w.ok->isHidden());
    }

    // While a pop-up is shown over the window, Esc closes it and clicks nothing; the next Esc
    // clicks the hidden cancel button.
    void escapeClosesAPopUpFirst_data()
    {
        QTest::addColumn<bool>("response");
        QTest::newRow("sheet") << false;
        QTest::newRow("response window") << true;
    }
    void escapeClosesAPopUpFirst()
    {
        QFETCH(bool, response);
        KeyWindow w(response);
        // Made before the window is shown, so it appears together with it and is visible when the
        // first Esc arrives.
        auto *popUp = new QWidget(w.window.get());
        popUp->setGeometry(200, 10, 150, 60);
        windows::closeOnEscapeFirst(popUp);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QSignalSpy cancel(w.cancel, &QAbstractButton::clicked);
        // The focus stays in the edit throughout, so the pop-up has to get Esc without being
        // focused.
        w.edit->setFocus();

        QTest::keyClick(w.edit, Qt::Key_Escape);
        QVERIFY(popUp->isHidden());
        QCOMPARE(cancel.count(), 0);
        QTest::keyClick(w.edit, Qt::Key_Escape);
        QCOMPARE(cancel.count(), 1);
    }

    // Goes through the reasons for a key to find no button: the default is disabled, neither
    // button has its role, or a modifier is held. A final plain Enter shows that the role can be
    // given back.
    void disabledOrPlainButtonsIgnoreTheKeys()
    {
        KeyWindow w(false);
        w.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.window.get()));
        QSignalSpy ok(w.ok, &QAbstractButton::clicked);
        QSignalSpy cancel(w.cancel, &QAbstractButton::clicked);
        // A disabled default button keeps its role but must not click; it is enabled again before
        // the role itself is removed.
        w.ok->setEnabled(false);
        w.edit->setFocus();
        QTest::keyClick(w.edit, Qt::Key_Return);
        QCOMPARE(ok.count(), 0);
        w.ok->setEnabled(true);
        w.ok->setDefault(false);
        w.cancel->setCancel(false);
        QTest::keyClick(w.edit, Qt::Key_Return);
        QTest::keyClick(w.edit, Qt::Key_Escape);
        QCOMPARE(ok.count(), 0);
        QCOMPARE(cancel.count(), 0);
        // Modified keys are not the default's.
        w.ok->setDefault(true);
        QTest::keyClick(w.edit, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(ok.count(), 0);
        QTest::keyClick(w.edit, Qt::Key_Return);
        // Exactly one click since the start, so none of the earlier refused keys was merely
        // delayed.
        QCOMPARE(ok.count(), 1);
    }

    // A container made on its own and placed on a window later takes its buttons' keys along.
    void containerPlacedLater()
    {
        SheetWindow window(QStringLiteral("w_host"));
        auto *edit = new QLineEdit(&window);
        auto *panel = new QFrame;
        // At this point the panel has no window, so the button can't be tied to one yet. Its keys
        // must be connected when the panel is given a parent.
        auto *button = new uo_imflatbutton(panel);
        button->setDefault(true);
        button->hide();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        panel->setParent(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);

        // Moved to another window, the button answers there and no longer here.
        SheetWindow second(QStringLiteral("w_second"));
        auto *secondEdit = new QLineEdit(&second);
        // Only the panel is moved; the button inside gets no new parent of its own and must notice
        // the change of window through its container.
        panel->setParent(&second);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        // The second window is not shown. The test sends the key straight to the edit, so only the
        // tie between window and button matters.
        QTest::keyClick(secondEdit, Qt::Key_Return);
        QCOMPARE(clicked.count(), 2);
    }

    // The look of each state; the face colour and edge of picture alignment 4 never change.
    void looks_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("border");
        QTest::addColumn<long>("face");
        QTest::addColumn<int>("edge");
        QTest::addColumn<long>("caption");
        QTest::addColumn<bool>("shifted");
        // Columns after the border flag are the expected look: face colour, edge, caption colour
        // and whether the contents shift.
        QTest::newRow("normal") << "normal" << 0 << true << kOut << int(Edge::Frame) << kFont << false;
        QTest::newRow("normal without border") << "normal" << 0 << false << kOut << int(Edge::None) << kFont << false;
        // The raised edge comes from hovering, not from the border setting, so it also appears in
        // the row without a border.
        QTest::newRow("hover") << "hover" << 0 << true << kIn << int(Edge::Raised) << kMoveIn << false;
        QTest::newRow("hover without border") << "hover" << 0 << false << kIn << int(Edge::Raised) << kMoveIn
                                              << false;
        QTest::newRow("pressed") << "pressed" << 0 << true << kDown << int(Edge::Sunken) << kMoveIn << true;
        // Armed without the pointer over it, the button has the pressed face and edge but keeps
        // its normal caption colour; kMoveIn needs the hover state.
        QTest::newRow("armed by the keyboard") << "keyboard" << 0 << true << kDown << int(Edge::Sunken) << kFont
                                               << true;
        QTest::newRow("disabled") << "disabled" << 0 << true << kOut << int(Edge::Frame) << kDisabledFont << false;
        QTest::newRow("align 4 normal") << "normal" << 4 << true << kOut << int(Edge::Frame) << kFont << false;
        // With alignment 4 the face stays at kOut in all three rows. Hovering removes the frame
        // and changes the caption colour, and pressing adds only the shift.
        QTest::newRow("align 4 hover") << "hover" << 4 << true << kOut << int(Edge::None) << kMoveIn << false;
        QTest::newRow("align 4 pressed") << "pressed" << 4 << true << kOut << int(Edge::None) << kMoveIn << true;
    }
    void looks()
    {
        QFETCH(QString, state);
        QFETCH(int, align);
        QFETCH(bool, border);
        QFETCH(long, face);
        QFETCH(int, edge);
        QFETCH(long, caption);
        QFETCH(bool, shifted);
        Host host;
        QVERIFY(host.exposed());
        uo_imflatbutton *b = host.button;
        b->setColorBkOut(kOut);
        b->setColorBkIn(kIn);
        b->setColorBkDown(kDown);
        b->setFontcolor(kFont);
        b->setMoveinfontcolor(kMoveIn);
        b->setDisablefontcolor(kDisabledFont);
        b->setPicAlign(align);
        b->setBorder(border);
        // A pressed look needs the pointer over the button first, so this state goes through
        // hovering as a user would.
        if (state == QLatin1String("hover") || state == QLatin1String("pressed"))
            host.hover();
        if (state == QLatin1String("pressed"))
            QTest::mousePress(b, Qt::LeftButton, {}, host.inside());
        if (state == QLatin1String("keyboard")) {
            b->setFocus();
            QTest::keyPress(b, Qt::Key_Space);
        }
        if (state == QLatin1String("disabled"))
            b->setEnabled(false);

        const Look l = b->look();
        QCOMPARE(l.face, face);
        QCOMPARE(int(l.edge), edge);
        QCOMPARE(l.caption, caption);
        QCOMPARE(l.shifted, shifted);
        // Host cleared the picture name and no other picture is set.
        QCOMPARE(l.picture, Picture::None);
        // The mouse button or key is let go again, so no held input reaches the following rows.
        if (state == QLatin1String("pressed"))
            QTest::mouseRelease(b, Qt::LeftButton, {}, host.inside());
        if (state == QLatin1String("keyboard"))
            QTest::keyRelease(b, Qt::Key_Space);
    }

    void focusRectangleOnlyWithTheFocus()
    {
        Host host;
        QVERIFY(host.exposed());
        auto *other = new QLineEdit(&host.window);
        other->show();
        other->setFocus();
        QVERIFY(!host.button->look().focusRect);
        host.button->setFocus();
        // Having the focus is not enough: the rectangle also needs havefocusrect, which is off by
        // default.
        QVERIFY(!host.button->look().focusRect);
        host.button->setHavefocusrect(true);
        QVERIFY(host.button->look().focusRect);
        // Attached after the first setFocus() on the button, so it counts only the focus gained by
        // the mouse press below.
        QSignalSpy getfocus(host.button, &uo_imflatbutton::getfocus);
        other->setFocus();
        QVERIFY(!host.button->look().focusRect);
        QTest::mousePress(host.button, Qt::LeftButton, {}, host.inside());
        QVERIFY(host.button->hasFocus());
        QCOMPARE(getfocus.count(), 1);
        QTest::mouseRelease(host.button, Qt::LeftButton, {}, host.inside());
    }

    void layout_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("picsize");
        QTest::addColumn<QRect>("picrect");   // left, top, right, bottom as x, y, width, height
        QTest::addColumn<QRect>("textrect");
        QTest::addColumn<QPoint>("origin");
        const QSize wide(100, 28);
        // The picture takes a band 16 wide, one pixel is left free, and the text gets 100 - 17 =
        // 83. The origin is half of the free height, (28 - 16) / 2 = 6, used in both directions.
        QTest::newRow("left") << wide << 0 << 16 << QRect(0, 0, 16, 28) << QRect(17, 0, 83, 28) << QPoint(6, 6);
        QTest::newRow("top") << wide << 1 << 16 << QRect(0, 0, 100, 16) << QRect(0, 17, 100, 11) << QPoint(42, 42);
        // The band starts at 100 - 16 = 84, and here the inset of 6 is taken off, giving 84 - 6 =
        // 78.
        QTest::newRow("right") << wide << 2 << 16 << QRect(84, 0, 16, 28) << QRect(0, 0, 83, 28) << QPoint(78, 6);
        QTest::newRow("bottom") << wide << 3 << 16 << QRect(0, 12, 100, 16) << QRect(0, 0, 100, 11)
                                << QPoint(42, -30);
        // Picture and text share the whole area, so the picture size plays no part in the two
        // rectangles.
        QTest::newRow("under") << wide << 4 << 16 << QRect(0, 0, 100, 28) << QRect(0, 0, 100, 28) << QPoint(0, 0);
        QTest::newRow("top of a tall button") << QSize(40, 60) << 1 << 32 << QRect(0, 0, 40, 32)
                                              << QRect(0, 33, 40, 27) << QPoint(4, 4);
    }
    void layout()
    {
        QFETCH(QSize, client);
        QFETCH(int, align);
        QFETCH(int, picsize);
        QFETCH(QRect, picrect);
        QFETCH(QRect, textrect);
        QFETCH(QPoint, origin);
        // Edges, not sizes: right and bottom lie just past the last pixel, so a text area from 17
        // to 100 is 83 wide.
        const Rect cb{0, 0, client.width(), client.height()};
        Rect pic;
        Rect text;
        uo_imflatbutton::of_getrect(align, cb, pic, text, picsize);
        QCOMPARE(pic.toRect(), picrect);
        QCOMPARE(text.toRect(), textrect);
        QCOMPARE(uo_imflatbutton::pictureOrigin(align, pic, picsize), origin);
    }

    // Only a hover picture: it sits around the empty band's corner.
    void originWithoutANormalPicture()
    {
        QCOMPARE(uo_imflatbutton::pictureOrigin(0, Rect{}, 16), QPoint(-8, -8));
        // Half of -15 is -7, because integer division rounds towards zero; rounding down would
        // give -8.
        QCOMPARE(uo_imflatbutton::pictureOrigin(0, Rect{}, 15), QPoint(-7, -7));
    }

    // Each expected side is the largest multiple of 8 below the shorter side of the button: 40
    // gives 32 since 40 itself is not below 40, 31 gives 24, 9 gives 8, and 8 gives 0, which means
    // no picture.
    void automaticPictureSize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("side");
        QTest::newRow("40 high") << QSize(100, 40) << 32;
        QTest::newRow("31 wide") << QSize(31, 100) << 24;
        QTest::newRow("9") << QSize(9, 9) << 8;
        QTest::newRow("under 9") << QSize(100, 8) << 0;
        QTest::newRow("28 high") << QSize(100, 28) << 24;
    }
    void automaticPictureSize()
    {
        QFETCH(QSize, size);
        QFETCH(int, side);
        QCOMPARE(uo_imflatbutton::autoPictureSize(size.width(), size.height()), side);
        // A resize sets the button up for its new size.
        Host host;
        QVERIFY(host.exposed());
        // picsize() is still 0 here, so the button has to work out the side itself on resizing.
        host.button->resize(size);
        QCOMPARE(host.button->pictureSize(), side);
    }

    void largePictureGrowsTheButton()
    {
        uo_imflatbutton button;
        button.resize(100, 40);
        // 48 is more than the height of 40 but less than the width of 100, so only the height may
        // change.
        button.setPicsize(48);
        QCOMPARE(button.pictureSize(), 48);
        // The new height is computed in units, with 2 units added, and then turned back into
        // pixels. The test repeats that route because rounding could make it differ from simply
        // adding pixels.
        QCOMPARE(button.height(), units::toPixelsY(units::toUnitsY(48) + 2));
        QCOMPARE(button.width(), 100);
        // A picture that fits leaves the size alone.
        button.setPicsize(20);
        // The height gained for the larger picture stays; the button grows for a picture but does
        // not shrink back.
        QCOMPARE(button.size(), QSize(100, units::toPixelsY(units::toUnitsY(48) + 2)));
    }

    // Pictures load at the picture size of the button and again after every resize.
    void picturesFollowTheSize()
    {
        // Declared before the host, so the program folder outlives the button that loads from it.
        TemporarySettings settings;
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        QVERIFY(icon.save(QDir(settings.programFolder()).filePath(QStringLiteral("normal.ico")), "ICO"));
        QImage bitmap(20, 20, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        QVERIFY(bitmap.save(QDir(settings.programFolder()).filePath(QStringLiteral("hover.bmp")), "BMP"));

        Host host;
        QVERIFY(host.exposed());
        uo_imflatbutton *b = host.button;
        b->setNormalpicname(QStringLiteral("normal.ico"));
        b->setMmovepicname(QStringLiteral("hover.bmp"));
        // 28 pixels high, so the automatic side is 24; neither source file has that size.
        QCOMPARE(b->pictureSize(), 24);
        // A single size in the icon shows that the 32 pixel file was loaded at 24, not kept in its
        // own size beside it.
        QCOMPARE(b->normalPicture().availableSizes(), QList<QSize>{QSize(24, 24)});
        QCOMPARE(b->hoverPicture().availableSizes(), QList<QSize>{QSize(24, 24)});
        QCOMPARE(b->look().picture, Picture::Normal);
        host.hover();
        QCOMPARE(b->look().picture, Picture::Hover);
        b->setEnabled(false);
        // The hover state outranks the disabled one until the pointer leaves.
        QCOMPARE(b->look().picture, Picture::Hover);  // still hovered
        // Two moves: one off the button in its own coordinates, then one over the window, so the
        // hover state ends although the button is disabled.
        QTest::mouseMove(b, host.outside());
        QTest::mouseMove(&host.window, QPoint(5, 5));
        QCOMPARE(b->look().picture, Picture::Disabled);
        b->setEnabled(true);

        b->resize(100, 40);
        // The new height of 40 gives a side of 32, and both pictures must be loaded again for it.
        QCOMPARE(b->pictureSize(), 32);
        QCOMPARE(b->normalPicture().availableSizes(), QList<QSize>{QSize(32, 32)});
        QCOMPARE(b->hoverPicture().availableSizes(), QList<QSize>{QSize(32, 32)});

        // Empty names load nothing; a name that finds no file leaves no picture.
        b->setMmovepicname(QString());
        QVERIFY(b->hoverPicture().isNull());
        b->setNormalpicname(QStringLiteral("missing.ico"));
        QVERIFY(b->normalPicture().isNull());
        // With neither a normal nor a hover picture loaded, the look must report none, even though
        // a name is still set.
        QCOMPARE(b->look().picture, Picture::None);
    }

    void parentColour()
    {
        QWidget window;
        QPalette colours = window.palette();
        colours.setColor(QPalette::Window, QColor(10, 20, 30));
        window.setPalette(colours);
        // Colours are packed with blue highest and red lowest: 30 * 65536 + 20 * 256 + 10 =
        // 1971210.
        const long windowColour = 30L * 65536 + 20 * 256 + 10;
        auto *panel = new QFrame(&window);

        auto *taking = new uo_imflatbutton(panel);
        // Already taken over when the button is made, before the window is shown, and through the
        // panel in between.
        QCOMPARE(taking->colorBkOut(), windowColour);
        auto *keeping = new uo_imflatbutton(panel);
        keeping->setParentcolor(false);
        keeping->setColorBkOut(kOut);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Every set-up (here a resize) takes the window's colour again.
        taking->setColorBkOut(kOut);
        // A colour set by hand holds only until the next set-up.
        QCOMPARE(taking->colorBkOut(), kOut);
        taking->resize(taking->width() + 10, taking->height());
        QCOMPARE(taking->colorBkOut(), windowColour);
        keeping->resize(keeping->width() + 10, keeping->height());
        // With parentcolor off, the same kind of resize leaves the chosen colour in place.
        QCOMPARE(keeping->colorBkOut(), kOut);
    }

    // Each look paints the whole button.
    void painting_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("background");
        QTest::addColumn<int>("align");
        // Five states with three variants each. The single rows after the loop cover the picture
        // positions that the loop leaves out.
        for (const char *state : {"normal", "hover", "pressed", "disabled", "focus"}) {
            QTest::addRow("%s", state) << state << "" << "" << 0;
            QTest::addRow("%s with picture", state) << state << "pic.ico" << "" << 0;
            QTest::addRow("%s over a bitmap", state) << state << "pic.ico" << "back.bmp" << 1;
        }
        QTest::newRow("picture under the caption, pressed") << "pressed" << "pic.ico" << "" << 4;
        QTest::newRow("picture on the right") << "normal" << "pic.ico" << "" << 2;
        QTest::newRow("picture below") << "normal" << "pic.ico" << "" << 3;
    }
    void painting()
    {
        QFETCH(QString, state);
        QFETCH(QString, picture);
        QFETCH(QString, background);
        QFETCH(int, align);
        TemporarySettings settings;
        QImage icon(16, 16, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(QDir(settings.programFolder()).filePath(QStringLiteral("pic.ico")), "ICO"));
        QImage tile(10, 30, QImage::Format_RGB32);
        tile.fill(Qt::green);
        QVERIFY(tile.save(QDir(settings.programFolder()).filePath(QStringLiteral("back.bmp")), "BMP"));

        Host host;
        QVERIFY(host.exposed());
        uo_imflatbutton *b = host.button;
        b->setNormalpicname(picture);
        b->setBkbmpname(background);
        QCOMPARE(b->hasBackgroundBitmap(), !background.isEmpty());
        b->setPicAlign(align);
        // On in every row, but the rectangle belongs to the look only when the button has the
        // focus, as in the "focus" rows.
        b->setHavefocusrect(true);
        if (state == QLatin1String("hover") || state == QLatin1String("pressed"))
            host.hover();
        if (state == QLatin1String("pressed"))
            QTest::mousePress(b, Qt::LeftButton, {}, host.inside());
        if (state == QLatin1String("disabled"))
            b->setEnabled(false);
        if (state == QLatin1String("focus"))
            b->setFocus();

        QImage image(b->size(), QImage::Format_ARGB32);
        // Starting from transparent makes gaps visible: a pixel the button does not paint keeps
        // the value 0, which the check below looks for.
        image.fill(Qt::transparent);
        b->render(&image);
        QCOMPARE(image.size(), QSize(100, 28));
        const QSet<QRgb> colours = coloursOf(image);
        QVERIFY(!colours.contains(qRgba(0, 0, 0, 0)));  // nothing left unpainted
        QVERIFY(colours.size() > 2);                     // face, edge and caption at least
        if (state == QLatin1String("pressed"))
            QTest::mouseRelease(b, Qt::LeftButton, {}, host.inside());
    }

    // The background bitmap as the copies lay it: tiles across from the top-left corner,
    // pressed each read from the bitmap's second column on; below the first row of tiles, band
    // after band copied from the face above from its second row on, each band one row up on the
    // band before. A 10 x 5 bitmap on the 100 x 28 button gives the rows 0 1 2 3, then 1 2 3 4,
    // then 1 2 3 1 again and again.
    void backgroundBitmapTiles_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("normal") << false;
        QTest::newRow("pressed") << true;
    }
    void backgroundBitmapTiles()
    {
        QFETCH(bool, pressed);
        TemporarySettings settings;
        QImage bitmap(10, 5, QImage::Format_RGB32);
        for (int y = 0; y < bitmap.height(); ++y) {
            // Red encodes the column and green the row, so each of the 50 pixels has its own
            // colour and a wrong offset in either direction is noticed.
            for (int x = 0; x < bitmap.width(); ++x)
                bitmap.setPixel(x, y, qRgb(20 * x + 5, 40 * y + 5, 100));
        }
        QVERIFY(bitmap.save(QDir(settings.programFolder()).filePath(QStringLiteral("rows.bmp")), "BMP"));

        Host host;
        QVERIFY(host.exposed());
        uo_imflatbutton *b = host.button;
        // Without caption and border only the background is left to compare, apart from the edge
        // of the pressed look.
        b->setText(QString());
        b->setBorder(false);
        b->setBkbmpname(QStringLiteral("rows.bmp"));
        QVERIFY(b->hasBackgroundBitmap());
        if (pressed) {
            host.hover();
            QTest::mousePress(b, Qt::LeftButton, {}, host.inside());
        }
        QImage image(b->size(), QImage::Format_ARGB32);
        b->render(&image);
        if (pressed)
            QTest::mouseRelease(b, Qt::LeftButton, {}, host.inside());

        // Which bitmap column is expected at x. Pressed tiles are 9 wide and skip column 0: x = 8
        // shows column 9 and x = 9 shows column 1 again. Normal tiles repeat every 10 pixels.
        const auto column = [pressed](int x) { return pressed ? 1 + x % 9 : x % 10; };
        // Which bitmap row is expected at y: 3 at y = 3, back to 1 at y = 4, 4 at y = 7, then from
        // y = 8 on the cycle 1, 2, 3, 1, which starts over at y = 12. Row 0 appears only at the
        // very top.
        const auto row = [](int y) {
            if (y < 4)
                return y;
            if (y < 8)
                return y - 3;
            static const int repeated[] = {1, 2, 3, 1};
            return repeated[(y - 8) % 4];
        };
        // Inside the edge that the pressed look draws.
        for (int y = 1; y < image.height() - 1; ++y) {
            for (int x = 1; x < image.width() - 1; ++x) {
                // The failure message names the pixel, since the comparison alone would not tell
                // where the pattern breaks.
                QVERIFY2(image.pixel(x, y) == bitmap.pixel(column(x), row(y)),
                         qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
            }
        }
    }

    void tooltip_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("registered");
        QTest::addColumn<bool>("balloon");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << "取消(&N)" << false << false << "";
        QTest::newRow("rectangle") << 1 << "取消(&N)" << true << false << "取消(&N)";
        // The balloon shows the tag without its ampersand, while the rectangular tip above keeps
        // it.
        QTest::newRow("balloon") << 2 << "取消(&N)" << true << true << "取消(N)";
        // An empty tag still registers the button; there is just no text to show.
        QTest::newRow("empty tag") << 1 << "" << true << false << "";
        // A type other than 1 or 2 behaves like 0 and registers nothing, even with a tag.
        QTest::newRow("unknown type") << 3 << "取消" << false << false << "";
    }
    void tooltip()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        QFETCH(bool, registered);
        QFETCH(bool, balloon);
        QFETCH(QString, shown);
        Host host;
        QVERIFY(host.exposed());
        host.button->setTooltiptype(type);
        host.button->setTag(tag);
        host.hover();
        // Two further moves after the hover, so a registration made on each move would give a
        // count of 3.
        QTest::mouseMove(host.button, host.inside() + QPoint(2, 0));
        QTest::mouseMove(host.button, host.inside() + QPoint(3, 1));
        uo_tooltip &tip = host.button->tooltip();
        QCOMPARE(tip.hasWindow(), registered);
        QCOMPARE(tip.toolCount(), registered ? 1 : 0);  // one registration, however many moves
        QCOMPARE(tip.isBalloon(), balloon);
        QCOMPARE(tip.tipText(host.button), shown);
    }

    // The tag read at each move; the tip shows while the pointer rests on the button.
    void tooltipShowsTheTag()
    {
        Host host;
        QVERIFY(host.exposed());
        host.button->setTooltiptype(uo_imflatbutton::kRectangleTooltip);
        // Set by property name on purpose: tag() must return the same value, so both ways have to
        // reach one store.
        host.button->setProperty("tag", QStringLiteral("退出"));
        QCOMPARE(host.button->tag(), QStringLiteral("退出"));
        host.hover();
        // The tip appears after a delay, so the test keeps the event loop running until it is
        // visible.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("退出"));
        host.button->setTag(QStringLiteral("关闭"));
        QTest::mouseMove(host.button, host.inside() + QPoint(1, 0));
        // The button's own text changes with the move itself; the tip on screen may follow later
        // and is waited for below.
        QCOMPARE(host.button->tooltip().tipText(host.button), QStringLiteral("关闭"));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("关闭"));
    }

    // --- Picture names -------------------------------------------------------------------------

    void pictureKinds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("kind");
        using K = image_handles::PictureKind;
        // Rows fix the order of the tests on a name: .ico first, then .bmp, then an exclamation
        // mark. Letter case does not matter, and the extension may stand anywhere in the name.
        QTest::newRow("icon file in capitals") << "FIND.ICO" << int(K::IconFile);
        QTest::newRow("icon before bitmap") << "a.ico.bmp" << int(K::IconFile);
        QTest::newRow("bitmap anywhere in the name") << "old.bmp.bak" << int(K::BitmapFile);
        QTest::newRow("bitmap path") << "E:\\tavrinel\\images\\OK.BMP" << int(K::BitmapFile);
        QTest::newRow("stock") << "Print!" << int(K::Stock);
        QTest::newRow("bitmap before stock") << "x!.bmp" << int(K::BitmapFile);
        QTest::newRow("empty") << "" << int(K::None);
        QTest::newRow("other file") << "picture.png" << int(K::None);
    }
    void pictureKinds()
    {
        QFETCH(QString, name);
        QFETCH(int, kind);
        QCOMPARE(int(image_handles::pictureKind(name)), kind);
    }

    // Sizes: the button's copy loads files at the asked size; the menu's copy icon files at the
    // system's icon size and bitmaps at 16; stock bitmaps are 16 in both.
    void pictureSizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");  // -1: the menu's copy
        QTest::addColumn<QSize>("loaded");
        QTest::newRow("icon at 24") << "pic.ico" << 24 << QSize(24, 24);
        QTest::newRow("icon in capitals") << "PIC.ICO" << 20 << QSize(20, 20);
        // For an icon, size 0 means the file's own size, here 20. A bitmap asked for at size 0
        // gives no picture, as two rows below.
        QTest::newRow("icon at its own size") << "pic.ico" << 0 << QSize(20, 20);
        QTest::newRow("bitmap at 24") << "pic.bmp" << 24 << QSize(24, 24);
        // A default QSize counts as empty, which the test reads as "no picture expected".
        QTest::newRow("bitmap at size 0") << "pic.bmp" << 0 << QSize();
        QTest::newRow("stock bitmap") << "Print!" << 24 << QSize(16, 16);
        QTest::newRow("unknown stock") << "Nothing!" << 24 << QSize();
        QTest::newRow("missing file") << "none.ico" << 24 << QSize();
        QTest::newRow("no kind") << "pic.png" << 24 << QSize();
        // The same 20 pixel file as above, but the menu's copy ignores its own size.
        QTest::newRow("menu: icon") << "pic.ico" << -1 << QSize(32, 32);
        QTest::newRow("menu: bitmap") << "pic.bmp" << -1 << QSize(16, 16);
        QTest::newRow("menu: stock bitmap") << "exit!" << -1 << QSize(16, 16);
        QTest::newRow("menu: empty") << "" << -1 << QSize();
    }
    void pictureSizes()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QSize, loaded);
        TemporarySettings settings;
        const QDir folder(settings.programFolder());
        QImage icon(20, 20, QImage::Format_ARGB32);
        icon.fill(Qt::blue);
        QVERIFY(icon.save(folder.filePath(QStringLiteral("pic.ico")), "ICO"));
        // Written under both spellings, so the row in capitals also finds its file where file
        // names are case-sensitive.
        QVERIFY(icon.save(folder.filePath(QStringLiteral("PIC.ICO")), "ICO"));
        QVERIFY(icon.save(folder.filePath(QStringLiteral("pic.bmp")), "BMP"));
        // This file exists, so an empty result for it comes from its extension and not from a
        // missing file.
        QVERIFY(icon.save(folder.filePath(QStringLiteral("pic.png")), "PNG"));

        const QIcon picture = size < 0 ? image_handles::menuIconHandle(name) : image_handles::of_geticonhandle(name, size);
        QCOMPARE(picture.isNull(), loaded.isEmpty());
        if (!loaded.isEmpty())
            QCOMPARE(picture.availableSizes(), QList<QSize>{loaded});
    }

    // The top-left colour of a bitmap is transparent wherever it occurs.
    void bitmapMask()
    {
        TemporarySettings settings;
        QImage bitmap(8, 8, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        bitmap.setPixel(3, 3, qRgb(255, 0, 0));
        bitmap.setPixel(7, 7, qRgb(0, 0, 0));
        // White is 255 * 65536 + 255 * 256 + 255 = 16777215. A null image has no top-left pixel
        // and gives -1, which no colour can equal.
        QCOMPARE(image_handles::of_getmaskcolor(bitmap), 16777215L);
        QCOMPARE(image_handles::of_getmaskcolor(QImage()), -1L);
        QVERIFY(bitmap.save(QDir(settings.programFolder()).filePath(QStringLiteral("mask.bmp")), "BMP"));

        // Loaded at the bitmap's own 8 pixels, so nothing is scaled and the positions below match
        // those set above.
        const QImage icon = image_handles::of_geticonhandle(QStringLiteral("mask.bmp"), 8).pixmap(8, 8).toImage();
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(icon.pixel(5, 1)), 0);
        // qRgb() includes full opacity, so this also checks that the pixel was not made
        // transparent.
        QCOMPARE(icon.pixel(3, 3), qRgb(255, 0, 0));
        QCOMPARE(icon.pixel(7, 7), qRgb(0, 0, 0));

        // Another top-left colour: white stays.
        bitmap.setPixel(0, 0, qRgb(0, 0, 0));
        const QImage masked = image_handles::maskedBitmap(bitmap, QSize(8, 8));
        // Black is now the top-left colour, so the black pixel in the far corner turns transparent
        // too, though the two do not touch.
        QCOMPARE(qAlpha(masked.pixel(7, 7)), 0);
        QCOMPARE(masked.pixel(5, 1), qRgb(255, 255, 255));
    }

    void stockLookup()
    {
        // Neither of the two types compared below should equal this value; an empty name must
        // leave it as it is.
        int type = 7;
        QVERIFY(image_handles::of_getstockicon(QString(), type).isEmpty());
        QCOMPARE(type, 7);
        QVERIFY(!image_handles::of_getstockicon(QStringLiteral("PRINT!"), type).isEmpty());
        QCOMPARE(type, image_handles::image_bitmap);
        QVERIFY(image_handles::of_getstockicon(QStringLiteral("Nothing!"), type).isEmpty());
        // An unknown name returns nothing but still changes the type, so callers have to test the
        // returned text and not the type.
        QCOMPARE(type, image_handles::image_icon);
    }
};

// Provides main() and runs every slot of the class; single tests can be picked by name on the
// command line.
QTEST_MAIN(ImFlatButtonTest)
#include "tst_imflatbutton.moc"
