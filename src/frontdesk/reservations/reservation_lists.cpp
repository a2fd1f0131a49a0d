/*
 * Defines the two reservation lists over one select and one set of twelve columns, each list
 * adding its own ending to the select. A flag decides whether the columns about guest and booker
 * are visible. Both definitions are built once and handed out by reference.
 */
#include "frontdesk/reservations/reservation_lists.h"

namespace reservations {

namespace {

using dw::Column;
using dw::Type;

// Names the columns in the order in which withColumns declares them; a column added here needs its
// declaration there too.
const QString kColumns = QStringLiteral("SELECT u_id, fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk FROM u_kfydb");
const QString kDay = QStringLiteral("yyyy-mm-dd");

// The twelve columns; `guestShown` shows who reserved and for whom as well.
dw::Definition withColumns(dw::Definition d, bool guestShown)
{
    // A hidden column stays part of the definition, so both lists keep the same columns whatever
    // the flag.
    const auto shownIf = [](Column column, bool shown) { return shown ? column : column.hidden(); };
    return d.column(Column(QStringLiteral("u_id"), Type::Long).hidden())
        .column(Column(QStringLiteral("fjh")).heading(QStringLiteral("房间号")).width(80))
        .column(shownIf(Column(QStringLiteral("krbh")).heading(QStringLiteral("客人编号")).width(100), guestShown))
        .column(shownIf(Column(QStringLiteral("xm")).heading(QStringLiteral("姓名")).width(80), guestShown))
        .column(shownIf(Column(QStringLiteral("ydr")).heading(QStringLiteral("预定人")).width(80), guestShown))
        .column(shownIf(Column(QStringLiteral("lxdh")).heading(QStringLiteral("联系电话")).width(100), guestShown))
        .column(shownIf(Column(QStringLiteral("ydczy")).heading(QStringLiteral("预定服务员")).width(90), guestShown))
        .column(Column(QStringLiteral("ksrq"), Type::DateTime).heading(QStringLiteral("预到日期")).display(kDay).width(100))
        .column(Column(QStringLiteral("jcrq"), Type::DateTime).heading(QStringLiteral("预离日期")).display(kDay).width(100))
        .column(Column(QStringLiteral("ts"), Type::Long).heading(QStringLiteral("预住天数")).width(70))
        .column(Column(QStringLiteral("fj"), Type::Decimal).heading(QStringLiteral("预定价格")).display(QStringLiteral("0.00")).width(90))
        .column(Column(QStringLiteral("zk"), Type::Decimal).hidden());
}

} // namespace

const dw::Definition &d_kfydb()
{
    // The argument name repeats the one after the colon in the WHERE clause. The five guest
    // columns are hidden here.
    static const dw::Definition d =
        withColumns(dw::Definition(QStringLiteral("d_kfydb"))
                        .select(kColumns + QStringLiteral(" WHERE krbh = :a_bh ORDER BY ksrq, fjh, u_id"), {QStringLiteral("a_bh")}),
                    false);
    return d;
}

const dw::Definition &d_kfydtx()
{
    // With u_id as the last sort key, rows of the same day and room still come in a fixed order.
    static const dw::Definition d =
        withColumns(dw::Definition(QStringLiteral("d_kfydtx")).select(kColumns + QStringLiteral(" ORDER BY ksrq, fjh, u_id")), true);
    return d;
}

} // namespace reservations
