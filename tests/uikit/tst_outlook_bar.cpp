/*
 * Drives an outlook-style bar through its layers: the linked button list, a single button, a
 * header, a panel that shows one group, and the bar that stacks and slides the panels. The lower
 * layers are tested alone first, partly by direct calls with unit coordinates and partly by
 * pointer events sent to a real window. Small look functions turn line and fill colours into words
 * such as raised or flat, so the pointer tests can compare states by name. The bar tests then open
 * groups and compare each resting position with one layout formula. Signals are followed upward
 * from button to panel to bar, and one static flag of the headers is reset before each run because
 * it outlives any single header.
 */
#include "message_recorder.h"
#include "platform/controls.h"
#include "platform/units.h"
#include "uikit/colors.h"
#include "uikit/nvo_qq_group.h"
#include "uikit/uo_qq_button.h"
#include "uikit/uo_qq_header.h"
#include "uikit/uo_qq_panel.h"
#include "uikit/uo_qq_pb.h"
#include "uikit/uo_toolbar_button.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Colours are plain long numbers, and the test columns that carry them are long too, since a row
// value must have exactly the type of its column. 16777215 has its three bytes at 255, 8421504 has
// them at 128 and 12632256 at 192. The panel colour has three different bytes, so it cannot be
// mistaken for one of the greys.
constexpr long kBlack = 0;
constexpr long kWhite = 16777215;
constexpr long kGrey = 8421504;
constexpr long kButtonGrey = 12632256;
constexpr long kPanelColour = 15780518;

// ---- list helpers -------------------------------------------------------------------------

// The ids from the first node forward, and from the last node backward (reversed again), so
// that a broken link shows as a difference between the two.
QStringList forward(const nvo_qq_group &group)
{
    // Follows only nextnode, so a node that is linked backward but not forward is missing here.
    QStringList ids;
    for (const nvo_qq_node *n = group.firstnode; n; n = n->nextnode)
        ids << n->btnid;
    return ids;
}

QStringList backward(const nvo_qq_group &group)
{
    // Follows only previousnode and prepends, which puts the ids back into list order: walking C,
    // B, A gives A, B, C.
    QStringList ids;
    for (const nvo_qq_node *n = group.lastnode; n; n = n->previousnode)
        ids.prepend(n->btnid);
    return ids;
}

void verifyLinks(const nvo_qq_group &group)
{
    // Both ends must be set or both null. The check stands first because a failing QCOMPARE
    // returns from this helper, so lastnode is not dereferenced below when only firstnode is set.
    // The return ends the helper alone: the test is marked as failed, but its caller goes on.
    QCOMPARE(bool(group.firstnode), bool(group.lastnode));
    if (group.firstnode) {
        QVERIFY(!group.firstnode->previousnode);
        QVERIFY(!group.lastnode->nextnode);
    }
    // With the outer links null, equal walks in both directions show that each inner link has its
    // counterpart. A next link to B without the matching previous link gives, for example, A, B
    // forward but only B backward.
    QCOMPARE(backward(group), forward(group));
}

// ---- pointer through the window, as the platform delivers it --------------------------------

QPoint inWindow(const QWidget *widget, QPoint pos)
{
    return widget->mapTo(widget->window(), pos);
}

void pointerMove(const QWidget *widget, QPoint pos)
{
    // The event goes to the native window and not to the widget, so Qt itself picks the control
    // under the point and keeps sending moves to a pressed control after the pointer has left it.
    // The window must have been shown before, because windowHandle() is null until the native
    // window exists.
    QTest::mouseMove(widget->window()->windowHandle(), inWindow(widget, pos));
}

void pointerPress(const QWidget *widget, QPoint pos)
{
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, pos));
}

void pointerRelease(const QWidget *widget, QPoint pos)
{
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {}, inWindow(widget, pos));
}

// Runs a script such as "m:in p:in m:out r:out" (move, press, release; on or off the control).
void runPointer(const QWidget *control, const QString &script)
{
    // Every move at a new place: the platform drops a move to where the pointer already is. A
    // press or a release stays where the last move left the pointer on its side, as the
    // platform would move the pointer there first.
    static int shift = 0;
    // An x below zero means that no step has chosen a place yet, so a script may begin with a
    // press: "p:in r:in" still gets a point inside the control.
    QPoint pos(-1, -1);
    bool wasIn = false;
    for (const QString &step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool isIn = step.endsWith(QLatin1String("in"));
        // A new point is chosen on a move, on the first step and when the pointer changes sides.
        // In "m:in p:in m:out r:out" the press reuses the point of the first move and the release
        // reuses the point of the second, so only the two moves advance the shift.
        if (step.at(0) == QLatin1Char('m') || pos.x() < 0 || isIn != wasIn) {
            // The shift is static and goes on across calls, so a second script does not start at
            // the place where the first one ended. It runs through 0 to 7 and then repeats.
            shift = (shift + 1) % 8;
            // For a control 100 pixels wide and a shift of 3, the inner x is 53 and the outer x is
            // 113. The inner point is up to 7 pixels right of and below the centre, so the control
            // has to be larger than that. The outer point is 10 to 17 pixels past the right edge,
            // so the window needs free room there.
            const QPoint in(control->width() / 2 + shift, control->height() / 2 + shift);
            const QPoint out(control->width() + 10 + shift, control->height() / 2);
            pos = isIn ? in : out;
        }
        wasIn = isIn;
        switch (step.at(0).toLatin1()) {
        case 'm': pointerMove(control, pos); break;
        case 'p': pointerPress(control, pos); break;
        case 'r': pointerRelease(control, pos); break;
        // QFAIL returns from this function only: the rest of the script is dropped and the test
        // counts as failed, but the calling test continues.
        default: QFAIL("unknown pointer step");
        }
    }
}

outlook_kit::line *lineOf(const QWidget *owner, const char *name)
{
    // Searches direct children only, so a line of the same name inside a nested control is not
    // taken. The result is null when the name is not found, and the callers dereference it at
    // once, so names have to match the control exactly.
    return owner->findChild<outlook_kit::line *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

toolbar_kit::static_text *captionOf(const QWidget *owner)
{
    // Direct children only, because a panel holds a header and buttons which have captions of this
    // same name themselves.
    return owner->findChild<toolbar_kit::static_text *>(QStringLiteral("st_caption"),
                                                        Qt::FindDirectChildrenOnly);
}

outlook_kit::picture *pictureOf(const QWidget *button)
{
    return button->findChild<outlook_kit::picture *>(QStringLiteral("p_1"), Qt::FindDirectChildrenOnly);
}

QString look(const uo_qq_button *b)
{
    // The two outer lines tell the looks apart: white over black is raised, black over white is
    // pressed, and one colour for both is flat. The fill is checked as well, so a button with the
    // right lines but the wrong background gives "?", which no test expects.
    const long top = lineOf(b, "ln_top")->linecolor();
    const long bottom = lineOf(b, "ln_bottom")->linecolor();
    if (top == kWhite && bottom == kBlack && b->backColor() == b->focuscolor())
        return QStringLiteral("raised");
    if (top == kBlack && bottom == kWhite && b->backColor() == b->focuscolor())
        return QStringLiteral("pressed");
    // Flat is measured against the button's own colours and not against constants, because those
    // colours come from its parent or from of_backcolor.
    if (top == b->linecolor() && bottom == b->linecolor() && b->backColor() == b->backgroundcolor())
        return QStringLiteral("flat");
    return QStringLiteral("?");
}

QString look(const uo_qq_header *h)
{
    // Unlike a button, a flat header keeps a white top line and differs from a raised one in four
    // ways: a grey bottom line instead of black, hidden shadow lines, the background colour and a
    // black caption. Each of them is required, so a half-finished change of look gives "?".
    const long top = lineOf(h, "ln_top")->linecolor();
    const long bottom = lineOf(h, "ln_bottom")->linecolor();
    // isHidden() reports a line's own hidden flag, so it also works for headers that are never
    // shown on screen.
    const bool shadow = !lineOf(h, "ln_bt1")->isHidden() && !lineOf(h, "ln_bt2")->isHidden();
    // Pressed is decided by the two lines alone; fill, caption colour and shadow lines are not
    // looked at.
    if (top == kBlack && bottom == kWhite)
        return QStringLiteral("pressed");
    if (top == kWhite && bottom == kBlack && shadow && h->backColor() == h->in_focuscolor()
        && captionOf(h)->textColor() == 16711680)
        return QStringLiteral("raised");
    if (top == kWhite && bottom == kGrey && !shadow && h->backColor() == h->in_backgcolor()
        && captionOf(h)->textColor() == kBlack)
        return QStringLiteral("flat");
    return QStringLiteral("?");
}

QString pngFile(const QTemporaryDir &dir, const QString &name, int width, int height)
{
    // The picture is one flat colour, so two files of the same size look alike, and tests tell
    // pictures apart by file name. QImage::save chooses the format from the suffix of the name.
    // The file goes away with the temporary directory, which therefore has to outlive the loading.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString file = dir.filePath(name);
    image.save(file);
    return file;
}

// A window of its own for a control.
struct Window {
    // Controls made with new and this widget as parent are deleted together with it, which is why
    // tests keep only plain pointers to them.
    QWidget widget;
    Window(int unitWidth, int unitHeight)
    {
        widget.resize(units::toPixelsX(unitWidth), units::toPixelsY(unitHeight));
        widget.move(0, 0);
    }
    bool show()
    {
        // Waits until the window is exposed, since pointer events need a window that is really
        // there. The result is false when the wait times out, and tests stop on that through
        // QVERIFY.
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }
};

// A group "G<n>" with entries "G<n>-1" …, captions "Button k".
void fillGroup(nvo_qq_group &group, int n, int entries)
{
    // Writes id and caption straight into the group, so a group that the bar created without
    // either gets both here. The buttons get no picture name. An entry count of 0 leaves the list
    // empty.
    group.groupid = QStringLiteral("G%1").arg(n);
    group.text = QStringLiteral("Group %1").arg(n);
    for (int k = 1; k <= entries; ++k)
        group.of_addbutton(QStringLiteral("G%1-%2").arg(n).arg(k), QStringLiteral("Button %1").arg(k),
                           QString());
}

// A panel as the bar places one: x 7, width 559, at `y` with `height`, then set up.
uo_qq_panel *placePanel(QWidget *parent, nvo_qq_group *group, int y, int height)
{
    // The parent owns the panel. Place, size and group are set before constructor(), because the
    // tests read the header text, the button sizes and the number of shown buttons right after it,
    // with no further call. A group set later would come too late for that.
    auto *panel = new uo_qq_panel(parent);
    panel->moveUnits(7, y);
    panel->setUnitWidth(559);
    panel->setUnitHeight(height);
    panel->thegroup = group;
    panel->constructor();
    return panel;
}

QStringList shownIds(const uo_qq_panel *panel)
{
    // Goes through the button controls and not through the group's list, so the result is what the
    // current page shows, in order from the top. isHidden() is used because isVisible() would be
    // false for each button as long as the window itself is not shown, as in several panel tests.
    QStringList ids;
    for (int n = 1; n <= uo_qq_panel::numofbtns; ++n) {
        if (!panel->button(n)->isHidden())
            ids << panel->button(n)->btnid;
    }
    return ids;
}

QPushButton *spin(const uo_qq_panel *panel, const char *name)
{
    // Searches at any depth below the panel and returns null when no button has this name.
    return panel->findChild<QPushButton *>(QLatin1String(name));
}

// A bar in the frame's place and size (y 196, 571 wide, 1044 high unless given) with `groups`
// groups of `entries` buttons each, drawn.
struct Bar {
    static constexpr int y = 196;
    Window window;
    uo_qq_pb *bar;
    // The window is 40 units higher than the bottom edge of the bar: 196 + 1044 + 40 = 1280 for
    // the default height. It is 600 wide for a bar of 571.
    Bar(int groups, int entries = 3, int height = 1044) : window(600, y + height + 40)
    {
        bar = new uo_qq_pb(&window.widget);
        bar->moveUnits(0, y);
        bar->setUnitWidth(571);
        bar->setUnitHeight(height);
        // The groups are added without id and caption, and fillGroup sets both afterwards. The bar
        // keeps at most eight groups and returns the last one again after that, so more than eight
        // here would overwrite the eighth.
        for (int g = 1; g <= groups; ++g)
            fillGroup(*bar->of_addgroup(QString(), QString()), g, entries);
        // Level 5 means 15 units per step, the figure behind the step counts in the slide tests.
        bar->of_movespeed(5);
        // Drawing comes last because the panels take their place and content from the size and the
        // groups set above. The window is not shown here; tests that need pointer events or move
        // events show it themselves.
        bar->of_draw();
    }
    uo_qq_panel *panel(int i) const { return bar->panel(i); }
    // Index of the open panel: the last one of the upper stack.
    int open() const
    {
        // Counts from 1, as panel() does, and lets later hits overwrite earlier ones. With the
        // states Fixed, Down, Down, Up, Up the result is 3. It is 0 only when no panel qualifies,
        // as in a bar without groups.
        int m = 0;
        for (int i = 1; i <= bar->panels().size(); ++i) {
            if (panel(i)->movetype != QLatin1String("Up"))
                m = i;
        }
        return m;
    }
};

// The resting layout: upper stack from the top, lower stack at the bottom, the stack states in
// order, and every upper-stack panel as high as the bar's height less its y, plus 71, less
// (G - 2) headers; the panels lie over the bar, so their places are the bar's own.
void verifyAtRest(const Bar &b)
{
    // For five groups and a height of 1044 the upper stack stands at 7, 99, 191 and so on, and the
    // lower stack at 669 for panel 2 down to 945 for panel 5. An upper panel is 1044 - 196 + 71 -
    // 3 * 92 = 643 high and a lower one 92, just its header.
    const int g = int(b.bar->groups().size());
    const int h = b.bar->unitHeight();
    const int m = b.open();
    // Rules out an empty bar before panel 1 is read below.
    QVERIFY(m >= 1);
    QCOMPARE(b.panel(1)->movetype, QStringLiteral("Fixed"));
    for (int i = 1; i <= g; ++i) {
        const uo_qq_panel *p = b.panel(i);
        QCOMPARE(p->unitX(), 7);
        QCOMPARE(p->unitWidth(), 571 - 12);
        if (i <= m) {
            if (i > 1)
                QCOMPARE(p->movetype, QStringLiteral("Down"));
            QCOMPARE(p->unitY(), 7 + (i - 1) * 92);
            // Uses the fixed y of 196 and not the bar's current one, so this check fits only bars
            // that have not been moved vertically.
            QCOMPARE(p->unitHeight(), h - Bar::y + 71 - (g - 2) * 92);
        } else {
            QCOMPARE(p->movetype, QStringLiteral("Up"));
            QCOMPARE(p->unitY(), h - 7 - (g - i + 1) * 92);
            QCOMPARE(p->unitHeight(), 92);
        }
    }
}

// Counts the moves of a widget to a new place: one per step of a slide. `onMove` runs after
// each counted move.
class MoveCounter : public QObject {
public:
    // Qt holds back move events of a widget that has not been shown yet, so counting works only
    // after the window is shown. The filter ends when the counter is destroyed, and as a local
    // declared after its bar the counter goes first.
    explicit MoveCounter(QWidget *watched) : m_last(watched->pos()) { watched->installEventFilter(this); }
    int moves = 0;
    // Called from inside the move event, when the watched widget already has its new place but the
    // slide is still running. It can therefore read the other panels in mid-slide.
    std::function<void()> onMove;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            const QPoint pos = static_cast<QMoveEvent *>(event)->pos();
            // An event that repeats the last place is not counted, so the number stands for real
            // steps.
            if (pos != m_last) {
                ++moves;
                if (onMove)
                    onMove();
            }
            m_last = pos;
        }
        // False lets the event go on to the widget; the counter only observes.
        return false;
    }

private:
    QPoint m_last;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is not a test: it fills the table for the slot of the same name, which then runs once for
// each row.
class TestOutlookBar : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and before each data row. The captured flag is static, shared
    // by all headers, so a test that ends with a raised header would otherwise make the first move
    // of the next test count as a leave test instead of the start of tracking.
    void init() { uo_qq_header::ib_captured = false; }

    // ---- button list ----
    void listOperations_data();
    void listOperations();
    void listKeepsBothPictures();
    void listShowsItself_data();
    void listShowsItself();

    // ---- button ----
    void buttonLayout();
    void buttonColoursFromParent_data();
    void buttonColoursFromParent();
    void buttonPictures();
    void buttonClicks_data();
    void buttonClicks();
    void buttonRaisedWhileClickRuns();
    void buttonLeaveTest_data();
    void buttonLeaveTest();
    void buttonEnabledState();

    // ---- header ----
    void headerConstruction();
    void headerLayout();
    void headerColours();
    void headerLeaveTest_data();
    void headerLeaveTest();
    void headerClicks_data();
    void headerClicks();

    // ---- panel ----
    void panelScrolling();
    void panelCount_data();
    void panelCount();
    void panelRuns_data();
    void panelRuns();
    void panelButtonsSizedToPanel();
    void panelPassesClicks();
    void panelDeactivate();
    void panelKeepsItsCopy();

    // ---- bar ----
    void barGroupLimit();
    void barFindGroup();
    void barMoveSpeed_data();
    void barMoveSpeed();
    void barWithoutGroups();
    void barLayoutAfterDraw();
    void barSlides();
    void barHeaderOfOpenPanel();
    void barShortSlide();
    void barShowPanel_data();
    void barShowPanel();
    void barResize();
    void barClickChain();
    void barMovesWithinTheClick();
    void barSecondDrawStacksPanels();
    void barDeleteGroup();
    void barPaints();
};

// ---- button list ------------------------------------------------------------------------------

void TestOutlookBar::listOperations_data()
{
    // A row is a script, the text result of each step and the final order of ids. The scripts and
    // the results must have the same length, because each step adds exactly one result.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("order");

    // add:ID  before:KEY:ID  after:KEY:ID  remove:KEY  reset   ("~" is a null id)
    QTest::newRow("append three") << QStringList{"add:A", "add:B", "add:C"}
                                  << QStringList{"true", "true", "true"} << QStringList{"A", "B", "C"};
    QTest::newRow("empty list") << QStringList{"before:A:X", "after:A:X", "remove:A", "reset"}
                                << QStringList{"false", "false", "false", "0"} << QStringList{};
    QTest::newRow("before first") << QStringList{"add:A", "add:B", "before:A:X"}
                                  << QStringList{"true", "true", "true"} << QStringList{"X", "A", "B"};
    QTest::newRow("before middle") << QStringList{"add:A", "add:B", "before:B:X"}
                                   << QStringList{"true", "true", "true"} << QStringList{"A", "X", "B"};
    QTest::newRow("after last") << QStringList{"add:A", "add:B", "after:B:X"}
                                << QStringList{"true", "true", "true"} << QStringList{"A", "B", "X"};
    QTest::newRow("after middle") << QStringList{"add:A", "add:B", "after:A:X"}
                                  << QStringList{"true", "true", "true"} << QStringList{"A", "X", "B"};
    QTest::newRow("missing key") << QStringList{"add:A", "before:Z:X", "after:Z:X", "remove:Z"}
                                 << QStringList{"true", "false", "false", "false"} << QStringList{"A"};
    // The key is only the beginning of the stored id, so a match by prefix would remove the wrong
    // entry.
    QTest::newRow("whole-string match") << QStringList{"add:前台处理-14", "remove:前台处理-1"}
                                        << QStringList{"true", "false"} << QStringList{"前台处理-14"};
    QTest::newRow("remove first") << QStringList{"add:A", "add:B", "add:C", "remove:A"}
                                  << QStringList{"true", "true", "true", "true"} << QStringList{"B", "C"};
    QTest::newRow("remove last") << QStringList{"add:A", "add:B", "add:C", "remove:C"}
                                 << QStringList{"true", "true", "true", "true"} << QStringList{"A", "B"};
    QTest::newRow("remove only") << QStringList{"add:A", "remove:A"} << QStringList{"true", "true"}
                                 << QStringList{};
    // Traced: A B A, then the first A goes and leaves B A, X is put before the remaining A to give
    // B X A, and the next removal leaves B X. The last removal finds no A and returns false.
    QTest::newRow("duplicates, earlier first")
        << QStringList{"add:A", "add:B", "add:A", "remove:A", "before:A:X", "remove:A", "remove:A"}
        << QStringList{"true", "true", "true", "true", "true", "true", "false"} << QStringList{"B", "X"};
    // The entry with the null id is added and stays in the list, yet no operation can find it by a
    // null key.
    QTest::newRow("null key never matches") << QStringList{"add:~", "remove:~", "before:~:X", "after:~:X"}
                                            << QStringList{"true", "false", "false", "false"}
                                            << QStringList{QString()};
    // The reset returns how many nodes it took out, 3 here, and the list accepts new entries
    // afterwards.
    QTest::newRow("reset counts, then a new list")
        << QStringList{"add:A", "add:B", "add:C", "reset", "add:D"}
        << QStringList{"true", "true", "true", "3", "true"} << QStringList{"D"};
}

void TestOutlookBar::listOperations()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, results);
    QFETCH(QStringList, order);

    // The sign for null is translated for keys and for the id of an added entry, but not for the
    // id that an insert brings in.
    auto id = [](const QString &text) { return text == QLatin1String("~") ? QString() : text; };
    nvo_qq_group group;
    QStringList got;
    for (const QString &step : script) {
        const QStringList parts = step.split(QLatin1Char(':'));
        const QString op = parts.at(0);
        if (op == QLatin1String("add")) {
            // QVariant turns the bool into "true" or "false", so it fits in one list with the
            // number that a reset returns.
            got << QVariant(group.of_addbutton(id(parts.at(1)), parts.at(1), QStringLiteral("n.bmp"),
                                               QStringLiteral("f.bmp")))
                       .toString();
        } else if (op == QLatin1String("before")) {
            got << QVariant(group.of_insertbefore(id(parts.at(1)), parts.at(2), parts.at(2), QString(), QString()))
                       .toString();
        } else if (op == QLatin1String("after")) {
            got << QVariant(group.of_insertafter(id(parts.at(1)), parts.at(2), parts.at(2), QString(), QString()))
                       .toString();
        } else if (op == QLatin1String("remove")) {
            got << QVariant(group.of_removebutton(id(parts.at(1)))).toString();
        } else if (op == QLatin1String("reset")) {
            got << QString::number(group.of_resetlist());
        }
        // Checked after each step and not only at the end, because a later removal or reset could
        // hide a broken link.
        verifyLinks(group);
    }
    QCOMPARE(got, results);
    QCOMPARE(forward(group), order);
}

void TestOutlookBar::listKeepsBothPictures()
{
    nvo_qq_group group;
    // Added without a focus picture, and the checks below expect the normal one in its place. The
    // path with its backslashes has to come back unchanged.
    group.of_addbutton(QStringLiteral("前台处理-1"), QStringLiteral("客人登记"), QStringLiteral("\\images\\krdj.bmp"));
    QVERIFY(group.of_addbutton(QStringLiteral("前台处理-2"), QStringLiteral("客人预定"), QStringLiteral("a.bmp"),
                               QStringLiteral("b.bmp")));
    QVERIFY(group.of_insertafter(QStringLiteral("前台处理-1"), QStringLiteral("前台处理-14"),
                                 QStringLiteral("物品寄存"), QStringLiteral("c.bmp"), QStringLiteral("d.bmp")));

    const nvo_qq_node *first = group.firstnode;
    QCOMPARE(first->btnid, QStringLiteral("前台处理-1"));
    QCOMPARE(first->text, QStringLiteral("客人登记"));
    QCOMPARE(first->picnormal, QStringLiteral("\\images\\krdj.bmp"));
    QCOMPARE(first->picfocus, QStringLiteral("\\images\\krdj.bmp"));
    QCOMPARE(first->groupid, QString());
    // The node inserted after the first stands second, while the entry added before it stays the
    // last node. Its focus picture b.bmp shows that the insertion did not replace the end of the
    // list.
    const nvo_qq_node *inserted = first->nextnode;
    QCOMPARE(inserted->text, QStringLiteral("物品寄存"));
    QCOMPARE(inserted->picnormal, QStringLiteral("c.bmp"));
    QCOMPARE(inserted->picfocus, QStringLiteral("d.bmp"));
    QCOMPARE(group.lastnode->picfocus, QStringLiteral("b.bmp"));
}

void TestOutlookBar::listShowsItself_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QStringList{} << QStringLiteral("结点列表");
    // Each line after the title starts with a carriage return, and id and caption are separated by
    // a tab. The two closing lines name the first and the last node; an empty list gives the title
    // alone.
    QTest::newRow("two") << QStringList{"A", "B"}
                         << QStringLiteral("结点列表\rA\tcap A\rB\tcap B\r头结点:A\r尾结点:B");
}

void TestOutlookBar::listShowsItself()
{
    QFETCH(QStringList, ids);
    QFETCH(QString, text);
    // Stands before the call so that the message is recorded. The count is checked before last()
    // is read, and it also shows that exactly one message came.
    MessageRecorder messages;
    nvo_qq_group group;
    for (const QString &id : ids)
        group.of_addbutton(id, QStringLiteral("cap ") + id, QString());
    group.of_showallbtn();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Node List"));
    QCOMPARE(messages.last().text, text);
    QCOMPARE(messages.last().buttons, msg::Buttons::OK);
}

// ---- button ---------------------------------------------------------------------------------

void TestOutlookBar::buttonLayout()
{
    QTemporaryDir dir;
    Window window(1000, 1000);
    // The button is a local with a local parent. It is declared after the window and so destroyed
    // first, which takes it out of the parent's children; in the other order the parent would
    // delete an object on the stack.
    uo_qq_button button(&window.widget);
    button.setUnitWidth(389);
    button.setUnitHeight(296);
    // Set before of_paint(), because the picture's place depends on its width: (389 - 146) / 2 =
    // 121, with the half cut off.
    button.of_picture(pngFile(dir, QStringLiteral("p.png"), 32, 32));  // 146 units wide
    button.of_paint();

    const toolbar_kit::static_text *caption = captionOf(&button);
    QCOMPARE(caption->unitWidth(), 388);
    QCOMPARE(caption->unitX(), 0);
    QCOMPARE(caption->unitY(), 224);
    QCOMPARE(pictureOf(&button)->unitWidth(), 146);
    QCOMPARE(pictureOf(&button)->unitX(), 121);
    QCOMPARE(pictureOf(&button)->unitY(), 36);

    auto points = [&](const char *name) {
        const outlook_kit::line *l = lineOf(&button, name);
        return QList<int>{l->beginx(), l->beginy(), l->endx(), l->endy()};
    };
    // The outer frame runs from x 100 to 389 - 100 = 289 and from y 3 to 296 - 100 = 196. The
    // inner lines lie a few units inside it and have to stay hidden.
    QCOMPARE(points("ln_top"), (QList<int>{100, 3, 289, 3}));
    QCOMPARE(points("ln_bottom"), (QList<int>{100, 196, 289, 196}));
    QCOMPARE(points("ln_left"), (QList<int>{100, 3, 100, 196}));
    QCOMPARE(points("ln_right"), (QList<int>{289, 3, 289, 196}));
    QCOMPARE(points("ln_top2"), (QList<int>{103, 6, 286, 6}));
    QCOMPARE(points("ln_left2"), (QList<int>{105, 6, 105, 193}));
    for (const char *inner : {"ln_top2", "ln_left2", "ln_right2", "ln_bottom2"})
        QVERIFY(lineOf(&button, inner)->isHidden());

    // Rendered: the size of the button, with something painted.
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    button.render(&image);
    QCOMPARE(image.size(), units::rect(0, 0, 389, 296).size());
    // Looks at the middle of the lowest pixel row, so a button that paints less than its full
    // height fails here. The image starts transparent, so any alpha above zero has been painted by
    // the button.
    QVERIFY(image.pixelColor(image.width() / 2, image.height() - 1).alpha() > 0);
}

void TestOutlookBar::buttonColoursFromParent_data()
{
    QTest::addColumn<long>("parentColour");
    QTest::addColumn<long>("focus");
    QTest::addColumn<long>("lines");
    QTest::addColumn<long>("background");
    QTest::newRow("panel") << kPanelColour << kPanelColour << kPanelColour << kPanelColour;
    // A parent colour of 0 counts as no colour: the button then takes its three own values instead
    // of turning black.
    QTest::newRow("black parent gets defaults") << 0L << 13085093L << 12632256L << 14737632L;
}

void TestOutlookBar::buttonColoursFromParent()
{
    QFETCH(long, parentColour);
    QFETCH(long, focus);
    QFETCH(long, lines);
    QFETCH(long, background);
    // The colours are taken over when the button is created with its parent, since the test calls
    // nothing else before reading them. For the panel row the lines have the colour of the
    // background, so a flat button shows no frame.
    toolbar_kit::user_object parent(nullptr, 1000, 1000, parentColour);
    uo_qq_button button(&parent);
    QCOMPARE(button.focuscolor(), focus);
    QCOMPARE(button.linecolor(), lines);
    QCOMPARE(button.backgroundcolor(), background);
    QCOMPARE(button.backColor(), background);
    QCOMPARE(captionOf(&button)->backColor(), background);
    QCOMPARE(captionOf(&button)->textColor(), kBlack);
    QCOMPARE(look(&button), QStringLiteral("flat"));
    QVERIFY(!button.sh_ib_captured);
    QVERIFY(!button.ib_clicked);
}

void TestOutlookBar::buttonPictures()
{
    QTemporaryDir dir;
    const QString a = pngFile(dir, QStringLiteral("a.png"), 32, 32);
    const QString b = pngFile(dir, QStringLiteral("b.png"), 24, 24);
    const QString c = pngFile(dir, QStringLiteral("c.png"), 16, 16);
    uo_qq_button button;
    // The first picture fills the focus and the disabled slot too, as both are still empty.
    button.of_picture(a);
    QCOMPARE(button.picture(), a);
    QCOMPARE(button.focuspicture(), a);
    QCOMPARE(button.disablepicture(), a);
    QCOMPARE(pictureOf(&button)->pictureName(), a);
    QVERIFY(pictureOf(&button)->hasImage());

    button.of_focuspicture(b);
    // A new normal picture leaves filled slots alone: the focus picture stays b and the disabled
    // one stays a from the first call.
    button.of_picture(c);
    QCOMPARE(button.picture(), c);
    QCOMPARE(button.focuspicture(), b);
    QCOMPARE(button.disablepicture(), a);
    QCOMPARE(pictureOf(&button)->pictureName(), c);

    // The raised look shows the focus picture, the flat look the normal one.
    button.wf_buttonup();
    QCOMPARE(pictureOf(&button)->pictureName(), b);
    button.wf_buttonflat();
    QCOMPARE(pictureOf(&button)->pictureName(), c);

    // A name that loads nothing shows nothing.
    button.of_picture(QStringLiteral("e:\\nowhere\\images\\none.bmp"));
    QVERIFY(!pictureOf(&button)->hasImage());
}

void TestOutlookBar::buttonClicks_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("lookAfter");

    QTest::newRow("press and release on it") << "m:in p:in r:in" << 1 << "raised";
    QTest::newRow("press without a move before") << "p:in r:in" << 1 << "raised";
    QTest::newRow("moves on it while pressed") << "m:in p:in m:in m:in r:in" << 1 << "raised";
    QTest::newRow("dragged off, released outside") << "m:in p:in m:out m:out r:out" << 0 << "flat";
    // Compared with the row above, the number of moves outside decides: one move off the button
    // only ends the raised look and leaves the click armed, so a release outside still counts. The
    // second move off disarms it.
    QTest::newRow("one move off, released outside") << "m:in p:in m:out r:out" << 1 << "flat";
    // Coming back does not arm the click again. The button is raised as under any hovering
    // pointer, but the release gives no click. A header behaves differently in the same script.
    QTest::newRow("dragged off and back") << "m:in p:in m:out m:out m:in r:in" << 0 << "raised";
    QTest::newRow("hover only") << "m:in" << 0 << "raised";
    QTest::newRow("hover, then away") << "m:in m:out" << 0 << "flat";
    QTest::newRow("two clicks") << "m:in p:in r:in p:in r:in" << 2 << "raised";
}

void TestOutlookBar::buttonClicks()
{
    QFETCH(QString, script);
    QFETCH(int, clicks);
    QFETCH(QString, lookAfter);

    Window window(1400, 600);
    uo_qq_button *button = new uo_qq_button(&window.widget);
    // Ends at x 91 + 389 = 480 in a window of 1400, which leaves room for the points right of the
    // button.
    button->moveUnits(91, 140);
    button->setUnitWidth(389);
    button->setUnitHeight(296);
    button->of_paint();
    QVERIFY(window.show());
    QSignalSpy clicked(button, &uo_qq_button::ue_clicked);

    runPointer(button, script);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(look(button), lookAfter);
    // Whatever the script did, no armed click may be left, or a later release would count as a
    // click.
    QVERIFY(!button->ib_clicked);
}

void TestOutlookBar::buttonRaisedWhileClickRuns()
{
    Window window(1400, 600);
    uo_qq_button *button = new uo_qq_button(&window.widget);
    button->moveUnits(91, 140);
    button->setUnitWidth(389);
    button->setUnitHeight(296);
    button->of_paint();
    QVERIFY(window.show());

    QString lookInHandler;
    // The slot runs directly inside the release, so it sees the look that the button has while
    // ue_clicked is being sent.
    connect(button, &uo_qq_button::ue_clicked, button, [&] {
        lookInHandler = look(button);
        // The handler moves the button away from the pointer.
        button->moveUnits(900, 140);
    });
    // The script is cut in two so that the pressed look can be read between press and release. The
    // second part picks a new point, but still one inside the button.
    runPointer(button, QStringLiteral("m:in p:in"));
    QCOMPARE(look(button), QStringLiteral("pressed"));
    runPointer(button, QStringLiteral("r:in"));
    QCOMPARE(lookInHandler, QStringLiteral("raised"));
    // The pointer is no longer on the button: tracking has ended.
    QCOMPARE(look(button), QStringLiteral("flat"));
    QVERIFY(!button->sh_ib_captured);
}

void TestOutlookBar::buttonLeaveTest_data()
{
    QTest::addColumn<int>("buttonY");
    QTest::addColumn<int>("parentHeight");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("inside") << 0 << 2000 << 100 << 100 << false;
    // The right edge is exclusive: with a width of 389 the last x inside is 388.
    QTest::newRow("x at width - 1") << 0 << 2000 << 388 << 0 << false;
    QTest::newRow("x at width") << 0 << 2000 << 389 << 0 << true;
    // The lower edge is inclusive, unlike the right one: y 296 still counts as inside and 297 as
    // outside. The parent is 2000 high in these rows so that its own edge plays no part.
    QTest::newRow("y at height") << 0 << 2000 << 0 << 296 << false;
    QTest::newRow("y at height + 1") << 0 << 2000 << 0 << 297 << true;
    QTest::newRow("x at -1") << 0 << 2000 << -1 << 0 << true;
    QTest::newRow("y at -1") << 0 << 2000 << 0 << -1 << true;
    // Here the parent cuts the button off: 140 + 159 = 299 lies above its lower edge of 300, while
    // 140 + 160 = 300 counts as outside, although the button itself reaches to 296.
    QTest::newRow("above the panel's edge") << 140 << 300 << 100 << 159 << false;
    QTest::newRow("below the panel's edge") << 140 << 300 << 100 << 160 << true;
}

void TestOutlookBar::buttonLeaveTest()
{
    QFETCH(int, buttonY);
    QFETCH(int, parentHeight);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, leaves);

    toolbar_kit::user_object parent(nullptr, 1000, parentHeight, kPanelColour);
    uo_qq_button button(&parent);
    button.moveUnits(91, buttonY);
    button.setUnitWidth(389);
    button.setUnitHeight(296);
    button.of_paint();

    // The first move starts tracking without a test.
    button.ue_mousemove(0, x, y);
    QVERIFY(button.sh_ib_captured);
    QCOMPARE(look(&button), QStringLiteral("raised"));
    button.ue_mousemove(0, x, y);
    QCOMPARE(button.sh_ib_captured, !leaves);
    QCOMPARE(look(&button), leaves ? QStringLiteral("flat") : QStringLiteral("raised"));
}

void TestOutlookBar::buttonEnabledState()
{
    QTemporaryDir dir;
    const QString normal = pngFile(dir, QStringLiteral("n.png"), 32, 32);
    const QString disabled = pngFile(dir, QStringLiteral("d.png"), 32, 32);
    Window window(1400, 600);
    uo_qq_button *button = new uo_qq_button(&window.widget);
    button->moveUnits(91, 140);
    button->setUnitWidth(389);
    button->setUnitHeight(296);
    button->of_picture(normal);
    button->of_disablepicture(disabled);
    // A colour of its own before disabling, so that its return can be told from a default.
    button->of_backcolor(kPanelColour);
    QVERIFY(window.show());
    QSignalSpy clicked(button, &uo_qq_button::ue_clicked);

    button->of_enabled(false);
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->backColor(), kButtonGrey);
    QCOMPARE(captionOf(button)->backColor(), kButtonGrey);
    QCOMPARE(captionOf(button)->textColor(), kGrey);
    QCOMPARE(pictureOf(button)->pictureName(), disabled);
    runPointer(button, QStringLiteral("m:in p:in r:in"));
    QCOMPARE(clicked.count(), 0);
    // The flat look also requires the fill to equal backgroundcolor(), so that value is the grey
    // too while the button is disabled. The earlier colour must therefore be kept somewhere else
    // for the way back.
    QCOMPARE(look(button), QStringLiteral("flat"));

    // Enabled again: the colour and picture from before come back, and clicks count again.
    button->of_enabled(true);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->backgroundcolor(), kPanelColour);
    QCOMPARE(button->backColor(), kPanelColour);
    QCOMPARE(captionOf(button)->textColor(), kBlack);
    QCOMPARE(pictureOf(button)->pictureName(), normal);
    runPointer(button, QStringLiteral("m:in p:in r:in"));
    QCOMPARE(clicked.count(), 1);
}

// ---- header ---------------------------------------------------------------------------------

void TestOutlookBar::headerConstruction()
{
    // Made without a call of constructor(): title, height and colours are there as soon as the
    // object exists.
    uo_qq_header plain;
    QCOMPARE(plain.unitHeight(), 92);
    QCOMPARE(plain.of_text(), QStringLiteral("HeaderTitle"));
    QCOMPARE(plain.backColor(), kButtonGrey);
    QCOMPARE(plain.in_focuscolor(), kButtonGrey);
    QCOMPARE(look(&plain), QStringLiteral("flat"));
    QCOMPARE(captionOf(&plain)->textColor(), kBlack);
    QVERIFY(plain.of_enabled());

    uo_qq_header tagged;
    // The tag is set first because constructor() turns it into the title. The third header below
    // has no tag and keeps the default title.
    tagged.setTag(QStringLiteral("前台处理"));
    tagged.constructor();
    QCOMPARE(tagged.of_text(), QStringLiteral("前台处理"));

    uo_qq_header disabled;
    disabled.setEnabled(false);
    disabled.constructor();
    QVERIFY(!disabled.of_enabled());
    QCOMPARE(captionOf(&disabled)->textColor(), kGrey);
    QCOMPARE(disabled.of_text(), QStringLiteral("HeaderTitle"));

    // A focus colour given before construction stays.
    tagged.of_focuscolor(255);
    // A second run of constructor() must not put the default focus colour back over 255.
    tagged.constructor();
    QCOMPARE(tagged.in_focuscolor(), 255L);
}

void TestOutlookBar::headerLayout()
{
    uo_qq_header header;
    header.setUnitWidth(686);
    header.of_paint();
    QCOMPARE(captionOf(&header)->unitWidth(), 650);
    // 60 units high at y 20 as designed, or as high as the caption font's line where that is
    // more (the fonts of this PC), on the same centre.
    const int height = qMax(60, units::toUnitsY(ui::lineHeight(captionOf(&header)->font())));
    QCOMPARE(captionOf(&header)->unitHeight(), height);
    QCOMPARE(captionOf(&header)->unitX(), 27);
    // With a font line of 76 units, for example, the caption starts at 20 - (76 - 60) / 2 = 12 and
    // its centre stays at 50, the same as for 60 units at y 20.
    QCOMPARE(captionOf(&header)->unitY(), 20 - (height - 60) / 2);
    auto points = [&](const char *name) {
        const outlook_kit::line *l = lineOf(&header, name);
        return QList<int>{l->beginx(), l->beginy(), l->endx(), l->endy()};
    };
    QCOMPARE(points("ln_top"), (QList<int>{5, 4, 684, 4}));
    QCOMPARE(points("ln_bottom"), (QList<int>{9, 88, 684, 88}));
    QCOMPARE(points("ln_left"), (QList<int>{5, 4, 5, 88}));
    // The frame follows the size: 686 - 4 = 682 at the right and 92 - 4 = 88 at the bottom. The
    // two shadow lines run just inside, at x 678 and y 84.
    QCOMPARE(points("ln_right"), (QList<int>{682, 4, 682, 88}));
    QCOMPARE(points("ln_bt1"), (QList<int>{678, 4, 678, 88}));
    QCOMPARE(points("ln_bt2"), (QList<int>{11, 84, 679, 84}));
}

void TestOutlookBar::headerColours()
{
    constexpr long kFocus = 65535;
    constexpr long kBack = 255;
    uo_qq_header header;
    header.setUnitWidth(686);
    header.of_paint();

    // The focus colour waits for the next raised look.
    header.of_focuscolor(kFocus);
    QCOMPARE(header.backColor(), kButtonGrey);
    // The first move starts tracking and raises the header. The next one, at x 686 and so one past
    // the last inner point, ends it. The pairs below work the same way, so their order matters.
    header.ue_mousemove(0, 10, 10);
    QCOMPARE(look(&header), QStringLiteral("raised"));
    QCOMPARE(header.backColor(), kFocus);
    QCOMPARE(captionOf(&header)->backColor(), kFocus);
    header.ue_mousemove(0, 686, 10);
    QCOMPARE(look(&header), QStringLiteral("flat"));
    QCOMPARE(header.backColor(), kButtonGrey);

    // The back colour shows at once and every later flat look returns to it.
    header.of_backcolor(kBack);
    QCOMPARE(header.backColor(), kBack);
    QCOMPARE(captionOf(&header)->backColor(), kBack);
    header.ue_mousemove(0, 10, 10);
    QCOMPARE(header.backColor(), kFocus);
    header.ue_mousemove(0, -1, 10);
    QCOMPARE(header.backColor(), kBack);

    // Pressed, then a move with the button held: raised again.
    header.ue_mousemove(0, 10, 10);
    header.ue_mbuttondown(1, 10, 10);
    QCOMPARE(look(&header), QStringLiteral("pressed"));
    // The press ends tracking. The move after it therefore counts as a first move and raises the
    // header, even with the button held, whereas a button control stays pressed in that case.
    QVERIFY(!uo_qq_header::ib_captured);
    header.ue_mousemove(1, 10, 10);
    QCOMPARE(look(&header), QStringLiteral("raised"));
}

void TestOutlookBar::headerLeaveTest_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("leaves");
    QTest::newRow("inside") << 300 << 40 << false;
    QTest::newRow("x at width - 1") << 685 << 40 << false;
    QTest::newRow("x at width") << 686 << 40 << true;
    // The same edges as for a button: x ends before the width of 686, and y includes the height of
    // 92.
    QTest::newRow("y at height") << 300 << 92 << false;
    QTest::newRow("y at height + 1") << 300 << 93 << true;
    QTest::newRow("x at -1") << -1 << 40 << true;
    QTest::newRow("y at -1") << 300 << -1 << true;
}

void TestOutlookBar::headerLeaveTest()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, leaves);
    uo_qq_header header;
    header.setUnitWidth(686);
    header.of_paint();
    header.ue_mousemove(0, x, y);
    // The flag belongs to the class and not to this header, so only one header at a time can be
    // tracked.
    QVERIFY(uo_qq_header::ib_captured);
    header.ue_mousemove(0, x, y);
    QCOMPARE(uo_qq_header::ib_captured, !leaves);
    QCOMPARE(look(&header), leaves ? QStringLiteral("flat") : QStringLiteral("raised"));
}

void TestOutlookBar::headerClicks_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QString>("lookAfter");
    QTest::newRow("press and release on it") << "m:in p:in r:in" << 1 << "raised";
    QTest::newRow("press without a move before") << "p:in r:in" << 1 << "raised";
    QTest::newRow("dragged off, released outside") << "m:in p:in m:out m:out r:out" << 0 << "flat";
    QTest::newRow("one move off, released outside") << "m:in p:in m:out r:out" << 1 << "flat";
    // Gives a click, where the same script on a button gives none: a header becomes clickable
    // again when the pointer returns. Two moves off and a release outside still give no click.
    QTest::newRow("dragged off and back") << "m:in p:in m:out m:out m:in r:in" << 1 << "raised";
    QTest::newRow("hover, then away") << "m:in m:out" << 0 << "flat";
}

void TestOutlookBar::headerClicks()
{
    QFETCH(QString, script);
    QFETCH(int, clicks);
    QFETCH(QString, lookAfter);
    Window window(1400, 400);
    uo_qq_header *header = new uo_qq_header(&window.widget);
    header->moveUnits(0, 100);
    header->setUnitWidth(686);
    header->of_paint();
    QVERIFY(window.show());
    QSignalSpy clicked(header, &uo_qq_header::ue_clicked);

    runPointer(header, script);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(look(header), lookAfter);
}

// ---- panel ----------------------------------------------------------------------------------

void TestOutlookBar::panelScrolling()
{
    nvo_qq_group group;
    fillGroup(group, 1, 20);
    Window window(600, 2100);
    // Twenty entries with room for six, so the list has to scroll: the last page starts at entry
    // 20 - 6 + 1 = 15.
    uo_qq_panel *panel = placePanel(&window.widget, &group, 7, 2000);
    QCOMPARE(panel->of_calc(QStringLiteral("ButtonsCanShow")), 6L);

    auto ids = [](int from, int to) {
        QStringList list;
        for (int k = from; k <= to; ++k)
            list << QStringLiteral("G1-%1").arg(k);
        return list;
    };
    QCOMPARE(shownIds(panel), ids(1, 6));
    QVERIFY(spin(panel, "cb_up")->isHidden());
    QVERIFY(!spin(panel, "cb_down")->isHidden());
    QCOMPARE(panel->button(1)->of_text(), QStringLiteral("Button 1"));

    // Fourteen clicks of one entry each bring the first shown entry from 1 to 15. The button
    // controls stay the same; only their ids and captions change. At the end the down button
    // hides, as the up button did at the start.
    for (int i = 0; i < 14; ++i)
        spin(panel, "cb_down")->click();
    QCOMPARE(shownIds(panel), ids(15, 20));
    QCOMPARE(panel->button(1)->of_text(), QStringLiteral("Button 15"));
    QVERIFY(spin(panel, "cb_down")->isHidden());
    QVERIFY(!spin(panel, "cb_up")->isHidden());

    spin(panel, "cb_up")->click();
    QCOMPARE(shownIds(panel), ids(14, 19));
    QVERIFY(!spin(panel, "cb_down")->isHidden());
    QVERIFY(!spin(panel, "cb_up")->isHidden());
}

void TestOutlookBar::panelCount_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<long>("count");
    // The counts in these rows agree with (height - y - 92) / 320 + 0.8, cut to a whole number.
    // Height 155 gives 0.997 and so 0, height 156 gives exactly 1, and 2007 at y 203 gives 5.35 +
    // 0.8, so 6.
    QTest::newRow("header only") << "ButtonsCanShow" << 0 << 92 << 0L;
    QTest::newRow("less than a fifth") << "ButtonsCanShow" << 0 << 155 << 0L;
    QTest::newRow("a fifth") << "ButtonsCanShow" << 0 << 156 << 1L;
    QTest::newRow("height 2007 at y 203") << "ButtonsCanShow" << 203 << 2007 << 6L;
    QTest::newRow("the same panel lower") << "ButtonsCanShow" << 1000 << 2007 << 3L;
    // The cut goes toward zero: -9.375 + 0.8 = -8.575 becomes -8. The result is not held at zero,
    // so callers have to expect negative counts.
    QTest::newRow("short and far down") << "ButtonsCanShow" << 3000 << 92 << -8L;
    QTest::newRow("design height") << "ButtonsCanShow" << 0 << 5072 << 16L;
    QTest::newRow("taller than sixteen") << "ButtonsCanShow" << 0 << 6100 << 19L;
    // Only the exact type name gives a count; other names and a null name give 0.
    QTest::newRow("other type") << "ButtonsShown" << 203 << 2007 << 0L;
    QTest::newRow("null type") << QString() << 203 << 2007 << 0L;
}

// What fits is counted from the panel's top on its window plus the header: the lower a panel
// stands, the fewer buttons it shows.
void TestOutlookBar::panelCount()
{
    QFETCH(QString, type);
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(long, count);
    // The panel has no parent, so its own y is also its top on the window.
    uo_qq_panel panel;
    panel.setUnitY(y);
    panel.setUnitHeight(height);
    QCOMPARE(panel.of_calc(type), count);
}

void TestOutlookBar::panelRuns_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("upShown");
    QTest::addColumn<bool>("downShown");
    QTest::newRow("more than fit") << 20 << 7 << 2000 << 6 << false << true;
    QTest::newRow("exactly as many as fit") << 6 << 7 << 2000 << 6 << false << false;
    QTest::newRow("nothing fits") << 3 << 7 << 92 << 0 << false << false;
    // A negative count hides every button; the scroll buttons follow their own rules alone.
    QTest::newRow("negative count") << 3 << 3000 << 92 << 0 << false << true;
    // Sixteen buttons is the most a panel shows, even when 19 would fit. The down button goes by
    // the count of 19 and not by the sixteen: 20 entries bring it up, while 18 in the next row do
    // not.
    QTest::newRow("count 19, 20 entries") << 20 << 7 << 6100 << 16 << false << true;
    QTest::newRow("count 19, 18 entries") << 18 << 7 << 6100 << 16 << false << false;
    QTest::newRow("empty group") << 0 << 7 << 2000 << 0 << false << false;
}

void TestOutlookBar::panelRuns()
{
    QFETCH(int, entries);
    QFETCH(int, y);
    QFETCH(int, height);
    QFETCH(int, shown);
    QFETCH(bool, upShown);
    QFETCH(bool, downShown);
    nvo_qq_group group;
    fillGroup(group, 3, entries);
    Window window(600, 600);
    uo_qq_panel *panel = placePanel(&window.widget, &group, y, height);
    QCOMPARE(shownIds(panel).size(), shown);
    QCOMPARE(!spin(panel, "cb_up")->isHidden(), upShown);
    QCOMPARE(!spin(panel, "cb_down")->isHidden(), downShown);
    QCOMPARE(panel->header()->of_text(), QStringLiteral("Group 3"));
    // The first shown entry is numbered from 1, and 0 stands for an empty group.
    QCOMPARE(panel->firstnodeonpage(), entries ? 1L : 0L);
    QCOMPARE(panel->numofnodes(), long(entries));
}

void TestOutlookBar::panelButtonsSizedToPanel()
{
    nvo_qq_group group;
    fillGroup(group, 1, 3);
    Window window(600, 2100);
    uo_qq_panel *panel = placePanel(&window.widget, &group, 7, 2000);
    QCOMPARE(panel->header()->unitWidth(), 553);
    // The button width is the panel width less 120: 559 - 120 = 439, which leaves 60 on either
    // side. The buttons are 300 high and 304 apart, so the third one stands at 140 + 608 = 748.
    QCOMPARE(panel->buttonwidth(), 439);
    for (int n = 1; n <= 3; ++n) {
        const uo_qq_button *b = panel->button(n);
        QCOMPARE(b->unitWidth(), 439);
        QCOMPARE(b->unitHeight(), 300);
        QCOMPARE(b->unitX(), 60);
        QCOMPARE(b->unitY(), 140 + 304 * (n - 1));
        QCOMPARE(captionOf(b)->unitWidth(), 438);
    }
}

void TestOutlookBar::panelPassesClicks()
{
    nvo_qq_group group;
    fillGroup(group, 2, 20);
    Window window(600, 2100);
    uo_qq_panel *panel = placePanel(&window.widget, &group, 7, 2000);
    QVERIFY(window.show());
    QSignalSpy buttons(panel, &uo_qq_panel::ue_button_clicked);
    QSignalSpy headers(panel, &uo_qq_panel::ue_header_clicked);

    runPointer(panel->button(3), QStringLiteral("m:in p:in r:in"));
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0), (QVariantList{"G2", "G2-3"}));

    // After scrolling the same control shows, and reports, another entry.
    spin(panel, "cb_down")->click();
    spin(panel, "cb_down")->click();
    runPointer(panel->button(3), QStringLiteral("m:in p:in r:in"));
    QCOMPARE(buttons.count(), 2);
    QCOMPARE(buttons.at(1), (QVariantList{"G2", "G2-5"}));

    runPointer(panel->header(), QStringLiteral("m:in p:in r:in"));
    QCOMPARE(headers.count(), 1);
    QCOMPARE(headers.at(0), (QVariantList{"G2"}));
}

void TestOutlookBar::panelDeactivate()
{
    nvo_qq_group group;
    fillGroup(group, 1, 3);
    Window window(600, 2100);
    uo_qq_panel *panel = placePanel(&window.widget, &group, 7, 2000);
    QVERIFY(window.show());
    uo_qq_button *button = panel->button(2);
    // Ends with the button still held down: a move on a pressed button keeps it both armed and
    // pressed.
    runPointer(button, QStringLiteral("m:in p:in m:in"));
    QVERIFY(button->ib_clicked);
    QVERIFY(button->sh_ib_captured);
    QCOMPARE(look(button), QStringLiteral("pressed"));

    // Has to undo the armed click, the tracking and the pressed look together, as no release can
    // be relied on after the window loses focus.
    panel->ue_deactivate();
    QVERIFY(!button->ib_clicked);
    QVERIFY(!button->sh_ib_captured);
    QCOMPARE(look(button), QStringLiteral("flat"));
    for (int n = 1; n <= uo_qq_panel::numofbtns; ++n)
        QCOMPARE(look(panel->button(n)), QStringLiteral("flat"));
    // Lets go of the mouse button which the script left down, so that the next test does not start
    // with a held button.
    pointerRelease(button, QPoint(button->width() / 2, button->height() / 2));
}

void TestOutlookBar::panelKeepsItsCopy()
{
    nvo_qq_group group;
    fillGroup(group, 4, 8);
    Window window(600, 2100);
    // At this height three of the eight entries fit, so there is something to scroll to after the
    // list has been emptied.
    uo_qq_panel *panel = placePanel(&window.widget, &group, 7, 1000);
    QVERIFY(window.show());
    QSignalSpy buttons(panel, &uo_qq_panel::ue_button_clicked);

    // Later changes of the list do not reach the panel, removed entries included.
    group.of_addbutton(QStringLiteral("G4-9"), QStringLiteral("late"), QString());
    group.of_removebutton(QStringLiteral("G4-1"));
    // Frees the nodes which the panel was filled from. The panel still has eight entries and
    // scrolls through them, so it may not hold pointers into the list.
    group.of_resetlist();
    QCOMPARE(panel->numofnodes(), 8L);
    spin(panel, "cb_down")->click();
    QCOMPARE(shownIds(panel).first(), QStringLiteral("G4-2"));
    runPointer(panel->button(1), QStringLiteral("m:in p:in r:in"));
    QCOMPARE(buttons.count(), 1);
    QCOMPARE(buttons.at(0).at(1).toString(), QStringLiteral("G4-2"));
}

// ---- bar ------------------------------------------------------------------------------------

void TestOutlookBar::barGroupLimit()
{
    Window window(600, 1100);
    uo_qq_pb *bar = new uo_qq_pb(&window.widget);
    bar->setUnitHeight(1044);
    QList<nvo_qq_group *> returned;
    for (int g = 1; g <= 9; ++g)
        returned << bar->of_addgroup(QStringLiteral("G%1").arg(g), QStringLiteral("Group %1").arg(g));
    QCOMPARE(bar->groups().size(), 8);
    // The ninth call adds nothing and returns the eighth group, whose id and caption stay as they
    // were. Buttons added through that pointer land in the eighth group, which is why its panel
    // has two entries below.
    QCOMPARE(returned.at(8), returned.at(7));
    QCOMPARE(returned.at(8)->groupid, QStringLiteral("G8"));
    QCOMPARE(returned.at(8)->text, QStringLiteral("Group 8"));

    returned.at(7)->of_addbutton(QStringLiteral("G8-1"), QStringLiteral("one"), QString());
    returned.at(8)->of_addbutton(QStringLiteral("G9-1"), QStringLiteral("two"), QString());
    bar->of_draw();
    QCOMPARE(bar->panels().size(), 8);
    QCOMPARE(bar->panel(8)->numofnodes(), 2L);
    QCOMPARE(bar->panel(8)->header()->of_text(), QStringLiteral("Group 8"));
}

void TestOutlookBar::barFindGroup()
{
    uo_qq_pb bar;
    bar.of_addgroup(QStringLiteral("前台处理"), QStringLiteral("Front desk"));
    bar.of_addgroup(QStringLiteral("查询处理"), QStringLiteral("Inquiry"));
    bar.of_addgroup(QStringLiteral("前台处理"), QStringLiteral("again"));
    bar.of_addgroup(QString(), QStringLiteral("no id"));
    // Positions count from 1 and 0 means not found. Of two groups with the same id the earlier one
    // is returned, a part of an id does not match, and a null key finds nothing although the
    // fourth group has no id.
    QCOMPARE(bar.of_findgroup(QStringLiteral("前台处理")), 1L);
    QCOMPARE(bar.of_findgroup(QStringLiteral("查询处理")), 2L);
    QCOMPARE(bar.of_findgroup(QStringLiteral("查询")), 0L);
    QCOMPARE(bar.of_findgroup(QString()), 0L);
    QCOMPARE(bar.of_findgroup(QStringLiteral("")), 0L);
}

void TestOutlookBar::barMoveSpeed_data()
{
    QTest::addColumn<long>("level");
    QTest::addColumn<long>("speed");
    // An accepted level becomes three units per step for each level: 5 gives 15 and 20 gives 60.
    // Not every number in between is taken, as 6 is ignored.
    QTest::newRow("1") << 1L << 3L;
    QTest::newRow("5") << 5L << 15L;
    QTest::newRow("20") << 20L << 60L;
    QTest::newRow("0 ignored") << 0L << 30L;
    QTest::newRow("6 ignored") << 6L << 30L;
    QTest::newRow("21 ignored") << 21L << 30L;
    QTest::newRow("negative ignored") << -5L << 30L;
}

void TestOutlookBar::barMoveSpeed()
{
    QFETCH(long, level);
    QFETCH(long, speed);
    uo_qq_pb bar;
    QCOMPARE(bar.movespeed(), 3L);
    QCOMPARE(bar.refreshspeed(), 123L);
    // Sets 30 first, so that an ignored level shows as an unchanged 30 and not as the starting
    // value of 3.
    bar.of_movespeed(10);
    bar.of_movespeed(level);
    QCOMPARE(bar.movespeed(), speed);
}

void TestOutlookBar::barWithoutGroups()
{
    Bar b(0);
    QVERIFY(b.bar->panels().isEmpty());
    // With no panels, resizing, a header click and a request to show a group must all return
    // without touching anything.
    b.bar->of_resize();
    b.bar->ue_header_clicked(QStringLiteral("G1"));
    b.bar->of_showpanel(QStringLiteral("G1"));
    QVERIFY(b.bar->findChildren<uo_qq_panel *>().isEmpty());
}

void TestOutlookBar::barLayoutAfterDraw()
{
    // The frame's bar: 5 groups at y 196, 1044 high. Panel 1 has its top at 203 on the window
    // and is 643 high, so it ends at 846; the headers of panels 2 to 5 stand at 865, 957, 1049
    // and 1141, and a 19-unit strip of the bar shows between panel 1 and panel 2.
    Bar five(5);
    QCOMPARE(five.bar->panels().size(), 5);
    QCOMPARE(five.open(), 1);
    verifyAtRest(five);
    QCOMPARE(five.panel(1)->windowY(), 203);
    QCOMPARE(five.panel(1)->unitHeight(), 643);
    QCOMPARE(five.panel(2)->windowY(), 865);
    QCOMPARE(five.panel(5)->windowY(), 1141);
    QCOMPARE(five.panel(2)->unitY() - (five.panel(1)->unitY() + five.panel(1)->unitHeight()), 19);
    // The open panel counts its buttons from its top on the window: one fits.
    QCOMPARE(five.panel(1)->of_calc(QStringLiteral("ButtonsCanShow")), 1L);
    // Each panel shows its own group, and the open one its buttons.
    for (int i = 1; i <= 5; ++i)
        QCOMPARE(five.panel(i)->header()->of_text(), QStringLiteral("Group %1").arg(i));
    QCOMPARE(shownIds(five.panel(1)), (QStringList{"G1-1"}));
    QVERIFY(shownIds(five.panel(2)).isEmpty());

    // One group: its panel is as high as the bar less the bar's y, plus 163.
    Bar one(1);
    QCOMPARE(one.panel(1)->movetype, QStringLiteral("Fixed"));
    // The rule for the other group counts gives the same result: less (1 - 2) * 92 adds 92 to the
    // 71, which makes 163.
    QCOMPARE(one.panel(1)->unitHeight(), 1044 - 196 + 163);
}

void TestOutlookBar::barSlides()
{
    Bar b(5);
    QVERIFY(b.window.show());
    MoveCounter fifth(b.panel(5));

    // Opening the last group: the panels between jump to 295, 387 and 479 on the window, the
    // last one slides up from 1141 to 571 in 38 steps of 15, all before the click returns.
    b.bar->ue_header_clicked(QStringLiteral("G5"));
    // (1141 - 571) / 15 = 38 with no remainder, so each step has the full length. The count is
    // read straight after the call, without running the event loop.
    QCOMPARE(fifth.moves, 38);
    QCOMPARE(b.panel(2)->windowY(), 295);
    QCOMPARE(b.panel(3)->windowY(), 387);
    QCOMPARE(b.panel(4)->windowY(), 479);
    QCOMPARE(b.panel(5)->windowY(), 571);
    QCOMPARE(b.panel(5)->movetype, QStringLiteral("Down"));
    QCOMPARE(b.open(), 5);
    verifyAtRest(b);

    // Back to the first group: it reaches down to 1030 at once and the panels between shrink to
    // their headers before the open panel slides down, 38 steps again.
    fifth.moves = 0;
    QList<int> whileSliding;  // panel 1's height, then panels 2 to 4, at the slide's first step
    fifth.onMove = [&] {
        if (fifth.moves == 1)
            whileSliding = {b.panel(1)->unitHeight(), b.panel(2)->unitHeight(), b.panel(3)->unitHeight(),
                            b.panel(4)->unitHeight()};
    };
    b.bar->ue_header_clicked(QStringLiteral("G1"));
    // Panel 1 starts at 7 in the bar and is 1030 high, so it ends at 1037, which is 7 above the
    // bar's lower edge. It fills the room behind the sliding panel and goes back to 643 once the
    // slide is over.
    QCOMPARE(whileSliding, (QList<int>{1030, 92, 92, 92}));
    QCOMPARE(fifth.moves, 38);
    QCOMPARE(b.panel(5)->windowY(), 1141);
    QCOMPARE(b.panel(4)->windowY(), 1049);
    QCOMPARE(b.panel(2)->windowY(), 865);
    QCOMPARE(b.open(), 1);
    QCOMPARE(b.panel(1)->unitHeight(), 643);
    verifyAtRest(b);

    // A group in the middle, from below and then from above.
    b.bar->ue_header_clicked(QStringLiteral("G3"));
    QCOMPARE(b.open(), 3);
    verifyAtRest(b);
    b.bar->ue_header_clicked(QStringLiteral("G2"));
    QCOMPARE(b.open(), 2);
    verifyAtRest(b);
}

void TestOutlookBar::barHeaderOfOpenPanel()
{
    Bar b(4);
    QVERIFY(b.window.show());
    MoveCounter first(b.panel(1));
    // Only panel 1 in the upper stack: its header moves nothing.
    b.bar->ue_header_clicked(QStringLiteral("G1"));
    QCOMPARE(first.moves, 0);
    verifyAtRest(b);
    QCOMPARE(b.open(), 1);

    b.bar->ue_header_clicked(QStringLiteral("G3"));
    // Created after group 3 has been opened, so the slide that opened it is not counted.
    MoveCounter third(b.panel(3));
    b.bar->ue_header_clicked(QStringLiteral("G3"));
    QCOMPARE(third.moves, 0);
    QCOMPARE(b.open(), 3);
    verifyAtRest(b);

    // An unknown group moves nothing either.
    b.bar->ue_header_clicked(QStringLiteral("nope"));
    b.bar->of_moveup(QStringLiteral("nope"));
    b.bar->of_movedown(QStringLiteral("nope"));
    QCOMPARE(third.moves, 0);
    QCOMPARE(b.open(), 3);
}

void TestOutlookBar::barShortSlide()
{
    // Two groups in a short bar: 42 units to travel at 60 per step.
    Bar b(2, 3, 240);
    QVERIFY(b.window.show());
    b.bar->of_movespeed(20);
    MoveCounter second(b.panel(2));
    QCOMPARE(b.panel(2)->unitY(), 141);
    b.bar->ue_header_clicked(QStringLiteral("G2"));
    QCOMPARE(second.moves, 1);
    // The step of 60 is longer than the way of 42. The panel has to stop at 99 and not run on to
    // 81.
    QCOMPARE(b.panel(2)->unitY(), 99);
    verifyAtRest(b);
}

void TestOutlookBar::barShowPanel_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("groupid");
    QTest::addColumn<int>("open");
    QTest::addColumn<bool>("slides");
    QTest::newRow("the open group") << QString() << "G1" << 1 << false;
    QTest::newRow("a lower group") << QString() << "G4" << 4 << true;
    QTest::newRow("the last group") << QString() << "G5" << 5 << true;
    QTest::newRow("open group in the middle") << "G3" << "G3" << 3 << false;
    QTest::newRow("an upper group") << "G3" << "G2" << 2 << true;
    QTest::newRow("the first group") << "G3" << "G1" << 1 << true;
    QTest::newRow("below the open one") << "G3" << "G4" << 4 << true;
    QTest::newRow("unknown") << "G3" << "G9" << 3 << false;
}

void TestOutlookBar::barShowPanel()
{
    QFETCH(QString, before);
    QFETCH(QString, groupid);
    QFETCH(int, open);
    QFETCH(bool, slides);
    Bar b(5);
    QVERIFY(b.window.show());
    if (!before.isEmpty())
        b.bar->of_showpanel(before);
    // Held by pointer because a QObject can be neither copied nor moved into a vector. The
    // counters are made after the preparing call, so they count only the moves of the call under
    // test.
    std::vector<std::unique_ptr<MoveCounter>> counters;
    for (uo_qq_panel *panel : b.bar->panels())
        counters.push_back(std::make_unique<MoveCounter>(panel));
    b.bar->of_showpanel(groupid);
    int moves = 0;
    for (const auto &counter : counters)
        moves += counter->moves;
    QCOMPARE(moves > 0, slides);
    QCOMPARE(b.open(), open);
    verifyAtRest(b);
}

void TestOutlookBar::barResize()
{
    Bar b(5);
    QVERIFY(b.window.show());
    b.bar->of_showpanel(QStringLiteral("G2"));
    const int upperTop = b.panel(2)->unitY();
    const int lowerTop = b.panel(3)->unitY();

    // Only the lower stack moves and only the upper stack's heights change.
    b.bar->setUnitHeight(1600);
    b.bar->of_resize();
    QCOMPARE(b.panel(2)->unitY(), upperTop);
    QCOMPARE(b.panel(3)->unitY(), lowerTop + 556);
    verifyAtRest(b);
    // The open panel is now 1600 - 196 + 71 - 3 * 92 = 1199 high with its top at 295 on the
    // window, which leaves room for three buttons.
    QCOMPARE(b.panel(2)->of_calc(QStringLiteral("ButtonsCanShow")), 3L);
    QCOMPARE(shownIds(b.panel(2)).size(), 3);

    // Moved lower on its window, the bar gives its open panel less height.
    b.bar->setUnitY(296);
    b.bar->of_resize();
    // Written out with 296, because the common layout check takes the bar to stand at y 196. The
    // result is 1099, 100 less than before.
    QCOMPARE(b.panel(2)->unitHeight(), 1600 - 296 + 71 - 3 * 92);
}

void TestOutlookBar::barClickChain()
{
    // Three groups leave the open panel 827 high, enough for two buttons with group 2 open. With
    // five groups only 643 would remain, and the second button used below would be hidden.
    Bar b(3, 4);
    QVERIFY(b.window.show());
    b.bar->ue_header_clicked(QStringLiteral("G2"));

    uo_qq_panel *panel = b.panel(2);
    uo_qq_button *button = panel->button(2);
    QSignalSpy fromButton(button, &uo_qq_button::ue_clicked);
    QSignalSpy fromPanel(panel, &uo_qq_panel::ue_button_clicked);
    QSignalSpy clicked(b.bar, &uo_qq_pb::ue_button_clicked);
    // The host hears of the click while the button's release is being handled.
    QString lookInHost;
    // Starts as true, so the check below also fails when the signal never comes.
    bool armedInHost = true;
    connect(b.bar, &uo_qq_pb::ue_button_clicked, this, [&] {
        lookInHost = look(button);
        armedInHost = button->ib_clicked;
    });

    runPointer(button, QStringLiteral("m:in p:in r:in"));
    QCOMPARE(fromButton.count(), 1);
    QCOMPARE(fromPanel.count(), 1);
    QCOMPARE(fromPanel.at(0), (QVariantList{"G2", "G2-2"}));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0), (QVariantList{"G2", "G2-2"}));
    QCOMPARE(lookInHost, QStringLiteral("raised"));
    QVERIFY(!armedInHost);

    // A header clicked with the pointer opens its group and raises no button click.
    runPointer(b.panel(3)->header(), QStringLiteral("m:in p:in r:in"));
    QCOMPARE(b.open(), 3);
    // Still one from before: the header's click went only to opening the group.
    QCOMPARE(clicked.count(), 1);
}

// A header clicked with the pointer has opened its group by the time the release returns: no
// step is left for later.
void TestOutlookBar::barMovesWithinTheClick()
{
    Bar b(5);
    QVERIFY(b.window.show());
    uo_qq_header *header = b.panel(4)->header();
    runPointer(header, QStringLiteral("m:in p:in"));
    pointerRelease(header, QPoint(header->width() / 2, header->height() / 2));
    QCOMPARE(b.open(), 4);
    verifyAtRest(b);
    MoveCounter fourth(b.panel(4));
    // Handles whatever is still queued. A slide finished by a timer or a posted call would show up
    // here as further moves.
    QCoreApplication::processEvents();
    QCOMPARE(fourth.moves, 0);
}

// A second draw opens new panels over those of the first; the first ones stay where they lie,
// and emptying the bar closes them all.
void TestOutlookBar::barSecondDrawStacksPanels()
{
    Bar b(3);
    QVERIFY(b.window.show());
    const QList<uo_qq_panel *> first = b.bar->panels();
    b.bar->of_draw();
    const QList<uo_qq_panel *> second = b.bar->panels();
    QCOMPARE(second.size(), 3);
    // The bar's own list holds just the three new panels, while the three old ones remain its
    // child widgets.
    QCOMPARE(b.bar->findChildren<uo_qq_panel *>().size(), 6);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(second.at(i) != first.at(i));
        QVERIFY(first.at(i)->isVisible());
        // Equal places in pairs: the second draw starts from the same layout and does not shift
        // the old panels.
        QCOMPARE(first.at(i)->geometry(), second.at(i)->geometry());
    }
    // The new panels lie on top: the last child is drawn over the others.
    QCOMPARE(b.bar->children().last(), second.last());
    verifyAtRest(b);

    QCOMPARE(b.bar->of_deletegroup(), 1);
    // The panels are deleted later from the event loop, so the check is repeated until they are
    // gone. The pointers in both lists must not be used from here on.
    QTRY_VERIFY(b.bar->findChildren<uo_qq_panel *>().isEmpty());
}

void TestOutlookBar::barDeleteGroup()
{
    Bar b(3);
    QVERIFY(b.window.show());
    // The host empties the bar from inside a click on one of its buttons.
    connect(b.bar, &uo_qq_pb::ue_button_clicked, b.bar, [&] { QCOMPARE(b.bar->of_deletegroup(), 1); });
    runPointer(b.panel(1)->button(1), QStringLiteral("m:in p:in r:in"));
    QVERIFY(b.bar->panels().isEmpty());
    QVERIFY(b.bar->groups().isEmpty());
    QTRY_VERIFY(b.bar->findChildren<uo_qq_panel *>().isEmpty());
    QCOMPARE(b.bar->of_findgroup(QStringLiteral("G1")), 0L);
    // An emptied bar has to take these calls like one that never had any groups.
    b.bar->of_resize();
    b.bar->ue_deactivate();

    // Filled and drawn again.
    fillGroup(*b.bar->of_addgroup(QString(), QString()), 7, 2);
    b.bar->of_draw();
    QCOMPARE(b.bar->panels().size(), 1);
    QCOMPARE(b.bar->findChildren<uo_qq_panel *>().size(), 1);
    // A single group gets a panel 1011 high with its top at 203, room for three buttons, so both
    // entries are shown.
    QCOMPARE(shownIds(b.panel(1)), (QStringList{"G7-1", "G7-2"}));
}

void TestOutlookBar::barPaints()
{
    Bar b(3);
    b.bar->setBorder(true);
    QImage image(b.bar->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Render also works for a widget that was never shown, and it draws the children too, so the
    // panels count toward the painted pixels.
    b.bar->render(&image);
    QCOMPARE(image.size(), units::rect(0, 0, 571, 1044).size());
    int painted = 0;
    // Looking at each seventh pixel in both directions is enough, as the test asks only whether
    // anything was drawn at all and not what.
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7)
            painted += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
    }
    QVERIFY(painted > 0);
}

// Creates the application object and runs the test class. The generated file included after it is
// needed because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestOutlookBar)
#include "tst_outlook_bar.moc"
