/*
 * Supplies the guest list, the stay types and the room-list definition for converting hourly stays
 * to daily ones. The two reads return a Read that tells a database failure apart from an empty
 * result.
 */
#include "frontdesk/room_change/zfzrf_reads.h"

#include "hotel/settings_rows.h"
#include "platform/transaction.h"
#include "platform/units.h"

namespace zfzrf_reads {

namespace {

// T cannot be deduced from the argument, so callers name it. Call it straight after the failed
// statement, while the transaction still holds that statement's reason.
template <typename T>
replace_reads::Read<T> failedRead(const Transaction &t)
{
    replace_reads::Read<T> read;
    read.failed = true;
    read.databaseText = t.failureReason();
    return read;
}

} // namespace

replace_reads::Read<QList<HourlyGuest>> hourlyGuests(Transaction &t)
{
    // NULL is tested separately because in SQL NULL <> '1' is not true and would drop those stays.
    // IN lists a guest once however many stays match: one with stays '0', NULL and '1' appears
    // once, one with only '1' not at all.
    const QList<Row> rows = t.select(
        QStringLiteral("SELECT g.客人编号, g.姓名, g.性别 FROM 客人信息表 g WHERE g.客人编号 IN "
                       "(SELECT 客人编号 FROM 客房客人入住表 WHERE 记价方式 IS NULL OR 记价方式 <> '1') "
                       "ORDER BY g.客人编号"));
    if (t.sqlcode == -1)
        return failedRead<QList<HourlyGuest>>(t);
    replace_reads::Read<QList<HourlyGuest>> read;
    for (const Row &row : rows) {
        HourlyGuest g;
        g.guest = row.text(QStringLiteral("客人编号"));
        g.name = row.text(QStringLiteral("姓名"));
        // Padding is trimmed before the comparison; a value other than 1, or an empty one, gives
        // false.
        g.male = row.text(QStringLiteral("性别")).trimmed() == QLatin1String("1");
        read.value << g;
    }
    return read;
}

replace_reads::Read<QStringList> dailyStayTypes(Transaction &t)
{
    const QStringList inUse = settings_rows::stayTypes(t);
    // sqlcode is that of the read inside stayTypes, so it must be checked before t runs anything
    // else.
    if (t.sqlcode == -1)
        return failedRead<QStringList>(t);
    replace_reads::Read<QStringList> read;
    for (const QString &type : inUse) {
        // Types whose name contains 钟点 are hourly and left out: 钟点房 is skipped, while " 日房 " is
        // kept as "日房".
        if (!type.contains(QStringLiteral("钟点")))
            read.value << type.trimmed();
    }
    return read;
}

const dw::Definition &dw_zfzrf()
{
    using dw::Column;
    // Built on the first call and shared afterwards, so the returned reference stays valid and the
    // pixel widths are those converted at that moment.
    static const dw::Definition list =
        dw::Definition(QStringLiteral("dw_zfzrf"))
            .select(QStringLiteral("SELECT 房间名称, 入住时间, 预住天数, 入住处理服务员, 预付款, 客人编号 FROM 客房客人入住表 "
                                   "WHERE 客人编号 = :t_bh"),
                    {QStringLiteral("t_bh")})
            .column(Column(QStringLiteral("房间名称")).heading(QStringLiteral("房间名称")).width(units::toPixelsX(300)))
            .column(Column(QStringLiteral("入住时间"), dw::Type::DateTime)
                        .heading(QStringLiteral("入住时间"))
                        .display(QStringLiteral("yy-mm-dd hh:mm"))
                        .width(units::toPixelsX(420)))
            .column(Column(QStringLiteral("预住天数"), dw::Type::Long).heading(QStringLiteral("预住天数")).width(units::toPixelsX(260)))
            .column(Column(QStringLiteral("入住处理服务员"))
                        .heading(QStringLiteral("入住处理服务员"))
                        .width(units::toPixelsX(460)))
            .column(Column(QStringLiteral("预付款"), dw::Type::Decimal)
                        .heading(QStringLiteral("预付款"))
                        .display(QStringLiteral("0.00"))
                        .width(units::toPixelsX(300)))
            .column(Column(QStringLiteral("客人编号")).hidden());
    return list;
}

} // namespace zfzrf_reads
