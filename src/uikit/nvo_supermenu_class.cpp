/*
 * Takes over a window's drop-down menus, keeps a table of their items and answers the size
 * requests for them. Registration walks the menu bar's actions downwards, marks each visible
 * drop-down item with two dynamic properties and appends a row for it. The style given to those
 * menus reads the properties back from the QAction, and the identifier in them leads through
 * of_find_byid to the row. Row numbers count from 1 and 0 means not found, so each access to
 * m_rows subtracts 1. Rows hold guarded pointers to actions that belong to the menus, so an item
 * may vanish while its row stays.
 */
#include "uikit/nvo_supermenu_class.h"

#include "platform/program_style.h"
#include "platform/text.h"
#include "uikit/colors.h"
#include "uikit/image_handles.h"
#include "uikit/menu_item.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

namespace {

constexpr QChar kTab = QLatin1Char('\t');
constexpr int odt_menu = 1;
constexpr int ods_selected = 1;

// An item without the property yields an invalid QVariant, which converts to 0; that is why 0 can
// stand for an item that has no identifier.
uint itemData(const QAction *item)
{
    return item->property(nvo_supermenu_class::kItemData).toUInt();
}

bool isOwnerDrawn(const QAction *item)
{
    return item->property(nvo_supermenu_class::kOwnerDraw).toBool();
}

// The style of the taken-over menus: their owner-drawn items are measured and painted by the
// menu painter, everything else by the application's style.
class supermenu_style : public QProxyStyle {
public:
    // QProxyStyle takes ownership of the base style; m_owner is only borrowed.
    supermenu_style(nvo_supermenu_class *owner, QStyle *base) : QProxyStyle(base), m_owner(owner) {}

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // paintItem returns false before it has painted anything, so the base style can still draw
        // the whole item.
        if (element == CE_MenuItem && paintItem(option, painter, widget))
            return;
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type == CT_MenuItem) {
            const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            const auto *menu = qobject_cast<const QMenu *>(widget);
            // Sizes are requested while the menu is still laying out its rows, so the item cannot
            // be looked up by position as paintItem does; it is matched by its look instead.
            const QAction *action = (item && menu) ? measuredAction(menu, *item) : nullptr;
            if (action) {
                nvo_supermenu_class::measureitemstruct request;
                request.ctltype = odt_menu;
                request.itemdata = itemData(action);
                // An identifier without a row makes this false, and the base style then supplies
                // the size.
                if (m_owner->of_measureitem(request, item->font)) {
                    // A menu keeps no room for an item of width 0; every row spans the menu anyway.
                    return QSize(qMax(request.itemwidth, 1), request.itemheight);
                }
            }
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    bool paintItem(const QStyleOption *option, QPainter *painter, const QWidget *widget) const
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        const auto *menu = qobject_cast<const QMenu *>(widget);
        if (!item || !menu)
            return false;
        // The style option does not name its action, so the action is found through the centre of
        // the rectangle being painted.
        const QAction *action = menu->actionAt(item->rect.center());
        if (!action || !isOwnerDrawn(action))
            return false;

        nvo_supermenu_class::zdrawitemstruct request;
        request.ctltype = odt_menu;
        // A disabled item keeps the look it had before it was selected; a menu repaints every
        // item from scratch, so that look is its normal one.
        if ((item->state & State_Selected) && action->isEnabled())
            request.itemstate = ods_selected;
        request.hdc = painter;
        // QRect::right() is the last column inside, while rcitem wants the first one outside: a
        // row at left 0 with width 100 has right() 99 but must pass 100.
        const QRect r = item->rect;
        request.rcitem = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        request.itemdata = itemData(action);

        // The painter is shared with the rest of the menu, so the font, pen and hints changed for
        // this item are put back afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setFont(item->font);
        m_owner->of_drawitem(request);
        painter->restore();

        // The platform draws the arrow of an item that opens a submenu.
        if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
            // The arrow sits in a square-wide strip at the right end of the row: with right() 199
            // and a side of 12 it covers columns 187 to 198.
            const int side = pixelMetric(PM_MenuButtonIndicator, item, widget);
            QStyleOptionMenuItem arrow = *item;
            arrow.rect = QRect(r.right() - side, r.top(), side, r.height());
            if (!action->isEnabled())
                arrow.state &= ~State_Enabled;
            // For the selected looks numbered up to 7 the arrow takes the highlighted text colour;
            // the higher ones keep the palette's ordinary colour.
            if (request.itemstate == ods_selected && m_owner->menustyle <= nvo_supermenu_class::style_vedgegradient)
                arrow.palette.setColor(QPalette::ButtonText, arrow.palette.color(QPalette::HighlightedText));
            proxy()->drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
        }
        return true;
    }

    // The taken-over item a size request is for: the first visible one of the menu whose text
    // and kind the request shows. Items that look alike measure alike.
    static const QAction *measuredAction(const QMenu *menu, const QStyleOptionMenuItem &item)
    {
        const bool separator = item.menuItemType == QStyleOptionMenuItem::Separator;
        const QList<QAction *> actions = menu->actions();
        for (const QAction *action : actions) {
            if (!action->isVisible() || !isOwnerDrawn(action) || action->isSeparator() != separator)
                continue;
            // The request may show the bare caption or the caption with its shortcut joined by a
            // tab, so both forms are compared. Separators match on kind alone.
            if (separator || item.text == action->text()
                || item.text == nvo_supermenu_class::of_menutext(action))
                return action;
        }
        return nullptr;
    }

    nvo_supermenu_class *m_owner;
};

} // namespace

// --- Lifecycle ----------------------------------------------------------------------------------

nvo_supermenu_class::nvo_supermenu_class(QObject *parent) : QObject(parent)
{
    // These defaults are read from the palette once, at construction; a later palette change does
    // not update them here.
    if (color_start == 0)
        color_start = colors::toLong(getsyscolor(13)); // COLOR_HIGHLIGHT
    if (color_end == 0)
        color_end = colors::toLong(getsyscolor(4)); // COLOR_MENU
    m_style = new supermenu_style(this, QStyleFactory::create(ui::platformStyleName()));
    // QWidget::setStyle does not take ownership, so the style is parented to this object, which
    // deletes it and shares it among all taken-over menus.
    m_style->setParent(this);
}

nvo_supermenu_class::~nvo_supermenu_class()
{
    // The menus must let go of the style here, because it is deleted with this object's children
    // after this body has run and they would keep a dangling pointer. Menus already destroyed read
    // as null and are skipped.
    for (const QPointer<QMenu> &menu : std::as_const(m_menus)) {
        if (menu)
            menu->setStyle(nullptr);
    }
    // The items belong to the window's menu; only the takeover ends. Icons go with the rows.
    for (const ust_menuinfo &row : std::as_const(m_rows)) {
        // Only an item that still carries this row's identifier is released; one that has since
        // been given another number keeps its properties. Setting an invalid QVariant removes a
        // dynamic property.
        if (row.menupt && itemData(row.menupt) == row.itemid) {
            row.menupt->setProperty(kItemData, QVariant());
            row.menupt->setProperty(kOwnerDraw, QVariant());
        }
    }
}

QStyle *nvo_supermenu_class::menuStyle() const
{
    return m_style;
}

QColor nvo_supermenu_class::getsyscolor(int nindex)
{
    // The Active colour group is used throughout, so the colours do not depend on whether a window
    // has the focus.
    const QPalette palette = QApplication::palette();
    switch (nindex) {
    case 1: // COLOR_BACKGROUND, the desktop: the platform has none, so the classic one
        return QColor(58, 110, 165);
    case 2: // COLOR_ACTIVECAPTION
    case 13: // COLOR_HIGHLIGHT
        return palette.color(QPalette::Active, QPalette::Highlight);
    case 4: // COLOR_MENU
        return palette.color(QPalette::Active, QPalette::Window);
    case 7: // COLOR_MENUTEXT
        return palette.color(QPalette::Active, QPalette::WindowText);
    case 14: // COLOR_HIGHLIGHTTEXT
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case 15: // COLOR_BTNFACE
        return palette.color(QPalette::Active, QPalette::Button);
    case 16: // COLOR_BTNSHADOW
        return palette.color(QPalette::Active, QPalette::Dark);
    case 20: // COLOR_BTNHIGHLIGHT
        return palette.color(QPalette::Active, QPalette::Light);
    case 24: // COLOR_INFOBK
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    default:
        return palette.color(QPalette::Active, QPalette::Window);
    }
}

// --- Item table ---------------------------------------------------------------------------------

int nvo_supermenu_class::of_add(uint al_itemid, const QString &as_text, QAction *am_menu, int ai_level)
{
    ust_menuinfo row;
    row.itemid = al_itemid;
    // Only the first tab splits the text: "Open", tab, "Ctrl+O" gives the name "Open" and the key
    // "Ctrl+O", and any further tab stays in the key. Without a tab the key is null.
    const qsizetype tab = as_text.indexOf(kTab);
    row.itemname = tab < 0 ? as_text : as_text.left(tab);
    row.shortcutkey = tab < 0 ? QString() : as_text.mid(tab + 1);
    row.menupt = am_menu;
    row.level = ai_level;
    if (am_menu) {
        const QString picture = menu_item::toolbarItemName(am_menu);
        if (!picture.isEmpty())
            row.hicon = of_geticonhandle(picture);
    }
    m_rows.append(row);
    // The size after appending is the new row's number, counted from 1. Duplicate identifiers are
    // not checked for.
    return int(m_rows.size());
}

int nvo_supermenu_class::of_find_byid(long al_itemid) const
{
    if (al_itemid <= 0)
        return 0;
    // Rows made by registration hold their own number as identifier.
    if (al_itemid < m_rows.size() && m_rows.at(al_itemid - 1).itemid == ulong(al_itemid))
        return int(al_itemid);
    // of_add accepts any identifier, so a row may hold a number other than its own. The scan also
    // serves the highest row, which the direct test leaves out: with 5 rows, identifier 3 is tried
    // at index 2 first, while 5 is found here.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).itemid == ulong(al_itemid))
            return int(i + 1);
    }
    return 0;
}

int nvo_supermenu_class::of_find_byname(const QString &as_itemname) const
{
    const qsizetype tab = as_itemname.indexOf(kTab);
    // The tab is cut off before trimming, so blanks between the caption and the tab are removed as
    // well.
    const QString name = text::trimSpaces(tab < 0 ? as_itemname : as_itemname.left(tab));
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (text::trimSpaces(m_rows.at(i).itemname) == name)
            return int(i + 1);
    }
    return 0;
}

int nvo_supermenu_class::of_find_bymenuid(const QString &as_itemname) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QAction *item = m_rows.at(i).menupt;
        if (item && item->objectName() == as_itemname)
            return int(i + 1);
    }
    return 0;
}

void nvo_supermenu_class::of_setmenuicon(const QString &as_type, const QString &as_itemname,
                                         const QString &as_icon)
{
    const QString type = as_type.toUpper();
    const int row = (type == QLatin1String("BYID") || type == QLatin1String("ID"))
                        ? of_find_bymenuid(as_itemname)
                        : of_find_byname(as_itemname);
    // The first icon wins, including one that of_add took from the toolbar picture. If the name
    // yields a null icon, the row stays open for a later call.
    if (row > 0 && m_rows.at(row - 1).hicon.isNull())
        m_rows[row - 1].hicon = of_geticonhandle(as_icon);
}

QIcon nvo_supermenu_class::of_geticonhandle(const QString &as_iconname)
{
    return image_handles::menuIconHandle(as_iconname);
}

QString nvo_supermenu_class::of_menutext(const QAction *item)
{
    if (!item)
        return {};
    if (item->isSeparator())
        return QStringLiteral("-");
    QString text = item->text();
    // A tab already in the text means it brings its own label, so the action's shortcut is not
    // added a second time.
    if (!text.contains(kTab) && !item->shortcut().isEmpty())
        text += kTab + item->shortcut().toString(QKeySequence::NativeText);
    return text;
}

// --- Registration -------------------------------------------------------------------------------

void nvo_supermenu_class::of_registerwindow(QWidget *aw_win)
{
    // The window is kept even when it has no menu bar, so that of_setvisible can register it again
    // later. A null argument clears it.
    m_window = aw_win;
    if (!aw_win)
        return;
    // Only a direct child counts, so a menu bar nested inside another widget is not picked up.
    QMenuBar *menuBar = aw_win->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (!menuBar)
        return;
    of_registermenu(menuBar, 0);
}

void nvo_supermenu_class::of_registermenu(QWidget *am_menu, int ai_level)
{
    if (!am_menu)
        return;
    // The bar comes in at depth 0 and is not restyled. The list keeps a menu from being styled and
    // recorded twice when registration is repeated.
    if (ai_level >= 1) {
        auto *menu = qobject_cast<QMenu *>(am_menu);
        if (menu && !m_menus.contains(menu)) {
            menu->setStyle(m_style);
            m_menus.append(menu);
        }
    }

    const QList<QAction *> items = am_menu->actions();
    for (QAction *item : items) {
        // A hidden item has no place in the menu: no row, and its submenu is not walked.
        if (!item->isVisible())
            continue;
        // A separator never shows the selection.
        if (item->isSeparator() || item->text() == QLatin1String("-"))
            item->setEnabled(false);

        if (ai_level >= 1) {
            const uint data = itemData(item);
            // Items carrying both properties are passed over, so registering again adds no second
            // row. An item with an identifier but no owner-draw mark keeps that identifier if a
            // row for it exists, and otherwise gets a new one.
            if (data == 0 || !isOwnerDrawn(item)) {
                item->setProperty(kOwnerDraw, true);
                const int row = data != 0 ? of_find_byid(long(data)) : 0;
                if (row < 1) {
                    // Counting up before use makes 1 the first identifier and leaves 0 free for
                    // items not taken over.
                    ++m_num;
                    item->setProperty(kItemData, uint(m_num));
                    of_add(uint(m_num), of_menutext(item), item, ai_level);
                } else {
                    item->setProperty(kItemData, m_rows.at(row - 1).itemid);
                }
            }
        }

        // The submenu is walked even when its parent item was already registered, so items added
        // to it since the last pass are found.
        if (QMenu *submenu = item->menu())
            of_registermenu(submenu, ai_level + 1);
    }
    // Every item of a menu is one of its actions, so no items trail behind those walked here.
}

void nvo_supermenu_class::of_setvisible(QAction *am_menu, bool ab_visible)
{
    if (!am_menu)
        return;
    // Visibility must change before the walk, which skips hidden items: one shown for the first
    // time gets its row now. An item being hidden keeps the row and identifier it has.
    am_menu->setVisible(ab_visible);
    if (m_window)
        of_registerwindow(m_window);
}

bool nvo_supermenu_class::of_containselement(long al_src, long al_exponent)
{
    if (al_exponent == 0)
        return false;
    // Dividing by a power of two moves the wanted bit to the lowest place, where odd means set: 13
    // / 4 = 3 is true, 13 / 2 = 6 is false.
    const long quotient = al_src / al_exponent;
    return quotient % 2 == 1;
}

// --- Measuring ----------------------------------------------------------------------------------

int nvo_supermenu_class::sm_cymenu(const QFont &font)
{
    return QFontMetrics(font).height() + 6;
}

bool nvo_supermenu_class::of_measureitem(measureitemstruct &measureitem, const QFont &font) const
{
    if (measureitem.ctltype != odt_menu || measureitem.itemdata == 0)
        return false;
    const int row = of_find_byid(long(measureitem.itemdata));
    if (row == 0)
        return false;
    const ust_menuinfo &info = m_rows.at(row - 1);

    const QString menuText = of_menutext(info.menupt);
    QString measured = text::trimSpaces(menuText);
    // A text with a tab already includes its shortcut label; otherwise the label stored in the row
    // is added so that its width counts too.
    if (!measured.contains(kTab))
        measured += info.shortcutkey;

    // With a font height of 16 this is 22, which gives a separator 22 / 3 = 7 pixels and any other
    // item 25.
    const int cymenu = sm_cymenu(font);
    if (menuText == QLatin1String("-")) {
        measureitem.itemheight = cymenu / 3;
        measureitem.itemwidth = 0;
        return true;
    }
    measureitem.itemheight = cymenu + 3;
    int width = QFontMetrics(font).horizontalAdvance(measured);
    if (info.level != 0)
        width += 22;
    measureitem.itemwidth = width;
    return true;
}

double nvo_supermenu_class::of_getshortcutkeyrate(const QWidget *am_menu) const
{
    if (!am_menu)
        return 0;
    // The same reduced font is used for captions and labels, as the result is a ratio of their
    // widths.
    const QFontMetrics metrics(of_getmenufont(m_window ? m_window->font() : QApplication::font()));
    const auto widthOf = [&metrics](const QString &part) {
        // With this flag the ampersand that marks a mnemonic is not counted in the width.
        return metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::TextShowMnemonic, part).width();
    };
    int captionWidth = 0;
    int shortcutWidth = 0;
    const QList<QAction *> items = am_menu->actions();
    for (const QAction *item : items) {
        const QString itemText = of_menutext(item);
        const qsizetype tab = itemText.indexOf(kTab);
        // Items without a shortcut label have no influence on the split, however long their
        // caption is.
        if (tab < 0)
            continue;
        // The two maxima are kept apart and may come from different items: a widest caption of 90
        // and a widest label of 30 give 90 / 120 = 0.75.
        captionWidth = qMax(captionWidth, widthOf(itemText.left(tab)));
        shortcutWidth = qMax(shortcutWidth, widthOf(itemText.mid(tab + 1)));
    }
    // Guards the division below; a menu in which no item has a shortcut label ends here with 0.
    if (captionWidth + shortcutWidth <= 0)
        return 0;
    return double(captionWidth) / double(captionWidth + shortcutWidth);
}

std::optional<bool> nvo_supermenu_class::of_iswhitespace(const QString &as_source)
{
    if (as_source.isNull())
        return std::nullopt;
    if (as_source.isEmpty())
        return false;
    for (const QChar c : as_source) {
        // Codes 8 to 13 and 32 count as blank; the first other character decides the result, so a
        // non-breaking space (160) makes it false.
        const char16_t code = c.unicode();
        if (code != 32 && (code < 8 || code > 13))
            return false;
    }
    return true;
}

QFont nvo_supermenu_class::of_createverticalfont(const QFont &current)
{
    // Building from the family name alone drops the current font's size, italics and other
    // attributes. The size is set in pixels, so it does not follow the screen's resolution in dots
    // per inch.
    QFont font(current.family());
    font.setWeight(QFont::Bold);
    font.setPixelSize(16);
    return font;
}
