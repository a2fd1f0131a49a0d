/*
 * Draws small widgets from straight lines, with positions, sizes and thicknesses stored in layout
 * units and converted to pixels only when placed or painted. A user_object creates its lines,
 * keeps them in a list and paints them over its background, while a line that changes asks its
 * owner to repaint. Geometry setters store the new value and then reapply the whole rectangle.
 * uo_angle is built on this with four fixed lines that it only recolours.
 */
#include "uikit/uo_angle.h"

#include "uikit/colors.h"

#include "platform/units.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace toolbar_kit {

// The owner is also the QObject parent, so it deletes the line. It must not be null, because
// changed() calls it without a check.
line::line(QWidget *owner, const QString &name, int beginx, int beginy, int endx, int endy,
           long linecolor, int linethickness)
    : QObject(owner), m_owner(owner), m_beginx(beginx), m_beginy(beginy), m_endx(endx),
      m_endy(endy), m_linecolor(linecolor), m_linethickness(linethickness)
{
    setObjectName(name);
}

void line::setBeginx(int value)
{
    m_beginx = value;
    changed();
}

void line::setBeginy(int value)
{
    m_beginy = value;
    changed();
}

void line::setEndx(int value)
{
    m_endx = value;
    changed();
}

void line::setEndy(int value)
{
    m_endy = value;
    changed();
}

void line::setLinecolor(long value)
{
    m_linecolor = value;
    changed();
}

void line::setVisible(bool visible)
{
    m_hidden = !visible;
    changed();
}

void line::changed()
{
    // update() only schedules a paint, so several setters in a row normally end in a single
    // repaint.
    m_owner->update();
}

void line::paint(QPainter &painter) const
{
    if (m_hidden)
        return;
    QPen pen(colors::toQColor(m_linecolor));
    // Thickness uses the horizontal scale whatever the line's direction, and never drops below one
    // pixel.
    pen.setWidth(qMax(1, units::toPixelsX(m_linethickness)));
    // A flat cap stops at the end points; Qt's default square cap would lengthen the line by half
    // its width.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(units::toPixelsX(m_beginx), units::toPixelsY(m_beginy),
                     units::toPixelsX(m_endx), units::toPixelsY(m_endy));
}

user_object::user_object(QWidget *parent, int width, int height, long backcolor)
    : QWidget(parent), m_width(width), m_height(height), m_backcolor(backcolor)
{
    applyGeometry();
}

void user_object::setUnitX(int x)
{
    m_x = x;
    applyGeometry();
}

void user_object::setUnitY(int y)
{
    m_y = y;
    applyGeometry();
}

void user_object::setUnitWidth(int width)
{
    m_width = width;
    applyGeometry();
}

void user_object::setUnitHeight(int height)
{
    m_height = height;
    applyGeometry();
}

// Sets both coordinates before applying them, so the widget moves once instead of twice.
void user_object::moveUnits(int x, int y)
{
    m_x = x;
    m_y = y;
    applyGeometry();
}

void user_object::setBackColor(long color)
{
    if (m_backcolor == color)
        return;
    m_backcolor = color;
    update();
}

line *user_object::lineNamed(const QString &name) const
{
    for (line *l : m_lines) {
        if (l->objectName() == name)
            return l;
    }
    return nullptr;
}

line *user_object::addLine(const QString &name, int beginx, int beginy, int endx, int endy,
                           long linecolor, int linethickness)
{
    auto *l = new line(this, name, beginx, beginy, endx, endy, linecolor, linethickness);
    m_lines.append(l);
    return l;
}

void user_object::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), colors::toQColor(m_backcolor));
    // Later lines cover earlier ones, so creation order matters where they cross.
    for (const line *l : m_lines)
        l->paint(painter);
}

void user_object::applyGeometry()
{
    // Negative sizes count as zero here, but unitWidth() and unitHeight() still return the stored
    // value.
    setGeometry(units::rect(m_x, m_y, qMax(0, m_width), qMax(0, m_height)));
}

} // namespace toolbar_kit

namespace {
constexpr long kBlack = 0;
constexpr long kWhite = 16777215;
constexpr long kGrey = 10789024;
} // namespace

uo_angle::uo_angle(QWidget *parent) : toolbar_kit::user_object(parent, 32, 16, 12632256)
{
    setObjectName(QStringLiteral("uo_angle"));
    ln_2 = addLine(QStringLiteral("ln_2"), 0, 0, 27, 0, kBlack, 4);
    ln_4 = addLine(QStringLiteral("ln_4"), 9, 8, 18, 8, kGrey, 4);
    // This line ends at y = -4, above the widget's top edge, so that end is clipped.
    ln_1 = addLine(QStringLiteral("ln_1"), 14, 12, 32, -4, kWhite, 4);
    ln_3 = addLine(QStringLiteral("ln_3"), 5, 4, 23, 4, kGrey, 4);
}

// Changes line colours only, not the widget's own enabled flag. The disabled colours equal those
// set in the constructor, so a new object looks disabled until this is called with true.
void uo_angle::of_setenabled(bool ab_enabled)
{
    if (ab_enabled) {
        ln_1->setLinecolor(kBlack);
        ln_2->setLinecolor(kBlack);
        ln_3->setLinecolor(kBlack);
        ln_4->setLinecolor(kBlack);
    } else {
        ln_1->setLinecolor(kWhite);
        ln_2->setLinecolor(kBlack);
        ln_3->setLinecolor(kGrey);
        ln_4->setLinecolor(kGrey);
    }
}
