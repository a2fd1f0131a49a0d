#include "frontdesk/reservations/reservation_data.h"

#include "frontdesk/check_in/basket_data.h"
#include "frontdesk/check_in/stays_data.h"
#include "hotel/cash_journal.h"
#include "hotel/deposit_top_up.h"
#include "hotel/room_state.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QSet>
#include <algorithm>

namespace reservations {

namespace {

using Kind = Outcome::Kind;

const QString kNoRoomTitle = QStringLiteral("提示");
const QString kNoRoom = QStringLiteral("此操作未订任何房间！");
const QString kNegativeDeposit = QStringLiteral("押金不能为负数!");
const QString kStateTitle = QStringLiteral("提示:");
const QString kWriteFailedTitle = QStringLiteral("出错");
const QString kReservationWriteFailed = QStringLiteral("写入 \"u_kfydb\" 出错!");
const QString kReadFailed = QStringLiteral("读取预定出错!");
const QString kGoneTitle = QStringLiteral("错误");
const QString kGuestGone = QStringLiteral("该客人可能已离开,请取消预定,重新登记入住!");

QString stateRefusal(const QString &room)
{
    return QStringLiteral("房间%1目前状态不能入住!").arg(room);
}

// One reservation as the conversion reads it in its operation.
struct Reserved {
    qint64 id = 0;
    QString room;
    QDate arrival;
    int days = 0;
    Money amount;
    int discount = 100;
    QString note;
};

// The earlier arrival first (one without an arrival last), then the lower u_id.
bool arrivesBefore(const Reserved &a, const Reserved &b)
{
    if (a.arrival.isValid() != b.arrival.isValid())
        return a.arrival.isValid();
    if (a.arrival != b.arrival)
        return a.arrival < b.arrival;
    return a.id < b.id;
}

// The reservations to convert: the one of `id`, or the earliest one of each room the guest holds
// now (his later ones of the room stay for their days). By room: every PC locks rooms in that
// order, so two operations wait for each other instead of each holding a room the other needs.
// None when the read failed (the operation has failed).
std::optional<QList<Reserved>> readToConvert(Operation &op, const QString &guest, std::optional<qint64> id)
{
    QString sql = QStringLiteral("SELECT u_id, fjh, ksrq, ts, fj, zk, bz FROM u_kfydb WHERE krbh = ?");
    QVariantList binds{guest};
    if (id) {
        sql += QStringLiteral(" AND u_id = ?");
        binds << *id;
    }
    const QList<Row> rows = op.select(sql, binds, kReadFailed);
    if (op.failed())
        return std::nullopt;
    QList<Reserved> reserved;
    for (const Row &row : rows)
        reserved.append({row.integer(QStringLiteral("u_id")), row.text(QStringLiteral("fjh")).trimmed(),
                         row.dateTime(QStringLiteral("ksrq")).date(), int(row.integer(QStringLiteral("ts"))),
                         row.money(QStringLiteral("fj")), int(row.money(QStringLiteral("zk")).wholeYuan()),
                         row.text(QStringLiteral("bz"))});
    std::sort(reserved.begin(), reserved.end(), arrivesBefore);
    QList<Reserved> chosen;
    QSet<QString> rooms;
    for (const Reserved &reservation : std::as_const(reserved)) {
        if (rooms.contains(reservation.room))
            continue;
        rooms.insert(reservation.room);
        chosen.append(reservation);
    }
    std::stable_sort(chosen.begin(), chosen.end(), [](const Reserved &a, const Reserved &b) { return a.room < b.room; });
    return chosen;
}

// The outcome of a room the guest could not be put into (the operation has failed).
Outcome notPlaced(stays::Placement placement, const QString &text)
{
    switch (placement) {
    case stays::Placement::RoomTaken: return {Kind::Refused, stays::kRoomTakenTitle, text};
    case stays::Placement::BedsExceeded: return {Kind::Refused, stays::kBedsTitle, text};
    case stays::Placement::SameRoomAgain: return {Kind::Refused, stays::kSameRoomTitle, text};
    case stays::Placement::Placed:
    case stays::Placement::Failed: break;
    }
    return {Kind::Failed, kWriteFailedTitle, text};
}

QString successText(const Converted &converted, bool allRooms)
{
    QString text = QStringLiteral("客人编号：%1\n姓名：%2").arg(converted.guest, converted.guestName);
    if (allRooms)
        text += QStringLiteral("\n此次订房%1套").arg(converted.rooms.size());
    return text
        + QStringLiteral("\n收取押金合计：￥%1元\n退房时根据实住天数计算应实收费用.\n\n此客户现在预付费总额已达：￥%2元\n现在是否打印住宿及押金凭证？")
              .arg(converted.deposit.toShortText(), converted.balance.toShortText());
}

} // namespace

ConversionOutcome convert(const Conversion &conversion)
{
    const QString guest = conversion.guest.trimmed();
    if (guest.isEmpty())
        return {{Kind::Declined, {}, {}}, std::nullopt};
    const Money deposit = conversion.deposit;
    if (deposit.isNegative())
        return {{Kind::Refused, kNoRoomTitle, kNegativeDeposit}, std::nullopt};
    // The window lets only the operator on duty type a deposit; asked again here, at the moment
    // the money is booked.
    if (!deposit.isZero() && !session::onDuty())
        return {{Kind::Refused, kNoRoomTitle, deposit_top_up::kNotOnDuty}, std::nullopt};

    const QDateTime at = conversion.at.isValid() ? conversion.at : f_getdate();
    CollectingReporter reporter;  // the window shows the outcome
    Operation op(db::sqlca(), kWriteFailedTitle, &reporter);
    const auto failed = [&](const QString &title = kWriteFailedTitle) {
        return ConversionOutcome{{Kind::Failed, title, op.failureText()}, std::nullopt};
    };

    const auto reserved = readToConvert(op, guest, conversion.reservation);
    if (!reserved)
        return failed();
    if (reserved->isEmpty()) {
        // A single reservation gone since the list was read was converted or cancelled on another
        // PC; an all-rooms conversion finds nothing left to convert.
        if (conversion.reservation)
            return {{Kind::Refused, kWriteFailedTitle, kReservationWriteFailed}, std::nullopt};
        return {{Kind::Refused, kNoRoomTitle, kNoRoom}, std::nullopt};
    }
    const auto nameRow = op.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest},
                                      stays::kGuestWriteFailed);
    if (op.failed())
        return failed();
    const QString name = nameRow ? nameRow->text(QStringLiteral("姓名")).trimmed() : QString();

    const QList<Money> shares = deposit.split(int(reserved->size()));
    Converted done;
    done.guest = guest;
    done.guestName = conversion.guestName.trimmed();
    done.deposit = deposit;
    for (qsizetype i = 0; i < reserved->size(); ++i) {
        const Reserved &reservation = reserved->at(i);
        // The room's row held before its state is read: a check-in another PC has open for the
        // room is waited for, and then seen.
        if (!basket::holdRoom(op, reservation.room, stays::kRoomWriteFailed)) {
            if (op.failureText() != basket::unknownRoomText(reservation.room))
                return failed();
            return {{Kind::Refused, kStateTitle, stateRefusal(reservation.room)}, std::nullopt};
        }
        // Deleted by its own number: a reservation another PC converted or cancelled meanwhile
        // stops the whole conversion, and the room's other reservations stay.
        if (!op.executeChanging(QStringLiteral("DELETE FROM u_kfydb WHERE u_id = ?"), {reservation.id},
                                kReservationWriteFailed, kReservationWriteFailed))
            return failed();
        const auto room = op.selectOne(QStringLiteral("SELECT 当前状态, 床位数 FROM 客房信息表 WHERE 房间名称 = ?"),
                                       {reservation.room}, stays::kRoomWriteFailed);
        if (op.failed())
            return failed();
        if (!room || (!room->isNull(QStringLiteral("当前状态"))
                      && room->integer(QStringLiteral("当前状态")) != room_state::Vacant)) {
            op.fail(stateRefusal(reservation.room));
            return {{Kind::Refused, kStateTitle, stateRefusal(reservation.room)}, std::nullopt};
        }
        stays::NewStay stay;
        stay.room = reservation.room;
        stay.guest = guest;
        stay.guestName = name;
        // A reservation takes the whole room.
        stay.beds = std::max<int>(1, int(room->integer(QStringLiteral("床位数"))));
        stay.days = reservation.days;
        stay.discount = reservation.discount;
        stay.price = reservation.amount;
        stay.pricing = QStringLiteral("1");
        stay.note = reservation.note;
        stay.deposit = shares[i];
        stay.checkIn = at;
        const stays::Placement placement = stays::placeStay(op, stay, stays::SameRoom::CurrentOnly);
        if (placement != stays::Placement::Placed)
            return {notPlaced(placement, op.failureText()), std::nullopt};
        done.rooms << reservation.room;
    }

    if (!op.execute(QStringLiteral("UPDATE 客人信息表 SET 离开 = 0, yd_flag = '1' WHERE 客人编号 = ? AND 离开 <> 1"), {guest},
                    stays::kGuestWriteFailed))
        return failed();
    if (!deposit.isZero()) {
        if (!stays::creditGuest(op, guest, deposit))
            return failed();
        if (!cash_journal::bookDeposit(op, {{guest, name, done.rooms}, deposit, cash_journal::PaidBy::Cash, at}))
            return failed();
    }
    const auto balance = stays::guestBalance(op, guest, kGuestGone);
    if (!balance)
        return failed(kGoneTitle);
    done.balance = *balance;
    if (!op.commit())
        return failed();

    return {{Kind::Done, QStringLiteral("操作成功"), successText(done, !conversion.reservation)}, done};
}

} // namespace reservations
