#include "frontdesk/extend_stay/extend_stay_data.h"

#include "frontdesk/check_out/check_out_loading_data.h"
#include "frontdesk/extend_stay/extension_figures.h"
#include "hotel/room_charge.h"
#include "hotel/room_charge_settings.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace extend_stay {

GuestInRoom guestInRoom(Transaction &t, const QString &room)
{
    const QList<Row> rows =
        t.select(QStringLiteral("SELECT 客人编号, 姓名 FROM 客房客人入住表 WHERE 房间名称 = ? ORDER BY 序号"), {room});
    if (t.sqlcode == -1)
        return {std::nullopt, false, t.failureReason()};
    if (rows.isEmpty())
        return {};
    return {GuestPair{rows.first().text(QStringLiteral("客人编号")), rows.first().text(QStringLiteral("姓名"))}, true, QString()};
}

GuestRead readGuest(Transaction &t, const QString &number)
{
    const std::optional<Row> row = t.selectOne(
        QStringLiteral("SELECT 姓名, 籍贯, 民族, 随行人数, 登记时间, 客人类型, 证件类型, 证件号码, 付费方式, 签单部门, "
                       "具体签单人, 预付款 FROM 客人信息表 WHERE 客人编号 = ? AND 离开 = 0"),
        {number});
    if (!row || t.sqlcode != 0)
        return {std::nullopt, t.sqlcode == -1 ? t.failureReason() : QString()};
    const auto trimmed = [&](const char *column) { return text::trimSpaces(row->text(QString::fromUtf8(column))); };
    GuestAccount a;
    a.name = trimmed("姓名");
    a.nativePlace = trimmed("籍贯");
    a.ethnicGroup = trimmed("民族");
    a.companions = int(row->integer(QStringLiteral("随行人数")));
    a.registered = row->dateTime(QStringLiteral("登记时间"));
    a.guestType = trimmed("客人类型");
    a.idType = trimmed("证件类型");
    a.idNumber = trimmed("证件号码");
    if (!row->isNull(QStringLiteral("付费方式")))
        a.payment = int(row->integer(QStringLiteral("付费方式")));
    a.signUnit = trimmed("签单部门");
    a.signer = trimmed("具体签单人");
    a.deposit = row->money(QStringLiteral("预付款"));
    return {a, QString()};
}

QString paymentText(const std::optional<int> &payment)
{
    switch (payment.value_or(0)) {
    case 1: return QStringLiteral("现金付费");
    case 2: return QStringLiteral("签单付费");
    case 3: return QStringLiteral("支票付费");
    case 4: return QStringLiteral("银行卡付费");
    default: return QStringLiteral("未知付费方式");
    }
}

std::optional<RoomPlace> readRoomPlace(Transaction &t, const QString &room)
{
    const std::optional<Row> row =
        t.selectOne(QStringLiteral("SELECT 规格名称, 楼层名称 FROM 客房信息表 WHERE 房间名称 = ?"), {room});
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return RoomPlace{text::trimSpaces(row->text(QStringLiteral("规格名称"))),
                     text::trimSpaces(row->text(QStringLiteral("楼层名称")))};
}

std::optional<FeeSoFar> feeSoFar(Transaction &t, const QString &guest, const QString &room, const QDateTime &now,
                                 NoFeeSoFar *why)
{
    using Cause = NoFeeSoFar::Cause;
    const auto none = [why](Cause cause, const QString &databaseText = QString()) -> std::optional<FeeSoFar> {
        if (why)
            *why = {cause, databaseText};
        return std::nullopt;
    };
    const check_out_data::RoomRead read = check_out_data::readRoom(t, guest, room);
    if (!read.data)
        return read.databaseText.isEmpty() ? none(Cause::NoStay) : none(Cause::ReadFailed, read.databaseText);
    const room_charge::Stay &stay = read.data->stay;
    if (stay.plannedDays < 1)
        return none(Cause::NoPlannedDays);
    if (stay.pricing == room_charge::kByDay) {
        const qint64 days = daysStayed(stay.checkIn, now.date());
        return FeeSoFar{feeSoFarByDay(*unitPrice(stay.price, stay.plannedDays), days), double(days)};
    }
    // The fee of the hours as check-out charges them; rule 1 and nothing posted, so that the
    // charge is the hours' own whatever the billing rule.
    room_charge::Inputs in;
    in.stay = stay;
    in.settings = room_charge::readSettings();
    in.hourly = read.data->hourly;
    in.now = now;
    const room_charge::Result charge = room_charge::compute(in);
    if (charge.stopped) {
        // The room's hourly scheme reads as none also when its row could not be read: ask again.
        t.selectOne(QStringLiteral("SELECT zdfjf FROM 客房信息表 WHERE 房间名称 = ?"), {room});
        if (t.sqlcode == -1)
            return none(Cause::ReadFailed, t.failureReason());
        return none(Cause::NotAnHourlyRoom);
    }
    return FeeSoFar{charge.charge, double(charge.count.halves) / 2};
}

} // namespace extend_stay
