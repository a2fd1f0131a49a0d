/*
 * Builds the printed receipt from a table of positions for each roll width and sizes the paper to
 * its content. layout() picks a Form and build() turns it into a definition with a head, a line
 * band and a close; the positions are in layout units and become pixels for drawing and
 * millimetres for the paper. The definition starts with a paper length of 0, so fitToRoll() has to
 * run on the store once its rows are in and before it is printed.
 */
#include "frontdesk/charge_entry/receipt_layouts.h"

#include "platform/dw_store.h"
#include "platform/units.h"

#include <QList>

namespace charge_entry::receipts {
namespace {

using dw::Band;
using dw::Type;

// Every text of the forms is 56 layout units high.
constexpr int kTextHeight = 56;
// Print margins in layout units: left and right, top and bottom.
constexpr int kMarginX = 110;
// Vertical units are converted apart from horizontal ones, so this margin goes through toPixelsY()
// and kMarginX through toMm().
constexpr int kMarginY = 96;
// Band heights in layout units: the head ends under its last rule, a line holds one text, the
// close holds the total and the greeting.
constexpr int kHeadHeight = 336;
// Leaves 8 units between the 56 unit texts of neighbouring lines.
constexpr int kLineHeight = 64;
// The greeting starts at 104 and ends at 160, so 16 units remain below it.
constexpr int kCloseHeight = 176;
// At 96 pixels to the inch, 96 pixels make 25.4 mm.
constexpr qreal kMmPerPx = 25.4 / 96.0;

// Carries no height, as area() gives every text kTextHeight. Coordinates count from the top left
// of the band the box is placed in.
struct Box {
    int x;
    int y;
    int width;
};

// A column of the lines: its heading in the head and its value in the line band.
struct LineColumn {
    // Names the query's column and, with "_t" added, the heading text.
    const char *column;
    const char *heading;
    Box headingBox;
    Box valueBox;  // y 0 within the line band
};

// A horizontal line in the head, from one x to another at height y.
struct Rule {
    int from;
    int to;
    int y;
};

// wide() and narrow() fill this by position, so a member added or moved here must be added or
// moved in both lists, or later boxes silently take the wrong numbers.
struct Form {
    const char *name;
    int rollMm;
    int width;  // of the form, in layout units
    Box title;
    Rule underTitle;
    Box timeLabel;
    Box timeValue;
    Box numberLabel;
    Box numberValue;
    QList<Rule> headRules;  // above and under the headings
    QList<LineColumn> columns;
    Box totalLabel;
    Box total;
    Box greeting;
};

// The last column ends at 805 + 229 = 1034, inside the form's 1047 units. The headings have a rule
// above and one below.
const Form &wide()
{
    static const Form form{
        d_syprint,
        78,
        1047,
        {69, 16, 805},
        {64, 800, 84},
        {64, 96, 192},
        {279, 92, 571},
        {64, 168, 192},
        {279, 168, 571},
        {{14, 1047, 244}, {14, 1047, 324}},
        {{"xmmc", "项目", {18, 256, 306}, {18, 0, 306}},
         {"sl", "数量", {329, 256, 133}, {329, 0, 133}},
         {"dj", "单价", {466, 260, 201}, {466, 0, 201}},
         {"zk", "折扣", {677, 256, 123}, {677, 0, 123}},
         {"je", "金额", {805, 260, 229}, {805, 0, 229}}},
        {82, 16, 384},
        {489, 16, 539},
        {27, 104, 1015},
    };
    return form;
}

// Has no room for the unit price, so dj is missing from its columns, and there is a rule only
// below the headings. The last value ends at 562 + 210 = 772 of 782 units.
const Form &narrow()
{
    static const Form form{
        d_syprint58,
        58,
        782,
        {87, 12, 617},
        {14, 759, 80},
        {23, 100, 192},
        {238, 100, 535},
        {23, 172, 192},
        {233, 172, 539},
        {{14, 759, 324}},
        {{"xmmc", "项目", {18, 256, 283}, {18, 0, 283}},
         {"sl", "数量", {306, 256, 133}, {306, 0, 133}},
         {"zk", "折扣", {443, 256, 123}, {443, 0, 123}},
         {"je", "金额", {571, 260, 201}, {562, 0, 210}}},
        {32, 16, 338},
        {384, 16, 389},
        {23, 104, 759},
    };
    return form;
}

QRectF area(const Box &box)
{
    return QRectF(units::rect(box.x, box.y, box.width, kTextHeight));
}

// A head value may use the room up to the form's right edge: where 宋体 is missing the time
// is drawn in a wider font.
Box toTheEdge(const Form &form, const Box &box)
{
    // On the wide form the time starts at 279 and may grow from 571 to 1047 - 279 = 768 units.
    // qMax keeps the box from ever shrinking.
    return Box{box.x, box.y, qMax(box.width, form.width - box.x)};
}

QFont textFont()
{
    return QFont(QStringLiteral("宋体"), 9);
}

dw::Text text(const QString &name, const QString &value, Band band, const Box &box, Qt::Alignment alignment)
{
    dw::Text t;
    t.name = name;
    t.text = value;
    t.band = band;
    t.rect = area(box);
    // Callers give the horizontal alignment only; centring vertically is common to all texts.
    t.alignment = alignment | Qt::AlignVCenter;
    return t;
}

dw::Drawing rule(const Rule &r)
{
    dw::Drawing d;
    d.kind = dw::Drawing::Kind::Line;
    d.band = Band::Header;
    // The rectangle's two corners are the ends of the line; both have the same y, so its height is
    // zero.
    d.rect = QRectF(QPointF(units::toPixelsX(r.from), units::toPixelsY(r.y)),
                    QPointF(units::toPixelsX(r.to), units::toPixelsY(r.y)));
    return d;
}

qreal toMm(int unitsX)
{
    return units::toPixelsX(unitsX) * kMmPerPx;
}

// The lines of one bill, as stored.
QString query()
{
    return QStringLiteral("SELECT u_id, dh, krbh, krxm, fjmc, xfxmid, xmmc, gg, dj, sl, je, zk, jzfs, syd, syy, rq"
                          " FROM u_xfsyb WHERE dh = :a_dh ORDER BY u_id");
}

// Declares every column of the query and hides those the form does not show; they are read all the
// same.
void addColumns(dw::Definition &d, const Form &form)
{
    // Kept in the order of the select list in query(); change the two together.
    const QList<std::pair<const char *, Type>> columns = {
        {"u_id", Type::Long}, {"dh", Type::String},    {"krbh", Type::String}, {"krxm", Type::String},
        {"fjmc", Type::String}, {"xfxmid", Type::Long}, {"xmmc", Type::String}, {"gg", Type::String},
        {"dj", Type::Decimal},  {"sl", Type::Decimal},  {"je", Type::Decimal},  {"zk", Type::Long},
        {"jzfs", Type::String}, {"syd", Type::String},  {"syy", Type::String},  {"rq", Type::DateTime},
    };
    auto shown = [&form](const QString &name) {
        // These two stand in the head and not in form.columns, so without this test they would be
        // hidden.
        if (name == QLatin1String("rq") || name == QLatin1String("dh"))
            return true;
        for (const LineColumn &c : form.columns) {
            if (name == QLatin1String(c.column))
                return true;
        }
        return false;
    };
    for (const auto &[name, type] : columns) {
        dw::Column column(QString::fromLatin1(name), type);
        column.align(Qt::AlignCenter);
        if (column.name == QLatin1String("rq"))
            column.display(QStringLiteral("[shortdate] [time]")).align(Qt::AlignLeft | Qt::AlignVCenter);
        if (column.name == QLatin1String("dh"))
            column.align(Qt::AlignLeft | Qt::AlignVCenter);
        // On the narrow form this is what hides dj.
        if (!shown(column.name))
            column.hidden();
        d.column(column);
    }
}

dw::Definition build(const Form &form)
{
    dw::Definition d(QString::fromLatin1(form.name));
    d.select(query(), {QStringLiteral("a_dh")}).freeform().font(textFont());
    addColumns(d, form);
    d.bandHeight(Band::Header, units::toPixelsY(kHeadHeight));
    d.bandHeight(Band::Detail, units::toPixelsY(kLineHeight));
    d.bandHeight(Band::Summary, units::toPixelsY(kCloseHeight));

    // Head: the title, the bill's time and number, the headings between rules.
    dw::Text title = text(kTitle, QString(), Band::Header, form.title, Qt::AlignHCenter);
    // Replaces the form's 9 point font for the title alone. Its text is still empty here; it is
    // found by the name kTitle and set later.
    title.font = QFont(QStringLiteral("宋体"), 10, QFont::Bold);
    d.text(title);
    d.drawing(rule(form.underTitle));
    d.text(text(QStringLiteral("t_time"), QStringLiteral("时间："), Band::Header, form.timeLabel, Qt::AlignLeft));
    // A detail column placed in the header band, so the head shows it once instead of on each
    // line.
    d.place(dw::Placement{QStringLiteral("rq"), Band::Header, area(toTheEdge(form, form.timeValue)), {}});
    d.text(text(QStringLiteral("t_number"), QStringLiteral("单号："), Band::Header, form.numberLabel, Qt::AlignLeft));
    d.place(dw::Placement{QStringLiteral("dh"), Band::Header, area(toTheEdge(form, form.numberValue)), {}});
    for (const Rule &r : form.headRules)
        d.drawing(rule(r));
    for (const LineColumn &c : form.columns) {
        const QString column = QString::fromLatin1(c.column);
        // Named after its column, so the heading of sl is sl_t.
        d.text(text(column + QStringLiteral("_t"), QString::fromUtf8(c.heading), Band::Header, c.headingBox,
                    Qt::AlignHCenter));
        d.place(dw::Placement{column, Band::Detail, area(c.valueBox), {}});
    }

    // Close: the total of the amounts and the greeting.
    d.text(text(QStringLiteral("t_total"), QStringLiteral("消费总金额："), Band::Summary, form.totalLabel, Qt::AlignLeft));
    dw::Computed total;
    total.name = kTotal;
    total.band = Band::Summary;
    // Adds up the stored amounts, so the total agrees with the printed lines even where an amount
    // was typed by hand.
    total.expression = dw::sum(QStringLiteral("je"));
    total.rect = area(form.total);
    total.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    d.computed(total);
    d.text(text(QStringLiteral("t_greeting"), QStringLiteral("欢迎下次惠顾！"), Band::Summary, form.greeting,
                Qt::AlignHCenter));

    dw::PrintSpec printing;
    printing.documentName = QString::fromLatin1(form.name);
    printing.marginLeftMm = printing.marginRightMm = toMm(kMarginX);
    printing.marginTopMm = printing.marginBottomMm = units::toPixelsY(kMarginY) * kMmPerPx;
    // The length stays 0 until fitToRoll() knows the number of rows.
    printing.paperMm = QSizeF(form.rollMm, 0);
    d.print(printing);
    return d;
}

} // namespace

dw::Definition layout(int rollWidthMm)
{
    // The width is compared with the narrow form's own, and each call builds a new definition.
    return build(rollWidthMm == narrow().rollMm ? narrow() : wide());
}

int rollWidthMm(const dw::DataStore &receipt)
{
    // The width is held as a floating point number; rounding gives back the whole millimetres to
    // compare. fitToRoll() leaves it alone, so this works before and after it.
    return qRound(receipt.printSpec().paperMm.width());
}

void fitToRoll(dw::DataStore &receipt)
{
    const dw::Definition &d = receipt.definition();
    // If the bands were 80, 16 and 40 pixels high, three rows would make 80 + 48 + 40 = 168
    // pixels, or 44.45 mm before the margins.
    const int lengthPx = d.bandHeightPx(Band::Header) + receipt.rowCount() * d.bandHeightPx(Band::Detail)
                         + d.bandHeightPx(Band::Summary);
    // Taken by reference, so the new size lands in the receipt's own print settings.
    dw::PrintSpec &printing = receipt.printSpec();
    // A millimetre to spare, so that rounding never pushes the close onto a second page.
    const qreal lengthMm = lengthPx * kMmPerPx + printing.marginTopMm + printing.marginBottomMm + 1;
    // The length is worked out from nothing each time, so calling this again after the rows change
    // gives the right size.
    printing.paperMm = QSizeF(printing.paperMm.width(), lengthMm);
}

} // namespace charge_entry::receipts
