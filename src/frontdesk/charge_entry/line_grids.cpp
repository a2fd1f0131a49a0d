/*
 * Defines the two line grids from one common column list and fills either of them from the lines
 * of a bill. insertLines() sets values by column name, so it depends on linesGrid() giving both
 * grids the same names; the entry window's grid only adds a foot with a label and two sums.
 */
#include "frontdesk/charge_entry/line_grids.h"

#include "platform/dw_store.h"

namespace charge_entry::grids {

namespace {

using dw::Column;
using dw::Type;

Column shown(const char *name, const char *heading, int width, Type type = Type::String)
{
    return Column(QLatin1String(name), type).heading(QString::fromUtf8(heading)).width(width);
}

// A hidden column still holds its value, so the row can be read back in full although the cashier
// sees six columns.
Column carried(const char *name, Type type = Type::String)
{
    return Column(QLatin1String(name), type).hidden();
}

// A column added or renamed here changes both grids and has to be matched in insertLines().
dw::Definition linesGrid(const QString &name)
{
    return dw::Definition(name)
        .column(carried("u_id", Type::Long))
        .column(carried("krbh"))
        .column(carried("krxm"))
        .column(carried("fjmc"))
        .column(shown("xmmc", "项目名称", 170))
        .column(shown("gg", "规格", 110))
        .column(shown("dj", "单价", 80, Type::Decimal))
        .column(shown("sl", "数量", 70, Type::Decimal))
        .column(shown("je", "金额", 90, Type::Decimal))
        .column(shown("zk", "折扣", 60, Type::Long))
        .column(carried("syy"))
        .column(carried("rq", Type::DateTime))
        .column(carried("dh"))
        .column(carried("jzfs"))
        .column(carried("syd"))
        .column(carried("xfxmid", Type::Long));
}

} // namespace

const dw::Definition &d_xfsyb()
{
    static const dw::Definition definition = linesGrid(QStringLiteral("d_xfsyb"));
    return definition;
}

const dw::Definition &d_xfsyb2()
{
    // The label is tied to the price column, which stands just before the two summed ones, and
    // each sum to the column it adds up.
    static const dw::Definition definition =
        linesGrid(QStringLiteral("d_xfsyb2"))
            .computed(QStringLiteral("t_sum"), dw::Band::Summary,
                      [](const dw::Scope &) { return QVariant(QStringLiteral("合计：")); }, {}, QStringLiteral("dj"))
            .computed(kQuantitySum, dw::Band::Summary, dw::sum(QStringLiteral("sl")), {}, QStringLiteral("sl"))
            .computed(kAmountSum, dw::Band::Summary, dw::sum(QStringLiteral("je")), {}, QStringLiteral("je"));
    return definition;
}

void insertLines(dw::DataStore &grid, const Bill &bill, const QList<Line> &lines, const QString &number, int before)
{
    // With `before` 0 the position stays 0 and each line is appended. With 1 and two rows present,
    // two new lines become rows 1 and 2 and the old rows move to 3 and 4.
    int at = before;
    for (const Line &line : lines) {
        // A position past the end becomes 0, which appends. On an empty grid `before` 1 therefore
        // works: the first line finds 1 > 0, the second 2 > 1.
        const int row = grid.insertRow(at > grid.rowCount() ? 0 : at);
        // Moving on after each row keeps the lines in their order; a fixed position would reverse
        // them.
        if (at > 0)
            ++at;
        grid.setItem(row, QStringLiteral("krbh"), bill.guest);
        grid.setItem(row, QStringLiteral("krxm"), bill.guestName);
        grid.setItem(row, QStringLiteral("fjmc"), bill.room);
        grid.setItem(row, QStringLiteral("xmmc"), line.item);
        grid.setItem(row, QStringLiteral("gg"), line.model);
        grid.setItem(row, QStringLiteral("dj"), QVariant::fromValue(line.unitPrice));
        // A quantity's hundredths are the decimal column's cents.
        grid.setItem(row, QStringLiteral("sl"), QVariant::fromValue(Money::fromCents(line.quantity.hundredths())));
        grid.setItem(row, QStringLiteral("je"), QVariant::fromValue(line.amount));
        grid.setItem(row, QStringLiteral("zk"), qint64(line.discount));
        grid.setItem(row, QStringLiteral("syy"), line.operatorCode);
        grid.setItem(row, QStringLiteral("rq"), line.addedAt);
        // The number is the caller's argument, which may differ from the one held in the bill.
        // u_id gets no value here.
        grid.setItem(row, QStringLiteral("dh"), number);
        grid.setItem(row, QStringLiteral("jzfs"), paymentCode(bill.mode));
        grid.setItem(row, QStringLiteral("syd"), bill.cashPoint.name);
        grid.setItem(row, QStringLiteral("xfxmid"), line.itemId);
    }
}

} // namespace charge_entry::grids
