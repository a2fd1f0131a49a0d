/*
 * Moves and clicks the mouse over flat buttons and checks their frame, caption, picture and action
 * signal. A button frames itself when hovered, sinks the frame on a left press and acts on a
 * release over itself, but hiding the neighbours' frames is the window's work, which ButtonRow
 * does through the buttons' mousemove signal. The helpers read a button's state from its child
 * widgets, found by object name: four lines for the frame, st_1 for the caption and lv_1 for the
 * picture. Mouse events go to the window's handle, so Qt picks the widget under the pointer; the
 * window must therefore be exposed first.
 */
#include "platform/units.h"
#include "uikit/uo_flat_button.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <array>

namespace {

// The frame's two colours. Light on the top and left lines with shadow on the other two looks
// raised; the reverse looks pressed.
const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
// Object names of the button's child widgets. They must match exactly, since the helpers use the
// widget found without a null check.
const char *const kLines[] = {"ln_left", "ln_top", "ln_down", "ln_right"};

// A list window's row of five flat buttons, wired as the windows wire them: a move over one
// button hides the others' frames, a move over the window hides all.
class ButtonRow : public QWidget {
public:
    ButtonRow()
    {
        // Without tracking Qt reports moves only while a mouse button is held, and hovering over
        // the background would never clear the frames.
        setMouseTracking(true);
        // The buttons end at 677 + 178 = 855 units across and 172 down, so the lower right corner
        // of this 1000 by 400 window is free background for the tests to point at.
        resize(units::toPixelsX(1000), units::toPixelsY(400));
        // The steps of 169 or 170 units are smaller than the width of 178, so neighbouring buttons
        // overlap by 8 or 9 units.
        const std::array<int, 5> xs = {0, 169, 338, 507, 677};
        for (std::size_t i = 0; i < xs.size(); ++i) {
            auto *button = new uo_flat_button(this);
            button->setObjectName(QStringLiteral("uo_%1").arg(i + 1));
            button->setFrameShape(QFrame::NoFrame);
            button->setGeometry(units::rect(xs[i], 0, 178, 172));
            buttons[i] = button;
        }
        // A second loop, so that the array is complete before any handler that walks through it is
        // connected.
        for (uo_flat_button *button : buttons) {
            connect(button, &uo_flat_button::mousemove, this, [this, button] {
                for (uo_flat_button *other : buttons)
                    if (other != button)
                        other->uo_focuse(false);
            });
        }
        buttons[0]->uo_setcaption(QStringLiteral("增加"), 1);
        buttons[1]->uo_setcaption(QStringLiteral("删除"), 2);
        buttons[2]->uo_setcaption(QStringLiteral("查找"), 3);
        buttons[3]->uo_setcaption(QStringLiteral("打印"), 4);
        buttons[4]->uo_setcaption(QStringLiteral("关闭"), 5);
    }

    // Plain pointers: the buttons are children of this widget, which deletes them.
    std::array<uo_flat_button *, 5> buttons{};

protected:
    // Serves moves over the background only. If a move over a button got through to here as well,
    // the frame just shown would vanish at once.
    void mouseMoveEvent(QMouseEvent *) override
    {
        for (uo_flat_button *button : buttons)
            button->uo_focuse(false);
    }
};

QWidget *line(uo_flat_button *button, const char *name)
{
    return button->findChild<QWidget *>(QLatin1String(name));
}

// isHidden() tells whether the line itself was hidden, while isVisible() would also be false for
// each child of a button not yet on screen. This is not the opposite of frameHidden(): a frame
// with only some of its lines showing fails both.
bool framed(uo_flat_button *button)
{
    for (const char *name : kLines) {
        if (line(button, name)->isHidden())
            return false;
    }
    return true;
}

bool frameHidden(uo_flat_button *button)
{
    for (const char *name : kLines) {
        if (!line(button, name)->isHidden())
            return false;
    }
    return true;
}

// Reads the palette and not the screen, so the colour can be checked while the line is hidden.
QColor colour(uo_flat_button *button, const char *name)
{
    return line(button, name)->palette().color(QPalette::Window);
}

bool raised(uo_flat_button *button)
{
    return colour(button, "ln_top") == kLight && colour(button, "ln_left") == kLight
           && colour(button, "ln_down") == kShadow && colour(button, "ln_right") == kShadow;
}

bool pressed(uo_flat_button *button)
{
    return colour(button, "ln_top") == kShadow && colour(button, "ln_left") == kShadow
           && colour(button, "ln_down") == kLight && colour(button, "ln_right") == kLight;
}

QImage pictureOf(uo_flat_button *button)
{
    return button->findChild<QLabel *>(QStringLiteral("lv_1"))->pixmap().toImage();
}

// Images in different formats never compare equal, so this one and the button's picture are both
// converted to the same format.
QImage resourceImage(const char *stockName)
{
    return QImage(uikit::pictureResource(QLatin1String(stockName))).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A point inside a button (over its picture, where the pointer usually is), in window coordinates.
QPoint over(uo_flat_button *button)
{
    // 90 is about half of the 178 units' width, well away from the strip where two buttons
    // overlap.
    return button->geometry().topLeft() + units::rect(90, 50, 1, 1).topLeft();
}

} // namespace

// Each test builds new widgets, so a frame left sunk in one test cannot show up in another.
class FlatButtonTest : public QObject {
    Q_OBJECT
private slots:
    void startsFlatWithoutPicture();
    void captionAndPicture_data();
    void captionAndPicture();
    void hoverFramesOneButtonAtATime();
    void clickSinksFrameAndActsOnRelease();
    void releaseAwayLeavesFrameSunkWithoutAction();
    void rightButtonDoesNothing();
    void disabledButtonNeitherFramesNorActs();
};

void FlatButtonTest::startsFlatWithoutPicture()
{
    uo_flat_button button;
    QVERIFY(frameHidden(&button));
    // The lines carry the raised colours even while hidden, so the first hover only has to show
    // them.
    QVERIFY(raised(&button));
    QCOMPARE(button.findChild<QLabel *>(QStringLiteral("st_1"))->text(), QStringLiteral("none"));
    QVERIFY(pictureOf(&button).isNull());
}

void FlatButtonTest::captionAndPicture_data()
{
    QTest::addColumn<int>("bmp");
    QTest::addColumn<QString>("stockName");
    QTest::newRow("1 add") << 1 << "Insert5!";
    QTest::newRow("2 delete") << 2 << "DataManip!";
    QTest::newRow("3 find") << 3 << "EditDataGrid!";
    QTest::newRow("4 print") << 4 << "Print!";
    QTest::newRow("5 close") << 5 << "Exit!";
    // Numbers just outside 1 to 5 mean no picture, written here as an empty name.
    QTest::newRow("0 none") << 0 << "";
    QTest::newRow("6 none") << 6 << "";
}

void FlatButtonTest::captionAndPicture()
{
    QFETCH(int, bmp);
    QFETCH(QString, stockName);
    uo_flat_button button;
    auto *caption = button.findChild<QLabel *>(QStringLiteral("st_1"));
    // Starts with a picture in place, so that the cases 0 and 6 prove it is taken away and not
    // merely never set.
    button.uo_setcaption(QStringLiteral("关闭"), 5);

    // The two-argument form replaces caption and picture.
    button.uo_setcaption(QStringLiteral("查询"), bmp);
    QCOMPARE(caption->text(), QStringLiteral("查询"));
    const QImage expected = stockName.isEmpty() ? QImage() : resourceImage(stockName.toLatin1().constData());
    // Converting a null image gives a null image again, so the comparison also holds for the cases
    // without a picture.
    QCOMPARE(pictureOf(&button).convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);

    // The one-argument form keeps the picture.
    button.uo_setcaption(QStringLiteral("打印"));
    QCOMPARE(caption->text(), QStringLiteral("打印"));
    QCOMPARE(pictureOf(&button).convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
}

void FlatButtonTest::hoverFramesOneButtonAtATime()
{
    ButtonRow row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The handle exists only once show() has created the native window, so it cannot be fetched
    // earlier.
    QWindow *window = row.windowHandle();
    for (uo_flat_button *button : row.buttons)
        QVERIFY(frameHidden(button));

    QTest::mouseMove(window, over(row.buttons[0]));
    QVERIFY(framed(row.buttons[0]));
    QVERIFY(raised(row.buttons[0]));
    // Straight onto the neighbour: only the neighbour keeps a frame.
    QTest::mouseMove(window, over(row.buttons[1]));
    QVERIFY(frameHidden(row.buttons[0]));
    QVERIFY(framed(row.buttons[1]));
    // Over the window's background: all flat again.
    QTest::mouseMove(window, QPoint(row.width() - 5, row.height() - 5));
    for (uo_flat_button *button : row.buttons)
        QVERIFY(frameHidden(button));
}

void FlatButtonTest::clickSinksFrameAndActsOnRelease()
{
    ButtonRow row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    uo_flat_button *close = row.buttons[4];
    QSignalSpy actions(close, &uo_flat_button::mouseup);
    // The window's action sees the frame already raised.
    bool raisedWhenActing = false;
    // The lambda runs during the emission and so records the colours at the moment of the action;
    // checking after the release could not tell which came first.
    connect(close, &uo_flat_button::mouseup, this, [&] { raisedWhenActing = raised(close); });

    QTest::mouseMove(row.windowHandle(), over(close));
    QTest::mousePress(row.windowHandle(), Qt::LeftButton, {}, over(close));
    // The press alone sinks the frame; the action has to wait for the release.
    QVERIFY(pressed(close));
    QVERIFY(framed(close));
    QCOMPARE(actions.count(), 0);
    QTest::mouseRelease(row.windowHandle(), Qt::LeftButton, {}, over(close));
    QVERIFY(raised(close));
    QVERIFY(framed(close));
    QCOMPARE(actions.count(), 1);
    QVERIFY(raisedWhenActing);
}

void FlatButtonTest::releaseAwayLeavesFrameSunkWithoutAction()
{
    ButtonRow row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    uo_flat_button *add = row.buttons[0];
    QSignalSpy actions(add, &uo_flat_button::mouseup);

    QTest::mousePress(row.windowHandle(), Qt::LeftButton, {}, over(add));
    // Qt sends the release to the widget that took the press, even with the pointer elsewhere. The
    // button therefore gets this event and has to look at the position before it acts.
    QTest::mouseRelease(row.windowHandle(), Qt::LeftButton, {}, QPoint(row.width() - 5, row.height() - 5));
    QVERIFY(pressed(add));
    QCOMPARE(actions.count(), 0);

    // The next hover shows the frame sunk; a click over the button raises it and acts.
    QTest::mouseMove(row.windowHandle(), over(row.buttons[1]));
    QTest::mouseMove(row.windowHandle(), over(add));
    QVERIFY(framed(add));
    QVERIFY(pressed(add));
    QTest::mouseClick(row.windowHandle(), Qt::LeftButton, {}, over(add));
    QVERIFY(raised(add));
    QCOMPARE(actions.count(), 1);
}

void FlatButtonTest::rightButtonDoesNothing()
{
    ButtonRow row;
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    uo_flat_button *find = row.buttons[2];
    QSignalSpy actions(find, &uo_flat_button::mouseup);
    // Press and release both come from the right button, so neither may sink the frame or emit the
    // action.
    QTest::mouseClick(row.windowHandle(), Qt::RightButton, {}, over(find));
    QVERIFY(raised(find));
    QCOMPARE(actions.count(), 0);
}

void FlatButtonTest::disabledButtonNeitherFramesNorActs()
{
    ButtonRow row;
    uo_flat_button *remove = row.buttons[1];
    // Qt delivers no mouse events to a disabled widget, so neither the hover nor the click below
    // may leave a trace.
    remove->setEnabled(false);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QSignalSpy actions(remove, &uo_flat_button::mouseup);

    QTest::mouseMove(row.windowHandle(), over(remove));
    QVERIFY(frameHidden(remove));
    QTest::mouseClick(row.windowHandle(), Qt::LeftButton, {}, over(remove));
    QVERIFY(raised(remove));
    QCOMPARE(actions.count(), 0);
}

// Supplies main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(FlatButtonTest)
#include "tst_flat_button.moc"
