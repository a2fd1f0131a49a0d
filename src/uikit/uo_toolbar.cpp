/*
 * Turns the second level of a menu into a row of buttons and dividers, and sizes a strip with
 * etched lines to fit behind them. of_readmenu creates the row on the window in iw_parent and
 * stores its extent in buttonheight and minwidth; of_setalign measures the same row again after a
 * change of caption position. of_setsize then derives the strip from these two values, and
 * of_setposition must follow it because it reads the new height. The row is held through QPointer,
 * since the window owns the controls and may delete them first.
 */
#include "uikit/colors.h"
#include "uikit/uo_toolbar.h"

#include "platform/text.h"
#include "uikit/menu_item.h"

#include <QAction>
#include <QPainter>

namespace {

using colors::kGrey;
using colors::kWhite;
constexpr long kEtchedGrey = 79741120;

const QString kBottom = QStringLiteral("Bottom");
const QString kRight = QStringLiteral("Right");
const QString kNone = QStringLiteral("None");

// Group number after "radiogroup"; text that is not a number gives group 0.
int groupNumber(const QString &rest)
{
    // A tag of "radiogroup 2" passes " 2" and gives 2, because the blank is trimmed; "radiogroup"
    // alone passes an empty text and gives 0. Tags without a usable number therefore share group
    // 0.
    bool ok = false;
    const int group = rest.trimmed().toInt(&ok);
    return ok ? group : 0;
}

} // namespace

uo_toolbar_menuseperator::uo_toolbar_menuseperator(QWidget *parent)
    : toolbar_kit::user_object(parent, 8201, 8, kEtchedGrey)
{
    setObjectName(QStringLiteral("uo_toolbar_menuseperator"));
    addLine(QStringLiteral("ln_grey"), 0, 0, 8201, 0, kGrey, 4);
    addLine(QStringLiteral("ln_white"), 0, 4, 8201, 4, kWhite, 4);
}

uo_toolbar_space::uo_toolbar_space(QWidget *parent)
    : toolbar_kit::user_object(parent, 18, 160, kEtchedGrey)
{
    setObjectName(QStringLiteral("uo_toolbar_space"));
    addLine(QStringLiteral("ln_1"), 5, 8, 5, 156, 276856960, 4);
    addLine(QStringLiteral("ln_2"), 9, 8, 9, 156, 1090519039, 4);
}

uo_toolbar::uo_toolbar(QWidget *parent) : toolbar_kit::user_object(parent, 2386, 200, 12639424)
{
    setObjectName(QStringLiteral("uo_toolbar"));

    uo_topline = new uo_toolbar_menuseperator(this);
    uo_topline->setObjectName(QStringLiteral("uo_topline"));
    uo_topline->moveUnits(0, 0);
    uo_topline->setUnitWidth(2208);

    uo_bottomline = new uo_toolbar_menuseperator(this);
    uo_bottomline->setObjectName(QStringLiteral("uo_bottomline"));
    uo_bottomline->moveUnits(0, 176);
    uo_bottomline->setUnitWidth(2203);
    uo_bottomline->setVisible(false);

    ln_2 = addLine(QStringLiteral("ln_2"), 14, 20, 14, 168, kGrey, 4);
    ln_4 = addLine(QStringLiteral("ln_4"), 27, 20, 27, 168, kGrey, 4);
    ln_3 = addLine(QStringLiteral("ln_3"), 23, 20, 23, 168, kWhite, 4);
    ln_1 = addLine(QStringLiteral("ln_1"), 9, 20, 9, 168, 31910120, 8);

    of_getparentwin();
}

// The search begins at the parent, so a toolbar without a parent leaves iw_parent null, and
// of_readmenu then hides the strip. The constructor runs it once; after a move to another window
// it must be called again before the next reading.
void uo_toolbar::of_getparentwin()
{
    QWidget *holder = parentWidget();
    while (holder && !holder->isWindow())
        holder = holder->parentWidget();
    iw_parent = holder;
}

void uo_toolbar::setBorder(bool border)
{
    m_border = border;
    update();
}

QList<uo_toolbar_space *> uo_toolbar::spaces() const
{
    QList<uo_toolbar_space *> result;
    for (const QPointer<uo_toolbar_space> &space : iuo_spaces)
        result.append(space.data());
    return result;
}

// Counts from 1, as of_setenabled does: with three buttons, 0 and 4 give nullptr. A valid number
// can also give nullptr when that button has been deleted.
uo_toolbar_button *uo_toolbar::button(int ai_index) const
{
    if (ai_index < 1 || ai_index > iuo_buttons.size())
        return nullptr;
    return iuo_buttons.at(ai_index - 1);
}

void uo_toolbar::clearRow()
{
    // Buttons may be inside their own click handling: they go once it has returned.
    for (const QPointer<uo_toolbar_button> &b : std::as_const(iuo_buttons)) {
        if (b) {
            // Deletion waits for the event loop, so the old control is hidden now or it would show
            // beside the new row.
            b->hide();
            b->deleteLater();
        }
    }
    for (const QPointer<uo_toolbar_space> &space : std::as_const(iuo_spaces)) {
        if (space) {
            space->hide();
            space->deleteLater();
        }
    }
    iuo_buttons.clear();
    iuo_spaces.clear();
}

void uo_toolbar::of_readmenu(const QWidget *am_menu)
{
    // A second reading replaces the row rather than laying another one over it.
    clearRow();

    long ll_beginx = 0;
    long ll_btnheight = 0;
    if (!am_menu || !iw_parent) {
        hide();
    } else {
        // The row starts 40 units in, clear of the gripper. With the strip at 0, a spacer 18 wide
        // goes to 40 and its button to 40 + 18 + 3 = 61.
        ll_beginx = unitX() + 40;
        const long windowColor = colors::toLong(iw_parent->palette().color(QPalette::Window));
        const QList<QAction *> topItems = am_menu->actions();
        for (const QAction *lm_submenu : topItems) {
            const QList<QAction *> subItems = menu_item::items(lm_submenu);
            for (QAction *lm_menu : subItems) {
                const QString ls_bitmapfilename = menu_item::toolbarItemName(lm_menu);
                const bool spaced = menu_item::toolbarItemSpace(lm_menu) > 0;

                uo_toolbar_space *space = nullptr;
                if (spaced) {
                    space = new uo_toolbar_space(iw_parent);
                    space->moveUnits(int(ll_beginx), unitY() + 10);
                    iuo_spaces.append(space);
                    space->setBackColor(windowColor);
                    space->show();
                    ll_beginx += space->unitWidth() + il_space;
                }

                if (ls_bitmapfilename.isEmpty() || !menu_item::toolbarItemVisible(lm_menu))
                    continue;

                auto *b = new uo_toolbar_button(iw_parent);
                b->moveUnits(int(ll_beginx), unitY() + 10);
                iuo_buttons.append(b);
                b->buttontext = text::trimSpaces(menu_item::toolbarItemText(lm_menu));
                b->textalign = textalign;
                b->tooltip = text::trimSpaces(menu_item::microHelp(lm_menu));
                b->setEnabled(menu_item::enabled(lm_menu));
                b->picture_name = ls_bitmapfilename;
                b->picture_size = picture_size;
                b->raise();
                // The buttons are children of the window, not of the strip, so the strip's
                // visibility has to be copied to them.
                b->setVisible(!isHidden());
                b->of_setparent(this);
                b->of_setmenu(lm_menu);
                b->of_setbkcolor(backColor());
                if (!menu_item::items(lm_menu).isEmpty())
                    b->of_childmenu(true);
                // constructor() measures and draws from the fields, so caption, picture, size and
                // triangle must be set before it. The colour counts too: the flat look paints the
                // edges in it.
                b->constructor();

                ll_beginx += b->unitWidth() + il_space;
                if (b->unitHeight() > ll_btnheight)
                    ll_btnheight = b->unitHeight();

                const QString tag = menu_item::tag(lm_menu).toLower();
                // Checking comes after constructor() because of_checked toggles `checked` and
                // relies on positions the layout has stored. In a radio group each checked item
                // releases the earlier one, so the last in menu order stays checked.
                if (tag == QLatin1String("checked")) {
                    b->buttontype = QStringLiteral("Checked");
                    if (menu_item::checked(lm_menu))
                        b->of_checked();
                } else if (tag.left(10) == QLatin1String("radiogroup")) {
                    b->buttontype = QStringLiteral("RadioButton");
                    b->of_setgroup(groupNumber(tag.mid(10)));
                    if (menu_item::checked(lm_menu))
                        b->of_checked();
                }

                if (space) {
                    space->setUnitHeight(b->unitHeight() - 10);
                    space->raise();
                }
            }
        }
    }
    buttonheight = ll_btnheight;
    // Includes the 40 units of lead and the gap after the last button: one button 300 wide gives
    // 40 + 300 + 3 = 343.
    minwidth = ll_beginx - unitX();
    of_setsize();
    of_setposition();
}

void uo_toolbar::of_setalign(const QString &as_align)
{
    if (as_align == textalign)
        return;
    if (!as_align.isEmpty() && QStringLiteral("Right;None;").contains(as_align)) {
        textalign = as_align;
        if (textalign == kNone)
            uo_bottomline->setVisible(false);
    } else {
        textalign = kBottom;
    }

    long x = unitX() + 40;
    if (!iuo_buttons.isEmpty()) {
        buttonheight = 0;
        minwidth = 0;
        int k = 0;
        for (const QPointer<uo_toolbar_button> &b : std::as_const(iuo_buttons)) {
            if (!b)
                continue;
            b->of_setalign(textalign);
            b->setUnitY(unitY() + 10);
            const QAction *item = b->of_getmenu();
            if (item && menu_item::toolbarItemSpace(item) > 0) {
                ++k;
                // Spacers pair with spaced buttons by order; a button beyond them gets none.
                uo_toolbar_space *space = k <= iuo_spaces.size() ? iuo_spaces.at(k - 1).data() : nullptr;
                if (space) {
                    space->moveUnits(int(x), unitY() + 10);
                    space->setUnitHeight(b->unitHeight() - 10);
                    x += space->unitWidth() + il_space;
                }
            }
            b->setUnitX(int(x));
            x += b->unitWidth() + il_space;
            if (b->unitHeight() > buttonheight)
                buttonheight = b->unitHeight();
        }
        minwidth = x - unitX();
    }
    of_setsize();
    of_setposition();
}

void uo_toolbar::sizePass(bool exact)
{
    // Widens only, so a strip that the host has stretched keeps its width; of_minwidth is what
    // shrinks it to the row.
    if (unitWidth() < minwidth)
        setUnitWidth(int(minwidth));
    // With exact false, a textalign of "right" written straight into the public field still
    // counts; with exact true it matches nothing and the height stays as it is.
    const QString align = exact ? textalign : textalign.toLower();
    const QString bottom = exact ? kBottom : kBottom.toLower();
    const QString right = exact ? kRight : kRight.toLower();
    const QString none = exact ? kNone : kNone.toLower();
    if (align == bottom || align == right) {
        setUnitHeight(int(buttonheight + 25));
        uo_bottomline->setVisible(true);
    } else if (align == none) {
        // The bottom line is left as it was, so it stays hidden after of_setalign("None") and
        // visible after of_showbottom.
        setUnitHeight(int(buttonheight + 25));
    }
    // For a buttonheight of 120 the strip becomes 145 high, the gripper ends at 125 and
    // of_setposition puts the bottom line at 135.
    for (toolbar_kit::line *l : {ln_1, ln_2, ln_3, ln_4})
        l->setEndy(unitHeight() - 20);
    uo_topline->setUnitWidth(unitWidth());
    uo_bottomline->setUnitWidth(unitWidth());
}

void uo_toolbar::of_setsize()
{
    sizePass(false);
}

void uo_toolbar::of_resize()
{
    sizePass(true);
}

void uo_toolbar::of_setposition()
{
    uo_bottomline->setUnitY(unitHeight() - 10);
}

void uo_toolbar::of_showbottom()
{
    of_setsize();
    of_setposition();
    uo_bottomline->setVisible(true);
}

void uo_toolbar::of_hidebottom()
{
    uo_bottomline->setVisible(false);
}

void uo_toolbar::of_minwidth()
{
    setUnitWidth(int(minwidth));
}

void uo_toolbar::of_setbuttonsize(int ai_size)
{
    // Counts for buttons created by the next of_readmenu; those in the row keep their picture
    // size. Any value but 24 gives 16.
    picture_size = ai_size == 24 ? 24 : 16;
}

void uo_toolbar::of_draw()
{
    of_setalign(textalign);
    of_setsize();
    of_setposition();
}

void uo_toolbar::of_setenabled(int ai_index, bool ab_enabled)
{
    // Numbers outside the row are ignored.
    if (uo_toolbar_button *b = button(ai_index)) {
        // The button and its menu item hold separate flags, and both must change, or a click would
        // meet an item that disagrees with its button.
        b->of_enabled(ab_enabled);
        b->of_enabledmenu(ab_enabled);
    }
}

void uo_toolbar::of_setenabled(QAction *am_menu, bool ab_enabled)
{
    if (!am_menu || menu_item::enabled(am_menu) == ab_enabled)
        return;
    menu_item::setEnabled(am_menu, ab_enabled);
    for (const QPointer<uo_toolbar_button> &b : std::as_const(iuo_buttons)) {
        if (b && b->of_getmenu() == am_menu) {
            b->of_enabled(ab_enabled);
            break;
        }
    }
}

bool uo_toolbar::of_getenabled(int ai_index) const
{
    const uo_toolbar_button *b = button(ai_index);
    return b && b->ownEnabled();
}

bool uo_toolbar::of_getenabled(const QAction *am_menu) const
{
    return am_menu && menu_item::enabled(am_menu);
}

long uo_toolbar::ue_paint()
{
    for (const QPointer<uo_toolbar_button> &b : std::as_const(iuo_buttons)) {
        if (b && !b->ownEnabled())
            b->of_drawdisabled();
    }
    return 0;
}

void uo_toolbar::paintEvent(QPaintEvent *event)
{
    toolbar_kit::user_object::paintEvent(event);
    if (m_border) {
        QPainter painter(this);
        painter.setPen(colors::toQColor(kGrey));
        // The pen draws one pixel past the rectangle's width and height, so both are cut by one:
        // in a strip 100 pixels wide the right edge falls on column 99, the last one.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
