/*
 * Exercises a menu painter that takes over the drop-down items of a window's menu bar. Registering
 * a window stores an identifier and an owner-draw mark on each shown item and adds a table row for
 * it; measuring and drawing requests then find the row by that identifier. The style put on the
 * drop-downs leads Qt's own requests to the same painters, and a recording subclass shows which
 * one was reached. MenuWindow is declared before the painter in each test, so the painter goes
 * first and can still hand the menus back.
 */
#include "uikit/colors.h"
#include "uikit/menu_item.h"
#include "uikit/nvo_supermenu_class.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>
#include <QtTest>

#include <memory>

using tagrect = nvo_supermenu_class::tagrect;
using gradient_band = nvo_supermenu_class::gradient_band;

// Lets QTest data columns, which store their values as QVariant, hold a tagrect. The macro has to
// stand outside any namespace, hence its place above the anonymous one.
Q_DECLARE_METATYPE(nvo_supermenu_class::tagrect)

namespace {

// Names of the dynamic properties set on a taken-over QAction: the first holds its identifier as
// an unsigned number, the second a boolean mark. An item that was not taken over has neither, so
// property() gives an invalid QVariant.
const char *const kItemData = nvo_supermenu_class::kItemData;
const char *const kOwnerDraw = nvo_supermenu_class::kOwnerDraw;

// 65793 is 1 + 256 + 65536, so the product puts the same level in all three channels: grey(8) is
// 526344, or 0x080808. Valid for levels 0 to 255; a larger one would spill into the next channel.
long grey(int level)
{
    return long(level) * 65793L;
}

QColor paletteColor(QPalette::ColorRole role)
{
    return QApplication::palette().color(QPalette::Active, role);
}

// A window whose menu bar holds:
//   系统: 员工登录<tab>F2 (toolbar picture "Print!"), a separator, 保存 (Ctrl+S), 隐藏 (hidden,
//         with a submenu), 更多 (a submenu with 甲 and 乙), "-"
//   帮助: 关于
struct MenuWindow {
    // Owns the whole tree: the menus and actions below are reached through plain pointers that
    // stay valid as long as this window lives.
    QMainWindow window;
    QMenu *system = nullptr;
    QMenu *help = nullptr;
    QMenu *more = nullptr;
    QAction *login = nullptr;
    QAction *separator = nullptr;
    QAction *save = nullptr;
    QAction *hidden = nullptr;
    QAction *deep = nullptr;
    QAction *moreItem = nullptr;
    QAction *a = nullptr;
    QAction *b = nullptr;
    QAction *dash = nullptr;
    QAction *about = nullptr;

    MenuWindow()
    {
        // Creation order matters. Registration numbers the shown items as it walks them, which
        // gives login 1, separator 2, save 3, 更多 4, 甲 5, 乙 6, dash 7 and about 8. Inserting an
        // item here shifts the numbers that several tests expect, such as 3 for save and 8 rows in
        // all.
        system = window.menuBar()->addMenu(QStringLiteral("系统"));
        login = system->addAction(QStringLiteral("员工登录\tF2"));
        login->setObjectName(QStringLiteral("m_login"));
        menu_item::setToolbarItemName(login, QStringLiteral("Print!"));
        separator = system->addSeparator();
        save = system->addAction(QStringLiteral("保存"));
        save->setObjectName(QStringLiteral("m_save"));
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        QMenu *hiddenMenu = system->addMenu(QStringLiteral("隐藏"));
        // A submenu's own entry is its menuAction(); hiding that entry is what takes both it and
        // the items below it out of the registration walk.
        hidden = hiddenMenu->menuAction();
        deep = hiddenMenu->addAction(QStringLiteral("深层"));
        hidden->setVisible(false);
        more = system->addMenu(QStringLiteral("更多"));
        moreItem = more->menuAction();
        // The blanks around the caption are there for the measuring test, which expects them not
        // to add width.
        a = more->addAction(QStringLiteral("  甲  "));
        b = more->addAction(QStringLiteral("乙"));
        // An ordinary action whose text is "-", unlike the one from addSeparator(), so both ways
        // to make a separator are covered.
        dash = system->addAction(QStringLiteral("-"));
        help = window.menuBar()->addMenu(QStringLiteral("帮助"));
        about = help->addAction(QStringLiteral("关于"));
    }

    // Goes from the item's stored identifier to its row. of_find_byid() counts rows from 1 and
    // answers 0 for none, so an item that was not registered stops at the assertion. Use the
    // reference at once, since a later registration can add rows to the table.
    const nvo_supermenu_class::ust_menuinfo &rowOf(const nvo_supermenu_class &menu, const QAction *item) const
    {
        const int row = menu.of_find_byid(long(item->property(kItemData).toUInt()));
        Q_ASSERT(row > 0);
        return menu.ist_menuinfo().at(row - 1);
    }
};

// Records which painter a draw request reaches; `paint` also lets it paint.
class spy_supermenu : public nvo_supermenu_class {
public:
    // One recorded request, with the values as they were on entry.
    struct Call {
        // "normal" or "select", after the painter that was reached.
        QString kind;
        int style;
        tagrect rect;
        uint itemid;
    };
    // Grows with each request; a test clears it before the request it wants to look at.
    QList<Call> calls;
    // Off by default, so that dispatch can be checked without any drawing.
    bool paint = false;

    // The call is recorded before the base painter runs because that painter changes the rectangle
    // it is given: {4, 2, 190, 24} comes back as {28, 6, 190, 24}. Recording afterwards would
    // store the text area and not the item.
    void of_drawnormalitem(int ai_menubkstyle, QPainter *hdc, tagrect &ast_rect,
                           const ust_menuinfo &ast_menuinfo) override
    {
        calls.append({QStringLiteral("normal"), ai_menubkstyle, ast_rect, ast_menuinfo.itemid});
        if (paint)
            nvo_supermenu_class::of_drawnormalitem(ai_menubkstyle, hdc, ast_rect, ast_menuinfo);
    }
    // Records first for the same reason; here the base painter moves the right edge as well.
    void of_drawselectitem(int ai_menustyle, QPainter *hdc, tagrect &ast_rect,
                           const ust_menuinfo &ast_menuinfo) override
    {
        calls.append({QStringLiteral("select"), ai_menustyle, ast_rect, ast_menuinfo.itemid});
        if (paint)
            nvo_supermenu_class::of_drawselectitem(ai_menustyle, hdc, ast_rect, ast_menuinfo);
    }
};

// Starts fully transparent, which is what lets painted() and the pixel checks recognise untouched
// pixels.
QImage blankImage(QSize size = QSize(200, 30))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// True at the first pixel with any opacity. It proves that something was drawn, not what or where,
// and needs an image that started transparent.
bool painted(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

// The style's paint request for `item` as its menu makes it.
QStyleOptionMenuItem menuItemOption(QMenu *menu, QAction *item, bool selected)
{
    // initFrom() fills in the widget's palette, rectangle and state. The rectangle and state are
    // then replaced, so of the state flags only enabled and selected can reach the style.
    QStyleOptionMenuItem option;
    option.initFrom(menu);
    // The item's place in the menu's layout, so the menu should have its final size before an
    // option is built.
    option.rect = menu->actionGeometry(item);
    option.text = item->text();
    option.font = menu->font();
    // Tells submenus from other items only; a separator would be passed as Normal.
    option.menuItemType = item->menu() ? QStyleOptionMenuItem::SubMenu : QStyleOptionMenuItem::Normal;
    option.state = QStyle::State_None;
    if (item->isEnabled())
        option.state |= QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    return option;
}

} // namespace

// Holds no data of its own, so the slots do not depend on each other. Qt Test runs each _data slot
// before the test of the same name and repeats that test once per row.
class tst_supermenu : public QObject {
    Q_OBJECT

private slots:
    void flagTest_data();
    void flagTest();
    void colourParts_data();
    void colourParts();
    void whiteSpace_data();
    void whiteSpace();

    void addSplitsTextAtFirstTab_data();
    void addSplitsTextAtFirstTab();
    void addTakesIconFromToolbarPicture();
    void findById();
    void findByName();
    void setMenuIconFindsRowOnceAndKeepsFirstIcon();

    void constructorDefaults();
    void registrationTakesOverDropDownItems();
    void registeringAgainAddsNothing();
    void itemThatLostOwnerDrawKeepsItsIdentifier();
    void setVisibleRegistersShownItem();
    void windowWithoutMenuBar();
    void destructionHandsMenusBack();

    void measureItem();
    void measureIgnoresOtherRequests();
    void shortcutKeyRate();
    void fonts();

    void checkGeometry_data();
    void checkGeometry();
    void drawCheckedKeepsPenAndRect();
    void gradientColours_data();
    void gradientColours();
    void gradientGeometry_data();
    void gradientGeometry();

    void drawItemDispatch();
    void drawNormalItem_data();
    void drawNormalItem();
    void drawSelectItem_data();
    void drawSelectItem();
    void drawingOutsideTheItem_data();
    void drawingOutsideTheItem();
    void drawTextLeavesTextColour();
    void xpRectKeepsPenAndBrush();

    void styleMeasuresTakenOverItems();
    void styleRendersMenu();
    void stylePaintRequests();
};

// --- Pure helpers ---------------------------------------------------------------------------------

void tst_supermenu::flagTest_data()
{
    QTest::addColumn<long>("source");
    QTest::addColumn<long>("flag");
    QTest::addColumn<bool>("set");
    // 259 is 256 + 2 + 1, so the flag is found among other bits.
    QTest::newRow("259 has 256") << 259L << 256L << true;
    QTest::newRow("255 lacks 256") << 255L << 256L << false;
    // In two's complement -256 has the bit for 256 set, so a plain "source & flag" would answer
    // true. The expected answer for this negative source is false.
    QTest::newRow("-256") << -256L << 256L << false;
    QTest::newRow("512 lacks 256") << 512L << 256L << false;
    QTest::newRow("selected") << 1L << 1L << true;
    // 0x111 contains the bit 1 next to two higher ones, while 0x110 in the next row has just the
    // higher ones.
    QTest::newRow("selected among others") << 0x111L << 1L << true;
    QTest::newRow("not selected") << 0x110L << 1L << false;
    QTest::newRow("checked state") << 8L << 8L << true;
    QTest::newRow("flag 0 does not divide by zero") << 7L << 0L << false;
}

void tst_supermenu::flagTest()
{
    QFETCH(long, source);
    QFETCH(long, flag);
    QFETCH(bool, set);
    QCOMPARE(nvo_supermenu_class::of_containselement(source, flag), set);
}

void tst_supermenu::colourParts_data()
{
    QTest::addColumn<long>("colour");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    // Red is the lowest byte and blue the highest. In the next row 12615680 is 0xC08000, which
    // gives red 0x00, green 0x80 = 128 and blue 0xC0 = 192.
    QTest::newRow("white") << 16777215L << 255 << 255 << 255;
    QTest::newRow("0xC08000") << 12615680L << 0 << 128 << 192;
    QTest::newRow("red") << 255L << 255 << 0 << 0;
    // 33554432 / 65536 = 512: the blue part is not cut down to a byte, so a value above 16777215
    // shows up as a blue over 255.
    QTest::newRow("system colour code") << 33554432L << 0 << 0 << 512;
    // Whole-number division in C++ truncates toward zero, so -1 leaves a remainder of -1 for red
    // and nothing for the other parts. Masking with 255 would give 255 in each instead.
    QTest::newRow("-1") << -1L << -1 << 0 << 0;
}

void tst_supermenu::colourParts()
{
    QFETCH(long, colour);
    // 99 appears in no expected value, so an output that is left unwritten fails the comparison.
    int r = 99, g = 99, b = 99;
    nvo_supermenu_class::of_color2rgb(colour, r, g, b);
    QTEST(r, "r");
    QTEST(g, "g");
    QTEST(b, "b");
}

void tst_supermenu::whiteSpace_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("expected"); // -1: no value
    // A null string and an empty one are told apart: null gives no answer at all, empty gives
    // false.
    QTest::newRow("null") << QString() << -1;
    QTest::newRow("empty") << QStringLiteral("") << 0;
    QTest::newRow("all kinds") << QStringLiteral(" \t\n\v\f\r\b") << 1;
    // Backspace counts as white space here although QChar::isSpace() does not accept it.
    QTest::newRow("backspace alone") << QStringLiteral("\b") << 1;
    QTest::newRow("letter inside") << QStringLiteral("  a  ") << 0;
    QTest::newRow("letter last") << QStringLiteral("\t\tx") << 0;
    // U+3000 is the opposite case: QChar::isSpace() accepts it, but the answer expected here is
    // false. Both rows would fail if the check were built on that function.
    QTest::newRow("double-byte space") << QStringLiteral("\u3000") << 0;
}

void tst_supermenu::whiteSpace()
{
    QFETCH(QString, source);
    QFETCH(int, expected);
    const std::optional<bool> result = nvo_supermenu_class::of_iswhitespace(source);
    if (expected < 0) {
        QVERIFY(!result.has_value());
    } else {
        // has_value() is checked before the optional is read, since reading an empty one is
        // undefined.
        QVERIFY(result.has_value());
        QCOMPARE(*result, expected == 1);
    }
}

// --- Item table -----------------------------------------------------------------------------------

void tst_supermenu::addSplitsTextAtFirstTab_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("name and shortcut") << QStringLiteral("员工登录\tF2") << QStringLiteral("员工登录") << QStringLiteral("F2");
    // Without a tab the whole text is the name. A null and an empty QString compare equal, so this
    // row does not care which of them the shortcut is.
    QTest::newRow("no tab") << QStringLiteral("员工登录") << QStringLiteral("员工登录") << QString();
    QTest::newRow("leading tab") << QStringLiteral("\tF2") << QString() << QStringLiteral("F2");
    // Only the first tab splits; the second stays inside the shortcut.
    QTest::newRow("two tabs") << QStringLiteral("a\tb\tc") << QStringLiteral("a") << QStringLiteral("b\tc");
}

void tst_supermenu::addSplitsTextAtFirstTab()
{
    QFETCH(QString, text);
    nvo_supermenu_class menu;
    QAction item;
    // of_add() returns the new row's number, counted from 1. The identifiers 5 and 6 differ from
    // the rows 1 and 2 on purpose, so a mix-up of the two would show.
    QCOMPARE(menu.of_add(5, text, &item, 1), 1);
    QCOMPARE(menu.of_add(6, text, &item, 2), 2);
    // at() counts from 0, so this is row 2, the one with identifier 6 and level 2.
    const nvo_supermenu_class::ust_menuinfo &row = menu.ist_menuinfo().at(1);
    QCOMPARE(row.itemid, 6u);
    QTEST(row.itemname, "name");
    QTEST(row.shortcutkey, "shortcut");
    QCOMPARE(row.menupt.data(), &item);
    QCOMPARE(row.level, 2);
}

void tst_supermenu::addTakesIconFromToolbarPicture()
{
    nvo_supermenu_class menu;
    QAction plain(QStringLiteral("plain"));
    QAction pictured(QStringLiteral("pictured"));
    // The picture name is set before of_add(), which is the call that turns it into the row's
    // icon; no separate icon call follows.
    menu_item::setToolbarItemName(&pictured, QStringLiteral("Print!"));
    menu.of_add(1, plain.text(), &plain, 1);
    menu.of_add(2, pictured.text(), &pictured, 1);
    QVERIFY(menu.ist_menuinfo().at(0).hicon.isNull());
    QVERIFY(!menu.ist_menuinfo().at(1).hicon.isNull());
}

void tst_supermenu::findById()
{
    QAction item;
    // Identifiers and rows agree here, as they do after a plain registration, so 7 is found in row
    // 7. Zero, negative and too large identifiers all give 0, the answer for no row.
    nvo_supermenu_class ordered;
    for (uint id = 1; id <= 10; ++id)
        ordered.of_add(id, QString::number(id), &item, 1);
    QCOMPARE(ordered.of_find_byid(7), 7);
    QCOMPARE(ordered.of_find_byid(10), 10);
    QCOMPARE(ordered.of_find_byid(0), 0);
    QCOMPARE(ordered.of_find_byid(-3), 0);
    QCOMPARE(ordered.of_find_byid(11), 0);

    // Row 7 carries another identifier: the scan finds the row that carries 7.
    nvo_supermenu_class shuffled;
    // Identifier 7 sits in row 10 and row 7 holds 70. Taking the identifier for the row number
    // without looking at the row would answer 7 instead of 10.
    const uint ids[] = {1, 2, 3, 4, 5, 6, 70, 8, 9, 7};
    for (uint id : ids)
        shuffled.of_add(id, QString::number(id), &item, 1);
    QCOMPARE(shuffled.of_find_byid(7), 10);
    QCOMPARE(shuffled.of_find_byid(70), 7);
    QCOMPARE(shuffled.of_find_byid(71), 0);
}

void tst_supermenu::findByName()
{
    // Rows 1 and 3 end up with the same name once the tab is split off, so the expected 1 also
    // shows that the first match wins.
    nvo_supermenu_class menu;
    QAction item;
    menu.of_add(1, QStringLiteral("员工登录\tF2"), &item, 1);
    menu.of_add(2, QStringLiteral("Save"), &item, 1);
    menu.of_add(3, QStringLiteral("员工登录"), &item, 1);
    QCOMPARE(menu.of_find_byname(QStringLiteral("员工登录\tF2")), 1);
    QCOMPARE(menu.of_find_byname(QStringLiteral("  员工登录  ")), 1);
    // Only blanks at the ends are ignored; one inside the name makes it a different name.
    QCOMPARE(menu.of_find_byname(QStringLiteral("员工 登录")), 0);
    // The text searched for is cut at its tab too: row 2 has no shortcut, yet "Save\tCtrl+S" finds
    // it. The next line shows that case matters.
    QCOMPARE(menu.of_find_byname(QStringLiteral("Save\tCtrl+S")), 2);
    QCOMPARE(menu.of_find_byname(QStringLiteral("save")), 0);
}

void tst_supermenu::setMenuIconFindsRowOnceAndKeepsFirstIcon()
{
    nvo_supermenu_class menu;
    QAction login(QStringLiteral("员工登录"));
    login.setObjectName(QStringLiteral("m_login"));
    QAction save(QStringLiteral("保存"));
    save.setObjectName(QStringLiteral("m_save"));
    menu.of_add(1, login.text(), &login, 1);
    menu.of_add(2, save.text(), &save, 1);
    // Takes the row counted from 1 and returns a copy of its icon, read afresh on each call.
    const auto icon = [&menu](int row) { return menu.ist_menuinfo().at(row - 1).hicon; };

    // By objectName, the type in any case.
    menu.of_setmenuicon(QStringLiteral("byid"), QStringLiteral("m_save"), QStringLiteral("Print!"));
    QVERIFY(!icon(2).isNull());
    QVERIFY(icon(1).isNull());
    // Any other type looks the row up by its text; an objectName is not a text.
    menu.of_setmenuicon(QStringLiteral("name"), QStringLiteral("m_login"), QStringLiteral("Print!"));
    QVERIFY(icon(1).isNull());
    // A name that gives no picture leaves the row ready for a later call.
    menu.of_setmenuicon(QStringLiteral("text"), QStringLiteral(" 员工登录 "), QStringLiteral("nothing"));
    // The failed lookup of a picture must not mark the row as done, or the call that follows could
    // not set the icon.
    QVERIFY(icon(1).isNull());
    menu.of_setmenuicon(QStringLiteral("text"), QStringLiteral(" 员工登录 "), QStringLiteral("Print!"));
    QVERIFY(!icon(1).isNull());

    // The cache key identifies the icon's contents, so an equal key after the second call proves
    // that the first picture was kept and "Exit!" ignored.
    const qint64 first = icon(2).cacheKey();
    menu.of_setmenuicon(QStringLiteral("ID"), QStringLiteral("m_save"), QStringLiteral("Exit!"));
    QCOMPARE(icon(2).cacheKey(), first);
    menu.of_setmenuicon(QStringLiteral("ID"), QStringLiteral("m_none"), QStringLiteral("Exit!"));
    // A name that matches no item changes nothing and adds no row.
    QCOMPARE(menu.ist_menuinfo().size(), 2);
}

// --- Registration ---------------------------------------------------------------------------------

void tst_supermenu::constructorDefaults()
{
    const nvo_supermenu_class menu;
    // The defaults come from the palette, so the expected values are read from it too and hold
    // under any desktop theme.
    QCOMPARE(menu.color_start, colors::toLong(paletteColor(QPalette::Highlight)));
    QCOMPARE(menu.color_end, colors::toLong(paletteColor(QPalette::Window)));
    QCOMPARE(menu.menustyle, nvo_supermenu_class::style_normal);
    QCOMPARE(menu.menubkstyle, nvo_supermenu_class::style_bknormal);
    QVERIFY(menu.ist_menuinfo().isEmpty());
    QCOMPARE(menu.ii_num(), 0);
    QVERIFY(!menu.registeredWindow());
}

void tst_supermenu::registrationTakesOverDropDownItems()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&w.window);
    QCOMPARE(menu.registeredWindow(), &w.window);

    // Depth first, an item before the items of its submenu; hidden items and their submenus skipped.
    const QList<QAction *> walked = {w.login, w.separator, w.save, w.moreItem, w.a, w.b, w.dash, w.about};
    // Parallel to the list above: the two items inside 更多 are at level 2, and the walk drops back
    // to level 1 after them.
    const QList<int> levels = {1, 1, 1, 1, 2, 2, 1, 1};
    QCOMPARE(menu.ist_menuinfo().size(), walked.size());
    QCOMPARE(menu.ii_num(), 8);
    // Row number, identifier and stored property must agree for each item. With i = 2 this is
    // save: row 3, identifier 3.
    for (int i = 0; i < walked.size(); ++i) {
        const nvo_supermenu_class::ust_menuinfo &row = menu.ist_menuinfo().at(i);
        QCOMPARE(row.itemid, uint(i + 1));
        QCOMPARE(row.menupt.data(), walked.at(i));
        QCOMPARE(row.level, levels.at(i));
        QCOMPARE(walked.at(i)->property(kItemData).toUInt(), uint(i + 1));
        QVERIFY(walked.at(i)->property(kOwnerDraw).toBool());
    }
    // The bar's items stay with the platform.
    for (QAction *barItem : w.window.menuBar()->actions())
        QVERIFY(!barItem->property(kItemData).isValid());
    // Both the hidden entry and the item below it stay unmarked, although the item below was never
    // hidden itself.
    QVERIFY(!w.hidden->property(kItemData).isValid());
    QVERIFY(!w.deep->property(kItemData).isValid());

    // Texts: the shortcut after the tab, or the item's key sequence.
    QCOMPARE(w.rowOf(menu, w.login).itemname, QStringLiteral("员工登录"));
    QCOMPARE(w.rowOf(menu, w.login).shortcutkey, QStringLiteral("F2"));
    QCOMPARE(w.rowOf(menu, w.save).itemname, QStringLiteral("保存"));
    // The native form of a key sequence differs between platforms, so the expected text is
    // computed and not written out.
    QCOMPARE(w.rowOf(menu, w.save).shortcutkey, QKeySequence(QStringLiteral("Ctrl+S")).toString(QKeySequence::NativeText));
    // Separators are disabled and named "-".
    QCOMPARE(w.rowOf(menu, w.separator).itemname, QStringLiteral("-"));
    QCOMPARE(w.rowOf(menu, w.dash).itemname, QStringLiteral("-"));
    // Registration disables separators of both kinds, which is also what keeps a selected one from
    // being highlighted.
    QVERIFY(!w.separator->isEnabled());
    QVERIFY(!w.dash->isEnabled());
    QVERIFY(w.save->isEnabled());
    // The toolbar picture is the item's icon.
    QVERIFY(!w.rowOf(menu, w.login).hicon.isNull());
    QVERIFY(w.rowOf(menu, w.save).hicon.isNull());

    // The drop-downs get the painter's style; the bar keeps its own.
    QCOMPARE(w.system->style(), menu.menuStyle());
    QCOMPARE(w.more->style(), menu.menuStyle());
    QCOMPARE(w.help->style(), menu.menuStyle());
    // Only the menus below the bar get the style; setting it on the bar would change how the bar
    // itself is drawn.
    QVERIFY(w.window.menuBar()->style() != menu.menuStyle());
}

void tst_supermenu::registeringAgainAddsNothing()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&w.window);
    // Taken before the second call, since the comparison is with the table's earlier size.
    const qsizetype rows = menu.ist_menuinfo().size();
    menu.of_registerwindow(&w.window);
    QCOMPARE(menu.ist_menuinfo().size(), rows);
    QCOMPARE(menu.ii_num(), int(rows));
    QCOMPARE(w.save->property(kItemData).toUInt(), 3u);

    // An item added since gets the next identifier.
    QAction *added = w.help->addAction(QStringLiteral("新项"));
    menu.of_registerwindow(&w.window);
    QCOMPARE(menu.ist_menuinfo().size(), rows + 1);
    // Identifiers follow the order of registration, not the position in the menu: 8 rows were
    // there, so the new item gets 9.
    QCOMPARE(added->property(kItemData).toUInt(), uint(rows + 1));
    QCOMPARE(menu.ist_menuinfo().last().level, 1);
}

void tst_supermenu::itemThatLostOwnerDrawKeepsItsIdentifier()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&w.window);
    const qsizetype rows = menu.ist_menuinfo().size();
    // Only the mark is cleared. The identifier stays and tells registration that the item already
    // has a row, so the mark is renewed in place.
    w.save->setProperty(kOwnerDraw, false);
    menu.of_registermenu(w.system, 1);
    QVERIFY(w.save->property(kOwnerDraw).toBool());
    QCOMPARE(w.save->property(kItemData).toUInt(), 3u);
    QCOMPARE(menu.ist_menuinfo().size(), rows);

    // Without its identifier it is a new item.
    w.b->setProperty(kItemData, QVariant());
    // Setting an invalid QVariant removes a dynamic property, so the item counts as unknown and
    // gets row 9. Its earlier row 6 stays in the table, which therefore grows by one.
    menu.of_registerwindow(&w.window);
    QCOMPARE(menu.ist_menuinfo().size(), rows + 1);
    QCOMPARE(w.b->property(kItemData).toUInt(), uint(rows + 1));
}

void tst_supermenu::setVisibleRegistersShownItem()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    // Before registration only the item changes.
    menu.of_setvisible(w.save, false);
    QVERIFY(!w.save->isVisible());
    QVERIFY(menu.ist_menuinfo().isEmpty());
    // Shown again before registration; otherwise save would be skipped and have no row.
    menu.of_setvisible(w.save, true);

    menu.of_registerwindow(&w.window);
    const qsizetype rows = menu.ist_menuinfo().size();
    menu.of_setvisible(w.hidden, true);
    QVERIFY(w.hidden->isVisible());
    // Showing the entry registers it and the item in its submenu: 8 rows become 10.
    QCOMPARE(menu.ist_menuinfo().size(), rows + 2);
    QCOMPARE(w.rowOf(menu, w.hidden).level, 1);
    QCOMPARE(w.rowOf(menu, w.deep).level, 2);
    // An entry comes before the items of its submenu, so 深层 has the last identifier, 10.
    QCOMPARE(w.deep->property(kItemData).toUInt(), uint(rows + 2));
}

void tst_supermenu::windowWithoutMenuBar()
{
    // A plain QWidget has no menu bar. The window is still remembered, but there is nothing to
    // walk, and a null menu is accepted in the same way.
    QWidget window;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&window);
    QCOMPARE(menu.registeredWindow(), &window);
    QVERIFY(menu.ist_menuinfo().isEmpty());
    menu.of_registermenu(nullptr, 1);
    QVERIFY(menu.ist_menuinfo().isEmpty());
}

void tst_supermenu::destructionHandsMenusBack()
{
    MenuWindow w;
    // On the heap so that it can be destroyed in the middle of the test, while the window and its
    // menus live on.
    auto menu = std::make_unique<nvo_supermenu_class>();
    menu->of_registerwindow(&w.window);
    // Turns null if the item is deleted, so the later check proves that the painter does not own
    // the items it takes over.
    const QPointer<QAction> login = w.login;
    menu.reset();

    // QWidget::style() falls back to the application's style when the widget has none set, so
    // equality means that the painter's style was taken off.
    QCOMPARE(w.system->style(), QApplication::style());
    QCOMPARE(w.more->style(), QApplication::style());
    QVERIFY(!login.isNull());
    QVERIFY(!w.login->property(kItemData).isValid());
    QVERIFY(!w.login->property(kOwnerDraw).isValid());
    // The menu still paints, now in the application's style.
    w.system->resize(w.system->sizeHint());
    QImage image = blankImage(w.system->size());
    w.system->render(&image);
    QVERIFY(painted(image));

    // A new painter takes the menu over afresh.
    nvo_supermenu_class second;
    second.of_registerwindow(&w.window);
    // The second painter ends with the same eight rows as the first had, with no trace of the
    // earlier takeover.
    QCOMPARE(second.ist_menuinfo().size(), 8);
}

// --- Measuring ------------------------------------------------------------------------------------

void tst_supermenu::measureItem()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&w.window);
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const int cymenu = nvo_supermenu_class::sm_cymenu(font);
    // Fills in a request and returns the measured size. The 77 is a marker that must come back
    // unchanged. Q_ASSERT stands in for QVERIFY, which contains a plain return and cannot be used
    // in a lambda that returns a value.
    const auto measure = [&](uint itemdata) {
        nvo_supermenu_class::measureitemstruct request;
        request.itemdata = itemdata;
        request.itemid = 77;
        const bool answered = menu.of_measureitem(request, font);
        Q_ASSERT(answered);
        Q_ASSERT(request.itemid == 77);
        return QSize(request.itemwidth, request.itemheight);
    };
    const auto dataOf = [](const QAction *item) { return item->property(kItemData).toUInt(); };

    // Separators ask for no width and a third of the menu height in whole numbers: a height of 20
    // gives 6.
    QCOMPARE(measure(dataOf(w.separator)), QSize(0, cymenu / 3));
    QCOMPARE(measure(dataOf(w.dash)), QSize(0, cymenu / 3));
    // A caption with a tab is measured as it is, the icon column added from depth 1.
    QCOMPARE(measure(dataOf(w.login)), QSize(metrics.horizontalAdvance(QStringLiteral("员工登录\tF2")) + 22, cymenu + 3));
    // Blanks around a caption do not count.
    QCOMPARE(measure(dataOf(w.a)).width(), metrics.horizontalAdvance(QStringLiteral("甲")) + 22);

    // A caption without a tab is measured with the recorded shortcut appended; depth 0 has no
    // icon column.
    QAction plain(QStringLiteral("Name"));
    // The item's text is "Name" while the row records F5, so the expected string is "NameF5",
    // joined without a gap. Identifier 100 lands in row 9 and is found by scanning the table.
    menu.of_add(100, QStringLiteral("Name\tF5"), &plain, 0);
    QCOMPARE(measure(100), QSize(metrics.horizontalAdvance(QStringLiteral("NameF5")), cymenu + 3));
    menu.of_add(101, QStringLiteral("Name\tF5"), &plain, 2);
    // Depth 2 adds 22 just as depth 1 does: the icon column is counted once, not per level.
    QCOMPARE(measure(101).width(), metrics.horizontalAdvance(QStringLiteral("NameF5")) + 22);
}

void tst_supermenu::measureIgnoresOtherRequests()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&w.window);
    const uint login = w.login->property(kItemData).toUInt();
    // The first request has a known item but another control type; the other two keep the type and
    // name an item without a row, 0 and 999.
    const QList<std::pair<int, uint>> requests = {{2, login}, {1, 0}, {1, 999}};
    for (const auto &[ctltype, itemdata] : requests) {
        nvo_supermenu_class::measureitemstruct request;
        request.ctltype = ctltype;
        request.itemdata = itemdata;
        // Arbitrary sizes that must survive, since a refused request may not touch the answer
        // fields.
        request.itemwidth = 11;
        request.itemheight = 12;
        QVERIFY(!menu.of_measureitem(request, QApplication::font()));
        QCOMPARE(request.itemwidth, 11);
        QCOMPARE(request.itemheight, 12);
    }
}

void tst_supermenu::shortcutKeyRate()
{
    nvo_supermenu_class menu;
    QMenu items;
    // Without any label the rate is 0.0, which also covers the empty menu, where both widths would
    // be zero and a division would fail.
    QCOMPARE(menu.of_getshortcutkeyrate(&items), 0.0);
    items.addAction(QStringLiteral("No label"));
    QCOMPARE(menu.of_getshortcutkeyrate(&items), 0.0);

    // Widths are taken in the menu font, not the application font, because italics or underlining
    // could change them.
    const QFontMetrics metrics(nvo_supermenu_class::of_getmenufont(QApplication::font()));
    const auto width = [&metrics](const QString &text) {
        return double(metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::TextShowMnemonic, text).width());
    };
    items.addAction(QStringLiteral("Open\tCtrl+O"));
    const double open = width(QStringLiteral("Open"));
    const double label = width(QStringLiteral("Ctrl+O"));
    // Caption width over caption plus label width: 60 and 40 pixels would give 0.6. The item "No
    // label" takes no part, as only items with a label count towards the caption width.
    QCOMPARE(menu.of_getshortcutkeyrate(&items), open / (open + label));

    // A wider caption raises only the caption width; a key sequence is a label too.
    QAction *wide = items.addAction(QStringLiteral("A much wider caption"));
    wide->setShortcut(QKeySequence(QStringLiteral("F2")));
    const double caption = width(QStringLiteral("A much wider caption"));
    // A condition for the next comparison: F2 has to be the narrower label, so that the widest
    // caption and the widest label come from different items.
    QVERIFY(width(QStringLiteral("F2")) < label);
    // The two maxima are taken separately: the caption of the new item is combined with the label
    // of "Open".
    QCOMPARE(menu.of_getshortcutkeyrate(&items), caption / (caption + label));
}

void tst_supermenu::fonts()
{
    // Each attribute is given an unusual value, so that one that is carried over can be told from
    // one that falls back to a default.
    QFont current(QApplication::font().family());
    current.setPixelSize(15);
    current.setWeight(QFont::Bold);
    current.setItalic(true);
    current.setUnderline(true);
    const QFont menuFont = nvo_supermenu_class::of_getmenufont(current);
    QCOMPARE(menuFont.family(), current.family());
    QCOMPARE(menuFont.pixelSize(), 15);
    QCOMPARE(menuFont.weight(), QFont::Bold);
    QVERIFY(!menuFont.italic());
    QVERIFY(!menuFont.underline());

    // Light and 30 points go in, bold and 16 pixels come out: only the family is taken from the
    // font passed in.
    QFont light(QApplication::font().family());
    light.setPointSize(30);
    light.setWeight(QFont::Light);
    const QFont vertical = nvo_supermenu_class::of_createverticalfont(light);
    QCOMPARE(vertical.family(), light.family());
    QCOMPARE(vertical.weight(), QFont::Bold);
    QCOMPARE(vertical.pixelSize(), 16);
}

// --- Check mark and gradient ----------------------------------------------------------------------

void tst_supermenu::checkGeometry_data()
{
    QTest::addColumn<tagrect>("item");
    QTest::addColumn<tagrect>("frame");
    QTest::addColumn<tagrect>("mark");
    // The frame starts 6 right of and 7 below the item's corner and measures 10 by 9; the mark
    // lies 2 inside it on each side. With the corner at 10, 20 the frame is 16, 27, 26, 36 and the
    // mark 18, 29, 24, 34.
    QTest::newRow("origin") << tagrect{0, 0, 100, 22} << tagrect{6, 7, 16, 16} << tagrect{8, 9, 14, 14};
    QTest::newRow("offset") << tagrect{10, 20, 200, 42} << tagrect{16, 27, 26, 36} << tagrect{18, 29, 24, 34};
    // Only the top left corner counts: an item of 5 by 5 gets the same frame, which then lies
    // outside it.
    QTest::newRow("narrow item") << tagrect{0, 0, 5, 5} << tagrect{6, 7, 16, 16} << tagrect{8, 9, 14, 14};
}

void tst_supermenu::checkGeometry()
{
    QFETCH(tagrect, item);
    const nvo_supermenu_class::check_geometry geometry = nvo_supermenu_class::of_checkgeometry(item);
    QTEST(geometry.frame, "frame");
    QTEST(geometry.mark, "mark");
}

void tst_supermenu::drawCheckedKeepsPenAndRect()
{
    QImage image = blankImage();
    QPainter painter(&image);
    // Colour and width both differ from the painter's defaults, so a pen that is reset and not
    // restored would be noticed.
    const QPen pen(Qt::magenta, 3);
    painter.setPen(pen);
    const tagrect item{0, 0, 200, 22};
    // The call gets a copy, so the original stays available for the comparison.
    tagrect copy = item;
    nvo_supermenu_class::of_drawchecked(&painter, copy);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(copy, item);
    painter.end();
    QVERIFY(painted(image));
}

void tst_supermenu::gradientColours_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<long>("from");
    QTest::addColumn<long>("to");
    QTest::addColumn<int>("band");
    QTest::addColumn<long>("colour");
    const long white = 16777215;
    // The expected values rise by a whole step of 255 / 29 = 8 for each band, and the first band
    // is already one step away from the start colour.
    QTest::newRow("across, black to white, first") << 4 << 0L << white << 0 << grey(8);
    QTest::newRow("across, black to white, 29th") << 4 << 0L << white << 28 << grey(232);
    // The 30th band fills what is left and repeats the colour of the 29th, 29 * 8 = 232, so white
    // itself is not reached.
    QTest::newRow("across, black to white, rest") << 4 << 0L << white << 29 << grey(232);
    QTest::newRow("across, white to black, first") << 4 << white << 0L << 0 << grey(247);
    // Downwards the same step gives 255 - 232 = 23.
    QTest::newRow("across, white to black, rest") << 4 << white << 0L << 29 << grey(23);
    QTest::newRow("other style goes across") << 99 << 0L << white << 0 << grey(8);
    // With 19 equal bands the step is 255 / 19 = 13, so the 19th has 19 * 13 = 247.
    QTest::newRow("down, first") << 5 << 0L << white << 0 << grey(13);
    QTest::newRow("down, 19th") << 5 << 0L << white << 18 << grey(247);
    // Ten steps of 255 / 10 = 25, counted down from the second colour: 255 - 25 = 230 first and
    // 255 - 250 = 5 for the tenth.
    QTest::newRow("header, starts from the second colour") << 6 << 0L << white << 0 << grey(230);
    QTest::newRow("header, 10th") << 6 << 0L << white << 9 << grey(5);
    // The bands come in pairs with one colour each, so index 1 still belongs to the first step and
    // index 19 to the tenth.
    QTest::newRow("edges, first pair") << 7 << 0L << white << 1 << grey(230);
    QTest::newRow("edges, last") << 7 << 0L << white << 19 << grey(5);
    QTest::newRow("one colour") << 4 << 12615680L << 12615680L << 17 << 12615680L;
    // Each channel moves by itself. From red to green the first band has red 255 - 8 = 247 and
    // green 8, or 2295 as one number.
    QTest::newRow("channels apart") << 4 << 255L << 65280L << 0 << (255L - 8) + 256L * 8;
}

void tst_supermenu::gradientColours()
{
    QFETCH(int, style);
    QFETCH(long, from);
    QFETCH(long, to);
    QFETCH(int, band);
    const QList<gradient_band> bands = nvo_supermenu_class::of_gradientbands(style, {0, 0, 300, 300}, from, to);
    // Guards the index before at(), which requires it to be in range.
    QVERIFY(band < bands.size());
    QTEST(bands.at(band).color, "colour");
}

void tst_supermenu::gradientGeometry_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<tagrect>("rect");
    QTest::addColumn<int>("count");
    QTest::addColumn<tagrect>("first");
    QTest::addColumn<tagrect>("second");
    QTest::addColumn<tagrect>("last");
    // 150 / 29 is 5 in whole numbers, so 29 bands cover 10 to 155 and the last takes the remaining
    // 155 to 160.
    QTest::newRow("across 150") << 4 << tagrect{10, 0, 160, 20} << 30 << tagrect{10, 0, 15, 20}
                                << tagrect{15, 0, 20, 20} << tagrect{155, 0, 160, 20};
    // 28 pixels cannot give 29 bands one pixel each, so those bands are empty and the last covers
    // the full width. Empty bands stay in the list, which keeps the count at 30 for any width.
    QTest::newRow("across 28: the rest paints all") << 4 << tagrect{10, 0, 38, 20} << 30 << tagrect{10, 0, 10, 20}
                                                    << tagrect{10, 0, 10, 20} << tagrect{10, 0, 38, 20};
    QTest::newRow("across 0") << 4 << tagrect{10, 0, 10, 20} << 30 << tagrect{10, 0, 10, 20}
                              << tagrect{10, 0, 10, 20} << tagrect{10, 0, 10, 20};
    QTest::newRow("down 20") << 5 << tagrect{0, 5, 50, 25} << 20 << tagrect{0, 5, 50, 6} << tagrect{0, 6, 50, 7}
                             << tagrect{0, 24, 50, 25};
    // The band height is the item's height / 20, so ten bands of one pixel fill the upper half and
    // the eleventh takes the rest, 10 to 20.
    QTest::newRow("header 20") << 6 << tagrect{0, 0, 50, 20} << 11 << tagrect{0, 0, 50, 1} << tagrect{0, 1, 50, 2}
                               << tagrect{0, 10, 50, 20};
    // 15 / 20 is 0 in whole numbers: ten empty bands, and the last one paints the whole item.
    QTest::newRow("header below 20") << 6 << tagrect{0, 0, 50, 15} << 11 << tagrect{0, 0, 50, 0}
                                     << tagrect{0, 0, 50, 0} << tagrect{0, 0, 50, 15};
    // In each pair the first band is a strip at the top and the second reaches from that top to
    // the mirrored bottom. Later pairs lie inside earlier ones, so the list has to be painted in
    // order: painted last, the second band would cover everything.
    QTest::newRow("edges 20") << 7 << tagrect{0, 0, 50, 20} << 20 << tagrect{0, 0, 50, 1} << tagrect{0, 0, 50, 20}
                              << tagrect{0, 9, 50, 11};
    // 40 / 20 gives strips of 2. The tenth pair starts at 10 + 9 * 2 = 28 and ends at 50 - 18 =
    // 32.
    QTest::newRow("edges 40") << 7 << tagrect{0, 10, 50, 50} << 20 << tagrect{0, 10, 50, 12}
                              << tagrect{0, 10, 50, 50} << tagrect{0, 28, 50, 32};
}

void tst_supermenu::gradientGeometry()
{
    QFETCH(int, style);
    QFETCH(tagrect, rect);
    const QList<gradient_band> bands = nvo_supermenu_class::of_gradientbands(style, rect, 0, 16777215);
    QTEST(int(bands.size()), "count");
    QTEST(bands.first().rect, "first");
    QTEST(bands.at(1).rect, "second");
    QTEST(bands.last().rect, "last");
}

// --- Painting -------------------------------------------------------------------------------------

void tst_supermenu::drawItemDispatch()
{
    MenuWindow w;
    spy_supermenu menu;
    menu.of_registerwindow(&w.window);
    // The two styles belong to different painters, so the recorded value shows whether each one
    // gets its own setting.
    menu.menustyle = nvo_supermenu_class::style_officexp;
    menu.menubkstyle = nvo_supermenu_class::style_bkgray;
    QImage image = blankImage();
    QPainter painter(&image);
    const uint save = w.save->property(kItemData).toUInt();
    const uint separator = w.separator->property(kItemData).toUInt();

    // Clears the record, sends one request and returns what it caused, so each check sees only its
    // own call.
    const auto request = [&](uint itemdata, int itemstate) {
        nvo_supermenu_class::zdrawitemstruct drawitem;
        drawitem.hdc = &painter;
        drawitem.rcitem = {3, 40, 150, 62};
        drawitem.itemdata = itemdata;
        drawitem.itemstate = itemstate;
        menu.calls.clear();
        menu.of_drawitem(drawitem);
        return menu.calls;
    };

    // No row carries 0 or 999, so neither painter may be reached, whatever the state says.
    QVERIFY(request(0, 0).isEmpty());
    QVERIFY(request(999, 1).isEmpty());

    QList<spy_supermenu::Call> calls = request(save, 1);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().kind, QStringLiteral("select"));
    QCOMPARE(calls.first().style, nvo_supermenu_class::style_officexp);
    QCOMPARE(calls.first().rect, (tagrect{3, 40, 150, 62}));
    QCOMPARE(calls.first().itemid, save);
    // The selected bit is 1. 0x11 contains it next to another bit, whereas 0x10 below does not and
    // goes to the normal painter.
    QCOMPARE(request(save, 0x11).first().kind, QStringLiteral("select"));

    calls = request(save, 0x10);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().kind, QStringLiteral("normal"));
    QCOMPARE(calls.first().style, nvo_supermenu_class::style_bkgray);

    // A selected item that is disabled is left as it was; not selected it is painted normally.
    QVERIFY(request(separator, 1).isEmpty());
    // Registration disabled the separator, which makes it the disabled item for this check.
    QCOMPARE(request(separator, 0).first().kind, QStringLiteral("normal"));
}

void tst_supermenu::drawNormalItem_data()
{
    QTest::addColumn<int>("bkstyle");
    QTest::addColumn<QString>("kind");
    const QStringList kinds = {QStringLiteral("plain"), QStringLiteral("checked"), QStringLiteral("icon"),
                               QStringLiteral("disabled icon"), QStringLiteral("separator")};
    // Six backgrounds times five kinds make 30 rows; 9 lies outside the run from 0 to 4 and shows
    // that such a value still paints.
    for (int bkstyle : {0, 1, 2, 3, 4, 9}) {
        for (const QString &kind : kinds)
            QTest::addRow("background %d, %s", bkstyle, qPrintable(kind)) << bkstyle << kind;
    }
}

void tst_supermenu::drawNormalItem()
{
    QFETCH(int, bkstyle);
    QFETCH(QString, kind);
    nvo_supermenu_class menu;
    menu.menubkstyle = bkstyle;
    QAction item(kind == QLatin1String("separator") ? QStringLiteral("-") : QStringLiteral("保存(&S)\tCtrl+S"));
    item.setCheckable(true);
    item.setChecked(kind == QLatin1String("checked"));
    // Set by hand because no registration runs here, and that is where separators are otherwise
    // disabled.
    item.setEnabled(!kind.startsWith(QLatin1String("disabled")) && kind != QLatin1String("separator"));
    // Matches both "icon" and "disabled icon".
    if (kind.endsWith(QLatin1String("icon")))
        menu_item::setToolbarItemName(&item, QStringLiteral("Print!"));
    // Comes after the picture name is set, as the row takes its icon when it is added.
    menu.of_add(1, item.text(), &item, 1);

    QImage image = blankImage();
    QPainter painter(&image);
    tagrect rect{4, 2, 190, 24};
    menu.of_drawnormalitem(bkstyle, &painter, rect, menu.ist_menuinfo().first());
    painter.end();
    // The painter leaves the text area in the rectangle: 4 + 24 = 28 on the left and 2 + 4 = 6 at
    // the top, the same for each kind and background.
    QCOMPARE(rect, (tagrect{28, 6, 190, 24}));
    QCOMPARE(image.size(), QSize(200, 30));
    QVERIFY(painted(image));
}

void tst_supermenu::drawSelectItem_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("kind");
    for (int style = 1; style <= 12; ++style) {
        // The loop's last turn is replaced by 99, so a value far from the rest is painted as well:
        // 12 styles times 3 kinds, 36 rows.
        const int value = style == 12 ? 99 : style;
        for (const char *kind : {"plain", "checked", "icon"})
            QTest::addRow("style %d, %s", value, kind) << value << QString::fromLatin1(kind);
    }
}

void tst_supermenu::drawSelectItem()
{
    QFETCH(int, style);
    QFETCH(QString, kind);
    nvo_supermenu_class menu;
    menu.menustyle = style;
    menu.menubkstyle = nvo_supermenu_class::style_bkwhite;
    QAction item(QStringLiteral("保存(&S)\tCtrl+S"));
    item.setCheckable(true);
    item.setChecked(kind == QLatin1String("checked"));
    if (kind == QLatin1String("icon"))
        menu_item::setToolbarItemName(&item, QStringLiteral("Print!"));
    menu.of_add(1, item.text(), &item, 1);

    QImage image = blankImage();
    QPainter painter(&image);
    // A marker colour: still being there afterwards means that the style did not choose a text
    // colour.
    painter.setPen(Qt::magenta);
    tagrect rect{4, 2, 190, 24};
    menu.of_drawselectitem(style, &painter, rect, menu.ist_menuinfo().first());
    // Besides the shift of 24 and 4, the right edge moves in by 12, from 190 to 178, which the
    // normal painter does not do.
    QCOMPARE(rect, (tagrect{28, 6, 178, 24}));
    // The highlight-text colour for the filled looks; the framed ones keep the text colour.
    const QColor expected = style <= nvo_supermenu_class::style_vedgegradient ? paletteColor(QPalette::HighlightedText)
                                                                                : QColor(Qt::magenta);
    // Read before end(), because the pen belongs to the active painter.
    QCOMPARE(painter.pen().color(), expected);
    painter.end();
    QVERIFY(painted(image));
}

void tst_supermenu::drawingOutsideTheItem_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("outside");
    QTest::newRow("normal, gray band") << false << int(nvo_supermenu_class::style_bkgray) << false << true;
    QTest::newRow("normal, gray XP band") << false << int(nvo_supermenu_class::style_bkgray_xp) << false << true;
    QTest::newRow("normal, white band") << false << int(nvo_supermenu_class::style_bkwhite) << false << false;
    QTest::newRow("normal, amber band") << false << int(nvo_supermenu_class::style_bkamb) << false << false;
    QTest::newRow("normal, no band") << false << int(nvo_supermenu_class::style_bknormal) << false << false;
    // The two rows for style 3 differ only in the check mark, which is what decides whether the
    // highlight starts left of the item.
    QTest::newRow("selected, style 3") << true << int(nvo_supermenu_class::style_style3) << false << true;
    QTest::newRow("selected, style 3, checked") << true << int(nvo_supermenu_class::style_style3) << true << false;
    QTest::newRow("selected, office 2000") << true << int(nvo_supermenu_class::style_office2k) << false << false;
    QTest::newRow("selected, gradient") << true << int(nvo_supermenu_class::style_gradient) << false << false;
}

// Two drawings reach outside the item: the gray band styles draw a line on the first row of the
// whole menu, and style 3 highlights an item without icon or check mark from the menu's left
// edge on.
void tst_supermenu::drawingOutsideTheItem()
{
    QFETCH(bool, selected);
    QFETCH(int, style);
    QFETCH(bool, checked);
    QFETCH(bool, outside);
    nvo_supermenu_class menu;
    QAction item(QStringLiteral("保存(&S)"));
    item.setCheckable(true);
    item.setChecked(checked);
    menu.of_add(1, item.text(), &item, 1);
    // Leaves 40 pixels to the left and 10 rows above the item, so that drawing beyond it lands in
    // the image and can be seen.
    const int L = 40, T = 10;
    tagrect rect{L, T, 190, 28};
    QImage image = blankImage();
    QPainter painter(&image);
    if (selected) {
        menu.menustyle = style;
        menu.of_drawselectitem(style, &painter, rect, menu.ist_menuinfo().first());
    } else {
        menu.menubkstyle = style;
        menu.of_drawnormalitem(style, &painter, rect, menu.ist_menuinfo().first());
    }
    painter.end();
    if (selected) {
        // Left of the item, on its rows: the same fill as its text area past the caption, or
        // nothing.
        const QRgb left = image.pixel(10, T + 8);
        // x = 10 lies left of the item and x = 180 inside it, past the caption. Drawing outside
        // must give the same opaque colour at both; the second check then requires full
        // transparency in the other cases.
        QCOMPARE(left == image.pixel(180, T + 8) && qAlpha(left) == 255, outside);
        QCOMPARE(qAlpha(left) != 0, outside);
    } else {
        // Row 0, from the item's left over 19 pixels, far above the item.
        for (int x = 0; x < image.width(); ++x) {
            // With L = 40 the line covers x = 40 to 58. The whole row is scanned, so a longer,
            // shorter or shifted line fails too.
            const bool onLine = outside && x >= L && x <= L + 18;
            QCOMPARE(image.pixelColor(x, 0), onLine ? QColor(127, 136, 147) : QColor(Qt::transparent));
        }
    }
}

void tst_supermenu::drawTextLeavesTextColour()
{
    for (const bool enabled : {true, false}) {
        QImage image = blankImage();
        QPainter painter(&image);
        const tagrect rect{0, 0, 200, 30};
        nvo_supermenu_class::of_drawtext(&painter, QStringLiteral("保存"), QString(), rect, enabled);
        // The text colour is left set in the painter on purpose, so a caller that needs its old
        // pen has to save it.
        QCOMPARE(painter.pen().color(), paletteColor(enabled ? QPalette::WindowText : QPalette::Dark));
        painter.end();
        QVERIFY(painted(image));
    }
    // A shortcut alone is drawn as well.
    QImage image = blankImage();
    QPainter painter(&image);
    nvo_supermenu_class::of_drawtext(&painter, QString(), QStringLiteral("Ctrl+S"), {0, 0, 200, 30}, true);
    painter.end();
    QVERIFY(painted(image));
}

void tst_supermenu::xpRectKeepsPenAndBrush()
{
    QImage image = blankImage();
    QPainter painter(&image);
    // Width and brush pattern are unusual as well, so the comparison catches a restore that brings
    // back only the colours.
    const QPen pen(Qt::green, 2);
    const QBrush brush(Qt::yellow, Qt::Dense4Pattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    nvo_supermenu_class::of_xprect(&painter, {2, 2, 100, 20}, 0, 12632256);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    painter.end();
    QVERIFY(painted(image));
}

// --- The menus' style -----------------------------------------------------------------------------

void tst_supermenu::styleMeasuresTakenOverItems()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.of_registerwindow(&w.window);
    // Measured with the menu's own font, since the style answers for that widget and its font can
    // differ from the application's.
    const int cymenu = nvo_supermenu_class::sm_cymenu(w.system->font());
    QCOMPARE(w.system->actionGeometry(w.login).height(), cymenu + 3);
    QCOMPARE(w.system->actionGeometry(w.separator).height(), cymenu / 3);
    QCOMPARE(w.system->actionGeometry(w.dash).height(), cymenu / 3);
    QCOMPARE(w.more->actionGeometry(w.a).height(), cymenu + 3);
    const int caption = QFontMetrics(w.system->font()).horizontalAdvance(QStringLiteral("员工登录\tF2")) + 22;
    // A lower bound only: QMenu makes the items of a column equally wide, so a wider one can
    // stretch this item.
    QVERIFY(w.system->actionGeometry(w.login).width() >= caption);

    // An item added after registration is measured by the application's style until the next one.
    QAction *later = w.help->addAction(QStringLiteral("later"));
    // Has no painter's style and so supplies the height that the application's style gives to the
    // same text.
    QMenu reference;
    QAction *same = reference.addAction(QStringLiteral("later"));
    QCOMPARE(w.help->actionGeometry(later).height(), reference.actionGeometry(same).height());
}

void tst_supermenu::styleRendersMenu()
{
    MenuWindow w;
    nvo_supermenu_class menu;
    menu.menubkstyle = nvo_supermenu_class::style_bkgray_xp;
    menu.of_registerwindow(&w.window);
    // The menu is not shown, so nothing has given it a size yet; rendering needs one that fits all
    // items.
    w.system->resize(w.system->sizeHint());
    QImage image = blankImage(w.system->size());
    w.system->render(&image);
    QCOMPARE(image.size(), w.system->size());
    QVERIFY(painted(image));
}

void tst_supermenu::stylePaintRequests()
{
    MenuWindow w;
    spy_supermenu menu;
    // Drawing goes on to the base painters too, so the final check on the image covers the path
    // from the style down to the pixels.
    menu.paint = true;
    menu.menustyle = nvo_supermenu_class::style_gradient;
    menu.of_registerwindow(&w.window);
    w.system->resize(w.system->sizeHint());
    QImage image = blankImage(w.system->size());
    QPainter painter(&image);
    // Calls the style directly with a hand-made option, which allows a selected state without
    // opening the menu or moving the pointer.
    const auto paintItem = [&](QAction *item, bool selected) {
        menu.calls.clear();
        const QStyleOptionMenuItem option = menuItemOption(w.system, item, selected);
        w.system->style()->drawControl(QStyle::CE_MenuItem, &option, &painter, w.system);
        return menu.calls;
    };

    QList<spy_supermenu::Call> calls = paintItem(w.save, true);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().kind, QStringLiteral("select"));
    QCOMPARE(calls.first().style, nvo_supermenu_class::style_gradient);
    const QRect geometry = w.system->actionGeometry(w.save);
    // The right and bottom edges are exclusive. For left 0 and width 100 the value is 100, while
    // QRect::right() would give 99.
    QCOMPARE(calls.first().rect, (tagrect{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                                          geometry.top() + geometry.height()}));
    QCOMPARE(paintItem(w.moreItem, false).first().kind, QStringLiteral("normal"));
    // A disabled item keeps its normal look when selected.
    w.save->setEnabled(false);
    // Here the disabled item does reach the normal painter, whereas of_drawitem() with the
    // selected state paints nothing for one. The style therefore must not pass the selection on
    // for a disabled item.
    calls = paintItem(w.save, true);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().kind, QStringLiteral("normal"));
    // Items not taken over are painted by the application's style.
    QAction *later = w.system->addAction(QStringLiteral("later"));
    // The new item makes the menu taller, so its size is renewed before the item's geometry is
    // read.
    w.system->resize(w.system->sizeHint());
    QVERIFY(paintItem(later, false).isEmpty());
    painter.end();
    QVERIFY(painted(image));
}

// Creates the QApplication before any slot runs; the fonts, palettes and widgets used above cannot
// exist without it.
QTEST_MAIN(tst_supermenu)
#include "tst_supermenu.moc"
