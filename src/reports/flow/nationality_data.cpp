#include "reports/flow/nationality_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/exact_amounts.h"
#include "uikit/report_layout_parts.h"

#include <QVector>

namespace nationality {

namespace {

using namespace layout_parts;
using dw::Type;
using exact_amounts::tenThousandths;

const QString kGeneral = QStringLiteral("[general]");
const QString kTotal = QStringLiteral("[GENERAL]");

dw::Definition layout()
{
    dw::Definition d(QStringLiteral("d_gbfx"));
    d.font(arial(9))
        .column(shown("gb", "国籍", Type::String, 100).display(kGeneral))
        .column(shown("rc", "入住人次", Type::Long, 65).display(kGeneral))
        .column(shown("kff", "客房费", Type::Decimal, 75).display(kGeneral))
        .column(shown("dhf", "电话费", Type::Decimal, 65).display(kGeneral))
        .column(shown("cyf", "餐饮费", Type::Decimal, 65).display(kGeneral))
        .column(shown("zf", "杂费", Type::Decimal, 65).display(kGeneral))
        .text(headerText("t_1", QString::fromUtf8(kTitle), arial(12, true), Qt::AlignCenter))
        .computed(summaryUnder("t_2", [](const dw::Scope &) -> QVariant { return QStringLiteral("合计："); },
                               QStringLiteral("gb"), {}, Qt::AlignLeft | Qt::AlignVCenter))
        .computed(sumUnder("compute_1", QStringLiteral("rc"), kTotal))
        .computed(sumUnder("compute_2", QStringLiteral("kff"), kTotal))
        .computed(sumUnder("compute_3", QStringLiteral("dhf"), kTotal))
        .computed(sumUnder("compute_4", QStringLiteral("cyf"), kTotal))
        .computed(sumUnder("compute_5", QStringLiteral("zf"), kTotal));
    return d;
}

// The lines in one statement, grouped on the server: per nationality (其他 for none) the span's
// stays counted and their room fees, and the fees of each of their guests summed once (a guest's
// stays share his nationality); the lines in the order of their first stay, by settlement time
// then key. Amounts in ten-thousandths.
QString linesSelect()
{
    return QStringLiteral(
               "WITH s AS (SELECT h.客人编号 AS krbh, %1 AS kff,"
               " CASE WHEN g.gb IS NULL OR g.gb = '' THEN '%5' ELSE g.gb END AS gb,"
               " ROW_NUMBER() OVER (ORDER BY h.结帐时间, h.历史编号) AS seq"
               " FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"
               " WHERE h.结帐时间 BETWEEN ? AND ?),"
               " l AS (SELECT gb, COUNT(*) AS rc, CAST(SUM(kff) AS BIGINT) AS kff, MIN(seq) AS first FROM s GROUP BY gb),"
               " f AS (SELECT p.gb, CAST(SUM(%2) AS BIGINT) AS dhf, CAST(SUM(%3) AS BIGINT) AS cyf,"
               " CAST(SUM(%4) AS BIGINT) AS zf FROM (SELECT DISTINCT gb, krbh FROM s WHERE krbh IS NOT NULL) p"
               " JOIN 附加费用表 a ON a.客人编号 = p.krbh GROUP BY p.gb)"
               " SELECT l.gb, l.rc, l.kff, COALESCE(f.dhf, 0) AS dhf, COALESCE(f.cyf, 0) AS cyf, COALESCE(f.zf, 0) AS zf"
               " FROM l LEFT JOIN f ON f.gb = l.gb ORDER BY l.first")
        .arg(tenThousandths(QStringLiteral("h.应付价格")), tenThousandths(QStringLiteral("a.电话费")),
             tenThousandths(QStringLiteral("a.餐饮费")), tenThousandths(QStringLiteral("a.杂费")), QString::fromUtf8(kOther));
}

} // namespace

const dw::Definition &d_gbfx()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    store.reset();
    using exact_amounts::toCents;
    const bool read = t.selectEach(linesSelect(), span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("gb"), v.at(0).toString());
        store.setItem(row, QStringLiteral("rc"), v.at(1).toLongLong());
        store.setItem(row, QStringLiteral("kff"), QVariant::fromValue(toCents(v.at(2).toLongLong())));
        store.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(toCents(v.at(3).toLongLong())));
        store.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(toCents(v.at(4).toLongLong())));
        store.setItem(row, QStringLiteral("zf"), QVariant::fromValue(toCents(v.at(5).toLongLong())));
    });
    if (!read) {
        store.reset();
        return false;
    }
    store.resetUpdate();
    return true;
}

} // namespace nationality
