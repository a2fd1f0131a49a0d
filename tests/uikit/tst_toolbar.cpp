/*
 * Tests the toolbar in layout units, first single buttons and then whole rows built from a menu.
 * Helpers find a button's parts by object name and read its look back from the colours of its
 * bevel lines. The row tests add menu items, let the toolbar read them and then drive buttons
 * either by direct pointer calls or by Qt mouse events. A click's effect is counted on the menu
 * item, so the path from button to item is covered as well. Items need their picture, tag and
 * checked state before the menu is read, because the row is set up from them at that moment.
 */
#include "platform/controls.h"
#include "platform/units.h"
#include "uikit/colors.h"
#include "uikit/menu_item.h"
#include "uikit/uo_angle.h"
#include "uikit/uo_toolbar.h"
#include "uikit/uo_toolbar_button.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

namespace {

// The two bevel colours that look() knows: white above and grey below reads as raised, the reverse
// as pressed. The grey is also the caption colour expected after a button is disabled through the
// toolbar.
constexpr long kGrey = 8421504;
constexpr long kWhite = 16777215;

// How much higher than the design's 52 units a caption is, in layout units: as high as its
// font's line where that is more (a Chinese fallback font's line is higher than the design's 13
// pixels). A button with its caption below the picture grows by as much; one with the caption
// on the right centres the higher caption.
int captionGrowth()
{
    // The holder is declared before its child so that the caption is destroyed first. In the other
    // order the holder would delete a child that lives on the stack.
    QWidget holder;
    const toolbar_kit::static_text caption(&holder);
    return qMax(0, units::toUnitsY(ui::lineHeight(caption.font())) - 52);
}

// Height of a button with the caption below its 16-pixel picture.
int bottomButtonHeight()
{
    // Without growth the caption starts at 99, is 52 high and leaves 15 below it: 99 + 52 + 15 =
    // 166.
    return 166 + captionGrowth();
}

// Caption top of a button 110 units high with the caption on the right.
int rightCaptionY()
{
    // Without growth this is (110 - 52) / 2 = 29. A growth of 8 gives 50 / 2 = 25, so the higher
    // caption moves up by half of what it grew.
    return (110 - 52 - captionGrowth()) / 2;
}

// This and the next two helpers search by type and object name and return null when nothing
// matches. The tests use the result directly, so renaming a part in the button crashes them rather
// than failing a comparison.
toolbar_kit::picture_box *picture(const QWidget *button)
{
    return button->findChild<toolbar_kit::picture_box *>(QStringLiteral("plb_1"));
}

toolbar_kit::static_text *caption(const QWidget *button)
{
    return button->findChild<toolbar_kit::static_text *>(QStringLiteral("st_caption"));
}

// The triangle is there with or without a child menu and is merely hidden when there is none, so
// tests may read its position in both cases.
uo_angle *triangle(const QWidget *button)
{
    return button->findChild<uo_angle *>(QStringLiteral("uo_triangle"));
}

// The look a button shows, read from its bevel lines.
QString look(const uo_toolbar_button *button)
{
    // Two opposite lines are enough to tell the looks apart. A half-drawn bevel, such as grey
    // above and the background colour below, falls through to "?" and so fails a comparison with a
    // real look.
    const long top = button->lineNamed(QStringLiteral("ln_top"))->linecolor();
    const long bottom = button->lineNamed(QStringLiteral("ln_bottom"))->linecolor();
    if (top == kGrey && bottom == kWhite)
        return QStringLiteral("Down");
    if (top == kWhite && bottom == kGrey)
        return QStringLiteral("Up");
    if (top == button->backColor() && bottom == button->backColor())
        return QStringLiteral("Flat");
    return QStringLiteral("?");
}

// The colours come back in the order of the names, so an expected list must follow that same
// order. Each name must exist on the object, as the line found is used unchecked.
QList<long> lineColours(const toolbar_kit::user_object *object, const QStringList &names)
{
    QList<long> colours;
    for (const QString &name : names)
        colours << object->lineNamed(name)->linecolor();
    return colours;
}

// A second-level menu item with a toolbar picture.
QAction *toolbarItem(QMenu *menu, const QString &text, int space = 0, const QString &tag = QString())
{
    // The picture name is what earns the item a button; an item added without one is passed over
    // when the menu is read. A tag left empty gives a "Normal" button.
    QAction *item = menu->addAction(text);
    menu_item::setToolbarItemName(item, QStringLiteral("e:\\tavrinel\\images\\item.bmp"));
    menu_item::setToolbarItemText(item, text);
    menu_item::setToolbarItemSpace(item, space);
    menu_item::setTag(item, tag);
    return item;
}

// A frame window with its menu and a toolbar in its top-left corner.
struct Frame {
    // Members are destroyed in reverse order, so the menu bar and its items go before the window
    // with its buttons. Buttons must therefore cope with items that have already been deleted.
    QWidget window;
    QMenuBar bar;
    QMenu *front;
    uo_toolbar *toolbar;

    Frame()
    {
        // The window sits in the top-left screen corner, which leaves room for a menu below a
        // button. Qt shifts a menu that would leave the screen, and the child menu test compares
        // an exact position.
        window.resize(900, 300);
        window.move(0, 0);
        front = bar.addMenu(QStringLiteral("前台"));
        toolbar = new uo_toolbar(&window);
        // Wider than the rows built here, so building leaves the width alone. Tests of the minimum
        // width call of_minwidth() or set a small width first.
        toolbar->setUnitWidth(2000);
    }
    void build(const QString &align = QStringLiteral("Bottom"), int size = 16)
    {
        // The caption position and the picture size are set before the menu is read, because
        // reading creates and places the buttons with them.
        toolbar->of_setalign(align);
        toolbar->of_setbuttonsize(size);
        toolbar->of_readmenu(&bar);
        toolbar->of_draw();
    }
    // Buttons count from 1, as in of_setenabled(), while the list counts from 0. A number outside
    // the row gives a null pointer instead of an assertion.
    uo_toolbar_button *button(int number) const { return toolbar->iuo_buttons.value(number - 1); }
};

// Counts the Clicked events of an item.
struct ClickCounter {
    int count = 0;
    QList<bool> checkedWhenFired;
    explicit ClickCounter(QAction *item)
    {
        // The slot holds the address of this counter, so a counter must not be copied or moved,
        // and its item must not fire once the counter is gone. The checked state is noted inside
        // the slot because it may differ after the click has finished.
        QObject::connect(item, &QAction::triggered, item, [this, item] {
            ++count;
            checkedWhenFired << item->isChecked();
        });
    }
};

} // namespace

// QtTest runs each private slot as a test; a slot with a twin ending in _data runs once per row of
// the twin. QCOMPARE and QVERIFY leave only the function they stand in, so they belong in the slot
// itself and not in a helper or lambda, where the test would carry on after a failure.
class TstToolbar : public QObject {
    Q_OBJECT

private slots:
    // Size and placement of a button for each caption position (16-pixel picture, caption
    // "客人登记" of 8 bytes unless given).
    void buttonLayout_data()
    {
        // Rows stream their values in the order of these columns, and QFETCH looks them up by name
        // and type. A mismatch shows up when the test runs, not when it is compiled.
        QTest::addColumn<QString>("align");
        QTest::addColumn<bool>("withTriangle");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("picturePos");
        QTest::addColumn<QPoint>("captionPos");
        QTest::addColumn<QPoint>("trianglePos");  // checked only with a triangle

        const QString guest = QStringLiteral("客人登记");
        // The caption takes 28 units per byte: 8 * 28 = 224, and 15 on each side make 254. Its
        // Chinese characters count as two bytes each.
        QTest::newRow("Bottom") << "Bottom" << false << guest << QSize(254, bottomButtonHeight()) << QPoint(90, 25)
                                << QPoint(15, 99) << QPoint();
        QTest::newRow("Right, raised to the minimum height")
            << "Right" << false << guest << QSize(387, 110) << QPoint(25, 28) << QPoint(128, rightCaptionY())
            << QPoint();
        // Against the row above, the triangle adds 32 to the width (387 to 419) and moves picture
        // and caption 6 to the right (25 to 31, 128 to 134). The height stays at the minimum of
        // 110.
        QTest::newRow("Right with triangle") << "Right" << true << guest << QSize(419, 110)
                                             << QPoint(31, 28) << QPoint(134, rightCaptionY()) << QPoint(363, 49);
        // Without a caption neither minimum applies: the button may be narrower than 240 and lower
        // than 110. With the triangle it grows by 62 to 175, and the picture moves from 25 to 35.
        QTest::newRow("None, below the minimum") << "None" << false << guest << QSize(113, 104)
                                                 << QPoint(25, 25) << QPoint() << QPoint();
        QTest::newRow("None with triangle") << "None" << true << guest << QSize(175, 104)
                                            << QPoint(35, 25) << QPoint() << QPoint(123, 47);
        // An empty caption has nothing to cut: it keeps the design's 52 units whatever the font.
        QTest::newRow("Bottom, empty caption raised to the minimum width")
            << "Bottom" << false << QString() << QSize(240, 166) << QPoint(83, 25) << QPoint(120, 99) << QPoint();
        // An unknown position sizes nothing but the minimum and moves nothing: the button
        // keeps the layout of its first run ("Right" with an empty caption).
        QTest::newRow("unknown position") << "Left" << false << guest << QSize(240, 110)
                                          << QPoint(63, 28) << QPoint(166, 29) << QPoint();
    }

    void buttonLayout()
    {
        QFETCH(QString, align);
        QFETCH(bool, withTriangle);
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QFETCH(QPoint, picturePos);
        QFETCH(QPoint, captionPos);
        QFETCH(QPoint, trianglePos);

        QWidget window;
        // Creating the button already lays it out once, with the default position and no text. The
        // fields set below take effect only through the explicit constructor() call, and that
        // first layout is what the "unknown position" row still finds.
        uo_toolbar_button button(&window);
        button.buttontext = text;
        button.textalign = align;
        // The child menu flag has to be set before the layout run, which reserves the triangle's
        // room.
        if (withTriangle)
            button.of_childmenu(true);
        button.constructor();

        QCOMPARE(QSize(button.unitWidth(), button.unitHeight()), size);
        QCOMPARE(QPoint(picture(&button)->unitX(), picture(&button)->unitY()), picturePos);
        // isHidden() tells a child that was hidden on purpose from one that is just not on screen
        // yet. This window is never shown, so isVisible() would be false for all its children.
        QCOMPARE(caption(&button)->isHidden(), align == QLatin1String("None"));
        if (align != QLatin1String("None"))
            QCOMPARE(QPoint(caption(&button)->unitX(), caption(&button)->unitY()), captionPos);
        QCOMPARE(triangle(&button)->isHidden(), !withTriangle);
        if (withTriangle)
            QCOMPARE(QPoint(triangle(&button)->unitX(), triangle(&button)->unitY()), trianglePos);
    }

    void buttonBevelFollowsItsEdges()
    {
        QWidget window;
        uo_toolbar_button button(&window);
        button.buttontext = QStringLiteral("客人登记");
        button.textalign = QStringLiteral("Bottom");
        button.constructor();

        // Gives a line's begin and end as x, y, x, y, so that one comparison covers the whole
        // line.
        auto ends = [&](const char *name) {
            const toolbar_kit::line *l = button.lineNamed(QLatin1String(name));
            return QList<int>{l->beginx(), l->beginy(), l->endx(), l->endy()};
        };
        // The button is 254 wide, so 251 is its width less 3 and 250 its width less 4. The right
        // line runs down to the full height h, while the left one stops at the bottom line, h - 4.
        const int h = bottomButtonHeight();
        QCOMPARE(ends("ln_top"), (QList<int>{3, 2, 251, 2}));
        QCOMPARE(ends("ln_bottom"), (QList<int>{3, h - 4, 251, h - 4}));
        QCOMPARE(ends("ln_left"), (QList<int>{3, 2, 3, h - 4}));
        QCOMPARE(ends("ln_right"), (QList<int>{250, 2, 250, h}));
    }

    void captionFromTagWhenTextIsEmpty()
    {
        QWidget window;
        uo_toolbar_button button(&window);
        // With no button text set, constructor() copies the tag into buttontext and the caption
        // shows it. The two characters count as 4 bytes, hence the width of 4 * 28 = 112.
        button.setTag(QStringLiteral("客房"));
        button.constructor();
        QCOMPARE(button.buttontext, QStringLiteral("客房"));
        QCOMPARE(caption(&button)->text(), QStringLiteral("客房"));
        QCOMPARE(caption(&button)->unitWidth(), 4 * 28);
    }

    // Looks: the button starts pressed, then gets the request.
    void drawButton_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("childMenu");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("expected");

        QTest::newRow("Flat") << false << false << "Flat" << "Flat";
        QTest::newRow("Up") << false << false << "Up" << "Up";
        // Guards against moving the parts a second time: after two requests for "Down" they must
        // be 5 units from rest, not 10.
        QTest::newRow("Down twice") << false << false << "Down" << "Down";
        // A request the button does not know changes nothing, so the pressed look and the shifted
        // parts remain from the first step.
        QTest::newRow("unknown look") << false << false << "Normal" << "Down";
        QTest::newRow("checked keeps Down on Flat") << true << false << "Flat" << "Down";
        QTest::newRow("checked keeps Down on Up") << true << false << "Up" << "Down";
        // A child menu overrides the checked state: such a button is not held down, and its parts
        // return to their rest position.
        QTest::newRow("checked with child menu goes Up") << true << true << "Up" << "Up";
        QTest::newRow("checked with child menu goes Flat") << true << true << "Flat" << "Flat";
    }

    void drawButton()
    {
        QFETCH(bool, checked);
        QFETCH(bool, childMenu);
        QFETCH(QString, request);
        QFETCH(QString, expected);

        QWidget window;
        uo_toolbar_button button(&window);
        button.buttontext = QStringLiteral("结账");
        if (childMenu)
            button.of_childmenu(true);
        button.constructor();
        // The rest positions are taken after the layout run and before the first press, so the
        // shift below is measured from the unpressed state.
        const QPoint picRest(picture(&button)->unitX(), picture(&button)->unitY());
        const QPoint capRest(caption(&button)->unitX(), caption(&button)->unitY());
        const QPoint triRest(triangle(&button)->unitX(), triangle(&button)->unitY());

        // The button is pressed while still unchecked; only the second request meets the checked
        // flag. That way a row which stays "Down" shows a refused change, and one which leaves it
        // shows that the 5 unit shift is undone.
        button.of_drawbutton(QStringLiteral("Down"));
        button.checked = checked;
        button.of_drawbutton(request);

        QCOMPARE(look(&button), expected);
        const QPoint shift = expected == QLatin1String("Down") ? QPoint(5, 5) : QPoint(0, 0);
        QCOMPARE(QPoint(picture(&button)->unitX(), picture(&button)->unitY()), picRest + shift);
        QCOMPARE(QPoint(caption(&button)->unitX(), caption(&button)->unitY()), capRest + shift);
        QCOMPARE(QPoint(triangle(&button)->unitX(), triangle(&button)->unitY()), triRest + shift);
    }

    // Pointer events in layout units: "m x y" move, "d x y" button down, "u x y" button up;
    // W and H stand for the button's width and height. After each step the look is checked.
    void pointerSequence_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("looks");
        QTest::addColumn<int>("clicks");

        QTest::newRow("hover and leave") << QStringList{"m 10 10", "m 20 20", "m -1 20"}
                                         << QStringList{"Up", "Up", "Flat"} << 0;
        // Dragging off a held button flattens it, and coming back presses it again. After the
        // release it is flat although the pointer is still inside; the next move raises it, as the
        // "two clicks" row shows.
        QTest::newRow("press, drag out and back, release inside")
            << QStringList{"m 10 10", "d 10 10", "m 10 10", "m W 10", "m 10 10", "u 10 10"}
            << QStringList{"Up", "Down", "Down", "Flat", "Down", "Flat"} << 1;
        QTest::newRow("release outside")
            << QStringList{"m 10 10", "d 10 10", "m 10 10", "m 10 -5", "u 10 -5"}
            << QStringList{"Up", "Down", "Down", "Flat", "Flat"} << 0;
        // The edges differ: a pointer at y = H still counts as inside, one at x = W is already
        // outside. On a button 240 wide, x = 239 is the last column that clicks.
        QTest::newRow("bottom edge is inside") << QStringList{"m 0 0", "m 10 H", "d 10 H", "u 10 H"}
                                               << QStringList{"Up", "Up", "Down", "Flat"} << 1;
        QTest::newRow("right edge is outside") << QStringList{"m 0 0", "m W 0"}
                                               << QStringList{"Up", "Flat"} << 0;
        QTest::newRow("release at the right edge")
            << QStringList{"d 10 10", "u W 10"} << QStringList{"Down", "Flat"} << 0;
        // A release clicks only after a press on the same button, so a stray one leaves the look
        // and the count alone.
        QTest::newRow("up without down") << QStringList{"u 10 10"} << QStringList{"Flat"} << 0;
        QTest::newRow("two clicks") << QStringList{"d 5 5", "u 5 5", "m 6 6", "d 6 6", "u 6 6"}
                                    << QStringList{"Down", "Flat", "Up", "Down", "Flat"} << 2;
    }

    void pointerSequence()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, looks);
        QFETCH(int, clicks);

        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("结账"));
        frame.build();
        uo_toolbar_button *button = frame.button(1);
        ClickCounter counter(item);

        for (qsizetype i = 0; i < steps.size(); ++i) {
            const QStringList parts = steps.at(i).split(QLatin1Char(' '));
            // W and H are resolved at each step from the built button, since its height depends on
            // the font. Other tokens are plain numbers and may be negative, as in "m -1 20".
            auto value = [&](const QString &token) {
                if (token == QLatin1String("W"))
                    return button->unitWidth();
                if (token == QLatin1String("H"))
                    return button->unitHeight();
                return token.toInt();
            };
            const int x = value(parts.at(1));
            const int y = value(parts.at(2));
            if (parts.at(0) == QLatin1String("m"))
                button->ue_mousemove(0, x, y);
            else if (parts.at(0) == QLatin1String("d"))
                button->ue_lbuttondown(0, x, y);
            else
                button->ue_lbuttonup(0, x, y);
            // The look is compared after each step, so a wrong state in between is caught even
            // when the last one is right. The message names the step, which the row name alone
            // would not.
            QVERIFY2(look(button) == looks.at(i), qPrintable(steps.at(i) + QStringLiteral(" gave ") + look(button)));
        }
        QCOMPARE(counter.count, clicks);
    }

    // The same through Qt's own pointer events on a shown frame.
    void pointerThroughWidgetEvents()
    {
        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("结账"));
        frame.build();
        frame.window.show();
        // Mouse events need a window that is really on screen. The positions below are pixels,
        // unlike the layout units of the direct calls.
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        uo_toolbar_button *button = frame.button(1);
        ClickCounter counter(item);

        QTest::mouseMove(button, QPoint(5, 5));
        // A simulated move may arrive only after the event loop has run, so the look is polled for
        // a while. The point (800, 250) used next is inside the 900 by 300 window but well off the
        // button.
        QTRY_COMPARE(look(button), QStringLiteral("Up"));
        QTest::mouseMove(&frame.window, QPoint(800, 250));
        QTRY_COMPARE(look(button), QStringLiteral("Flat"));

        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(counter.count, 1);

        // Pressed, dragged off and released there: no click.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(look(button), QStringLiteral("Down"));
        QTest::mouseMove(button, QPoint(5, 5));
        QTest::mouseMove(button, QPoint(5, -30));
        QCOMPARE(look(button), QStringLiteral("Flat"));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, -30));
        QCOMPARE(counter.count, 1);
    }

    void checkedButtonTogglesItsItem()
    {
        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("夜审"), 0, QStringLiteral("Checked"));
        frame.build();
        uo_toolbar_button *button = frame.button(1);
        QCOMPARE(button->buttontype, QStringLiteral("Checked"));
        ClickCounter counter(item);

        // The click flips the button and passes its new state to the item before the item fires,
        // so a slot reading isChecked() sees true on the first click and false on the second.
        button->ue_lbuttondown(0, 5, 5);
        button->ue_lbuttonup(0, 5, 5);
        QVERIFY(button->checked);
        QVERIFY(menu_item::checked(item));
        QCOMPARE(counter.checkedWhenFired, QList<bool>{true});
        // The pressed look stays, under the pointer too.
        QCOMPARE(look(button), QStringLiteral("Down"));
        button->ue_mousemove(0, 6, 6);
        QCOMPARE(look(button), QStringLiteral("Down"));

        button->ue_lbuttondown(0, 6, 6);
        button->ue_lbuttonup(0, 6, 6);
        QVERIFY(!button->checked);
        QVERIFY(!menu_item::checked(item));
        QCOMPARE(counter.checkedWhenFired, (QList<bool>{true, false}));
        QCOMPARE(look(button), QStringLiteral("Flat"));
    }

    void radioButtonReleasesItsGroup()
    {
        Frame frame;
        // Tags are compared without regard to case, so the first two items share group 1. The
        // third is in group 2; the toggle and the tag without a number are both in group 0.
        QAction *a = toolbarItem(frame.front, QStringLiteral("日"), 0, QStringLiteral("radiogroup1"));
        QAction *b = toolbarItem(frame.front, QStringLiteral("周"), 0, QStringLiteral("RadioGroup1"));
        QAction *c = toolbarItem(frame.front, QStringLiteral("月"), 0, QStringLiteral("radiogroup2"));
        QAction *t = toolbarItem(frame.front, QStringLiteral("锁"), 0, QStringLiteral("checked"));
        QAction *z = toolbarItem(frame.front, QStringLiteral("零"), 0, QStringLiteral("radiogroup"));
        // Set before the build, because buttons take over the items' checked state when the menu
        // is read.
        menu_item::setChecked(a, true);
        menu_item::setChecked(c, true);
        menu_item::setChecked(t, true);
        frame.build();
        uo_toolbar_button *ba = frame.button(1);
        uo_toolbar_button *bb = frame.button(2);
        uo_toolbar_button *bc = frame.button(3);
        uo_toolbar_button *bt = frame.button(4);
        uo_toolbar_button *bz = frame.button(5);

        // Checked at set-up: the radio button is only marked, the toggle is drawn pressed.
        QVERIFY(ba->checked);
        QCOMPARE(look(ba), QStringLiteral("Flat"));
        QVERIFY(bt->checked);
        QCOMPARE(look(bt), QStringLiteral("Down"));

        ClickCounter clicksB(b);
        bb->ue_lbuttondown(0, 5, 5);
        bb->ue_lbuttonup(0, 5, 5);
        QVERIFY(bb->checked);
        QCOMPARE(look(bb), QStringLiteral("Down"));
        QVERIFY(!ba->checked);
        QCOMPARE(look(ba), QStringLiteral("Flat"));
        QVERIFY(bc->checked);  // another group
        QVERIFY(bt->checked);  // group 0
        QVERIFY(!menu_item::checked(b));  // radio buttons leave the item's Checked alone
        QCOMPARE(clicksB.count, 1);

        // Clicking the checked one keeps it checked and fires again.
        bb->ue_lbuttondown(0, 5, 5);
        bb->ue_lbuttonup(0, 5, 5);
        QVERIFY(bb->checked);
        QCOMPARE(clicksB.count, 2);

        // Group 0 is a group like any other: it releases the checked toggle, whose group is 0.
        bz->ue_lbuttondown(0, 5, 5);
        bz->ue_lbuttonup(0, 5, 5);
        QVERIFY(bz->checked);
        QVERIFY(!bt->checked);
        QCOMPARE(look(bt), QStringLiteral("Flat"));
        QVERIFY(bb->checked);
        Q_UNUSED(z)
    }

    void disabledItemDisablesButtonOnClick()
    {
        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("挂账"));
        frame.build();
        uo_toolbar_button *button = frame.button(1);
        ClickCounter counter(item);
        // Remembered before the click: a button that disables itself this way keeps its caption
        // colour, whereas disabling it through the toolbar turns the caption grey.
        const long captionColour = caption(button)->textColor();

        // The item is switched off behind the button's back, so the button learns of it only at
        // the click. It then disables itself and does not fire.
        item->setEnabled(false);
        button->ue_lbuttondown(0, 5, 5);
        button->ue_lbuttonup(0, 5, 5);
        QCOMPARE(counter.count, 0);
        QVERIFY(!button->ownEnabled());
        QCOMPARE(caption(button)->textColor(), captionColour);
    }

    void childMenuPopsUpUnderTheButton()
    {
        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("报表"));
        // setMenu() does not take ownership, so the submenu gets the front menu as its parent and
        // is deleted with it.
        auto *sub = new QMenu(frame.front);
        QAction *subItem = sub->addAction(QStringLiteral("日报"));
        menu_item::setToolbarItemName(subItem, QStringLiteral("day.bmp"));
        item->setMenu(sub);
        frame.toolbar->moveUnits(0, 20);
        frame.build();
        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));

        QCOMPARE(frame.toolbar->iuo_buttons.size(), 1);  // third-level items give no button
        uo_toolbar_button *button = frame.button(1);
        QVERIFY(!triangle(button)->isHidden());
        ClickCounter clicks(item);
        ClickCounter subClicks(subItem);

        QWidget *popup = nullptr;
        QPoint popupAt;
        // This must be queued before the click. The click does not return until the menu is
        // closed, so the timer fires while the menu is open, notes it and closes it. If no menu
        // opens, popup stays null and the comparison below fails.
        QTimer::singleShot(0, this, [&] {
            popup = QApplication::activePopupWidget();
            if (popup) {
                popupAt = popup->pos();
                popup->close();
            }
        });
        button->ue_lbuttondown(0, 5, 5);
        button->ue_lbuttonup(0, 5, 5);

        QCOMPARE(popup, static_cast<QWidget *>(sub));
        // The menu's top-left corner belongs at the button's bottom-left one. Top and height are
        // added in units and converted once, since converting them separately could round to a
        // different pixel.
        const QPoint under(units::toPixelsX(button->unitX()),
                           units::toPixelsY(button->unitY() + button->unitHeight()));
        QCOMPARE(popupAt, frame.window.mapToGlobal(under));
        // Neither item fires: a button with a child menu only opens it, and the menu was closed
        // without a choice.
        QCOMPARE(clicks.count, 0);
        QCOMPARE(subClicks.count, 0);
        QCOMPARE(look(button), QStringLiteral("Flat"));
    }

    // Buttons in menu order with spacers before spaced items; top-level and third-level
    // items, items without a picture and items hidden from the toolbar give no button.
    void buildRowFromMenu()
    {
        Frame frame;
        // The blanks around the text and the help are trimmed. Left in, they would count as two
        // more bytes and make the button 10 * 28 + 30 = 310 wide instead of 254.
        QAction *a = toolbarItem(frame.front, QStringLiteral(" 客人登记 "));
        menu_item::setMicroHelp(a, QStringLiteral("  登记入住  "));
        QAction *b = frame.front->addAction(QStringLiteral("无图"));
        // An item without a picture still puts its spacer into the row, which is why two spacers
        // stand in front of the second button.
        menu_item::setToolbarItemSpace(b, 1);
        QAction *c = toolbarItem(frame.front, QStringLiteral("隐藏"));
        menu_item::setToolbarItemVisible(c, false);
        // A space of 2 gives one spacer, just as 1 does, and the -1 further down gives none.
        QAction *d = toolbarItem(frame.front, QString(), 2);
        auto *sub = new QMenu(frame.front);
        toolbarItem(sub, QStringLiteral("三级"));
        d->setMenu(sub);
        QMenu *query = frame.bar.addMenu(QStringLiteral("查询"));
        menu_item::setToolbarItemName(query->menuAction(), QStringLiteral("top.bmp"));
        QAction *e = toolbarItem(query, QStringLiteral("AB"), -1);
        frame.toolbar->moveUnits(0, 20);
        frame.build();

        uo_toolbar *toolbar = frame.toolbar;
        QCOMPARE(toolbar->iuo_buttons.size(), 3);
        QCOMPARE(frame.button(1)->of_getmenu(), a);
        QCOMPARE(frame.button(2)->of_getmenu(), d);
        QCOMPARE(frame.button(3)->of_getmenu(), e);
        QCOMPARE(frame.button(1)->buttontext, QStringLiteral("客人登记"));
        QCOMPARE(frame.button(1)->tooltip, QStringLiteral("登记入住"));
        QVERIFY(!triangle(frame.button(2))->isHidden());

        QList<QPoint> buttonPos;
        for (int n = 1; n <= 3; ++n) {
            // The buttons are children of the window and not of the toolbar, so their positions
            // are in window units: the toolbar was moved to y = 20 and its buttons stand at 30.
            QCOMPARE(frame.button(n)->parentWidget(), &frame.window);
            buttonPos << QPoint(frame.button(n)->unitX(), frame.button(n)->unitY());
        }
        // 254 wide, then 240 and 240 (raised to the minimum); a spacer takes 18 + 3.
        QCOMPARE(buttonPos, (QList<QPoint>{{40, 30}, {339, 30}, {582, 30}}));

        const QList<uo_toolbar_space *> spaces = toolbar->spaces();
        QCOMPARE(spaces.size(), 2);
        QCOMPARE(QPoint(spaces.at(0)->unitX(), spaces.at(0)->unitY()), QPoint(297, 30));
        QCOMPARE(spaces.at(0)->unitHeight(), 160);  // its item gave no button
        QCOMPARE(QPoint(spaces.at(1)->unitX(), spaces.at(1)->unitY()), QPoint(318, 30));
        const int tallest = bottomButtonHeight();
        // The spacer is 10 shorter than its own button, whose empty caption keeps the design's
        // 52 units.
        QCOMPARE(frame.button(2)->unitHeight(), 166);
        QCOMPARE(spaces.at(1)->unitHeight(), 166 - 10);
        QCOMPARE(spaces.at(1)->backColor(),
                 colors::toLong(frame.window.palette().color(QPalette::Window)));

        // Strip: tallest button + 25, bottom line 10 above its foot, gripper 20 short of it.
        QCOMPARE(toolbar->unitHeight(), tallest + 25);
        auto *bottomline = toolbar->findChild<uo_toolbar_menuseperator *>(QStringLiteral("uo_bottomline"));
        QCOMPARE(bottomline->unitY(), tallest + 15);
        QVERIFY(!bottomline->isHidden());
        for (const char *name : {"ln_1", "ln_2", "ln_3", "ln_4"})
            QCOMPARE(toolbar->lineNamed(QLatin1String(name))->endy(), tallest + 5);
        QCOMPARE(toolbar->unitWidth(), 2000);  // wide enough already
        // Building only widens the strip when it is too narrow, while this call also shrinks it to
        // the end of the last button and its gap: 582 + 240 + 3 = 825.
        toolbar->of_minwidth();
        QCOMPARE(toolbar->unitWidth(), 825);
    }

    void buildWithoutButtons_data()
    {
        QTest::addColumn<bool>("nullMenu");
        QTest::newRow("no toolbar items") << false;
        QTest::newRow("no menu") << true;
    }

    void buildWithoutButtons()
    {
        QFETCH(bool, nullMenu);
        Frame frame;
        frame.front->addAction(QStringLiteral("无图"));
        frame.toolbar->of_setalign(QStringLiteral("Bottom"));
        frame.toolbar->of_readmenu(nullMenu ? nullptr : &frame.bar);

        QVERIFY(frame.toolbar->iuo_buttons.isEmpty());
        QVERIFY(frame.toolbar->spaces().isEmpty());
        // With no button the tallest height is 0, which leaves the strip's own 25.
        QCOMPARE(frame.toolbar->unitHeight(), 25);
        QCOMPARE(frame.toolbar->isHidden(), nullMenu);
        frame.toolbar->of_minwidth();
        // Without a menu the toolbar is hidden and its width falls to 0. With an empty menu it
        // stays visible and keeps 40, the place where the first button would start.
        QCOMPARE(frame.toolbar->unitWidth(), nullMenu ? 0 : 40);
    }

    void buttonStyleFromTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("itemChecked");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("group");
        QTest::addColumn<bool>("checked");

        QTest::newRow("checked") << "checked" << true << "Checked" << 0 << true;
        QTest::newRow("CHECKED, item unchecked") << "CHECKED" << false << "Checked" << 0 << false;
        // The tag must match as a whole: a trailing blank makes the button "Normal". Such a button
        // ignores the item's checked state, as the "no tag" row also shows.
        QTest::newRow("checked with a space") << "checked " << true << "Normal" << 0 << false;
        QTest::newRow("RadioGroup2") << "RadioGroup2" << true << "RadioButton" << 2 << true;
        QTest::newRow("radiogroup alone") << "radiogroup" << false << "RadioButton" << 0 << false;
        // Whatever follows "radiogroup" is read as the group number, and text that is no number
        // gives group 0 while the button stays a radio button.
        QTest::newRow("radiogroup not a number") << "radiogroupx" << false << "RadioButton" << 0 << false;
        QTest::newRow("no tag") << "" << true << "Normal" << 0 << false;
    }

    void buttonStyleFromTag()
    {
        QFETCH(QString, tag);
        QFETCH(bool, itemChecked);
        QFETCH(QString, type);
        QFETCH(int, group);
        QFETCH(bool, checked);

        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("房态"), 0, tag);
        menu_item::setChecked(item, itemChecked);
        frame.build();
        uo_toolbar_button *button = frame.button(1);
        QCOMPARE(button->buttontype, type);
        QCOMPARE(button->radiogroup, group);
        QCOMPARE(button->checked, checked);
    }

    // A row built with captions to the right, then given a new caption position. Button 1:
    // "客人登记"; button 2: "AB" with a spacer before it.
    void toolbarCaptionPosition_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<QString>("textalign");
        QTest::addColumn<bool>("bottomLine");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("xs");  // button 1, spacer, button 2, toolbar width; none: unchanged

        QTest::newRow("same value") << "Right" << "Right" << true << 110 + 25
                                    << QList<int>();
        // Both this value and the empty one end up as "Bottom". The first button is then 254 wide,
        // so the spacer is at 40 + 254 + 3 = 297, the second button at 297 + 21 = 318, and the
        // strip ends at 318 + 240 + 3 = 561.
        QTest::newRow("lower case is not accepted") << "right" << "Bottom" << true << bottomButtonHeight() + 25
                                                    << QList<int>{40, 297, 318, 561};
        // Without captions both buttons are 113 wide: 40 + 113 + 3 = 156, then 177, then 177 + 113
        // + 3 = 293. This is the position that hides the bottom line.
        QTest::newRow("None") << "None" << "None" << false << 104 + 25
                              << QList<int>{40, 156, 177, 293};
        QTest::newRow("empty") << "" << "Bottom" << true << bottomButtonHeight() + 25
                               << QList<int>{40, 297, 318, 561};
    }

    void toolbarCaptionPosition()
    {
        QFETCH(QString, align);
        QFETCH(QString, textalign);
        QFETCH(bool, bottomLine);
        QFETCH(int, height);
        QFETCH(QList<int>, xs);

        Frame frame;
        toolbarItem(frame.front, QStringLiteral("客人登记"));
        toolbarItem(frame.front, QStringLiteral("AB"), 1);
        frame.build(QStringLiteral("Right"));
        uo_toolbar *toolbar = frame.toolbar;
        // Too narrow on purpose, so the width tells whether a layout pass ran: it is still 10 when
        // the value was the same, and the row's minimum otherwise.
        toolbar->setUnitWidth(10);  // the minimum width pass grows it again

        toolbar->of_setalign(align);
        QCOMPARE(toolbar->textalign, textalign);
        QCOMPARE(frame.button(1)->textalign, textalign);
        auto *bottomline = toolbar->findChild<uo_toolbar_menuseperator *>(QStringLiteral("uo_bottomline"));
        QCOMPARE(!bottomline->isHidden(), bottomLine);
        QCOMPARE(toolbar->unitHeight(), height);
        if (xs.isEmpty()) {
            QCOMPARE(toolbar->unitWidth(), 10);  // nothing happened
            return;
        }
        const QList<int> actual{frame.button(1)->unitX(), toolbar->spaces().at(0)->unitX(),
                                frame.button(2)->unitX(), toolbar->unitWidth()};
        QCOMPARE(actual, xs);
        // Spacers are resized along with the row, so the height is compared with the button's new
        // one and not with the one it was built with.
        QCOMPARE(toolbar->spaces().at(0)->unitHeight(), frame.button(2)->unitHeight() - 10);

        // Back to a captioned position: the bottom line shows again.
        toolbar->of_setalign(QStringLiteral("Right"));
        QVERIFY(!bottomline->isHidden());
    }

    void enablingFollowsTheMenu()
    {
        Frame frame;
        QAction *a = toolbarItem(frame.front, QStringLiteral("登记"));
        QAction *b = toolbarItem(frame.front, QStringLiteral("结账"));
        auto *sub = new QMenu(frame.front);
        sub->addAction(QStringLiteral("日报"));
        b->setMenu(sub);
        frame.build();
        uo_toolbar *toolbar = frame.toolbar;
        uo_toolbar_button *button = frame.button(2);

        // The form with a number changes the button and its item together. The button has a child
        // menu, so its triangle must change colours too.
        toolbar->of_setenabled(2, false);
        QVERIFY(!button->ownEnabled());
        QVERIFY(!b->isEnabled());
        QVERIFY(!toolbar->of_getenabled(2));
        QCOMPARE(caption(button)->textColor(), kGrey);
        QCOMPARE(lineColours(triangle(button), {"ln_1", "ln_2", "ln_3", "ln_4"}),
                 (QList<long>{kWhite, 0, 10789024, 10789024}));
        toolbar->of_setenabled(2, true);
        QVERIFY(button->ownEnabled());
        QCOMPARE(caption(button)->textColor(), 0);
        QCOMPARE(lineColours(triangle(button), {"ln_1", "ln_2", "ln_3", "ln_4"}),
                 (QList<long>{0, 0, 0, 0}));

        // Numbers outside the row do nothing.
        toolbar->of_setenabled(0, false);
        toolbar->of_setenabled(3, false);
        QVERIFY(!toolbar->of_getenabled(0));
        QVERIFY(!toolbar->of_getenabled(3));
        QVERIFY(a->isEnabled() && frame.button(1)->ownEnabled());

        // The menu form changes the item, then the item's button.
        toolbar->of_setenabled(a, false);
        QVERIFY(!a->isEnabled());
        QVERIFY(!frame.button(1)->ownEnabled());
        QVERIFY(!toolbar->of_getenabled(a));
        // An item already in that state calls no button, even one whose look differs.
        frame.button(1)->of_enabled(true);
        toolbar->of_setenabled(a, false);
        QVERIFY(frame.button(1)->ownEnabled());
    }

    void buttonOpenedDisabledPaintsDisabledLook()
    {
        Frame frame;
        QAction *item = toolbarItem(frame.front, QStringLiteral("退房"));
        item->setEnabled(false);
        frame.build();
        uo_toolbar_button *button = frame.button(1);
        QVERIFY(!button->ownEnabled());
        QCOMPARE(caption(button)->textColor(), 33554432);  // of_enabled changed nothing

        frame.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        // The embossed look is applied when the button is painted, not when it is built, so the
        // test has to show the window and wait. Enabling it later takes the look off at once,
        // without waiting for a paint.
        QTRY_VERIFY(caption(button)->embossed() && picture(button)->embossed());

        frame.toolbar->of_setenabled(1, true);
        QVERIFY(!caption(button)->embossed() && !picture(button)->embossed());
    }

    void secondReadingReplacesTheRow()
    {
        Frame frame;
        toolbarItem(frame.front, QStringLiteral("登记"), 1);
        toolbarItem(frame.front, QStringLiteral("结账"));
        frame.build();
        frame.toolbar->of_readmenu(&frame.bar);
        // A widget released with deleteLater() stays a child of the window until this event is
        // delivered, and findChildren() would count the old row as well as the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(frame.toolbar->iuo_buttons.size(), 2);
        QCOMPARE(frame.toolbar->spaces().size(), 1);
        QCOMPARE(frame.window.findChildren<uo_toolbar_button *>().size(), 2);
        QCOMPARE(frame.window.findChildren<uo_toolbar_space *>().size(), 1);
        // The first item asks for a spacer, so its button starts at 40 + 18 + 3 = 61. Leftovers of
        // the first row would push it further right.
        QCOMPARE(frame.button(1)->unitX(), 40 + 21);
    }

    void triangleLooks()
    {
        uo_angle angle;
        const QStringList names{"ln_1", "ln_2", "ln_3", "ln_4"};
        // A new triangle starts in its disabled colours, the same ones it returns to after being
        // enabled and disabled again.
        const QList<long> created = lineColours(&angle, names);
        QCOMPARE(created, (QList<long>{kWhite, 0, 10789024, 10789024}));
        angle.of_setenabled(true);
        QCOMPARE(lineColours(&angle, names), (QList<long>{0, 0, 0, 0}));
        angle.of_setenabled(false);
        QCOMPARE(lineColours(&angle, names), created);

        // Its background is its own until the button hands over its colour.
        QWidget window;
        uo_toolbar_button button(&window);
        // Setting the button's own background does not reach the triangle; only of_setbkcolor()
        // passes the colour on. Changing a button's colour by the first call alone would leave the
        // triangle on a patch of another colour.
        button.setBackColor(255);
        QCOMPARE(triangle(&button)->backColor(), 12632256);
        button.of_setbkcolor(255);
        QCOMPARE(triangle(&button)->backColor(), 255);
    }
};

// Supplies main() with the application object that widgets need and runs the test class. The moc
// output is included at the end because the class with Q_OBJECT is declared in this source file
// and must be known before its generated code.
QTEST_MAIN(TstToolbar)
#include "tst_toolbar.moc"
