#include "reports/lists/inhouse_accounts.h"

#include "hotel/room_charge_report.h"
#include "platform/dialect.h"
#include "platform/server_time.h"
#include "platform/transaction.h"
#include "reports/lists/day_rate.h"

namespace inhouse_accounts {

namespace {

const QString kSums = QStringLiteral("SUM(c.电话费), SUM(c.餐饮费), SUM(c.杂费), SUM(c.yjdhf), SUM(c.yjcyf), SUM(c.yjzf)");

// Each charge less its part paid, summed. The columns are never empty, so only a stay without
// charges sums to none; they hold whole cents (every write rounds them), so the sum of the
// differences is the difference of the sums.
const QString kUnpaidSums = QStringLiteral("SUM(c.电话费 - c.yjdhf), SUM(c.餐饮费 - c.yjcyf), SUM(c.杂费 - c.yjzf)");

// What a stay's figures need, first in both reads of the stays, in this order.
const QString kStayColumns = QStringLiteral("s.客人编号, s.房间名称, s.入住时间, s.预住天数, s.预付款, s.预定价格, s.记价方式");
enum StayColumn { kGuest, kRoom, kCheckIn, kPlannedDays, kDeposit, kPrice, kPricing };

// The guest's columns the in-house list shows, and the stay's key.
const QString kGuestColumns = QStringLiteral(
    "g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, g.付费方式, g.签单编号, "
    "g.实付款, g.离开, g.黑名单, g.签单部门, g.客人类别, g.gb, s.序号");

// The stays with what their fee needs and the server's time as each is read, as text.
QString staysSql(const Dialect &dialect)
{
    return QStringLiteral("SELECT %1, %2 FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE g.离开 = ? "
                          "ORDER BY s.序号")
        .arg(kStayColumns, dialect.dateTimeText(dialect.nowOfRow()));
}
// Where the time stands in a row of staysSql.
constexpr int kReadAt = kPricing + 1;

// The stays with their guest's columns and what is unpaid of the charges of their guest and room
// beside them, grouped by the keys of the stay and its guest (their other columns follow from
// them; sorting by all of them costs the embedded database a third of the read).
const QString kStaysWithCharges = QStringLiteral(
    "SELECT %1, %2, %3 FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 "
    "LEFT JOIN 附加费用表 c ON c.客人编号 = s.客人编号 AND c.房间名称 = s.房间名称 WHERE g.离开 = ? "
    "GROUP BY s.序号, g.客人编号 ORDER BY s.序号").arg(kStayColumns, kGuestColumns, kUnpaidSums);
// Where the unpaid sums stand in a row of kStaysWithCharges.
constexpr int kUnpaidAt = 24;

// The guests in house with their name, deposit and charges, by guest number. PostgreSQL looks
// the charges up by each guest's key (a join hashes the whole charge table for a few thousand
// guests).
QString guestsWithCharges(const Dialect &dialect)
{
    if (dialect.backend() == Dialect::Backend::Postgres)
        return QStringLiteral("SELECT g.客人编号, g.姓名, g.预付款, x.* FROM 客人信息表 g CROSS JOIN LATERAL (SELECT %1 "
                              "FROM 附加费用表 c WHERE c.客人编号 = g.客人编号) x WHERE g.离开 = ? ORDER BY g.客人编号")
            .arg(kSums);
    return QStringLiteral("SELECT g.客人编号, g.姓名, g.预付款, %1 FROM 客人信息表 g LEFT JOIN 附加费用表 c ON c.客人编号 = g.客人编号 "
                          "WHERE g.离开 = ? GROUP BY g.客人编号, g.姓名, g.预付款 ORDER BY g.客人编号").arg(kSums);
}

// The six sums from `first` on of a row read by place.
Charges chargesOf(const QVector<QVariant> &v, int first)
{
    Charges c;
    c.phone = Money::fromVariant(v.at(first));
    c.dining = Money::fromVariant(v.at(first + 1));
    c.sundry = Money::fromVariant(v.at(first + 2));
    c.paidPhone = Money::fromVariant(v.at(first + 3));
    c.paidDining = Money::fromVariant(v.at(first + 4));
    c.paidSundry = Money::fromVariant(v.at(first + 5));
    return c;
}

// The unpaid sums of a row of kStaysWithCharges.
Unpaid unpaidOf(const QVector<QVariant> &v)
{
    return {Money::fromVariant(v.at(kUnpaidAt)), Money::fromVariant(v.at(kUnpaidAt + 1)),
            Money::fromVariant(v.at(kUnpaidAt + 2))};
}

// The figures of the stay read by place in `v`. Its 入住时间 is made a local date-time in place,
// so that whoever shows it does not read it again.
Stay stayOf(QVector<QVariant> &v, const room_charge::Settings &settings, const QDateTime &now)
{
    Stay s;
    s.guest = v.at(kGuest).toString();
    s.room = v.at(kRoom).toString();
    s.deposit = Money::fromVariant(v.at(kDeposit));
    QVariant &checkIn = v[kCheckIn];
    const QDateTime when = Dialect::toDateTime(checkIn);
    if (when.isValid())
        checkIn = when;
    const QVariant &price = v.at(kPrice);
    if (price.isNull())
        return s;
    const qint64 plannedDays = v.at(kPlannedDays).toLongLong();
    room_charge::Stay priced;
    priced.plannedDays = int(plannedDays);
    priced.price = Money::fromVariant(price);
    s.rate = front_desk_lists::dayRate(priced.price, plannedDays);
    if (checkIn.isNull())
        return s;
    priced.checkIn = when;
    if (!v.at(kPricing).isNull())
        priced.pricing = v.at(kPricing).toString();
    s.fee = room_charge::accruedRoomFee(priced, settings, now);
    return s;
}

constexpr int kInHouse = 0;

} // namespace

bool eachStay(Transaction &t, const room_charge::Settings &settings, const QDateTime &now, const StaySink &take)
{
    // Each stay goes on as it is read; its values move into its row.
    QSharedPointer<const RowColumns> columns;
    return t.selectEach(kStaysWithCharges, {kInHouse}, [&](const QStringList &names, QVector<QVariant> &v) {
        if (!columns)
            columns = QSharedPointer<const RowColumns>::create(names);
        Stay s = stayOf(v, settings, now);
        s.unpaid = unpaidOf(v);
        s.row = Row(columns, std::move(v));
        take(s);
    });
}

bool read(Transaction &t, const room_charge::Settings &settings, InHouse &out)
{
    out = InHouse();
    // Rooms read within one second share its text, which is made a time once.
    QString readAtText;
    QDateTime readAt;
    const bool read = t.selectEach(guestsWithCharges(t.dialect()), {kInHouse}, [&](const QStringList &, QVector<QVariant> &v) {
        out.guests.append({v.at(0).toString(), v.at(1).toString(), Money::fromVariant(v.at(2)), chargesOf(v, 3)});
    }) && t.selectEach(staysSql(t.dialect()), {kInHouse}, [&](const QStringList &, QVector<QVariant> &v) {
        if (const QString text = v.at(kReadAt).toString(); text != readAtText) {
            readAtText = text;
            readAt = Dialect::toDateTime(v.at(kReadAt));
        }
        out.stays << stayOf(v, settings, serverTimeAsRead(readAt));
    });
    if (!read)
        out = InHouse();
    return read;
}

} // namespace inhouse_accounts
