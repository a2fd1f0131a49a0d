/*
 * Totals the settled accounts of each travel agency. build() runs the one statement from
 * linesSelect(), which adds everything in whole ten-thousandths, and writes each line into the
 * store by column name, taking amounts to cents last. The names set there must match the columns
 * of layout(), which d_lxsbb() hands out.
 */
#include "reports/flow/agency_performance_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/exact_amounts.h"
#include "uikit/report_layout_parts.h"

#include <QList>
#include <QVector>

namespace agency_performance {

namespace {

using namespace layout_parts;
using dw::Type;
using exact_amounts::tenThousandths;

const QString kGeneral = QStringLiteral("[general]");

dw::Definition layout()
{
    dw::Definition d(QStringLiteral("d_lxsbb"));
    d.font(arial(9))
        .column(shown("lxs", "旅行社名称", Type::String, 160).display(kGeneral))
        .column(shown("zcs", "来店总次数", Type::Long, 80).display(kGeneral))
        .column(shown("zrs", "总人次", Type::Long, 65).display(kGeneral))
        .column(shown("ff", "总房费", Type::Decimal, 90).display(kGeneral))
        .column(shown("dhf", "总电话费", Type::Decimal, 80).display(kGeneral))
        .column(shown("cyf", "总餐饮费", Type::Decimal, 80).display(kGeneral))
        .column(shown("zf", "总杂费", Type::Decimal, 80).display(kGeneral))
        .text(headerText("t_2", QString::fromUtf8(kTitle), arial(12, true), Qt::AlignCenter))
        .text(headerText("t_3", QStringLiteral("报表时间：")))
        .text(headerText("t_4", QStringLiteral("打印时间：")))
        .computed(totalLabel(QStringLiteral("lxs")));
    // Numbers the totals compute_1 (zcs) to compute_6 (zf); reordering the list renames them.
    int n = 1;
    for (const char *column : {"zcs", "zrs", "ff", "dhf", "cyf", "zf"}) {
        const QByteArray name = "compute_" + QByteArray::number(n++);
        d.computed(sumUnder(name.constData(), QString::fromLatin1(column), kGeneral));
    }
    return d;
}

// One grouped statement: the span's accounts of an agency, each with its stays' room charges and
// its extra charges summed per account (in ten-thousandths, a null as 0), summed per agency; the
// agencies in the order of their first account as settled (离开时间, then guest number).
QString linesSelect()
{
    // Room charges come from a subquery and not from a second join: a guest with 2 stays and 3
    // extra charges would otherwise give 6 rows and multiply both sums. The left join keeps
    // accounts without extra charges, with 0 in those sums. Comparing lxs with '' drops nulls too.
    // Agencies sharing their first departure time are ordered by the lowest guest number at that
    // time.
    return QStringLiteral(
               "SELECT lxs, CAST(zcs AS BIGINT), CAST(zrs AS BIGINT), CAST(ff AS BIGINT), CAST(dhf AS BIGINT),"
               " CAST(cyf AS BIGINT), CAST(zf AS BIGINT) FROM ("
               " SELECT lxs, COUNT(*) AS zcs, SUM(persons) AS zrs, SUM(ff) AS ff, SUM(dhf) AS dhf, SUM(cyf) AS cyf,"
               " SUM(zf) AS zf, MIN(departed) AS first FROM ("
               " SELECT g.客人编号, g.离开时间 AS departed, g.lxs, COALESCE(g.随行人数, 0) AS persons,"
               " COALESCE((SELECT SUM(%1) FROM 客房客人入住历史表 h WHERE h.客人编号 = g.客人编号), 0) AS ff,"
               " SUM(%2) AS dhf, SUM(%3) AS cyf, SUM(%4) AS zf"
               " FROM 客人信息表 g LEFT JOIN 附加费用表 a ON a.客人编号 = g.客人编号"
               " WHERE g.离开 = 1 AND g.lxs <> '' AND g.离开时间 BETWEEN ? AND ? GROUP BY g.客人编号, g.离开时间, g.lxs, g.随行人数"
               " ) account GROUP BY lxs) line"
               " ORDER BY first, (SELECT MIN(f.客人编号) FROM 客人信息表 f WHERE f.离开 = 1 AND f.lxs = line.lxs AND f.离开时间 = line.first)")
        .arg(tenThousandths(QStringLiteral("h.应付价格")), tenThousandths(QStringLiteral("a.电话费")),
             tenThousandths(QStringLiteral("a.餐饮费")), tenThousandths(QStringLiteral("a.杂费")));
}

} // namespace

const dw::Definition &d_lxsbb()
{
    // Built on the first call; later calls return the same object.
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    store.reset();
    QList<QVector<QVariant>> lines;
    // Lines are collected before a row is inserted, so a read that breaks off leaves the store as
    // empty as reset() made it.
    const bool read = t.selectEach(linesSelect(), span.binds(),
                                   [&](const QStringList &, QVector<QVariant> &v) { lines.append(v); });
    if (!read)
        return false;
    using exact_amounts::toCents;
    for (const QVector<QVariant> &v : lines) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("lxs"), v.at(0).toString());
        store.setItem(row, QStringLiteral("zcs"), v.at(1).toLongLong());
        store.setItem(row, QStringLiteral("zrs"), v.at(2).toLongLong());
        // Carries on after the three columns above, so the names must keep the order of the
        // select: ff at 3, zf at 6. Rounding happens once per sum: two charges of 0.0050 add up to
        // 100 ten-thousandths and give 0.01, where rounding each first would give 0.02.
        int column = 3;
        for (const char *name : {"ff", "dhf", "cyf", "zf"})
            store.setItem(row, QString::fromLatin1(name), QVariant::fromValue(toCents(v.at(column++).toLongLong())));
    }
    // The lines are a computed result, so the marks left by inserting and setting them are cleared
    // and they do not count as unsaved changes.
    store.resetUpdate();
    return true;
}

} // namespace agency_performance
