#include "reports/income/guest_checkout_data.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>
#include <algorithm>
#include <span>

namespace guest_checkout {

namespace {

const QString kTitle = QStringLiteral("客人结帐汇总报表");

// The guests of the report: closed in the span, paid by cash, bank card, one-card or combined.
const QString kGuestsWhere = QStringLiteral(
    "g.离开时间 BETWEEN ? AND ? AND g.离开 = 1 AND g.付费方式 IN (1, 5, 6, 7)");

// Each guest with its stay-history rows and their rooms' settled extras summed, read together:
// guests by closing time, their rooms by check-in. A guest without a history row has no row in
// the report. Amounts are read in cents here and below: whole numbers come from the driver as
// they are, without decimal text.
const QString kStays = QStringLiteral(
    "SELECT g.客人编号, g.姓名, g.离开时间, g.付费方式, CAST(ROUND(g.xj * 100) AS INTEGER), "
    "CAST(ROUND(g.ykt * 100) AS INTEGER), CAST(ROUND(g.yhk * 100) AS INTEGER), "
    "h.房间名称, h.入住时间, h.退房时间, CAST(ROUND(h.实住天数) AS INTEGER), CAST(ROUND(h.应付价格 * 100) AS INTEGER), "
    "CAST(ROUND(SUM(x.电话费) * 100) AS INTEGER), CAST(ROUND(SUM(x.餐饮费) * 100) AS INTEGER), "
    "CAST(ROUND(SUM(x.杂费) * 100) AS INTEGER) "
    "FROM 客人信息表 g JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 "
    "LEFT JOIN 附加费用表 x ON x.客人编号 = h.客人编号 AND x.房间名称 = h.房间名称 AND x.结账 = 1 "
    "WHERE %1 GROUP BY g.客人编号, h.历史编号 ORDER BY g.离开时间, g.客人编号, h.入住时间, h.历史编号").arg(kGuestsWhere);

// The room changes of those guests (few), each with the settled extras of the room left. The
// changes are joined to the guests (a guest listed twice would only repeat a change, and the
// first is kept): the embedded database walks the guests' index where an IN list is slower.
const QString kLeftExtras = QStringLiteral(
    "(SELECT CAST(ROUND(SUM(x.%1) * 100) AS INTEGER) FROM 附加费用表 x "
    "WHERE x.客人编号 = c.krbh AND x.房间名称 = c.old_fjh AND x.结账 = 1)");
const QString kChanges = QStringLiteral(
    "SELECT c.krbh, c.new_fjh, c.old_fjh, c.sj, %1, %2, %3 FROM 客人信息表 g JOIN 客人换房表 c ON c.krbh = g.客人编号 "
    "WHERE %4 ORDER BY c.krbh, c.sj")
    .arg(kLeftExtras.arg(QStringLiteral("电话费")), kLeftExtras.arg(QStringLiteral("餐饮费")),
         kLeftExtras.arg(QStringLiteral("杂费")), kGuestsWhere);

const QString kBills = QStringLiteral(
    "SELECT q.客人编号, g.姓名, q.房间号, q.结账日期, ROUND(q.签单金额, 2) "
    "FROM 签单结账表 q LEFT JOIN 客人信息表 g ON g.客人编号 = q.客人编号 "
    "WHERE q.结账日期 BETWEEN ? AND ? AND q.已结账 = 1 ORDER BY q.结账日期, q.签单编号");

using Key = std::pair<QString, QString>;  // guest number, room

struct Extras {
    Money phone;
    Money dining;
    Money sundry;
    Money total() const { return phone + dining + sundry; }
};

struct Change {
    QString left;  // old_fjh
    QVariant at;   // sj
    Extras leftExtras;  // settled in the room left
};

struct Stay {
    QString room;
    QVariant checkIn;
    QVariant checkOut;
    QVariant days;  // 实住天数 rounded to whole days
    QVariant charge;  // 应付价格; null stays null
    Extras extras;    // settled, of the guest in this room
};

struct Guest {
    QString number;
    QString name;
    QVariant leftAt;  // 离开时间, read once as a date-time
    qint64 kind = 0;  // 付费方式
    Money cash, oneCard, card;  // xj, ykt, yhk
    qsizetype firstStay = 0;  // its stays in Facts::stays, in check-in order
    qsizetype stayCount = 0;
};

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

// An amount read in cents; none counts 0.
Money cents(const QVariant &value)
{
    return Money::fromCents(value.toLongLong());
}

// A shown column with its display format.
dw::Column shown(const char *name, const char *heading, dw::Type type, int width, const char *format = "")
{
    dw::Column c = layout_parts::shown(name, heading, type, width);
    if (*format)
        c.display(QString::fromLatin1(format));
    return c;
}

// The columns by number, in the order layout() declares them: a report of thousands of rows
// sets its items by number rather than look each name up.
namespace col {
enum : int { krbh = 1, xm, fjmc, rzsj, tfsj, jzsj, szts, kff, dhf, cyf, zf, xj, ykt, yhk, hj };
} // namespace col

dw::Definition layout()
{
    using dw::Type;
    dw::Text title;
    title.name = QStringLiteral("t_1");
    title.text = kTitle;
    title.font.setBold(true);
    title.font.setPointSize(14);
    title.alignment = Qt::AlignCenter;
    dw::Text printed;
    printed.name = QStringLiteral("compute_2");
    printed.text = QStringLiteral("打印时间：");
    printed.dynamicText = [](const dw::Scope &) -> QVariant {
        return QStringLiteral("打印时间：") + pcNow().date().toString(QStringLiteral("yyyy-MM-dd"));
    };
    dw::Definition d(QStringLiteral("dw_jzbb"));
    d.column(shown("krbh", "客人编号", Type::String, 100))
        .column(shown("xm", "姓名", Type::String, 80))
        .column(shown("fjmc", "房间号", Type::String, 110))
        .column(shown("rzsj", "入住时间", Type::DateTime, 110, "yy-mm-dd hh:mm"))
        .column(shown("tfsj", "退房时间", Type::DateTime, 140))
        .column(shown("jzsj", "结帐时间", Type::DateTime, 140))
        .column(shown("szts", "实住天数", Type::Long, 70))
        .column(shown("kff", "客房费", Type::Decimal, 80, "0.00"))
        .column(shown("dhf", "电话费", Type::Decimal, 80))
        .column(shown("cyf", "餐饮费", Type::Decimal, 80))
        .column(shown("zf", "杂费", Type::Decimal, 80))
        .column(shown("xj", "现金", Type::Decimal, 80))
        .column(shown("ykt", "一卡通", Type::Decimal, 80))
        .column(shown("yhk", "银行卡", Type::Decimal, 80))
        .column(shown("hj", "实付金额", Type::Decimal, 90))
        .text(title)
        .text(QStringLiteral("t_2"), QStringLiteral("报告营业期间："))
        .text(QStringLiteral("t_5"), QStringLiteral("制表员："))
        .text(printed)
        .computed(layout_parts::summaryUnder(
            "t_4", [](const dw::Scope &) -> QVariant { return QStringLiteral("共计："); }, QStringLiteral("szts")));
    const QList<std::pair<const char *, const char *>> sums{
        {"compute_3", "kff"}, {"compute_4", "dhf"}, {"compute_5", "cyf"}, {"compute_6", "zf"},
        {"compute_7", "xj"},  {"compute_8", "ykt"}, {"compute_9", "yhk"}, {"compute_1", "hj"}};
    for (const auto &[name, column] : sums)
        d.computed(layout_parts::sumUnder(name, QString::fromLatin1(column)));
    return d;
}

// A report row's values by column, every one empty until set.
struct RowValues {
    QVector<QVariant> values = QVector<QVariant>(col::hj);
    QVariant &operator[](int column) { return values[column - 1]; }
};

// The guest's columns of a room row.
void setGuest(RowValues &row, const Guest &guest)
{
    row[col::krbh] = guest.number;
    row[col::xm] = guest.name;
    row[col::jzsj] = guest.leftAt;
}

void setExtras(RowValues &row, const Extras &e)
{
    row[col::dhf] = money(e.phone);
    row[col::cyf] = money(e.dining);
    row[col::zf] = money(e.sundry);
}

// The total paid under the kind's column (1 cash, 5 bank card, 6 one-card), the others 0; an
// empty total leaves the paid columns empty.
void setPaid(RowValues &row, qint64 kind, const QVariant &total)
{
    const QVariant zero = money(Money());
    row[col::xj] = kind == 1 ? total : zero;
    row[col::yhk] = kind == 5 ? total : zero;
    row[col::ykt] = kind == 6 ? total : zero;
    row[col::hj] = total;
}

struct Facts {
    QList<Guest> guests;                      // by closing time
    QList<Stay> stays;                        // every guest's, one guest after another
    QHash<Key, Change> changes;               // the first change of a guest into a room
    std::span<const Stay> staysOf(const Guest &guest) const
    {
        return std::span<const Stay>(stays.constData() + guest.firstStay, size_t(guest.stayCount));
    }
};

bool inRoom(std::span<const Stay> stays, const QString &room)
{
    return std::any_of(stays.begin(), stays.end(), [&room](const Stay &s) { return s.room == room; });
}

// A room's settled extras stand on the guest's first row there only: a room's extras are summed
// over all its history rows of the guest.
Extras firstInRoom(std::span<const Stay> stays, size_t at)
{
    return inRoom(stays.first(at), stays[at].room) ? Extras() : stays[at].extras;
}

void roomRows(dw::DataStore &store, const Guest &guest, const Facts &f)
{
    const std::span<const Stay> stays = f.staysOf(guest);
    for (size_t at = 0; at < stays.size(); ++at) {
        const Stay &s = stays[at];
        const Extras e = firstInRoom(stays, at);
        RowValues row;
        setGuest(row, guest);
        row[col::fjmc] = s.room;
        row[col::rzsj] = s.checkIn;
        row[col::tfsj] = s.checkOut;
        row[col::szts] = s.days;
        row[col::kff] = s.charge;
        setExtras(row, e);
        setPaid(row, guest.kind, s.charge.isNull() ? QVariant() : money(s.charge.value<Money>() + e.total()));
        store.appendRow(std::move(row.values));
        // The room left for this one, when its settled extras stand on no history row of its own.
        const auto change = f.changes.constFind({guest.number, s.room});
        if (change == f.changes.cend() || change->left.isEmpty() || inRoom(stays, change->left))
            continue;
        const Extras &left = change->leftExtras;
        if (left.total().isZero())
            continue;
        RowValues leftRow;
        setGuest(leftRow, guest);
        leftRow[col::fjmc] = change->left;
        leftRow[col::tfsj] = change->at;
        leftRow[col::kff] = money(Money());
        setExtras(leftRow, left);
        setPaid(leftRow, guest.kind, money(left.total()));
        store.appendRow(std::move(leftRow.values));
    }
}

// One row for a combined payment: its rooms (the latest first), charges and extras added, the
// account's amounts (xj, ykt, yhk) as paid.
void combinedRow(dw::DataStore &store, const Guest &guest, const Facts &f)
{
    QStringList rooms;
    Money charges;
    bool chargeKnown = true;
    Extras all;
    const std::span<const Stay> stays = f.staysOf(guest);
    for (size_t at = 0; at < stays.size(); ++at) {
        const Stay &s = stays[at];
        rooms.prepend(s.room);
        chargeKnown = chargeKnown && !s.charge.isNull();
        charges = charges + Money::fromVariant(s.charge);
        const Extras e = firstInRoom(stays, at);
        all.phone = all.phone + e.phone;
        all.dining = all.dining + e.dining;
        all.sundry = all.sundry + e.sundry;
    }
    RowValues row;
    setGuest(row, guest);
    row[col::fjmc] = rooms.join(QLatin1Char(';'));
    row[col::kff] = chargeKnown ? money(charges) : QVariant();
    setExtras(row, all);
    row[col::xj] = money(guest.cash);
    row[col::ykt] = money(guest.oneCard);
    row[col::yhk] = money(guest.card);
    row[col::hj] = money(guest.cash + guest.oneCard + guest.card);
    store.appendRow(std::move(row.values));
}

// The settled extras in three columns from `first` on.
Extras extrasAt(const QVector<QVariant> &v, int first)
{
    return {cents(v.at(first)), cents(v.at(first + 1)), cents(v.at(first + 2))};
}

bool readFacts(Transaction &t, const QVariantList &bounds, Facts &f)
{
    // The guests and their stays first: a guest settled meanwhile brings changes that no guest
    // asks for.
    const bool stays = t.selectEach(kStays, bounds, [&f](const QStringList &, QVector<QVariant> &v) {
        const QString number = v.at(0).toString();
        if (f.guests.isEmpty() || f.guests.constLast().number != number) {
            f.guests.append({number, v.at(1).toString(), Dialect::toDateTime(v.at(2)), v.at(3).toLongLong(), cents(v.at(4)),
                             cents(v.at(5)), cents(v.at(6)), f.stays.size(), 0});
        }
        const QVariant charge = v.at(11).isNull() ? QVariant() : money(cents(v.at(11)));
        f.stays.append({v.at(7).toString(), v.at(8), v.at(9), v.at(10), charge, extrasAt(v, 12)});
        ++f.guests.last().stayCount;
    });
    if (!stays)
        return false;
    return t.selectEach(kChanges, bounds, [&f](const QStringList &, QVector<QVariant> &v) {
        const Key key{v.at(0).toString(), v.at(1).toString()};
        if (!f.changes.contains(key))
            f.changes.insert(key, {v.at(2).toString(), v.at(3), extrasAt(v, 4)});
    });
}

bool fill(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    const dw::DataStore::Filling filling(store);
    const QVariantList bounds = span.binds();
    Facts f;
    if (!readFacts(t, bounds, f))
        return false;
    for (const Guest &guest : f.guests) {
        if (guest.kind == 7)
            combinedRow(store, guest, f);
        else
            roomRows(store, guest, f);
    }
    return t.selectEach(kBills, bounds, [&store](const QStringList &, QVector<QVariant> &v) {
        RowValues row;
        row[col::krbh] = v.at(0).toString();
        row[col::xm] = v.at(1).toString();
        row[col::fjmc] = v.at(2).toString();
        row[col::jzsj] = v.at(3);
        setPaid(row, 1, money(Money::fromVariant(v.at(4))));
        store.appendRow(std::move(row.values));
    });
}

} // namespace

const dw::Definition &dw_jzbb()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    store.setText(QStringLiteral("t_1"), heading.hotelName + kTitle);
    store.setText(QStringLiteral("t_2"), reports::businessPeriodText(span));
    store.setText(QStringLiteral("t_5"), reports::operatorText(heading.operatorName));
    if (fill(t, span, store))
        return true;
    const QString failure = t.sqlerrtext;
    store.reset();
    t.sqlerrtext = failure;
    return false;
}

} // namespace guest_checkout
