// Painting of the items that nvo_supermenu_class has taken over.

#include "uikit/nvo_supermenu_class.h"

#include "uikit/colors.h"

#include <QAction>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

using tagrect = nvo_supermenu_class::tagrect;

// System colour indexes.
constexpr int color_background = 1;
// These indexes are looked up through getsyscolor at each paint. A colour stored as a packed
// number goes through colors::toQColor instead.
constexpr int color_activecaption = 2;
constexpr int color_menu = 4;
constexpr int color_menutext = 7;
constexpr int color_highlight = 13;
constexpr int color_highlighttext = 14;
constexpr int color_btnface = 15;
constexpr int color_btnshadow = 16;
constexpr int color_btnhighlight = 20;
constexpr int color_infobk = 24;

// Stock colours.
const QColor kWhite(255, 255, 255);
const QColor kLightGray(192, 192, 192);

// Icons are painted at L + 3 or L + 2, so 16 pixels end at L + 18 at the latest, inside the
// 20-pixel icon column and clear of the text at L + 24.
constexpr int kIconSize = 16;
// The shortcut label ends this far inside the item's right edge.
constexpr int kShortcutInset = 12;

// Packs red into the lowest byte, then green, then blue: rgb(255, 131, 6) is 255 + 33536 + 393216
// = 427007. of_color2rgb takes such a value apart again, so the two must keep the same layout.
long rgb(int r, int g, int b)
{
    return long(r) + 256L * long(g) + 65536L * long(b);
}

// Right and bottom are exclusive, so the size is the plain difference. Swapped corners are put in
// order: {10, 20, 4, 30} becomes x 4, y 20, width 6, height 10.
QRect toQRect(const tagrect &rect)
{
    return QRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom),
                 std::abs(rect.right - rect.left), std::abs(rect.bottom - rect.top));
}

void fill(QPainter *hdc, const tagrect &rect, const QColor &color)
{
    const QRect area = toQRect(rect);
    // An empty area is a normal case here: of_gradientbands returns bands of zero width when the
    // item is smaller than its number of steps.
    if (!area.isEmpty())
        hdc->fillRect(area, color);
}

// A line from `from` up to, but not including, `to` (lines here run across or down).
void line(QPainter *hdc, QPoint from, QPoint to)
{
    // Without this check, equal points would take the first branch below, which moves the end by
    // one and would draw two pixels.
    if (from == to)
        return;
    // drawLine also paints the end point, so the end is pulled back by one pixel: a line from x 5
    // to x 25 covers 5 to 24, in keeping with the exclusive edges of tagrect.
    QPoint end = to;
    if (from.y() == to.y())
        end.rx() += to.x() > from.x() ? -1 : 1;
    else if (from.x() == to.x())
        end.ry() += to.y() > from.y() ? -1 : 1;
    hdc->drawLine(from, end);
}

// Lines in one colour; the painter's pen is put back afterwards.
void lines(QPainter *hdc, const QColor &color, std::initializer_list<std::pair<QPoint, QPoint>> segments)
{
    const QPen previous = hdc->pen();
    // Width 0 is a cosmetic pen, which stays one pixel wide under any painter transformation.
    hdc->setPen(QPen(color, 0));
    for (const auto &[from, to] : segments)
        line(hdc, from, to);
    hdc->setPen(previous);
}

// A one-pixel edge on all four sides: raised (light above and left) or sunken.
void edge(QPainter *hdc, const tagrect &rect, bool raised, const QColor &light, const QColor &shadow)
{
    const QColor &topLeft = raised ? light : shadow;
    const QColor &bottomRight = raised ? shadow : light;
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    // An empty rectangle, or one with swapped corners, draws nothing; unlike toQRect, the corners
    // are not put in order here.
    if (r <= l || b <= t)
        return;
    // Both pairs of lines cover the top right and bottom left pixels. The second call runs later,
    // so those two corners take the bottomRight colour.
    lines(hdc, topLeft, {{{l, t}, {r, t}}, {{l, t}, {l, b}}});
    lines(hdc, bottomRight, {{{l, b - 1}, {r, b - 1}}, {{r - 1, t}, {r - 1, b}}});
}

void drawIcon(QPainter *hdc, const QIcon &icon, int x, int y, bool enabled)
{
    // A pixmap smaller than the 16-pixel square is centred in it rather than enlarged.
    icon.paint(hdc, QRect(x, y, kIconSize, kIconSize), Qt::AlignCenter,
               enabled ? QIcon::Normal : QIcon::Disabled);
}

// Text from the rectangle's top, at its left or its right; an ampersand underlines the next
// character.
void drawText(QPainter *hdc, const tagrect &rect, bool right, const QString &text)
{
    if (text.isEmpty())
        return;
    const int flags = Qt::AlignTop | Qt::TextShowMnemonic | (right ? Qt::AlignRight : Qt::AlignLeft);
    hdc->drawText(toQRect(rect), flags, text);
}

// Caption and shortcut label of an item: the caption up to its first tab; the label recorded
// for the item.
QString caption(const nvo_supermenu_class::ust_menuinfo &row, int menubkstyle)
{
    // In style_bkwhite a caption "Open\tCtrl+O" comes out as " Open". The separator text "-" gets
    // no leading space, because of_drawnormalitem recognises it by comparing with exactly "-".
    QString text = nvo_supermenu_class::of_menutext(row.menupt);
    if (menubkstyle == nvo_supermenu_class::style_bkwhite && text != QLatin1String("-"))
        text.prepend(QLatin1Char(' '));
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? text : text.left(tab);
}

} // namespace

// --- Dispatch -----------------------------------------------------------------------------------

void nvo_supermenu_class::of_drawitem(const zdrawitemstruct &drawitem)
{
    // A copy, since both paint methods take the rectangle by reference and move its corners to
    // place the text.
    tagrect rect = drawitem.rcitem;
    // Rows count from 1, hence the row - 1 below; zero or less means the item is not one of ours
    // and is left unpainted.
    const int row = of_find_byid(long(drawitem.itemdata));
    if (row <= 0)
        return;
    const ust_menuinfo info = m_rows.at(row - 1);
    if (of_containselement(drawitem.itemstate, 1)) {
        // A selected item that is disabled or has no action gets no highlight, and nothing at all
        // is painted for it in this call.
        if (!info.menupt || !info.menupt->isEnabled())
            return;
        of_drawselectitem(menustyle, drawitem.hdc, rect, info);
    } else {
        of_drawnormalitem(menubkstyle, drawitem.hdc, rect, info);
    }
}

// --- Normal item --------------------------------------------------------------------------------

void nvo_supermenu_class::of_drawnormalitem(int ai_menubkstyle, QPainter *hdc, tagrect &ast_rect,
                                            const ust_menuinfo &ast_menuinfo)
{
    const QString ls_itemname = caption(ast_menuinfo, menubkstyle);
    const QString ls_shortcutkey = ast_menuinfo.shortcutkey;
    const QAction *lm_menupt = ast_menuinfo.menupt;
    const QIcon &hicon = ast_menuinfo.hicon;
    // The original edges are kept, because ast_rect is narrowed to the text area further down.
    const int L = ast_rect.left, T = ast_rect.top, R = ast_rect.right, B = ast_rect.bottom;

    // Background, and for four of the styles a band under the icon column.
    switch (ai_menubkstyle) {
    case style_bkwhite:
        fill(hdc, ast_rect, kWhite);
        fill(hdc, {L, T, L + 20, B}, colors::toQColor(15790320));
        // The lines come after both fills, which would otherwise paint over them.
        lines(hdc, colors::toQColor(13158600), {{{L, T}, {L, B}}, {{L + 20, T}, {L + 20, B}}});
        break;
    case style_bkgray:
    case style_bkgray_xp:
        if (ai_menubkstyle == style_bkgray) {
            fill(hdc, ast_rect, colors::toQColor(15459293));
            fill(hdc, {L, T, L + 20, B}, colors::toQColor(12233628));
        } else {
            fill(hdc, ast_rect, kWhite);
            fill(hdc, {L, T, L + 20, B}, kLightGray);
        }
        // The band's edges down the item, and a line on the first row of the whole menu,
        // whichever rows the item covers.
        lines(hdc, colors::toQColor(9668735), {{{L, T}, {L, B}}, {{L, 0}, {L + 19, 0}}, {{L + 20, T}, {L + 20, B}}});
        break;
    case style_bkamb:
        fill(hdc, ast_rect, kWhite);
        fill(hdc, {L, T, L + 22, B}, getsyscolor(color_btnface));
        break;
    default:
        fill(hdc, ast_rect, getsyscolor(color_menu));
        break;
    }

    // An item without an action counts as disabled, so the code after the disabled branch may use
    // lm_menupt without a null check.
    const bool enabled = lm_menupt && lm_menupt->isEnabled();
    if (!enabled) {
        // The separator line is drawn only in this branch: an enabled item captioned "-" is
        // painted as ordinary text.
        if (ls_itemname == QLatin1String("-")) {
            const int middle = (T + B) / 2;
            if (menubkstyle == style_bkwhite || menubkstyle == style_bkgray || menubkstyle == style_bkgray_xp) {
                lines(hdc, colors::toQColor(10070188), {{{L + 22, middle}, {R, middle}}});
            } else {
                lines(hdc, colors::toQColor(8421504), {{{L - 4, middle}, {R - 1, middle}}});
                // White directly under the grey line makes the pair look like a groove.
                lines(hdc, kWhite, {{{L - 4, middle + 1}, {R - 1, middle + 1}}});
            }
        }
        // A disabled item shows no check mark.
        if (!hicon.isNull())
            drawIcon(hdc, hicon, L + 3, T + 3, false);
        // The text starts at L + 24, right of the widest icon band, which ends at L + 22.
        ast_rect.left = L + 24;
        ast_rect.top = T + 4;
        of_drawtext(hdc, ls_itemname, ls_shortcutkey, ast_rect, false);
        return;
    }

    // The check mark and the icon share the same column, so a checked item shows the mark instead
    // of its icon.
    if (lm_menupt->isChecked())
        of_drawchecked(hdc, ast_rect);
    else if (!hicon.isNull())
        drawIcon(hdc, hicon, L + 3, T + 3, true);
    ast_rect.left = L + 24;
    ast_rect.top = T + 4;
    of_drawtext(hdc, ls_itemname, ls_shortcutkey, ast_rect, true);
}

// --- Selected item ------------------------------------------------------------------------------

void nvo_supermenu_class::of_drawselectitem(int ai_menustyle, QPainter *hdc, tagrect &ast_rect,
                                            const ust_menuinfo &ast_menuinfo)
{
    const QString ls_itemname = caption(ast_menuinfo, menubkstyle);
    const QString ls_shortcutkey = ast_menuinfo.shortcutkey;
    const QAction *lm_menupt = ast_menuinfo.menupt;
    const QIcon &hicon = ast_menuinfo.hicon;
    const bool checked = lm_menupt && lm_menupt->isChecked();
    const int L = ast_rect.left, T = ast_rect.top, R = ast_rect.right, B = ast_rect.bottom;
    const QColor light = getsyscolor(color_btnhighlight);
    const QColor shadow = getsyscolor(color_btnshadow);
    // The highlight leaves the icon column alone when the column shows something; otherwise it
    // starts at the item's left, or in style 3 at the left edge of the whole menu.
    const bool columnUsed = !hicon.isNull() || checked;
    // For an item from 0 to 150, the highlight runs from 23 to 149 beside an icon or check mark,
    // and from 0 to 149 without one.
    const tagrect textArea = columnUsed ? tagrect{L + 23, T, R - 1, B} : tagrect{L, T, R - 1, B};

    switch (ai_menustyle) {
    case style_normal:
        fill(hdc, ast_rect, getsyscolor(color_highlight));
        break;
    case style_office2k:
        // The raised box comes before the highlight. With an empty icon column the highlight
        // starts at L and covers the box, so it stays visible only around an icon or check mark.
        // The gradient cases below depend on the same order.
        edge(hdc, {L + 1, T, L + 21, B}, true, light, shadow);
        edge(hdc, {L + 23, T, R - 1, B}, false, light, shadow);
        fill(hdc, textArea, getsyscolor(color_highlight));
        break;
    case style_style3:
        edge(hdc, {L + 1, T, L + 21, B}, true, light, shadow);
        fill(hdc, columnUsed ? textArea : tagrect{0, T, R - 1, B}, getsyscolor(color_background));
        break;
    case style_gradient:
    case style_vgradient:
    case style_vheadergradient:
    case style_vedgegradient:
        edge(hdc, {L + 1, T, L + 21, B}, true, light, shadow);
        // The band layout follows the member menustyle, not ai_menustyle, so the two must be
        // equal, as they are in the call from of_drawitem. The colour choice in the next group of
        // cases has the same condition.
        of_fillwithgradient(hdc, textArea, color_start, color_end);
        break;
    case style_officexp:
    case style_officexp2:
    case style_terminal_xp:
        if (menustyle == style_officexp)
            of_xprect(hdc, ast_rect, rgb(80, 80, 165), rgb(185, 185, 215));
        if (menustyle == style_officexp2)
            of_xprect(hdc, ast_rect, rgb(255, 131, 6), rgb(255, 196, 136));
        if (menustyle == style_terminal_xp)
            of_xprect(hdc, ast_rect, rgb(0, 0, 0), rgb(192, 192, 192));
        break;
    case style_color_infobk:
        // The box begins right of the icon column and stays one pixel inside the item above and
        // below, so the column keeps its normal background.
        of_xprect(hdc, {L + 22, T + 1, R - 2, B - 1}, rgb(0, 0, 0), colors::toLong(getsyscolor(color_infobk)));
        break;
    default:
        break;
    }

    // The styles left out draw no icon here: their highlight spares a used column, so what the
    // normal item painted there remains. The comparisons rely on the numeric order of the style
    // constants, so a new style has to be numbered with that in mind.
    if (ai_menustyle == style_normal || (ai_menustyle >= style_officexp && ai_menustyle <= style_color_infobk)) {
        // With offset 2 the icon sits one pixel further up and left than in the normal item, where
        // it is at 3.
        const int offset = ai_menustyle == style_normal ? 3 : 2;
        // of_drawchecked measures from the item's corner, so this has to run before ast_rect is
        // moved to the text position below.
        if (checked)
            of_drawchecked(hdc, ast_rect);
        else if (!hicon.isNull())
            drawIcon(hdc, hicon, L + offset, T + offset, true);
    }
    // For the remaining styles the text uses the pen the painter arrived with, which of_xprect and
    // of_drawchecked both put back. The pen set here stays set after the method returns.
    if (ai_menustyle >= style_normal && ai_menustyle <= style_vedgegradient)
        hdc->setPen(getsyscolor(color_highlighttext));

    ast_rect = {L + 24, T + 4, R, B};
    drawText(hdc, ast_rect, false, ls_itemname);
    // Only the right edge differs from the caption's rectangle: with R at 150 the label ends at
    // 138.
    ast_rect = {L + 24, T + 4, R - kShortcutInset, B};
    drawText(hdc, ast_rect, true, ls_shortcutkey);
}

// --- Check mark ---------------------------------------------------------------------------------

nvo_supermenu_class::check_geometry nvo_supermenu_class::of_checkgeometry(const tagrect &rect)
{
    check_geometry geometry;
    // Only the left and top of the item count, not its size. For an item at 0, 0 the mark is {8,
    // 9, 14, 14}, 6 by 5 pixels, and the frame is {6, 7, 16, 16}.
    geometry.mark = {rect.left + 8, rect.top + 9, rect.left + 14, rect.top + 14};
    geometry.frame = {geometry.mark.left - 2, geometry.mark.top - 2, geometry.mark.right + 2,
                      geometry.mark.bottom + 2};
    return geometry;
}

void nvo_supermenu_class::of_drawchecked(QPainter *hdc, const tagrect &rect)
{
    const check_geometry geometry = of_checkgeometry(rect);
    const QPen previous = hdc->pen();
    hdc->setPen(QPen(getsyscolor(color_activecaption), 0));
    const tagrect &frame = geometry.frame;
    // The outline extends one pixel beyond the given width and height, hence the - 1: for the
    // frame {6, 7, 16, 16} it covers x 6 to 15 and y 7 to 15. The inside takes whatever brush the
    // painter holds.
    hdc->drawRoundedRect(QRect(frame.left, frame.top, frame.right - frame.left - 1, frame.bottom - frame.top - 1),
                         2, 2);
    hdc->setPen(previous);
    // Painted last, so that it lies on top of the frame's inside.
    fill(hdc, geometry.mark, getsyscolor(color_highlight));
}

// --- Gradient -----------------------------------------------------------------------------------

QList<nvo_supermenu_class::gradient_band>
nvo_supermenu_class::of_gradientbands(int ai_menustyle, const tagrect &rect, long colorfrom, long colorto)
{
    const bool vertical = ai_menustyle == style_vgradient;
    // These two styles run from the edges to the middle. The colours are swapped for them below,
    // so that colorto lies near the edge and the bands move towards colorfrom inside.
    const bool fromEdges = ai_menustyle == style_vheadergradient || ai_menustyle == style_vedgegradient;
    const int steps = vertical ? 19 : fromEdges ? 10 : 29;
    const long start = fromEdges ? colorto : colorfrom;
    const long end = fromEdges ? colorfrom : colorto;

    int r1 = 0, g1 = 0, b1 = 0, r2 = 0, g2 = 0, b2 = 0;
    of_color2rgb(start, r1, g1, b1);
    of_color2rgb(end, r2, g2, b2);
    // (end - start) / steps, truncated toward zero: never past the end colour.
    const int vr = (r2 - r1) / steps;
    // A channel going from 0 to 200 in 29 steps changes by 6 per band and ends at 174. A
    // difference smaller than the step count gives 0, and the channel stays constant.
    const int vg = (g2 - g1) / steps;
    const int vb = (b2 - b1) / steps;

    const int T = rect.top, B = rect.bottom, L = rect.left, R = rect.right;
    int width = 0;
    if (vertical) {
        // Whole pixels only: a height of 20 gives bands of 1 pixel and leaves 1 over, while a
        // height of 18 gives 0, so that every band is empty and the remainder band fills the whole
        // area.
        width = (B - T) / steps;
    } else if (fromEdges) {
        const int half = (B - T) / 2;
        width = half / steps;
    } else {
        width = (R - L) / steps;
    }

    QList<gradient_band> bands;
    // Declared outside the loop because the remainder band needs the last colour.
    long color = start;
    for (int s = 1; s <= steps; ++s) {
        // Counting starts at 1, so the first band is already one step away from the start colour.
        color = rgb(r1 + s * vr, g1 + s * vg, b1 + s * vb);
        const int from = (vertical || fromEdges ? T : L) + (s - 1) * width;
        if (vertical || fromEdges)
            bands.append({{L, from, R, from + width}, color});
        else
            bands.append({{from, T, from + width, B}, color});
        // Each of these bands lies inside the one before. With a height of 22 and a width of 1
        // they run from T to B, then T + 1 to B - 1, and finally T + 9 to B - 9, so they must be
        // painted in list order.
        if (ai_menustyle == style_vedgegradient) {
            // From the band's top down to the mirrored band above the bottom edge.
            bands.append({{L, std::min(from, B - (s - 1) * width), R, std::max(from, B - (s - 1) * width)}, color});
        }
    }
    // The rest up to the end edge takes the last band's colour.
    if (ai_menustyle != style_vedgegradient) {
        // In a horizontal gradient 150 pixels wide, 29 bands of 5 cover 145, and this band fills
        // the last 5.
        if (vertical || fromEdges)
            bands.append({{L, T + steps * width, R, B}, color});
        else
            bands.append({{L + steps * width, T, R, B}, color});
    }
    return bands;
}

void nvo_supermenu_class::of_fillwithgradient(QPainter *hdc, tagrect rect, long colorfrom, long colorto) const
{
    const QList<gradient_band> bands = of_gradientbands(menustyle, rect, colorfrom, colorto);
    // Later bands may cover earlier ones, so the order of the list must be kept.
    for (const gradient_band &band : bands)
        fill(hdc, band.rect, colors::toQColor(band.color));
}

// --- Text, rectangles, fonts, colours -----------------------------------------------------------

void nvo_supermenu_class::of_drawtext(QPainter *hdc, const QString &as_text, const QString &as_shortcutkey,
                                      tagrect ast_rect, bool ab_enabled)
{
    if (ab_enabled) {
        hdc->setPen(getsyscolor(color_menutext));
        drawText(hdc, ast_rect, false, as_text);
        // The rectangle is passed by value, so this shift does not reach the caller.
        ast_rect.right -= kShortcutInset;
        drawText(hdc, ast_rect, true, as_shortcutkey);
        return;
    }
    // Engraved: a light copy one pixel lower right under each text.
    const QColor light = getsyscolor(color_btnhighlight);
    const QColor shadow = getsyscolor(color_btnshadow);
    // The light copy goes first, so that the dark one drawn at the proper place covers it where
    // they overlap.
    hdc->setPen(light);
    ast_rect.left += 1;
    ast_rect.top += 1;
    drawText(hdc, ast_rect, false, as_text);
    hdc->setPen(shadow);
    ast_rect.left -= 1;
    ast_rect.top -= 1;
    drawText(hdc, ast_rect, false, as_text);
    hdc->setPen(light);
    ast_rect.right -= kShortcutInset;
    ast_rect.top += 1;
    drawText(hdc, ast_rect, true, as_shortcutkey);
    hdc->setPen(shadow);
    ast_rect.left -= 1;
    ast_rect.top -= 1;
    drawText(hdc, ast_rect, true, as_shortcutkey);
}

void nvo_supermenu_class::of_xprect(QPainter *hdc, tagrect rect, long al_pencolor, long al_brushcolor)
{
    const QRect area = toQRect(rect);
    if (area.isEmpty())
        return;
    const QPen previousPen = hdc->pen();
    const QBrush previousBrush = hdc->brush();
    hdc->setPen(QPen(colors::toQColor(al_pencolor), 0));
    hdc->setBrush(colors::toQColor(al_brushcolor));
    // drawRect with a one-pixel pen paints one pixel more than the width and height it gets, so an
    // area of 20 by 10 is filled exactly only after this reduction.
    hdc->drawRect(area.adjusted(0, 0, -1, -1));
    hdc->setPen(previousPen);
    hdc->setBrush(previousBrush);
}

QFont nvo_supermenu_class::of_getmenufont(const QFont &current)
{
    QFont font(current.family());
    // QFont holds its size either in pixels or in points and returns -1 for the other, so only the
    // one that was set may be copied.
    if (current.pixelSize() > 0)
        font.setPixelSize(current.pixelSize());
    else
        font.setPointSizeF(current.pointSizeF());
    // Only family, size and weight are carried over; all other attributes are those of a newly
    // made font.
    font.setWeight(current.weight());
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void nvo_supermenu_class::of_color2rgb(long lg_color, int &r, int &g, int &b)
{
    // 427007 gives blue 6, green 131 and red 255. The value must lie between 0 and 16777215 for
    // each channel to stay within 0 to 255.
    const long blue = lg_color / 65536;
    const long green = (lg_color - blue * 65536) / 256;
    b = int(blue);
    g = int(green);
    r = int(lg_color - blue * 65536 - green * 256);
}
