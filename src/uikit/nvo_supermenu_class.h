#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QAction;
class QColor;
class QFont;
class QMenu;
class QPainter;
class QStyle;

// Paints the drop-down menus of a window itself: each item with its icon or check mark, its
// caption and its shortcut label, the selected item in one of eleven looks and the others on one
// of five backgrounds.
//
// A window's menu is its QMenuBar; the items are the bar's QActions and, below them, the actions
// of their QMenus. Registering the window takes over every visible item of the drop-down menus
// (depth 1 and deeper): the item gets an identifier in its "SuperMenuItemData" property and a row
// in the item table, and its menu is given this object's style, which measures and paints the
// taken-over items through of_measureitem and of_drawitem. The bar's own items stay with the
// platform. Destroying the object hands the menus back to the application style.
class nvo_supermenu_class : public QObject {
    Q_OBJECT
public:
    // Looks of the selected item (menustyle).
    static constexpr int style_normal = 1;
    static constexpr int style_office2k = 2;
    static constexpr int style_style3 = 3;
    static constexpr int style_gradient = 4;
    static constexpr int style_vgradient = 5;
    static constexpr int style_vheadergradient = 6;
    static constexpr int style_vedgegradient = 7;
    static constexpr int style_officexp = 8;
    static constexpr int style_officexp2 = 9;
    static constexpr int style_terminal_xp = 10;
    static constexpr int style_color_infobk = 11;

    // Backgrounds of the items that are not selected (menubkstyle).
    static constexpr int style_bknormal = 0;
    static constexpr int style_bkwhite = 1;
    static constexpr int style_bkgray = 2;
    static constexpr int style_bkgray_xp = 3;
    static constexpr int style_bkamb = 4;

    // Properties a taken-over item carries: its identifier (the key of its row) and whether this
    // kind of menu painter draws it.
    static constexpr char kItemData[] = "SuperMenuItemData";
    static constexpr char kOwnerDraw[] = "SuperMenuOwnerDraw";

    // A rectangle in device pixels; the right column and the bottom row are outside it.
    struct tagrect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        friend bool operator==(const tagrect &, const tagrect &) = default;
    };

    // One row of the item table.
    struct ust_menuinfo {
        uint itemid = 0;
        QString itemname;         // the item's text before its first tab
        QString shortcutkey;      // the text after that tab
        QPointer<QAction> menupt; // the item; its text, checked and enabled are what is painted
        QIcon hicon;              // drawn beside the item; null: no icon
        int level = 0;            // depth of the item's menu: 1 for the drop-downs of the bar
    };

    // A measure request for one item (ctltype 1: a menu item).
    struct measureitemstruct {
        int ctltype = 1;
        uint itemid = 0;
        int itemwidth = 0;
        int itemheight = 0;
        uint itemdata = 0;
    };

    // A draw request for one item; bit 1 of itemstate: the item is selected.
    struct zdrawitemstruct {
        int ctltype = 1;
        uint itemid = 0;
        int itemstate = 0;
        QPainter *hdc = nullptr;
        tagrect rcitem;
        uint itemdata = 0;
    };

    // One band of a gradient fill, in fill order.
    struct gradient_band {
        tagrect rect;
        long color = 0;
    };

    // Where a check mark goes: the rounded frame and the filled mark inside it.
    struct check_geometry {
        tagrect frame;
        tagrect mark;
    };

    // Settings, read at every paint.
    int menustyle = style_normal;
    int menubkstyle = style_bknormal;
    long color_start = 0; // gradient colours, blue * 65536 + green * 256 + red
    long color_end = 0;

    // Gives color_start the highlight colour and color_end the menu colour when they are 0.
    explicit nvo_supermenu_class(QObject *parent = nullptr);
    // Hands the menus back to the application style and releases the takeover of their items;
    // the items themselves belong to the window's menu and stay.
    ~nvo_supermenu_class() override;

    // --- Item table ---------------------------------------------------------------------------

    // Appends a row for `am_menu`: name and shortcut split at the first tab of `as_text`, icon
    // from the item's toolbar picture (ToolbarItemName) when it has one. Returns the row number.
    int of_add(uint al_itemid, const QString &as_text, QAction *am_menu, int ai_level);
    // Row (from 1) of the identifier, 0 when none or for an identifier of 0 or less.
    int of_find_byid(long al_itemid) const;
    // First row whose name, trimmed of blanks, equals `as_itemname` cut at its first tab and
    // trimmed; 0 when none.
    int of_find_byname(const QString &as_itemname) const;
    // First row whose item's objectName is `as_itemname`; 0 when none.
    int of_find_bymenuid(const QString &as_itemname) const;
    // Gives the row found by objectName ("BYID" or "ID", any case) or else by name the icon
    // `as_icon`, unless the row has an icon already.
    void of_setmenuicon(const QString &as_type, const QString &as_itemname, const QString &as_icon);
    // The picture of a menu item, null when the name gives none.
    static QIcon of_geticonhandle(const QString &as_iconname);

    const QList<ust_menuinfo> &ist_menuinfo() const { return m_rows; }
    // The last identifier handed out.
    int ii_num() const { return m_num; }
    // The registered window, null before registration.
    QWidget *registeredWindow() const { return m_window; }
    // The style given to the taken-over menus.
    QStyle *menuStyle() const;

    // The text of an item as its menu shows it: "-" for a separator; the caption, a tab and the
    // shortcut when the item has a shortcut and its text no tab.
    static QString of_menutext(const QAction *item);

    // --- Registration -------------------------------------------------------------------------

    // Takes over the drop-down items of the window's menu bar (none: only the window is kept).
    void of_registerwindow(QWidget *aw_win);
    // Walks the items of `am_menu` (a QMenuBar at depth 0 or a QMenu) and of their submenus.
    void of_registermenu(QWidget *am_menu, int ai_level);
    // Shows or hides the item and registers the window again (before registration: only shows or
    // hides it).
    void of_setvisible(QAction *am_menu, bool ab_visible);
    // Whether the flag `al_exponent` (a power of two) is set in `al_src`; false for 0.
    static bool of_containselement(long al_src, long al_exponent);

    // --- Measuring ----------------------------------------------------------------------------

    // Height of a one-line menu bar in this font.
    static int sm_cymenu(const QFont &font);
    // Fills in the width and height of the item the request names, measured in `font`. Returns
    // false, leaving the request as it was, when it is not for a menu item or names no row.
    bool of_measureitem(measureitemstruct &measureitem, const QFont &font) const;
    // Share of the text area the captions of the menu's items need beside their shortcut labels.
    double of_getshortcutkeyrate(const QWidget *am_menu) const;
    // Whether the text is only blanks, tabs, line ends, form feeds or backspaces; no value for a
    // null text.
    static std::optional<bool> of_iswhitespace(const QString &as_source);
    // A bold font of the same face, 16 pixels high, for text drawn rotated 90 degrees
    // counter-clockwise.
    static QFont of_createverticalfont(const QFont &current);

    // --- Painting -----------------------------------------------------------------------------

    // Paints the item the request names: the selected look for a selected, enabled item, the
    // normal look for one that is not selected; nothing for a request that names no row or for
    // a selected item that is disabled.
    void of_drawitem(const zdrawitemstruct &drawitem);
    // An item that is not selected, on background `ai_menubkstyle`. Moves the rectangle's left
    // edge by 24 and its top by 4.
    virtual void of_drawnormalitem(int ai_menubkstyle, QPainter *hdc, tagrect &ast_rect,
                                   const ust_menuinfo &ast_menuinfo);
    // The selected item in look `ai_menustyle`. Moves the rectangle's left edge by 24, its top by
    // 4 and its right by -12.
    virtual void of_drawselectitem(int ai_menustyle, QPainter *hdc, tagrect &ast_rect,
                                   const ust_menuinfo &ast_menuinfo);

    static check_geometry of_checkgeometry(const tagrect &rect);
    // The check mark of an item at `rect`; its frame is filled with the painter's brush.
    static void of_drawchecked(QPainter *hdc, const tagrect &rect);

    // The bands of a gradient from `colorfrom` to `colorto` over `rect` in look `ai_menustyle`:
    // top to bottom (5), the upper half (6), from both edges to the middle (7), else left to right.
    static QList<gradient_band> of_gradientbands(int ai_menustyle, const tagrect &rect,
                                                 long colorfrom, long colorto);
    // Fills `rect` with the gradient of menustyle.
    void of_fillwithgradient(QPainter *hdc, tagrect rect, long colorfrom, long colorto) const;

    // The caption from the rectangle's top left corner and the shortcut label ending 12 pixels
    // inside its right edge; engraved when not enabled. Leaves the painter's pen in the last text
    // colour.
    static void of_drawtext(QPainter *hdc, const QString &as_text, const QString &as_shortcutkey,
                            tagrect ast_rect, bool ab_enabled);
    // A rectangle outlined in `al_pencolor` and filled with `al_brushcolor`.
    static void of_xprect(QPainter *hdc, tagrect rect, long al_pencolor, long al_brushcolor);
    // The current font's face, size and weight, without italics, underline or strike-out.
    static QFont of_getmenufont(const QFont &current);
    // Red, green and blue parts of a colour value.
    static void of_color2rgb(long lg_color, int &r, int &g, int &b);

private:
    // The colour of a system colour index (COLOR_HIGHLIGHT 13 and so on), from the
    // application palette.
    static QColor getsyscolor(int nindex);

    QList<ust_menuinfo> m_rows;
    int m_num = 0;
    QPointer<QWidget> m_window;
    QStyle *m_style = nullptr;
    QList<QPointer<QMenu>> m_menus;
};
