/*
 * Checks the push button uo_xpbutton: its caption, faces, clicks, picture, layout and colours.
 * Most tests build a window with an edit on each side of the button, show it, drive the button by
 * mouse, key or focus events, and then compare face() and the number of clicked signals. Some
 * events are sent straight to the button so that the real pointer plays no part, others go through
 * QTest. Keyboard clicks block for a short hold, so those tests also measure time and wait
 * afterwards for late extra clicks. Sizes are given in units and compared in pixels.
 */
#include "platform/units.h"
#include "platform/windows.h"
#include "uikit/colors.h"
#include "uikit/uo_xpbutton.h"

#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

using Face = uo_xpbutton::Face;

// A window holding an edit, the button and a second edit, in that tab order.
struct Holder {
    // Owns the window and, through Qt's parent link, the three children. The raw pointers stay
    // valid when a Holder is returned by value, because only the owner moves and the widgets stay
    // where they are.
    std::unique_ptr<QWidget> window;
    QLineEdit *before = nullptr;
    uo_xpbutton *button = nullptr;
    QLineEdit *after = nullptr;
};

// Builds the window without showing it, so a test can still add children or settings first. The
// default tag carries the mnemonic Alt+Y used by the keyboard tests.
Holder makeHolder(bool response = false, const QString &tag = QStringLiteral("确定(&Y)"))
{
    Holder h;
    if (response)
        h.window = std::make_unique<ResponseWindow>(QStringLiteral("w_test"));
    else
        h.window = std::make_unique<SheetWindow>(QStringLiteral("w_test"));
    h.window->resize(400, 200);
    // The tab order follows from the order of construction, so the three children must be created
    // in this sequence.
    h.before = new QLineEdit(h.window.get());
    h.before->setObjectName(QStringLiteral("sle_1"));
    h.before->setGeometry(10, 10, 150, 24);
    h.button = new uo_xpbutton(h.window.get());
    // Tests find widgets by these object names, both when choosing the focus and when checking
    // where it went.
    h.button->setObjectName(QStringLiteral("cb_1"));
    h.button->setProperty("tag", tag);
    // 334 by 100 units is the size that the expected numbers in the layout tests are worked out
    // from.
    h.button->setGeometry(units::rect(100, 300, 334, 100));
    h.after = new QLineEdit(h.window.get());
    h.after->setObjectName(QStringLiteral("sle_2"));
    h.after->setGeometry(10, 150, 150, 24);
    return h;
}

// Waits until the window is active, not merely visible, since its children get keyboard focus only
// then. Callers wrap it in QVERIFY.
bool showHolder(Holder &h)
{
    h.window->show();
    return QTest::qWaitForWindowActive(h.window.get());
}

// The faces a button is painted with, in order.
struct PaintedFaces : QObject {
    // As an event filter it sees each paint event before the button does, so it records the face
    // about to be drawn. This catches a face shown only briefly inside a blocking call.
    explicit PaintedFaces(uo_xpbutton *button) : m_button(button) { button->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::Paint)
            faces << m_button->face();
        // False lets the event go on to the button, so watching doesn't change the painting.
        return false;
    }
    uo_xpbutton *m_button;
    QList<Face> faces;
};

// Sends the event directly, so the button acts as if the pointer had come in wherever the real
// cursor is.
void sendEnter(QWidget *widget)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(pos, pos, widget->mapToGlobal(pos));
    QCoreApplication::sendEvent(widget, &enter);
}

void sendLeave(QWidget *widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

// The auto-repeat flag tells a held key's repeated events from a true press or release, which the
// Space test depends on.
void sendKey(QWidget *widget, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString(), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

// Counts distinct pixel values, enough to tell a drawn face from a flat fill.
int colourCount(const QImage &image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

} // namespace

class XpButtonTest : public QObject {
    Q_OBJECT
private slots:
    // The caption is the tag, not any other text; once the button is shown only of_text
    // changes it, together with its mnemonic.
    void captionComesFromTheTag()
    {
        QWidget window;
        auto *untagged = new uo_xpbutton(&window);
        QCOMPARE(untagged->text(), QString());

        auto *button = new uo_xpbutton(&window);
        // Before the first showing, the caption follows the tag, even when the tag is set as a
        // property.
        button->setProperty("tag", QStringLiteral("保存"));
        QCOMPARE(button->text(), QStringLiteral("保存"));
        QCOMPARE(button->tag(), QStringLiteral("保存"));

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // After showing, the two part: tag() reports the new value while the caption keeps the old
        // one.
        button->setTag(QStringLiteral("关闭"));
        QCOMPARE(button->text(), QStringLiteral("保存"));
        QCOMPARE(button->tag(), QStringLiteral("关闭"));

        button->of_text(QStringLiteral("放弃(&C)"));
        QCOMPARE(button->text(), QStringLiteral("放弃(&C)"));
        // The marked letter in the new caption must also be registered as the shortcut Alt+C, or
        // the underlined key would do nothing.
        QCOMPARE(button->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
    }

    void mouseClicks_data()
    {
        // Steps: p = press, m = move, r = release, R = right-button click; each at
        // c (centre), o (outside, left of the button), b (the row just below the
        // button) or e (the column just right of it).
        QTest::addColumn<QString>("steps");
        // The count and the face are compared once, after the last step of the row.
        QTest::addColumn<int>("clicks");
        QTest::addColumn<Face>("face");
        QTest::newRow("press and release") << "pc rc" << 1 << Face::Raised;
        // The press gave the button the focus, so once released outside it rests on the focused
        // normal face.
        QTest::newRow("release outside") << "pc mo ro" << 0 << Face::NormalFocused;
        QTest::newRow("out and back in") << "pc mo mc rc" << 1 << Face::Raised;
        // There is no move back before the release, so the release position alone must decide that
        // this is a click.
        QTest::newRow("out, released inside at once") << "pc mo rc" << 1 << Face::Raised;
        // A release the button saw no press for clicks nothing, yet the face turns to the
        // pointer-over one.
        QTest::newRow("release without a press") << "rc" << 0 << Face::Raised;
        // The lower edge counts as inside: y equal to height(), one past the last row, still
        // clicks.
        QTest::newRow("released on the row below") << "pc rb" << 1 << Face::Raised;
        // The right edge does not: x equal to width() gives no click, and the face stays lowered.
        QTest::newRow("released on the column right of it") << "pc re" << 0 << Face::Lowered;
        // The right button neither clicks nor changes the face, and the step gives no focus, so
        // the plain normal face remains.
        QTest::newRow("right button") << "Rc" << 0 << Face::Normal;
        QTest::newRow("two clicks") << "pc rc pc rc" << 2 << Face::Raised;
    }
    void mouseClicks()
    {
        QFETCH(QString, steps);
        QFETCH(int, clicks);
        QFETCH(Face, face);
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        // The focus starts on the edit, so Normal and NormalFocused tell whether a step gave it to
        // the button.
        h.before->setFocus();
        QTRY_VERIFY(h.before->hasFocus());
        QSignalSpy clicked(h.button, &QAbstractButton::clicked);
        uo_xpbutton *b = h.button;

        const auto at = [b](QChar where) {
            switch (where.toLatin1()) {
            case 'c': return b->rect().center();
            case 'o': return QPoint(-5, b->height() / 2);
            case 'b': return QPoint(b->width() / 2, b->height());
            default: return QPoint(b->width(), b->height() / 2);
            }
        };
        // Mouse events are sent to the button directly, as a held button receives them.
        const auto send = [b](QEvent::Type type, Qt::MouseButton button, QPoint pos) {
            // Mirrors what Qt reports: after a release the button is no longer among those held,
            // and a move names no button of its own but has the left one held.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
            QMouseEvent event(type, pos, b->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button,
                              type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : held, Qt::NoModifier);
            QCoreApplication::sendEvent(b, &event);
        };
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            const QPoint pos = at(step.at(1));
            switch (step.at(0).toLatin1()) {
            case 'p':
                // Events sent straight to a widget skip the focus change of a real click, so it is
                // made by hand before the press.
                b->setFocus(Qt::MouseFocusReason); // as a click gives it
                send(QEvent::MouseButtonPress, Qt::LeftButton, pos);
                break;
            case 'm': send(QEvent::MouseMove, Qt::LeftButton, pos); break;
            case 'r': send(QEvent::MouseButtonRelease, Qt::LeftButton, pos); break;
            default:
                send(QEvent::MouseButtonPress, Qt::RightButton, pos);
                send(QEvent::MouseButtonRelease, Qt::RightButton, pos);
            }
        }
        QCOMPARE(clicked.size(), clicks);
        QCOMPARE(b->face(), face);
    }

    // The faces follow the pointer and the focus: a press takes the focus, and the normal
    // face shows whether the button has it.
    void faceFollowsMouseAndFocus()
    {
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        h.before->setFocus();
        QTRY_VERIFY(h.before->hasFocus());
        uo_xpbutton *b = h.button;
        QCOMPARE(b->face(), Face::Normal);
        QVERIFY(!b->isFocusRectShown());

        // The pointer coming in raises the face without moving the focus.
        sendEnter(b);
        QCOMPARE(b->face(), Face::Raised);
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        QVERIFY(b->hasFocus());
        QCOMPARE(b->face(), Face::Lowered);
        QVERIFY(b->isFocusRectShown());
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        // Under the pointer the raised face wins over the focused normal one, which shows only
        // after the pointer leaves.
        QCOMPARE(b->face(), Face::Raised);
        sendLeave(b);
        QCOMPARE(b->face(), Face::NormalFocused);
        QVERIFY(b->isFocusRectShown());

        // Losing the focus takes away both the focused face and the focus rectangle.
        h.after->setFocus();
        QTRY_VERIFY(h.after->hasFocus());
        QCOMPARE(b->face(), Face::Normal);
        QVERIFY(!b->isFocusRectShown());

        b->of_setfoucs();
        QTRY_VERIFY(b->hasFocus());
        QCOMPARE(b->face(), Face::NormalFocused);
    }

    // Space presses the focused button while held, however often the key repeats, and clicks
    // it once when it comes up, at once.
    void spaceClicksOnceOnRelease()
    {
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        uo_xpbutton *b = h.button;
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        QSignalSpy clicked(b, &QAbstractButton::clicked);

        sendKey(b, QEvent::KeyPress, Qt::Key_Space);
        // A held key arrives as pairs of release and press marked as repeats. Taking such a
        // release for the real one would click once per pair.
        for (int i = 0; i < 3; ++i) {
            sendKey(b, QEvent::KeyRelease, Qt::Key_Space, true);
            sendKey(b, QEvent::KeyPress, Qt::Key_Space, true);
        }
        QCOMPARE(b->face(), Face::Lowered);
        QCOMPARE(clicked.size(), 0);
        // The first release without the repeat flag ends the hold and clicks before sendEvent
        // returns, so no wait is needed.
        sendKey(b, QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(b->face(), Face::NormalFocused);

        // Space that went down elsewhere, or whose button lost the focus meanwhile, clicks nothing.
        sendKey(b, QEvent::KeyRelease, Qt::Key_Space);
        sendKey(b, QEvent::KeyPress, Qt::Key_Space);
        // Losing the focus must drop the remembered press. Otherwise the release sent after the
        // focus returns would click, and the count would reach 2.
        h.after->setFocus();
        QTRY_VERIFY(h.after->hasFocus());
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        sendKey(b, QEvent::KeyRelease, Qt::Key_Space);
        QCOMPARE(clicked.size(), 1);
    }

    void keyboardClicks_data()
    {
        QTest::addColumn<bool>("response");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<int>("clicks");
        // Every case runs in both window kinds, because Enter, Esc and mnemonics pressed in
        // another child must reach the button through either.
        for (bool response : {false, true}) {
            const char *kind = response ? "response" : "sheet";
            // Plain ints, since the columns are declared as int and a streamed value must match
            // its column's type exactly.
            const int enter = Qt::Key_Return;
            const int esc = Qt::Key_Escape;
            const int none = Qt::NoModifier;
            QTest::addRow("%s: Enter on the button", kind) << response << "cb_1" << enter << none << false << false << 1;
            QTest::addRow("%s: Enter in an edit, default", kind) << response << "sle_1" << enter << none << true << false << 1;
            // The keypad's Enter is a key of its own in Qt and arrives with the keypad modifier,
            // so it needs its own row.
            QTest::addRow("%s: keypad Enter, default", kind) << response << "sle_1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true << false << 1;
            QTest::addRow("%s: Enter in an edit, not default", kind) << response << "sle_1" << enter << none << false << false << 0;
            QTest::addRow("%s: Esc in an edit, cancel", kind) << response << "sle_1" << esc << none << false << true << 1;
            QTest::addRow("%s: Esc on the button, cancel", kind) << response << "cb_1" << esc << none << false << true << 1;
            // The default role answers Enter only; Esc needs the cancel role.
            QTest::addRow("%s: Esc in an edit, default only", kind) << response << "sle_1" << esc << none << true << false << 0;
            QTest::addRow("%s: mnemonic", kind) << response << "sle_1" << int(Qt::Key_Y) << int(Qt::AltModifier) << false << false << 1;
            QTest::addRow("%s: mnemonic letter alone", kind) << response << "sle_1" << int(Qt::Key_Y) << none << false << false << 0;
        }
    }
    // Enter, Esc and the mnemonic paint the pressed face, hold the program for 50 ms, then
    // click once with the normal face back, all before the key's handling returns.
    void keyboardClicks()
    {
        QFETCH(bool, response);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        QFETCH(int, clicks);
        Holder h = makeHolder(response);
        QVERIFY(showHolder(h));
        h.button->of_default(isDefault);
        h.button->of_cancel(isCancel);
        QSignalSpy clicked(h.button, &QAbstractButton::clicked);
        QList<Face> faceAtClick;
        // Records the face at the moment of the signal, which shows whether it was restored before
        // the click or after.
        connect(h.button, &QAbstractButton::clicked, this, [&] { faceAtClick << h.button->face(); });
        auto *target = h.window->findChild<QWidget *>(focus);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
        // The face to come back to depends on whether the button itself had the focus when the key
        // was pressed.
        const Face normal = target == h.button ? Face::NormalFocused : Face::Normal;
        // Installed after the window is shown and the focus set, so paints from before the key
        // press are mostly left out of the record.
        PaintedFaces painted(h.button);

        QElapsedTimer held;
        held.start();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const qint64 elapsed = held.elapsed();
        QCOMPARE(clicked.size(), clicks);
        QCOMPARE(h.button->face(), normal);
        // The lowered face must have been painted when a click is due, and must not have been when
        // none is; a changed face() without a repaint would fail.
        QCOMPARE(painted.faces.contains(Face::Lowered), clicks == 1);
        if (clicks == 1) {
            // keyClick returns only after the click, so the elapsed time includes the whole hold.
            QVERIFY(elapsed >= uo_xpbutton::kKeyClickMs);
            QCOMPARE(faceAtClick, QList<Face>{normal});
            QVERIFY(h.window->isVisible());
        }
        // Waits three times the hold so that a second, delayed click would still be counted.
        QTest::qWait(3 * uo_xpbutton::kKeyClickMs);
        QCOMPARE(clicked.size(), clicks);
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
        Holder h = makeHolder(response);
        // An ordinary child of the window, not a window of its own, so it appears when the parent
        // is shown and the edit keeps the keyboard focus.
        auto *popUp = new QWidget(h.window.get());
        popUp->setGeometry(200, 10, 150, 60);
        windows::closeOnEscapeFirst(popUp);
        QVERIFY(showHolder(h));
        h.button->of_cancel(true);
        QSignalSpy clicked(h.button, &QAbstractButton::clicked);
        h.before->setFocus();
        QTRY_VERIFY(h.before->hasFocus());

        QTest::keyClick(h.before, Qt::Key_Escape);
        QVERIFY(popUp->isHidden());
        // The key click would take one hold; waiting three shows that the first Esc didn't merely
        // delay it.
        QTest::qWait(3 * uo_xpbutton::kKeyClickMs);
        QCOMPARE(clicked.size(), 0);
        QTest::keyClick(h.before, Qt::Key_Escape);
        QCOMPARE(clicked.size(), 1);
    }

    void rolesCanBeTakenBack()
    {
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        QSignalSpy clicked(h.button, &QAbstractButton::clicked);
        h.before->setFocus();
        QTRY_VERIFY(h.before->hasFocus());
        // Both roles are granted first, so the false calls have something to undo. With either
        // role left in place, its key would click below.
        h.button->of_default(true);
        h.button->of_cancel(true);
        h.button->of_default(false);
        h.button->of_cancel(false);
        QTest::keyClick(h.before, Qt::Key_Return);
        QTest::keyClick(h.before, Qt::Key_Escape);
        QTest::qWait(3 * uo_xpbutton::kKeyClickMs);
        QCOMPARE(clicked.size(), 0);
    }

    void arrowKeysMoveTheFocus_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");
        // Up and Left go back to the edit before the button; Down and Right go on to the one after
        // it.
        QTest::newRow("up") << int(Qt::Key_Up) << "sle_1";
        QTest::newRow("left") << int(Qt::Key_Left) << "sle_1";
        QTest::newRow("down") << int(Qt::Key_Down) << "sle_2";
        QTest::newRow("right") << int(Qt::Key_Right) << "sle_2";
    }
    void arrowKeysMoveTheFocus()
    {
        QFETCH(int, key);
        QFETCH(QString, focus);
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        h.button->setFocus();
        QTRY_VERIFY(h.button->hasFocus());
        QSignalSpy clicked(h.button, &QAbstractButton::clicked);

        QTest::keyClick(h.button, Qt::Key(key));
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        // An arrow only moves the focus: it neither clicks nor leaves the focused face behind.
        QCOMPARE(h.button->face(), Face::Normal);
        QCOMPARE(clicked.size(), 0);
    }

    // A disabled button shows its disabled face and takes no click of any kind; enabled again,
    // it shows the normal face and clicks as before.
    void disabledButtonTakesNoClicks()
    {
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        uo_xpbutton *b = h.button;
        // The button is made default and given the focus, so each way of clicking it would work if
        // it were not disabled.
        b->of_default(true);
        b->setFocus();
        QTRY_VERIFY(b->hasFocus());
        QSignalSpy clicked(b, &QAbstractButton::clicked);

        b->of_enabled(false);
        QCOMPARE(b->face(), Face::Disabled);
        QVERIFY(!b->isFocusRectShown());
        // Disabling also takes the focus away, so the Enter below has to go to whichever widget
        // holds it now.
        QVERIFY(!b->hasFocus());
        sendEnter(b);
        QCOMPARE(b->face(), Face::Disabled);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        // Tries the mnemonic from the window; the next line tries Enter with the default role.
        // Neither may get through.
        QTest::keyClick(h.window.get(), Qt::Key_Y, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::qWait(3 * uo_xpbutton::kKeyClickMs);
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(b->face(), Face::Disabled);

        b->of_enabled(true);
        // Enabling doesn't give the focus back, hence the unfocused normal face.
        QCOMPARE(b->face(), Face::Normal);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        QCOMPARE(clicked.size(), 1);

        // Enter in the window clicks the default button again, at once.
        h.before->setFocus();
        QTRY_VERIFY(h.before->hasFocus());
        // The default role outlasted being disabled: it is not set again, yet Enter in the edit
        // still clicks.
        QTest::keyClick(h.before, Qt::Key_Return);
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(b->face(), Face::Normal);
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("name");
        // The name the button should report afterwards; empty when the given one was not accepted.
        QTest::addColumn<QString>("kept");
        QTest::newRow("stock picture") << "Print!" << "Print!";
        QTest::newRow("unknown stock picture") << "Nothing!" << "Nothing!";
        QTest::newRow("file name") << "e:\\tavrinel\\images\\ok.bmp" << "";
        QTest::newRow("empty") << "" << "";
    }
    // Only names ending with "!" are pictures. Any other name leaves the button without a
    // picture name, while a picture shown before stays shown until of_showpic runs again.
    void pictures()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        uo_xpbutton button;
        QVERIFY(!button.isPictureShown());
        // Each row starts with a picture already shown, so it can be seen whether the new name
        // removes it at once or only at of_showpic.
        button.of_addpicture(QStringLiteral("Exit!"));
        QVERIFY(button.isPictureShown());

        button.of_addpicture(name);
        QCOMPARE(button.picture_name(), kept);
        QVERIFY(button.isPictureShown());
        button.of_showpic();
        // An unknown name ending with "!" still counts as a picture here: showing depends on the
        // name being kept, not on its being recognised.
        QCOMPARE(button.isPictureShown(), !kept.isEmpty());
    }

    void layout_data()
    {
        // A button 334 by 100 units; the picture box is 73 by 60 units, the caption 48 high.
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("value");
        // With a picture the caption starts at 35 + 73 + 20 = 128, or 133 once the press has moved
        // the picture to 40, and its width is 334 - 73 - 100 = 161. Without one it starts at 32
        // and is 334 - 58 = 276 wide. Heights are centred: (100 - 60) / 2 = 20 for the picture,
        // (100 - 48) / 2 = 26 for the caption. Lowered adds 5, except 3 for CaptionX beside a
        // picture. Names must match exactly: another case or a trailing blank gives -1.
        const QList<std::tuple<const char *, double, double, double, double>> rows = {
            // type, plain with picture, pressed with picture, plain without, pressed without
            {"PictureX", 35, 35, 0, 0},
            {"PictureY", 20, 20, 0, 0},
            {"PictureX Lowered", 40, 40, 0, 0},
            {"PictureY Lowered", 25, 25, 0, 0},
            {"CaptionX", 128, 133, 32, 32},
            {"CaptionY", 26, 26, 26, 26},
            {"CaptionX Lowered", 131, 136, 37, 37},
            {"CaptionY Lowered", 31, 31, 31, 31},
            {"Caption Width", 161, 161, 276, 276},
            {"captionx", -1, -1, -1, -1},
            {"CaptionX ", -1, -1, -1, -1},
        };
        // Each entry makes four rows, covering picture or none and pressed or not, in the order of
        // the numbers.
        for (const auto &[type, a, b, c, d] : rows) {
            QTest::addRow("%s, picture", type) << true << false << QString::fromLatin1(type) << a;
            QTest::addRow("%s, picture, pressed", type) << true << true << QString::fromLatin1(type) << b;
            QTest::addRow("%s, no picture", type) << false << false << QString::fromLatin1(type) << c;
            QTest::addRow("%s, no picture, pressed", type) << false << true << QString::fromLatin1(type) << d;
        }
    }
    // The caption's place follows the picture's present place, which the pressed face moves.
    void layout()
    {
        QFETCH(bool, picture);
        QFETCH(bool, pressed);
        QFETCH(QString, type);
        QFETCH(double, value);
        uo_xpbutton button;
        button.setGeometry(units::rect(0, 0, 334, 100));
        // Stands in for showing: polishing is what triggers the first layout, so it must come
        // after the size is set.
        button.ensurePolished();  // laid out as it is first shown
        if (picture)
            button.of_addpicture(QStringLiteral("Print!"));
        // The press comes after the picture is added, so the lowered face moves that picture and
        // the caption figures follow it.
        if (pressed) {
            const QPointF centre = QRectF(button.rect()).center();
            QMouseEvent press(QEvent::MouseButtonPress, centre, centre, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(&button, &press);
            QCOMPARE(button.face(), Face::Lowered);
        }
        QCOMPARE(button.of_calc(type), value);
        // The focus rectangle is the same in all rows. It runs from pixel 5 to the pixels of 316
        // and 85 units; the - 1 is there because a QRect built from two points includes the
        // second.
        QCOMPARE(button.focusRect(), QRect(QPoint(5, 5), QPoint(units::toPixelsX(334 - 18) - 1, units::toPixelsY(100 - 15) - 1)));
    }

    // The layout is made when the button is first shown and when a picture is set, never for a
    // new size: the focus rectangle and the caption's width stay, while each face places the
    // caption again for the present height. Hiding the picture lays nothing out: the caption
    // keeps its width and moves to the left margin at the next face.
    void layoutOnlyAtConstructionAndPicture()
    {
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        uo_xpbutton *b = h.button;
        const auto focusRectFor = [](int w, int hgt) {
            return QRect(QPoint(5, 5), QPoint(units::toPixelsX(w - 18) - 1, units::toPixelsY(hgt - 15) - 1));
        };
        QCOMPARE(b->focusRect(), focusRectFor(334, 100));
        // No picture yet, so the caption has 334 - 58 = 276 units.
        QCOMPARE(b->textRoom().width(), units::toPixelsX(334 - 58));

        b->setGeometry(units::rect(100, 300, 500, 120));
        // Units are rounded to whole pixels, so converting back may not give 500 again;
        // expectations use what the button itself would compute.
        const int w = units::toUnitsX(b->width());  // 500 units, as the pixels give it back
        QCOMPARE(b->focusRect(), focusRectFor(334, 100));
        // of_calc works from the present size, whereas textRoom() below still has the width of the
        // last layout. The two differ until a picture is set.
        QCOMPARE(b->of_calc(QStringLiteral("Caption Width")), double(w - 58));
        sendEnter(b);
        QCOMPARE(b->textRoom().width(), units::toPixelsX(334 - 58));
        QCOMPARE(b->textRoom().x(), units::toPixelsX(32));
        // At 120 units high the caption starts at (120 - 48) / 2 = 36. Centres are compared with
        // one pixel to spare for rounding.
        QVERIFY(qAbs(b->textRoom().center().y() - units::rect(0, 36, 1, 48).center().y()) <= 1);

        // Setting a picture lays everything out again, so the focus rectangle and the caption's
        // width now take up the new size.
        b->of_addpicture(QStringLiteral("Print!"));
        QCOMPARE(b->focusRect(), focusRectFor(w, 120));
        QCOMPARE(b->textRoom().width(), units::toPixelsX(w - 73 - 100));
        QCOMPARE(b->textRoom().x(), units::toPixelsX(35 + 73 + 20));

        // A name without "!" drops the picture name, and of_showpic then hides the picture.
        b->of_addpicture(QStringLiteral("ok.bmp"));
        b->of_showpic();
        QVERIFY(!b->isPictureShown());
        QCOMPARE(b->textRoom().width(), units::toPixelsX(w - 73 - 100));
        // Any change of face would do; this one moves the caption from 128 back to 32 but leaves
        // its width alone.
        sendLeave(b);
        QCOMPARE(b->textRoom().x(), units::toPixelsX(32));
        QCOMPARE(b->textRoom().width(), units::toPixelsX(w - 73 - 100));
    }

    // The colour around the face is the holder's background when the button is first shown;
    // a later change of the holder does not reach it, of_setcolor brings that colour back.
    void surroundTakesTheHoldersBackground()
    {
        QWidget window;
        QPalette red = window.palette();
        red.setColor(QPalette::Window, QColor(200, 10, 10));
        // The palette has to be in place before the window is shown, since the button takes its
        // colour at that moment.
        window.setPalette(red);
        auto *button = new uo_xpbutton(&window);
        auto *tabs = new QTabWidget(&window);
        auto *page = new QWidget;
        QPalette green = page->palette();
        green.setColor(QPalette::Window, QColor(10, 200, 10));
        page->setPalette(green);
        tabs->addTab(page, QStringLiteral("页"));
        // This button must take the green of the page it lies on, not the red of the window
        // further up.
        auto *onPage = new uo_xpbutton(page);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QCOMPARE(button->backcolor(), colors::toLong(QColor(200, 10, 10)));
        QCOMPARE(onPage->backcolor(), colors::toLong(QColor(10, 200, 10)));

        red.setColor(QPalette::Window, QColor(0, 0, 255));
        window.setPalette(red);
        QCOMPARE(button->backcolor(), colors::toLong(QColor(200, 10, 10)));
        button->of_backcolor(12345);
        // The L makes both sides a long, as QCOMPARE needs two values of the same type.
        QCOMPARE(button->backcolor(), 12345L);
        button->of_setcolor();
        // The colour restored is the one taken at the first showing, although the window is blue
        // by now.
        QCOMPARE(button->backcolor(), colors::toLong(QColor(200, 10, 10)));
    }

    void everyFacePaints_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("caption only") << false;
        QTest::newRow("with picture") << true;
    }
    void everyFacePaints()
    {
        QFETCH(bool, picture);
        Holder h = makeHolder();
        QVERIFY(showHolder(h));
        uo_xpbutton *b = h.button;
        if (picture)
            b->of_addpicture(QStringLiteral("Print!"));
        QList<QImage> images;
        // Draws the button into a fresh image and compares it with all earlier ones, so each state
        // must look different from every other, not just from the one before.
        const auto render = [&] {
            QImage image(b->size(), QImage::Format_ARGB32);
            // A known background keeps pixels the button leaves unpainted equal between images, so
            // differences come from the drawing alone.
            image.fill(Qt::transparent);
            b->render(&image);
            QCOMPARE(image.size(), units::rect(0, 0, 334, 100).size());
            // More than three colours rules out a bare fill with a border and text in single
            // colours.
            QVERIFY(colourCount(image) > 3);
            for (const QImage &other : images)
                QVERIFY(other != image);
            images << image;
        };
        render(); // normal
        sendEnter(b);
        render(); // mouse over
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        render(); // pressed, focused
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
        // The pointer must leave first; otherwise the raised face would be drawn again in place of
        // the focused normal one.
        sendLeave(b);
        render(); // normal, focused
        b->of_enabled(false);
        render(); // disabled
    }
};

// Creates the QApplication and runs the private slots in the order they are declared; each
// function named with _data fills the rows for the test it is named after.
QTEST_MAIN(XpButtonTest)
#include "tst_xpbutton.moc"
