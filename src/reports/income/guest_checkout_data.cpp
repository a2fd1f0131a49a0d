#include "reports/income/guest_checkout_data.h"

#include "platform/clock.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace guest_checkout {

namespace {

const QString kTitle = QStringLiteral("客人结帐汇总报表");

// The guests of the report: closed in the span, paid by cash, bank card, one-card or combined.
const QString kGuestsWhere = QStringLiteral(
    "离开时间 BETWEEN ? AND ? AND 离开 = 1 AND 付费方式 IN (1, 5, 6, 7)");

const QString kGuests = QStringLiteral(
    "SELECT 客人编号, 姓名, 离开时间, 付费方式, ROUND(xj, 2) AS xj, ROUND(ykt, 2) AS ykt, ROUND(yhk, 2) AS yhk "
    "FROM 客人信息表 WHERE %1 ORDER BY 离开时间, 客人编号").arg(kGuestsWhere);

const QString kStays = QStringLiteral(
    "SELECT 客人编号, 房间名称, 入住时间, 退房时间, 实住天数, ROUND(应付价格, 2) "
    "FROM 客房客人入住历史表 WHERE 客人编号 IN (SELECT 客人编号 FROM 客人信息表 WHERE %1) "
    "ORDER BY 客人编号, 入住时间, 历史编号").arg(kGuestsWhere);

const QString kExtras = QStringLiteral(
    "SELECT 客人编号, 房间名称, ROUND(SUM(电话费), 2), ROUND(SUM(餐饮费), 2), ROUND(SUM(杂费), 2) "
    "FROM 附加费用表 WHERE 结账 = 1 AND 客人编号 IN (SELECT 客人编号 FROM 客人信息表 WHERE %1) "
    "GROUP BY 客人编号, 房间名称").arg(kGuestsWhere);

const QString kChanges = QStringLiteral(
    "SELECT krbh, new_fjh, old_fjh, sj FROM 客人换房表 "
    "WHERE krbh IN (SELECT 客人编号 FROM 客人信息表 WHERE %1) ORDER BY krbh, sj").arg(kGuestsWhere);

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
};

struct Stay {
    QString room;
    QVariant checkIn;
    QVariant checkOut;
    QVariant days;
    QVariant charge;  // 应付价格; null stays null
};

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

QVariant moneyOrNull(const QVariant &value)
{
    return value.isNull() ? QVariant() : money(Money::fromVariant(value));
}

QVariant wholeDays(const QVariant &days)
{
    if (days.isNull())
        return {};
    return QVariant::fromValue(qint64(std::llround(days.toDouble())));
}

// A shown column with its display format.
dw::Column shown(const char *name, const char *heading, dw::Type type, int width, const char *format = "")
{
    dw::Column c = layout_parts::shown(name, heading, type, width);
    if (*format)
        c.display(QString::fromLatin1(format));
    return c;
}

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
        .column(shown("dhf", "电话费", Type::Decimal, 80, "0.00"))
        .column(shown("cyf", "餐饮费", Type::Decimal, 80, "0.00"))
        .column(shown("zf", "杂费", Type::Decimal, 80, "0.00"))
        .column(shown("xj", "现金", Type::Decimal, 80, "0.00"))
        .column(shown("ykt", "一卡通", Type::Decimal, 80, "0.00"))
        .column(shown("yhk", "银行卡", Type::Decimal, 80, "0.00"))
        .column(shown("hj", "实付金额", Type::Decimal, 90, "0.00"))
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

// The guest's row columns of a room row.
void setGuest(dw::DataStore &store, int row, const Row &guest)
{
    store.setItem(row, QStringLiteral("krbh"), guest.text(QStringLiteral("客人编号")));
    store.setItem(row, QStringLiteral("xm"), guest.text(QStringLiteral("姓名")));
    store.setItem(row, QStringLiteral("jzsj"), guest.value(QStringLiteral("离开时间")));
}

void setExtras(dw::DataStore &store, int row, const Extras &e)
{
    store.setItem(row, QStringLiteral("dhf"), money(e.phone));
    store.setItem(row, QStringLiteral("cyf"), money(e.dining));
    store.setItem(row, QStringLiteral("zf"), money(e.sundry));
}

// The total paid under the kind's column (1 cash, 5 bank card, 6 one-card), the others 0; an
// empty total leaves the paid columns empty.
void setPaid(dw::DataStore &store, int row, qint64 kind, const QVariant &total)
{
    const QVariant zero = money(Money());
    store.setItem(row, QStringLiteral("xj"), kind == 1 ? total : zero);
    store.setItem(row, QStringLiteral("yhk"), kind == 5 ? total : zero);
    store.setItem(row, QStringLiteral("ykt"), kind == 6 ? total : zero);
    store.setItem(row, QStringLiteral("hj"), total);
}

struct Facts {
    QHash<QString, QList<Stay>> stays;        // by guest, in check-in order
    QHash<Key, Extras> extras;                // settled, by guest and room
    QHash<Key, Change> changes;               // the first change of a guest into a room
};

void roomRows(dw::DataStore &store, const Row &guest, const Facts &f)
{
    const QString number = guest.text(QStringLiteral("客人编号"));
    const qint64 kind = guest.integer(QStringLiteral("付费方式"));
    const QList<Stay> stays = f.stays.value(number);
    QSet<QString> ownRooms;
    for (const Stay &s : stays)
        ownRooms.insert(s.room);
    for (const Stay &s : stays) {
        const Extras e = f.extras.value({number, s.room});
        const int row = store.insertRow();
        setGuest(store, row, guest);
        store.setItem(row, QStringLiteral("fjmc"), s.room);
        store.setItem(row, QStringLiteral("rzsj"), s.checkIn);
        store.setItem(row, QStringLiteral("tfsj"), s.checkOut);
        store.setItem(row, QStringLiteral("szts"), wholeDays(s.days));
        store.setItem(row, QStringLiteral("kff"), moneyOrNull(s.charge));
        setExtras(store, row, e);
        setPaid(store, row, kind, s.charge.isNull() ? QVariant() : money(Money::fromVariant(s.charge) + e.total()));
        // The room left for this one, when its settled extras stand on no history row of its own.
        const auto change = f.changes.constFind({number, s.room});
        if (change == f.changes.cend() || change->left.isEmpty() || ownRooms.contains(change->left))
            continue;
        const Extras left = f.extras.value({number, change->left});
        if (left.total().isZero())
            continue;
        const int leftRow = store.insertRow();
        setGuest(store, leftRow, guest);
        store.setItem(leftRow, QStringLiteral("fjmc"), change->left);
        store.setItem(leftRow, QStringLiteral("tfsj"), change->at);
        store.setItem(leftRow, QStringLiteral("kff"), money(Money()));
        setExtras(store, leftRow, left);
        setPaid(store, leftRow, kind, money(left.total()));
    }
}

// One row for a combined payment: its rooms (the latest first), charges and extras added, the
// account's amounts (xj, ykt, yhk) as paid.
void combinedRow(dw::DataStore &store, const Row &guest, const Facts &f)
{
    const QString number = guest.text(QStringLiteral("客人编号"));
    const QList<Stay> stays = f.stays.value(number);
    if (stays.isEmpty())
        return;
    QStringList rooms;
    Money charges;
    bool chargeKnown = true;
    Extras all;
    for (const Stay &s : stays) {
        rooms.prepend(s.room);
        chargeKnown = chargeKnown && !s.charge.isNull();
        charges = charges + Money::fromVariant(s.charge);
        const Extras e = f.extras.value({number, s.room});
        all.phone = all.phone + e.phone;
        all.dining = all.dining + e.dining;
        all.sundry = all.sundry + e.sundry;
    }
    const Money cash = guest.money(QStringLiteral("xj"));
    const Money oneCard = guest.money(QStringLiteral("ykt"));
    const Money card = guest.money(QStringLiteral("yhk"));
    const int row = store.insertRow();
    setGuest(store, row, guest);
    store.setItem(row, QStringLiteral("fjmc"), rooms.join(QLatin1Char(';')));
    store.setItem(row, QStringLiteral("kff"), chargeKnown ? money(charges) : QVariant());
    setExtras(store, row, all);
    store.setItem(row, QStringLiteral("xj"), money(cash));
    store.setItem(row, QStringLiteral("ykt"), money(oneCard));
    store.setItem(row, QStringLiteral("yhk"), money(card));
    store.setItem(row, QStringLiteral("hj"), money(cash + oneCard + card));
}

bool readFacts(Transaction &t, const QVariantList &bounds, Facts &f)
{
    const bool stays = t.selectEach(kStays, bounds, [&f](const QStringList &, QVector<QVariant> &v) {
        f.stays[v.at(0).toString()].append({v.at(1).toString(), v.at(2), v.at(3), v.at(4), v.at(5)});
    });
    if (!stays)
        return false;
    const bool extras = t.selectEach(kExtras, bounds, [&f](const QStringList &, QVector<QVariant> &v) {
        f.extras.insert({v.at(0).toString(), v.at(1).toString()},
                        {Money::fromVariant(v.at(2)), Money::fromVariant(v.at(3)), Money::fromVariant(v.at(4))});
    });
    if (!extras)
        return false;
    return t.selectEach(kChanges, bounds, [&f](const QStringList &, QVector<QVariant> &v) {
        const Key key{v.at(0).toString(), v.at(1).toString()};
        if (!f.changes.contains(key))
            f.changes.insert(key, {v.at(2).toString(), v.at(3)});
    });
}

bool fill(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    const QVariantList bounds = span.binds();
    // The guests first: one settled meanwhile brings stays that no guest row asks for.
    const QList<Row> guests = t.select(kGuests, bounds);
    if (t.sqlcode == -1)
        return false;
    Facts f;
    if (!readFacts(t, bounds, f))
        return false;
    for (const Row &guest : guests) {
        if (guest.integer(QStringLiteral("付费方式")) == 7)
            combinedRow(store, guest, f);
        else
            roomRows(store, guest, f);
    }
    return t.selectEach(kBills, bounds, [&store](const QStringList &, QVector<QVariant> &v) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("krbh"), v.at(0).toString());
        store.setItem(row, QStringLiteral("xm"), v.at(1).toString());
        store.setItem(row, QStringLiteral("fjmc"), v.at(2).toString());
        store.setItem(row, QStringLiteral("jzsj"), v.at(3));
        setPaid(store, row, 1, money(Money::fromVariant(v.at(4))));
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
