#include "reports/guests/guest_query_data.h"

#include "hotel/session.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHash>
#include <optional>

namespace guest_query {

namespace {

// The arguments every query may bind, in this order; a query binds those its WHERE names.
const QStringList kArguments{QStringLiteral("type"), QStringLiteral("state"), QStringLiteral("sex"),
                             QStringLiteral("from_t"), QStringLiteral("to_t"), QStringLiteral("black"),
                             QStringLiteral("unit"), QStringLiteral("name")};

struct Where {
    QString sql;  // on the guest rows as g; "1 = 1" when nothing is asked
    QVariantList values;  // in the order of kArguments
};

Where whereOf(const Conditions &c)
{
    QStringList terms;
    Where w;
    w.values = QVariantList(kArguments.size());
    const auto add = [&](const char *term, int argument, const QVariant &value) {
        terms << QString::fromUtf8(term);
        w.values[argument] = value;
    };
    if (!c.guestType.isEmpty())
        add("g.客人类型 = :type", 0, c.guestType);
    // With a span of registration days its index reads fewer rows than the state's: "+ 0" keeps
    // the embedded database off the state's index then.
    const bool span = c.registeredFrom && c.registeredTo;
    if (c.state)
        add(span ? "g.离开 + 0 = :state" : "g.离开 = :state", 1, *c.state);
    if (c.sex)
        add("g.性别 = :sex", 2, *c.sex);
    if (c.payment == Payment::Cash)
        terms << QStringLiteral("g.付费方式 = 1");
    else if (c.payment == Payment::SignBill)
        terms << QStringLiteral("g.付费方式 = 2");
    else if (c.payment == Payment::Other)
        terms << QStringLiteral("g.付费方式 <> 1 AND g.付费方式 <> 2");
    if (span) {
        // The earlier day starts the span; the later one ends with its last second.
        const QDate first = std::min(*c.registeredFrom, *c.registeredTo);
        const QDate last = std::max(*c.registeredFrom, *c.registeredTo);
        add("g.登记时间 >= :from_t", 3, QDateTime(first, QTime(0, 0)));
        add("g.登记时间 < :to_t", 4, QDateTime(last.addDays(1), QTime(0, 0)));
    }
    if (c.blacklist)
        add("g.黑名单 = :black", 5, *c.blacklist);
    if (!c.signUnit.isEmpty())
        add("g.签单部门 = :unit", 6, c.signUnit);
    w.sql = terms.isEmpty() ? QStringLiteral("1 = 1") : terms.join(QStringLiteral(" AND "));
    return w;
}

Where whereOf(const Name &n)
{
    Where w;
    w.values = QVariantList(kArguments.size());
    w.values[7] = n.contains ? text::containsPattern(n.name) : n.name;
    w.sql = n.contains ? QStringLiteral("g.姓名 LIKE :name ESCAPE '\\'") : QStringLiteral("g.姓名 = :name");
    return w;
}

const QString kGuestColumns = QStringLiteral(
    "g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, g.付费方式,"
    " g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门, g.房间名称 AS fjmc, g.客人类别 AS 客人信息表_客人类别,"
    " g.到何处 AS 客人信息表_到何处, g.从何处 AS 客人信息表_从何处, g.fj, g.gb");

// The stays of the listed guests, two grouped reads: the current ones, then the past ones,
// each guest's in the order they were written.
bool readStays(Transaction &t, const Where &w, QHash<QString, QList<Stay>> &stays)
{
    const QString current = QStringLiteral(
        "SELECT s.客人编号 AS guest, s.房间名称 AS room, s.预定价格 AS amount, s.预住天数 AS days"
        " FROM 客房客人入住表 s JOIN 客人信息表 g ON g.客人编号 = s.客人编号 WHERE %1 ORDER BY s.客人编号, s.序号");
    const QString past = QStringLiteral(
        "SELECT h.客人编号 AS guest, h.房间名称 AS room, h.应付价格 AS amount, h.实住天数 AS days"
        " FROM 客房客人入住历史表 h JOIN 客人信息表 g ON g.客人编号 = h.客人编号 WHERE %1 ORDER BY h.客人编号, h.历史编号");
    // Read by place straight into the stays.
    for (const bool isPast : {false, true}) {
        QString error;
        const auto [sql, binds] = dw::bindArguments((isPast ? past : current).arg(w.sql), kArguments, w.values, &error);
        if (sql.isEmpty()) {
            t.sqlerrtext = error;
            return false;
        }
        const bool read = t.selectEach(sql, binds, [&](const QStringList &, QVector<QVariant> &v) {
            stays[v.at(0).toString()].append({v.at(1).toString(), v.at(2), v.at(3), isPast});
        });
        if (!read)
            return false;
    }
    return true;
}

int run(Transaction &t, const Where &w, dw::DataStore &store)
{
    store.setSqlSelect(QStringLiteral("SELECT ") + kGuestColumns + QStringLiteral(" FROM 客人信息表 g WHERE ") + w.sql
                       + QStringLiteral(" ORDER BY g.客人编号"));
    const int rows = store.retrieve(t, w.values);
    store.setSqlSelect(dw_search_user().sql());
    QHash<QString, QList<Stay>> stays;
    if (rows < 0 || !readStays(t, w, stays)) {
        store.reset();
        return -1;
    }
    // The columns looked up once, not on each of thousands of rows.
    const int guest = store.columnNumber(QStringLiteral("客人编号"));
    const int rooms = store.columnNumber(QStringLiteral("fjmc"));
    const int prices = store.columnNumber(QStringLiteral("fj"));
    for (int row = 1; row <= rows; ++row) {
        const StayTexts texts = stayTexts(stays.value(store.item(row, guest).toString()));
        store.setItem(row, rooms, texts.rooms);
        store.setItem(row, prices, texts.prices);
    }
    store.resetUpdate();
    return rows;
}

// amount / days to a whole number, halves away from zero; days in tenths (实住天数 has one place).
qint64 dayPrice(const Money &amount, qint64 tenthsOfDays)
{
    const qint64 numerator = amount.cents() * 10;
    const qint64 denominator = tenthsOfDays * 100;
    const qint64 n = numerator < 0 ? -numerator : numerator;
    const qint64 d = denominator < 0 ? -denominator : denominator;
    const qint64 q = (2 * n + d) / (2 * d);
    return (numerator < 0) != (denominator < 0) ? -q : q;
}

// The days in tenths, as the days read as a number and rounded give them. A server gives
// 实住天数 as text and a month of guests holds tens of thousands of them: a text read exactly
// to the cent that falls on a tenth is taken as it is, reading it as a double costs more.
qint64 tenthsOf(const QVariant &days)
{
    if (days.isNull())
        return 0;
    if (days.typeId() == QMetaType::QString) {
        if (const std::optional<Money> exact = Money::parse(*static_cast<const QString *>(days.constData()));
            exact && exact->cents() % 10 == 0)
            return exact->cents() / 10;
    }
    return qRound64(days.toDouble() * 10);
}

dw::Column shown(const char *name, const char *heading, dw::Type type, int widthUnits)
{
    return dw::Column(QString::fromUtf8(name), type).heading(QString::fromUtf8(heading)).width(units::toPixelsX(widthUnits));
}

dw::Column hidden(const char *name, dw::Type type)
{
    return dw::Column(QString::fromUtf8(name), type).hidden();
}

} // namespace

// Widths in layout units.
const dw::Definition &dw_search_user()
{
    using dw::Type;
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_search_user"))
            .select(QStringLiteral("SELECT ") + kGuestColumns + QStringLiteral(" FROM 客人信息表 g"), kArguments)
            .column(shown("客人编号", "客人编号", Type::String, 311))
            .column(shown("姓名", "姓名", Type::String, 402))
            .column(shown("fjmc", "房间名称", Type::String, 229))
            .column(shown("fj", "房价", Type::String, 361))
            .column(shown("客人信息表_客人类别", "类别", Type::String, 165))
            .column(shown("性别", "性别", Type::Long, 128)
                        .codeTable(dw::CodeTable{{1, QStringLiteral("男")}, {0, QStringLiteral("女")}}))
            .column(shown("出生日期", "出生日期", Type::DateTime, 288).display(QStringLiteral("yyyy-mm-dd")))
            .column(shown("民族", "民族", Type::String, 155))
            .column(shown("gb", "国籍", Type::String, 297))
            .column(shown("随行人数", "人数", Type::Long, 142))
            .column(shown("客人类型", "客人类型", Type::String, 229))
            .column(shown("客人信息表_到何处", "电话", Type::String, 375))
            .column(shown("登记时间", "登记日期", Type::DateTime, 379))
            .column(shown("离开时间", "离开日期", Type::DateTime, 398).display(QStringLiteral("yy-mm-dd hh:mm")))
            .column(shown("离开", "客人状态", Type::Long, 219)
                        .codeTable(dw::CodeTable{{3, QStringLiteral("登记")}, {0, QStringLiteral("在住")}, {1, QStringLiteral("离开")}}))
            .column(shown("客人信息表_从何处", "备注", Type::String, 320))
            .column(hidden("付费方式", Type::Long)
                        .codeTable(dw::CodeTable{{1, QStringLiteral("现金")}, {2, QStringLiteral("签单")},
                                                 {3, QStringLiteral("支票")}, {4, QStringLiteral("银行卡")}}))
            .column(hidden("签单编号", Type::Decimal))
            .column(hidden("预付款", Type::Decimal))
            .column(hidden("实付款", Type::Decimal))
            .column(hidden("黑名单", Type::Long))
            .column(hidden("签单部门", Type::String));
    return d;
}

int query(Transaction &t, const Conditions &conditions, dw::DataStore &store)
{
    return run(t, whereOf(conditions), store);
}

int query(Transaction &t, const Name &name, dw::DataStore &store)
{
    return run(t, whereOf(name), store);
}

StayTexts stayTexts(const QList<Stay> &stays)
{
    QStringList rooms;
    QStringList prices;
    bool priceless = false;  // a null amount empties the whole price text
    for (const Stay &s : stays) {
        rooms << (s.past ? s.room + QLatin1Char('*') : s.room);
        const qint64 tenths = tenthsOf(s.days);
        if (tenths == 0)
            prices << QStringLiteral("0");
        else if (s.amount.isNull())
            priceless = true;
        else
            prices << QString::number(dayPrice(Money::fromVariant(s.amount), tenths));
    }
    return {rooms.join(QLatin1Char(';')), priceless ? QString() : prices.join(QLatin1Char(';'))};
}

std::optional<Counts> counts(Transaction &t)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(CASE WHEN 离开 = 0 THEN 1 END) AS in_house,"
                                                " COUNT(CASE WHEN 离开 IN (0, 1) THEN 1 END) AS ever FROM 客人信息表"));
    if (!row)
        return std::nullopt;
    return Counts{row->integer(QStringLiteral("in_house")), row->integer(QStringLiteral("ever"))};
}

QString inHouseLine(qint64 guests)
{
    return QStringLiteral("酒店当前入住客人%1人").arg(guests);
}

QString everStayedLine(const QDate &firstUse, qint64 guests)
{
    return firstUse.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("起有%1人次客人入住").arg(guests);
}

Removed removeRegistered(Operation &op, const QString &guest)
{
    if (!session::rights(kRegistrationRight)) {
        op.fail(kNoRight);
        return Removed::Failed;
    }
    if (!op.execute(QStringLiteral("DELETE FROM 客人信息表 WHERE 客人编号 = ? AND (离开 = 3 OR 离开 IS NULL)"), {guest},
                    kDeleteFailed))
        return Removed::Failed;
    return op.transaction().sqlnrows == 1 ? Removed::Done : Removed::NotRegistered;
}

} // namespace guest_query
