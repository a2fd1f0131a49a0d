#include "reports/lists/inhouse_accounts.h"

#include "hotel/room_charge_report.h"
#include "platform/dialect.h"
#include "platform/transaction.h"
#include "reports/lists/day_rate.h"

namespace inhouse_accounts {

namespace {

const QString kSums = QStringLiteral("SUM(c.电话费), SUM(c.餐饮费), SUM(c.杂费), SUM(c.yjdhf), SUM(c.yjcyf), SUM(c.yjzf)");

const QString kStayColumns = QStringLiteral(
    "g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, "
    "g.付费方式, g.签单编号, g.实付款, g.离开, g.黑名单, g.签单部门, g.客人类别, g.gb, "
    "s.序号, s.房间名称, s.入住时间, s.预住天数, s.预付款, s.预定价格, s.记价方式");

// The stays with what their fee needs.
const QString kStays = QStringLiteral(
    "SELECT s.客人编号, s.房间名称, s.入住时间, s.预住天数, s.预付款, s.预定价格, s.记价方式 "
    "FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 WHERE g.离开 = ? ORDER BY s.序号");

// The stays with the charges of their guest and room summed beside them, grouped by the keys of
// the stay and its guest (their other columns follow from them; sorting by all of them costs the
// embedded database a third of the read).
const QString kStaysWithCharges = QStringLiteral(
    "SELECT %1, %2 FROM 客人信息表 g JOIN 客房客人入住表 s ON s.客人编号 = g.客人编号 "
    "LEFT JOIN 附加费用表 c ON c.客人编号 = s.客人编号 AND c.房间名称 = s.房间名称 WHERE g.离开 = ? "
    "GROUP BY s.序号, g.客人编号 ORDER BY s.序号").arg(kStayColumns, kSums);

// The charges of the guests in house by guest. PostgreSQL looks them up by the guests' keys (a
// join hashes the whole charge table for a few thousand guests).
QString guestCharges(const Dialect &dialect)
{
    if (dialect.backend() == Dialect::Backend::Postgres)
        return QStringLiteral("SELECT c.客人编号, %1 FROM 附加费用表 c WHERE c.客人编号 = ANY (ARRAY("
                              "SELECT g.客人编号 FROM 客人信息表 g WHERE g.离开 = ?)) GROUP BY c.客人编号").arg(kSums);
    return QStringLiteral("SELECT c.客人编号, %1 FROM 附加费用表 c JOIN 客人信息表 g ON g.客人编号 = c.客人编号 WHERE g.离开 = ? "
                          "GROUP BY c.客人编号").arg(kSums);
}

// The six sums from `first` on, of a row read by place (QVector<QVariant> or Row).
template <typename Values>
Charges chargesOf(const Values &v, int first)
{
    Charges c;
    c.phone = Money::fromVariant(v.value(first));
    c.dining = Money::fromVariant(v.value(first + 1));
    c.sundry = Money::fromVariant(v.value(first + 2));
    c.paidPhone = Money::fromVariant(v.value(first + 3));
    c.paidDining = Money::fromVariant(v.value(first + 4));
    c.paidSundry = Money::fromVariant(v.value(first + 5));
    return c;
}

constexpr int kInHouse = 0;
// Where the sums stand in a row of kStaysWithCharges.
constexpr int kSumsAt = 24;

// The six sums of a row of kStaysWithCharges.
Charges chargesOf(const Row &row)
{
    return chargesOf(row, kSumsAt);
}

} // namespace

bool read(Transaction &t, const room_charge::Settings &settings, const QDateTime &now, ChargesBy chargesBy,
          InHouse &out)
{
    out = InHouse();
    const bool byStay = chargesBy == ChargesBy::Stay;
    if (!byStay) {
        const bool chargesRead = t.selectEach(guestCharges(t.dialect()), {kInHouse}, [&](const QStringList &, QVector<QVariant> &v) {
            out.guestCharges.insert(v.at(0).toString(), chargesOf(v, 1));
        });
        if (!chargesRead) {
            out = InHouse();
            return false;
        }
    }
    const QList<Row> rows = t.select(byStay ? kStaysWithCharges : kStays, {kInHouse});
    if (t.sqlcode == -1) {
        out = InHouse();
        return false;
    }
    out.stays.reserve(rows.size());
    for (const Row &row : rows) {
        Stay s;
        s.row = row;
        s.guest = row.text(QStringLiteral("客人编号"));
        s.room = row.text(QStringLiteral("房间名称"));
        s.rate = row.isNull(QStringLiteral("预定价格"))
                     ? Money()
                     : front_desk_lists::dayRate(row.money(QStringLiteral("预定价格")), row.integer(QStringLiteral("预住天数")));
        s.deposit = row.money(QStringLiteral("预付款"));
        s.fee = room_charge::accruedRoomFee(row, settings, now);
        if (byStay)
            s.charges = chargesOf(row);
        out.stays << std::move(s);
    }
    return true;
}

} // namespace inhouse_accounts
