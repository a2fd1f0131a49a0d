#include "reports/income/business_income_data.h"

#include "platform/dialect.h"
#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/money.h"
#include "platform/row.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QFont>
#include <QHash>

namespace business_income {

namespace {

const QString kGroup = QStringLiteral("团体");
const QString kIndividual = QStringLiteral("散客");

// The guests settled and left in the span with the payment kinds reported, each with all its
// stays' room charges; and the same guests' settled extras. Amounts in cents: whole numbers come
// from the driver as they are, without decimal text.
const QString kLeftWhere = QStringLiteral(
    "g.离开 = 1 AND g.离开时间 BETWEEN ? AND ? AND g.付费方式 IN (1, 2, 5, 6, 7)");
const QString kGuestFigures = QStringLiteral(
    "SELECT g.客人编号, g.客人类别, g.付费方式, CAST(ROUND(g.xj * 100) AS INTEGER), CAST(ROUND(g.ykt * 100) AS INTEGER), "
    "CAST(ROUND(g.qd * 100) AS INTEGER), CAST(ROUND(g.yhk * 100) AS INTEGER), ");
const QString kStayCents = QStringLiteral("CAST(ROUND(SUM(h.应付价格) * 100) AS INTEGER)");
const QString kExtrasCents = QStringLiteral(
    "CAST(ROUND(SUM(f.电话费) * 100) AS INTEGER), CAST(ROUND(SUM(f.餐饮费) * 100) AS INTEGER), "
    "CAST(ROUND(SUM(f.杂费) * 100) AS INTEGER)");

// By guest on the embedded database, in the order its leaving-time index gives the guests (time,
// then row), which needs no sorting: a guest's joined rows follow each other.
const QString kByGuestInOrder = QStringLiteral("g.离开时间, g.rowid");

// PostgreSQL looks each guest's stays and extras up by its number through LATERAL, with the
// guest (joins have it hash whole charge tables): the extras' cents follow the stays'. The embedded
// database groups each join by guest, the extras read apart.
bool extrasWithGuests(const Dialect &dialect)
{
    return dialect.backend() == Dialect::Backend::Postgres;
}

QString guestsSelect(const Dialect &dialect)
{
    if (extrasWithGuests(dialect))
        return kGuestFigures
               + QStringLiteral("h.c, f.* FROM 客人信息表 g "
                                "CROSS JOIN LATERAL (SELECT %1 AS c FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号) h "
                                "CROSS JOIN LATERAL (SELECT %2 FROM 附加费用表 f WHERE f.客人编号 = g.客人编号 AND f.结账 = 1) f "
                                "WHERE %3")
                     .arg(kStayCents, kExtrasCents, kLeftWhere);
    return kGuestFigures
           + QStringLiteral("%1 FROM 客人信息表 g LEFT JOIN 客房客人入住历史表 h ON h.客人编号 = g.客人编号 "
                            "WHERE %2 GROUP BY %3")
                 .arg(kStayCents, kLeftWhere, kByGuestInOrder);
}

const QString kGuestExtras = QStringLiteral(
    "SELECT f.客人编号, %1 FROM 客人信息表 g JOIN 附加费用表 f ON f.客人编号 = g.客人编号 AND f.结账 = 1 "
    "WHERE %2 GROUP BY %3").arg(kExtrasCents, kLeftWhere, kByGuestInOrder);

// Sign bills paid off in the span: all, those of group guests, those of individual guests.
const QString kPaidOff = QStringLiteral(
    "SELECT ROUND(SUM(s.签单金额), 2), "
    "ROUND(SUM(CASE WHEN g.客人类别 = ? THEN s.签单金额 END), 2), "
    "ROUND(SUM(CASE WHEN g.客人类别 = ? THEN s.签单金额 END), 2) "
    "FROM 签单结账表 s LEFT JOIN 客人信息表 g ON g.客人编号 = s.客人编号 "
    "WHERE s.已结账 = 1 AND s.结账日期 BETWEEN ? AND ?");

// Hourly stays settled in the span, and the settled extras of their guests' rooms. The settled
// test is kept off its index (+ 0), which the planner would otherwise walk over every settled
// stay instead of the span's settlements.
const QString kHourlyStays = QStringLiteral(
    "SELECT ROUND(SUM(应付价格), 2) FROM 客房客人入住历史表 "
    "WHERE 已结账 + 0 = 1 AND 记价方式 = '0' AND 结帐时间 BETWEEN ? AND ?");
const QString kHourlyExtras = QStringLiteral(
    "SELECT ROUND(SUM(f.电话费), 2), ROUND(SUM(f.餐饮费), 2), ROUND(SUM(f.杂费), 2) "
    "FROM 附加费用表 f JOIN 客房客人入住历史表 h ON h.客人编号 = f.客人编号 AND h.房间名称 = f.房间名称 "
    "WHERE f.结账 = 1 AND h.记价方式 = '0' AND f.结账日期 BETWEEN ? AND ?");

// The figures of one row.
struct Figures {
    Money kff, dhf, cyf, zf;  // charges
    Money xj, gz, ykt, yhk;   // payments
    Money hj;

    Money charges() const { return kff + dhf + cyf + zf; }
    void addCharges(const Figures &o)
    {
        kff += o.kff;
        dhf += o.dhf;
        cyf += o.cyf;
        zf += o.zf;
    }
};

// The telephone charges, and their total, with two places; every other amount in the general
// number format.
const QString kPhoneFormat = QStringLiteral("0.00");

QString formatOf(const char *column)
{
    return qstrcmp(column, "dhf") == 0 ? kPhoneFormat : QString();
}

dw::Column amount(const char *name, const char *heading)
{
    return dw::Column(QLatin1String(name), dw::Type::Decimal).heading(QString::fromUtf8(heading)).display(formatOf(name)).width(86);
}

using layout_parts::headerText;

// The totals line: the 汇总 row's figure under its column (the rows below it overlap it).
dw::Computed summaryFigure(const char *name, const char *column)
{
    dw::Computed c;
    c.name = QLatin1String(name);
    c.band = dw::Band::Summary;
    c.underColumn = QLatin1String(column);
    c.format = formatOf(column);
    c.expression = [column = c.underColumn](const dw::Scope &scope) -> QVariant {
        if (!scope.store || scope.store->rowCount() < 1)
            return {};
        return scope.store->item(1, column);
    };
    return c;
}

dw::Definition layout()
{
    const QFont title = layout_parts::arial(12, true);
    dw::Definition d(QStringLiteral("dw_yysr"));
    d.column(dw::Column(QStringLiteral("lb")).heading(QStringLiteral("栏目")).width(70))
        .column(amount("kff", "客房费"))
        .column(amount("dhf", "电话费"))
        .column(amount("cyf", "餐饮费"))
        .column(amount("zf", "杂费"))
        .column(amount("xj", "现金"))
        .column(amount("gz", "挂帐"))
        .column(amount("ykt", "一卡通"))
        .column(amount("yhk", "银行卡"))
        .column(amount("hj", "消费总金额").width(100))
        .column(amount("qdjz", "挂帐结帐金额").width(110))
        .column(amount("ysje", "实收总金额").width(100))
        .text(headerText("t_1", QStringLiteral("营业收入统计报表"), title, Qt::AlignCenter))
        .text(headerText("t_2", QStringLiteral("报告营业期间：")))
        .text(headerText("t_5", QStringLiteral("制表员：")))
        .text(headerText("compute_2", QStringLiteral("打印时间：")))
        .computed(summaryFigure("compute_3", "kff"))
        .computed(summaryFigure("compute_4", "dhf"))
        .computed(summaryFigure("compute_5", "cyf"))
        .computed(summaryFigure("compute_6", "zf"))
        .computed(summaryFigure("compute_7", "xj"))
        .computed(summaryFigure("compute_10", "gz"))
        .computed(summaryFigure("compute_8", "ykt"))
        .computed(summaryFigure("compute_9", "yhk"))
        .computed(summaryFigure("compute_1", "hj"))
        .computed(summaryFigure("compute_11", "qdjz"));
    return d;
}

void setMoney(dw::DataStore &store, int row, const char *column, Money value)
{
    store.setItem(row, QLatin1String(column), QVariant::fromValue(value));
}

int appendRow(dw::DataStore &store, const QString &label, const Figures &f)
{
    const int row = store.insertRow();
    store.setItem(row, QStringLiteral("lb"), label);
    setMoney(store, row, "kff", f.kff);
    setMoney(store, row, "dhf", f.dhf);
    setMoney(store, row, "cyf", f.cyf);
    setMoney(store, row, "zf", f.zf);
    setMoney(store, row, "hj", f.hj);
    return row;
}

int appendWithPayments(dw::DataStore &store, const QString &label, const Figures &f, Money paidOff)
{
    const int row = appendRow(store, label, f);
    setMoney(store, row, "xj", f.xj);
    setMoney(store, row, "gz", f.gz);
    setMoney(store, row, "ykt", f.ykt);
    setMoney(store, row, "yhk", f.yhk);
    setMoney(store, row, "qdjz", paidOff);
    setMoney(store, row, "ysje", f.hj - f.gz + paidOff);
    return row;
}

void appendSeparator(dw::DataStore &store)
{
    store.setItem(store.insertRow(), QStringLiteral("lb"), QString());
}

// An amount read in cents; none counts 0.
Money cents(const QVariant &value)
{
    return Money::fromCents(value.toLongLong());
}

bool failed(Transaction &t, dw::DataStore &store)
{
    const QString failure = t.sqlerrtext;
    store.reset();
    t.sqlerrtext = failure;
    return false;
}

} // namespace

const dw::Definition &dw_yysr()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    store.setText(QStringLiteral("t_1"), heading.hotelName + QStringLiteral("营业收入统计报表"));
    store.setText(QStringLiteral("t_2"), reports::businessPeriodText(span));
    store.setText(QStringLiteral("t_5"), reports::operatorText(heading.operatorName));
    store.setText(QStringLiteral("compute_2"),
                  QStringLiteral("打印时间：") + heading.printedAt.date().toString(QStringLiteral("yyyy-MM-dd")));

    const QVariantList bounds = span.binds();
    // dhf, cyf, zf from three values in cents
    const auto extrasFrom = [](const QVector<QVariant> &v, int first) {
        Figures f;
        f.dhf = cents(v.at(first));
        f.cyf = cents(v.at(first + 1));
        f.zf = cents(v.at(first + 2));
        return f;
    };
    const bool withGuests = extrasWithGuests(t.dialect());
    QHash<QString, Figures> extras;  // by guest, when read apart
    if (!withGuests
        && !t.selectEach(kGuestExtras, bounds,
                         [&](const QStringList &, QVector<QVariant> &v) { extras.insert(v.at(0).toString(), extrasFrom(v, 1)); }))
        return failed(t, store);
    Figures all, group, individual;
    int guests = 0;
    const bool read = t.selectEach(guestsSelect(t.dialect()), bounds, [&](const QStringList &, QVector<QVariant> &v) {
        ++guests;
        Figures &category = v.at(1).toString() == kGroup ? group : individual;
        const int kind = v.at(2).toInt();
        Figures guest = withGuests ? extrasFrom(v, 8) : extras.value(v.at(0).toString());
        guest.kff = cents(v.at(7));
        const Money consumed = guest.charges();
        switch (kind) {
        case 1: guest.xj = consumed; break;
        case 2: guest.gz = consumed; break;
        case 5: guest.yhk = consumed; break;
        case 6: guest.ykt = consumed; break;
        default:  // 7: the shares of the combined payment, the one-card share included
            guest.xj = cents(v.at(3));
            guest.ykt = cents(v.at(4));
            guest.gz = cents(v.at(5));
            guest.yhk = cents(v.at(6));
            break;
        }
        for (Figures *sums : {&all, &category}) {
            sums->addCharges(guest);
            sums->xj += guest.xj;
            sums->gz += guest.gz;
            sums->ykt += guest.ykt;
            sums->yhk += guest.yhk;
        }
        all.hj += guest.xj + guest.gz + guest.ykt + guest.yhk;
    });
    if (!read)
        return failed(t, store);

    const std::optional<Row> paidOff = t.selectOne(kPaidOff, QVariantList{kGroup, kIndividual} + bounds);
    if (!paidOff)
        return failed(t, store);
    const Money paidOffAll = Money::fromVariant(paidOff->value(0));
    if (guests == 0 && paidOffAll == Money())
        return true;

    const std::optional<Row> hourlyStays = t.selectOne(kHourlyStays, bounds);
    const std::optional<Row> hourlyExtras = hourlyStays ? t.selectOne(kHourlyExtras, bounds) : std::nullopt;
    if (!hourlyExtras)
        return failed(t, store);

    appendWithPayments(store, QStringLiteral("汇总"), all, paidOffAll);
    appendSeparator(store);
    group.hj = group.charges();
    appendWithPayments(store, kGroup, group, Money::fromVariant(paidOff->value(1)));
    individual.hj = individual.charges();
    appendWithPayments(store, kIndividual, individual, Money::fromVariant(paidOff->value(2)));
    appendSeparator(store);
    Figures hourly;
    hourly.kff = Money::fromVariant(hourlyStays->value(0));
    hourly.dhf = Money::fromVariant(hourlyExtras->value(0));
    hourly.cyf = Money::fromVariant(hourlyExtras->value(1));
    hourly.zf = Money::fromVariant(hourlyExtras->value(2));
    hourly.hj = hourly.charges();
    appendRow(store, QStringLiteral("钟点房"), hourly);
    return true;
}

} // namespace business_income
