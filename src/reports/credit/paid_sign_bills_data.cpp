/*
 * Turns optional search conditions into a select over the paid sign bills, and defines the two
 * layouts that show its rows, one flat and one grouped by unit. The layouts declare the argument
 * names in the order in which queryOf fills the values, so one Query serves either list. The total
 * is added up afterwards from the rows of a store, and the unit names come from a read of their
 * own.
 */
#include "reports/credit/paid_sign_bills_data.h"

#include "platform/dw_definition.h"
#include "platform/dw_store.h"
#include "platform/text.h"
#include "platform/transaction.h"

#include <algorithm>

namespace paid_sign_bills {

namespace {

// The column names here must match the aliases in kBills.
const QString kSigned = QStringLiteral("签单结账表_签单日期");
const QString kPaid = QStringLiteral("签单结账表_结账日期");
const QString kUnit = QStringLiteral("depname");
const QString kName = QStringLiteral("name");
const QString kMoney = QStringLiteral("money");
const QString kGeneral = QStringLiteral("[general]");

// The paid bills with their guest's name; the conditions add their terms after it.
const QString kBills = QStringLiteral(
    "SELECT 签单结账表.签单编号 AS payno, 客人信息表.姓名 AS name, 签单结账表.部门名称 AS depname, "
    "签单结账表.签单金额 AS money, 签单结账表.签单人 AS depper, 签单结账表.结账人 AS payper, "
    "签单结账表.结账日期 AS 签单结账表_结账日期, 签单结账表.签单日期 AS 签单结账表_签单日期, "
    "客人信息表.客人编号 AS userid "
    "FROM 客人信息表 JOIN 签单结账表 ON 客人信息表.客人编号 = 签单结账表.客人编号 "
    "WHERE 签单结账表.已结账 = 1");
// The values of the conditions' terms, in this order.
const QStringList kArguments{QStringLiteral("signed_from"), QStringLiteral("signed_to"), QStringLiteral("paid_from"),
                             QStringLiteral("paid_to"),     QStringLiteral("unit"),      QStringLiteral("name")};

// Both lists start from this one definition, so their columns and arguments stay alike. It carries
// the select without any conditions; the narrowed one comes from queryOf.
dw::Definition bills(const QString &name)
{
    using dw::Column;
    using dw::Type;
    return dw::Definition(name)
        .select(kBills, kArguments)
        .column(Column(QStringLiteral("payno"), Type::Long).heading(QStringLiteral("编号")).display(kGeneral).width(60))
        .column(Column(kName).heading(QStringLiteral("客人姓名")).width(100))
        .column(Column(kUnit).heading(QStringLiteral("单位名称")).width(160))
        .column(Column(kMoney, Type::Decimal).heading(QStringLiteral("金额")).display(QStringLiteral("￥#,##0.00")).width(100))
        .column(Column(QStringLiteral("depper")).heading(QStringLiteral("签单人")).width(80))
        .column(Column(QStringLiteral("payper")).heading(QStringLiteral("结账人")).display(kGeneral).width(80))
        .column(Column(kPaid, Type::DateTime).hidden())
        .column(Column(kSigned, Type::DateTime).hidden())
        .column(Column(QStringLiteral("userid")).heading(QString()).width(90));
}

// A span's terms on `column`: from the earlier day's 00:00 up to the later day's end.
void within(const QString &column, const DaySpan &span, int firstArgument, QStringList &terms, QVariantList &values)
{
    // The two days may be given in either order.
    const QDate first = std::min(span.first, span.last);
    const QDate last = std::max(span.first, span.last);
    // The upper bound is the midnight after the last day and is itself excluded: days 5 to 7
    // become >= the 5th 00:00 and < the 8th 00:00, so a bill from the last second of the 7th still
    // counts.
    terms << QStringLiteral("%1 >= :%2 AND %1 < :%3").arg(column, kArguments.at(firstArgument),
                                                          kArguments.at(firstArgument + 1));
    values[firstArgument] = QDateTime(first, QTime(0, 0));
    values[firstArgument + 1] = QDateTime(last.addDays(1), QTime(0, 0));
}

} // namespace

const dw::Definition &dw_search_deppay1()
{
    static const dw::Definition d = bills(QStringLiteral("dw_search_deppay1"));
    return d;
}

const dw::Definition &dw_search_deppay2()
{
    static const dw::Definition d = [] {
        dw::Definition grouped = bills(QStringLiteral("dw_search_deppay2"));
        dw::Group group;
        group.columns = {kUnit};
        // Reading the group's first row is enough, since all rows of a group share the unit.
        group.headerText = [](const dw::Scope &scope) -> QVariant {
            return QStringLiteral("单位名称：") + scope.store->itemString(scope.firstRow, kUnit);
        };
        // The unit has to lead the sort, so that its bills lie together and form one group with
        // one subtotal; payno orders the bills within it.
        grouped.group(group)
            .sortedBy({kUnit, QStringLiteral("payno")})
            .computed(QStringLiteral("compute_1"), dw::Band::GroupTrailer, dw::sum(kMoney), QStringLiteral("￥#,##0.00"), kMoney)
            .computed(QStringLiteral("compute_2"), dw::Band::Summary, dw::sum(kMoney), QStringLiteral("￥#,##0.00"), kMoney)
            .text(QStringLiteral("t_1"), QStringLiteral("小计"), dw::Band::GroupTrailer)
            .text(QStringLiteral("t_2"), QStringLiteral("合计"), dw::Band::Summary)
            .bandHeight(dw::Band::GroupHeader, 24)
            .bandHeight(dw::Band::GroupTrailer, 24)
            .bandHeight(dw::Band::Summary, 24);
        return grouped;
    }();
    return d;
}

Query queryOf(const Conditions &c)
{
    QStringList terms;
    Query q;
    // One slot per name in kArguments, filled by fixed index. A condition not given leaves its
    // slot an invalid QVariant, and its name does not occur in the SQL.
    q.values = QVariantList(kArguments.size());
    if (c.signedOn)
        within(QStringLiteral("签单结账表.签单日期"), *c.signedOn, 0, terms, q.values);
    if (c.paidOn)
        within(QStringLiteral("签单结账表.结账日期"), *c.paidOn, 2, terms, q.values);
    // Input of blanks only trims to nothing and adds no term, rather than searching for an empty
    // unit.
    if (const QString unit = text::trimSpaces(c.unit); !unit.isEmpty()) {
        terms << QStringLiteral("签单结账表.部门名称 = :unit");
        q.values[4] = unit;
    }
    if (const QString name = text::trimSpaces(c.name); !name.isEmpty()) {
        // The escape character named in the SQL has to agree with the one
        // text::wildcardContainsPattern puts into the pattern.
        terms << (c.nameContains ? QStringLiteral("客人信息表.姓名 LIKE :name ESCAPE '\\'")
                                 : QStringLiteral("客人信息表.姓名 = :name"));
        q.values[5] = c.nameContains ? text::wildcardContainsPattern(name) : name;
    }
    q.sql = kBills;
    // Terms can simply be appended because kBills ends inside its WHERE clause; an ORDER BY added
    // there would break this.
    for (const QString &term : std::as_const(terms))
        q.sql += QStringLiteral(" AND ") + term;
    return q;
}

Money total(const dw::DataStore &rows)
{
    Money sum;
    // Store rows count from 1; an empty store gives a zero sum.
    for (int row = 1; row <= rows.rowCount(); ++row)
        sum += rows.itemMoney(row, kMoney);
    return sum;
}

QString totalText(Money amount)
{
    return QStringLiteral("￥") + amount.toPlain();
}

std::optional<QStringList> unitNames(Transaction &t)
{
    std::optional<QStringList> names = t.selectTexts(QStringLiteral("SELECT 部门名称 FROM 签单部门表"));
    // A failed read stays nullopt, distinct from an empty list. Names that trim to nothing or to
    // the same text are kept.
    if (names)
        for (QString &name : *names)
            name = text::trimSpaces(name);
    return names;
}

} // namespace paid_sign_bills
