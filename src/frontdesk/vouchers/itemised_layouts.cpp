/*
 * Builds the two itemised bill layouts from one definition and fills a store with one room's bill.
 * The helpers take design units and place texts, boxes and columns in pixels; bill() puts them
 * together band by band, and its two results differ in name and farewell only. fillItemised then
 * writes one row per bill line and repeats the guest block on each, because the header fields are
 * columns of those same rows. The two totals are computed by the layout from the rows' jje and
 * dje, not handed over from the RoomBill.
 */
#include "frontdesk/vouchers/itemised_layouts.h"

#include "frontdesk/vouchers/layout_parts.h"
#include "frontdesk/vouchers/voucher_layouts.h"
#include "platform/dw_bands.h"
#include "platform/dw_format.h"
#include "platform/dw_store.h"
#include "platform/units.h"

#include <algorithm>

// The itemised room bill: the title, a boxed guest block of four lines, the headings of the
// line grid (repeated on every page), one boxed line per bill line, then the totals, the
// declaration, the cashier and the hotel's address lines once after the last line.
// Positions are the design's layout units; a date field too narrow for its dates in the printed
// font grows by what they lack, and what stands right of it on its line moves along.
namespace vouchers {
namespace {

using dw::Band;
using dw::Type;

namespace col {
// These names link three places: the column declarations in bill(), the placements made by pair()
// and gridColumn(), and the values set in fillItemised(). pair() also forms its label names from
// them by adding "_t".
const QString room = QStringLiteral("客房客人入住历史表_房间名称");
const QString arrival = QStringLiteral("客房客人入住历史表_入住时间");
const QString departure = QStringLiteral("客房客人入住历史表_退房时间");
const QString rate = QStringLiteral("应付价格");
const QString folio = QStringLiteral("客人信息表_客人编号");
const QString name = QStringLiteral("客人信息表_姓名");
const QString sex = QStringLiteral("客人信息表_性别");
const QString nativePlace = QStringLiteral("籍贯");
const QString idType = QStringLiteral("证件类型");
const QString idNumber = QStringLiteral("证件号码");
const QString date = QStringLiteral("xfrq");
const QString item = QStringLiteral("xfxm");
const QString unitPrice = QStringLiteral("xfdh");
const QString amount = QStringLiteral("jje");
const QString deposit = QStringLiteral("dje");
} // namespace col

// Four units less than the step of 124 between the guest block's lines (132, 256, 380, 504) and
// than the detail band's height, so boxes one above the other keep a gap.
constexpr int kCellHeight = 120;

QRectF cell(int x, int y, int width, int height = kCellHeight)
{
    return QRectF(units::rect(x, y, width, height));
}

// What a date field `width` units wide lacks to print its widest date whole; 0 where it fits.
// The figures of a date are of one width, so one date and time stands for all.
qreal dateLacks(const dw::Definition &d, const QString &column, int width)
{
    // The text follows the column's own display format, so a changed format is measured without
    // touching this function. The column must already be declared on `d`, because the result of
    // the lookup is dereferenced, and the base font must already be set.
    const QString widest = dw::displayText(*d.findColumn(column), QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58)));
    // The maximum keeps a field from shrinking: a date 10 pixels wider than its field gives 10,
    // one with room to spare gives 0.
    return std::max(0.0, dw::placedTextWidth(dw::printedFont(d.baseFont()), widest) - units::toPixelsX(width));
}

dw::Drawing box(Band band, const QRectF &rect)
{
    dw::Drawing d;
    d.kind = dw::Drawing::Kind::Rect;
    d.band = band;
    d.rect = rect;
    return d;
}

// A horizontal line from x1 to x2 at height y, taken as the top edge of a cell without height so
// that it is converted like the boxes.
dw::Drawing rule(Band band, int x1, int x2, int y)
{
    dw::Drawing d;
    d.kind = dw::Drawing::Kind::Line;
    d.band = band;
    const QRectF from = cell(x1, y, x2 - x1, 0);
    d.rect = QRectF(from.topLeft(), from.topRight());
    return d;
}

QFont arial(int points, bool bold = false)
{
    return QFont(QStringLiteral("Arial"), points, bold ? QFont::Bold : QFont::Normal);
}

Qt::Alignment wrapped(Qt::Alignment alignment)
{
    // Qt::TextWordWrap is a text flag, not an alignment flag, so the two are joined as integers
    // and turned back into an alignment.
    return Qt::Alignment::fromInt(int(alignment) | Qt::TextWordWrap);
}

// A text at its place, optionally boxed.
void text(dw::Definition &d, const QString &name, const QString &value, Band band, const QRectF &rect, Qt::Alignment alignment,
          const QFont &font, bool boxed)
{
    dw::Text t = parts::text(name, value, band, rect);
    t.alignment = alignment;
    t.font = font;
    d.text(t);
    if (boxed)
        d.drawing(box(band, rect));
}

// A boxed label of the guest block and the boxed value beside it, `grown` pixels wider.
void pair(dw::Definition &d, const QString &column, const QString &label, int x, int labelWidth, int valueWidth, int y,
          qreal grown = 0)
{
    text(d, column + QStringLiteral("_t"), label, Band::Header, cell(x, y, labelWidth), wrapped(Qt::AlignCenter), arial(9), true);
    // The value starts 5 units after its label and `grown` moves its right edge only. For the room
    // number that is 64 + 320 + 5 = 389, ending at 686, four units before the next pair at 690.
    const QRectF value = cell(x + labelWidth + 5, y, valueWidth).adjusted(0, 0, grown, 0);
    // The last member, which parts::field() fills with the label's area, stays empty because the
    // label is a text of its own here.
    d.place(dw::Placement{column, Band::Header, value, {}});
    d.drawing(box(Band::Header, value));
}

// A line column under its heading: the heading boxed in the header, the value boxed in the detail
// band; `moved` pixels to the right and `grown` pixels wider.
void gridColumn(dw::Definition &d, const char *heading, const QString &headingText, const QString &column, int x, int width,
                qreal moved = 0, qreal grown = 0)
{
    // Heading and value both go through this one function, so they stay in line whatever the
    // shift. The shift and the growth are already pixels and are therefore applied after the
    // conversion from units. 628 is the header line below the guest block's last one (504 + 124);
    // 0 is the top of the detail band.
    const auto placed = [&](int y) { return cell(x, y, width).translated(moved, 0).adjusted(0, 0, grown, 0); };
    text(d, QString::fromLatin1(heading), headingText, Band::Header, placed(628), wrapped(Qt::AlignCenter), arial(8), true);
    const QRectF value = placed(0);
    d.place(dw::Placement{column, Band::Detail, value, {}});
    d.drawing(box(Band::Detail, value));
}

// The common form of the bill's columns, left-aligned and centred vertically. It is returned by
// value, so bill() can still change one, as it does for the centred item column and the code table
// of the sex.
dw::Column column(const QString &name, Type type, const QString &format = {})
{
    dw::Column c(name, type);
    c.align(Qt::AlignLeft | Qt::AlignVCenter);
    if (!format.isEmpty())
        c.display(format);
    return c;
}

// Gives the summary sum without its box, which the caller draws. Lines of 300.00 and -50.00 with a
// deposit of 100.00 give 250.00, or 150.00 with `lessDeposits`.
dw::Computed total(const char *name, const QRectF &rect, bool lessDeposits)
{
    dw::Computed c;
    c.name = QString::fromLatin1(name);
    c.band = Band::Summary;
    c.format = QStringLiteral("[GENERAL]");
    c.rect = rect;
    c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    c.font = arial(11);
    // The flag is captured by value because the expression is evaluated long after this function
    // has returned.
    c.expression = [lessDeposits](const dw::Scope &scope) -> QVariant {
        Money sum;
        // lastRow is included; a range whose last row lies before its first leaves the sum at its
        // initial value.
        for (int row = scope.firstRow; row <= scope.lastRow; ++row) {
            sum += scope.store->itemMoney(row, col::amount);
            if (lessDeposits)
                sum -= scope.store->itemMoney(row, col::deposit);
        }
        return QVariant::fromValue(sum);
    };
    return c;
}

const QString kDeclaration = QStringLiteral(" 本人愿对这帐单总数负全责任 I hereby declare to held personally liable for the full settlement "
                                            "of this bill")
                             + QString(37, QLatin1Char(' ')) + QStringLiteral("签署  ");
// The hotel's lines as designed: the window writes them from 酒店信息表.
const QString kAddressDesign = QStringLiteral("地址(ADD):\u3000邮编:");
const QString kPhoneDesign = QStringLiteral("电话(TEL):\u3000传真(FAX):");

// The order of the steps matters: dateLacks() measures with the base font and the declared
// columns, so both come before the first placement.
dw::Definition bill(const QString &dwid, const QString &farewell)
{
    dw::Definition d(dwid);
    d.freeform().font(arial(9));
    d.column(column(col::room, Type::String, QStringLiteral("[general]")))
        .column(column(col::arrival, Type::DateTime, QStringLiteral("yy-mm-dd hh:mm")))
        .column(column(col::departure, Type::DateTime, QStringLiteral("yy-mm-dd hh:mm")))
        .column(column(col::rate, Type::Decimal, QStringLiteral("0.00")))
        .column(column(col::folio, Type::String))
        .column(column(col::name, Type::String, QStringLiteral("[general]")))
        .column(column(col::sex, Type::Long).codeTable(parts::sexCodes(), dw::EditStyle::Edit))
        .column(column(col::idType, Type::String))
        .column(column(col::idNumber, Type::String))
        .column(column(col::nativePlace, Type::String))
        .column(column(col::date, Type::DateTime, QStringLiteral("[shortdate] [time]")))
        .column(column(col::item, Type::String).align(Qt::AlignCenter))
        .column(column(col::unitPrice, Type::String))
        .column(column(col::amount, Type::Decimal, QStringLiteral("[general]")))
        .column(column(col::deposit, Type::Decimal, QStringLiteral("[general]")));

    // Header: the title, the guest block, the grid headings.
    d.bandHeight(Band::Header, units::toPixelsY(752));
    // Both layouts start with the Chinese heading; a t_1 among the texts given to fillItemised
    // replaces it.
    dw::Text title = parts::text(QStringLiteral("t_1"), itemised::kChineseHeading, Band::Header, cell(443, 20, 1234, 80));
    title.alignment = Qt::AlignCenter;
    title.font = arial(12, true);
    d.text(title);
    // The first two lines hold three pairs starting at 64, 690 and 1431, the last two hold two,
    // the second with a wide value. Both forms end at the same right edge: 1431 + 329 + 5 + 311
    // and 690 + 357 + 5 + 1024 are each 2076.
    pair(d, col::room, QStringLiteral("房间号码ROOM NO"), 64, 320, 297, 132);
    pair(d, col::name, QStringLiteral("宾客姓名GUEST NAME"), 690, 357, 375, 132);
    // The two stay dates are the last fields on their lines, so they can grow without moving a
    // neighbour.
    pair(d, col::arrival, QStringLiteral("入住日期ARRV.DATE"), 1431, 329, 311, 132, dateLacks(d, col::arrival, 311));
    pair(d, col::rate, QStringLiteral("房     价ROOM RATE"), 64, 320, 297, 256);
    pair(d, col::sex, QStringLiteral("       性    别        SEX"), 690, 357, 375, 256);
    pair(d, col::departure, QStringLiteral("离店日期DEPT.DATE"), 1431, 329, 311, 256, dateLacks(d, col::departure, 311));
    pair(d, col::idType, QStringLiteral("证件类别  Type Of Visa"), 64, 320, 297, 380);
    pair(d, col::idNumber, QStringLiteral("证件号码\nNo. Of Visa"), 690, 357, 1024, 380);
    pair(d, col::folio, QStringLiteral("  客帐号码 FOLIO NO"), 64, 320, 297, 504);
    pair(d, col::nativePlace, QStringLiteral("  籍    贯      Native Place"), 690, 357, 1024, 504);
    // The date is the first grid column, so what it lacks widens it and shifts the four columns to
    // its right by the same amount. With 12 pixels lacking, the date is 12 wider and the item,
    // price, amount and deposit each stand 12 further right; without the shift the item's box
    // would overlap the date's.
    const qreal lineDate = dateLacks(d, col::date, 320);
    gridColumn(d, "t_14", QStringLiteral("日      期  DATE"), col::date, 64, 320, 0, lineDate);
    gridColumn(d, "t_15", QStringLiteral("         消 费 项 目           DESCRIPTION"), col::item, 389, 658, lineDate);
    gridColumn(d, "t_16", QStringLiteral("      单      价     UNIT PRICE"), col::unitPrice, 1051, 375, lineDate);
    gridColumn(d, "t_17", QStringLiteral("   金        额  AMOUNT"), col::amount, 1431, 329, lineDate);
    gridColumn(d, "t_18", QStringLiteral("    预付金额  DEPOSIT"), col::deposit, 1765, 311, lineDate);
    // Holds one cell of 120 units and the gap to the next line.
    d.bandHeight(Band::Detail, units::toPixelsY(124));

    // Summary: totals and declaration, the cashier, the farewell and the hotel's lines.
    d.bandHeight(Band::Summary, units::toPixelsY(672));
    d.bandHeight(Band::Footer, 0);
    // 244 units is the height of the two total lines beside it with their gap: 120 + 4 + 120.
    text(d, QStringLiteral("t_6"), kDeclaration, Band::Summary, cell(64, 0, 983, 244), wrapped(Qt::AlignLeft | Qt::AlignVCenter),
         arial(9), true);
    text(d, QStringLiteral("t_7"), QStringLiteral("   总金额 TOTAL"), Band::Summary, cell(1051, 0, 375), wrapped(Qt::AlignCenter), arial(9),
         true);
    // The value is 645 units wide and so spans the amount and deposit columns as designed, from
    // 1431 to 2076. The net payment below uses the same width.
    d.computed(total("compute_2", cell(1431, 0, 645), false));
    d.drawing(box(Band::Summary, cell(1431, 0, 645)));
    text(d, QStringLiteral("t_9"), QStringLiteral("      应付款   NET PAYMENT"), Band::Summary, cell(1051, 124, 375),
         wrapped(Qt::AlignCenter), arial(9), true);
    d.computed(total("compute_3", cell(1431, 124, 645), true));
    d.drawing(box(Band::Summary, cell(1431, 124, 645)));
    text(d, QStringLiteral("t_12"), QStringLiteral("转帐索引：CHARGE TO："), Band::Summary, cell(73, 264, 416),
         wrapped(Qt::AlignLeft | Qt::AlignVCenter), arial(9), false);
    d.drawing(rule(Band::Summary, 498, 955, 364));
    text(d, QStringLiteral("t_10"), QStringLiteral("收银员：CASHIER："), Band::Summary, cell(1070, 264, 347),
         wrapped(Qt::AlignLeft | Qt::AlignVCenter), arial(9), false);
    // Its design text is empty, so the space above the cashier's rule stays blank when no
    // departure clerk is given.
    text(d, QStringLiteral("t_3"), QString(), Band::Summary, cell(1449, 284, 453, 76), Qt::AlignLeft | Qt::AlignVCenter, arial(11),
         false);
    d.drawing(rule(Band::Summary, 1449, 1906, 372));
    text(d, QStringLiteral("t_2"), farewell, Band::Summary, cell(265, 424, 1541, 60), Qt::AlignCenter, arial(10), false);
    text(d, QStringLiteral("t_4"), kAddressDesign, Band::Summary, cell(265, 504, 1541, 60), Qt::AlignCenter, arial(9), false);
    text(d, QStringLiteral("t_8"), kPhoneDesign, Band::Summary, cell(265, 596, 1541, 60), Qt::AlignCenter, arial(9), false);
    return d;
}

} // namespace

std::optional<dw::Definition> itemisedLayout(const QString &dwid)
{
    const QString farewell = QStringLiteral("欢 迎 再 次 光 临");
    if (dwid == QLatin1String(layouts::dw_list_leave_zs))
        return bill(dwid, farewell);
    if (dwid == QLatin1String(layouts::dw_list_leave_zs_e))
        return bill(dwid, farewell + QStringLiteral("（Welcome to come next time）"));
    return std::nullopt;
}

// A bill without lines leaves the store without rows, and then the header fields have no values to
// show either, as the guest block exists only on the line rows.
void fillItemised(dw::DataStore &store, const itemised::RoomBill &bill, const itemised::Guest &guest, const TextTable &texts)
{
    store.reset();
    for (const itemised::Line &line : bill.lines) {
        const int row = store.insertRow();
        // Skips a variant that holds nothing, which leaves the column as insertRow made it.
        auto set = [&](const QString &column, const QVariant &value) {
            if (value.isValid() && !value.isNull())
                store.setItem(row, column, value);
        };
        set(col::room, bill.room);
        set(col::arrival, bill.arrival);
        set(col::departure, bill.departure);
        // An empty optional must not be dereferenced, so the rate, the sex, the amount and the
        // deposit are each tested before the call. An amount of 0 is still written, and so is a
        // sex of 0, which prints as 女.
        if (bill.rate)
            set(col::rate, QVariant::fromValue(*bill.rate));
        set(col::folio, guest.number);
        set(col::name, guest.name);
        if (guest.sex)
            set(col::sex, *guest.sex);
        set(col::idType, guest.idType);
        set(col::idNumber, guest.idNumber);
        set(col::nativePlace, guest.nativePlace);
        set(col::date, line.date);
        set(col::item, line.item);
        set(col::unitPrice, line.unitPrice);
        if (line.amount)
            set(col::amount, QVariant::fromValue(*line.amount));
        if (line.deposit)
            set(col::deposit, QVariant::fromValue(*line.deposit));
    }
    // Stands after the last setItem, so it covers all the rows just filled.
    store.resetUpdate();
    for (const auto &[name, value] : texts)
        store.setText(name, value);
}

} // namespace vouchers
