#include "reports/flow/nationality_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/exact_amounts.h"
#include "uikit/report_layout_parts.h"

#include <QHash>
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

// A stay's nationality, of its guest row as `guest`: 其他 for none.
QString nationalityOf(const char *guest)
{
    return QStringLiteral("CASE WHEN %1.gb IS NULL OR %1.gb = '' THEN '%2' ELSE %1.gb END")
        .arg(QLatin1String(guest), QString::fromUtf8(kOther));
}

// The lines, grouped on the server: per nationality the span's stays counted and their room
// fees, in the order of their first stay (by settlement time, then key: the line's earliest
// settlement, then the least key of its stays settled then). Amounts in ten-thousandths.
QString linesSelect()
{
    return QStringLiteral(
               "SELECT l.gb, l.rc, l.kff FROM (SELECT %1 AS gb, COUNT(*) AS rc, CAST(SUM(%2) AS BIGINT) AS kff,"
               " MIN(h.结帐时间) AS first FROM 客房客人入住历史表 h LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"
               " WHERE h.结帐时间 BETWEEN ? AND ? GROUP BY 1) l"
               " ORDER BY l.first, (SELECT MIN(x.历史编号) FROM 客房客人入住历史表 x LEFT JOIN 客人信息表 y"
               " ON y.客人编号 = x.客人编号 WHERE x.结帐时间 = l.first AND %3 = l.gb)")
        .arg(nationalityOf("g"), tenThousandths(QStringLiteral("h.应付价格")), nationalityOf("y"));
}

// The fees of the guests of the span's stays, each guest's once, by his nationality (his stays
// share it); a statement of its own, so that each groups in parallel on PostgreSQL. Amounts in
// ten-thousandths.
QString feesSelect()
{
    return QStringLiteral(
               "SELECT %1 AS gb, CAST(SUM(%2) AS BIGINT), CAST(SUM(%3) AS BIGINT), CAST(SUM(%4) AS BIGINT)"
               " FROM 附加费用表 a LEFT JOIN 客人信息表 g ON g.客人编号 = a.客人编号"
               " WHERE a.客人编号 IN (SELECT h.客人编号 FROM 客房客人入住历史表 h WHERE h.结帐时间 BETWEEN ? AND ?) GROUP BY 1")
        .arg(nationalityOf("g"), tenThousandths(QStringLiteral("a.电话费")), tenThousandths(QStringLiteral("a.餐饮费")),
             tenThousandths(QStringLiteral("a.杂费")));
}

struct Fees {
    qint64 phone = 0;
    qint64 dining = 0;
    qint64 sundry = 0;
};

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
    QHash<QString, Fees> fees;
    const bool feesRead = t.selectEach(feesSelect(), span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        fees.insert(v.at(0).toString(), {v.at(1).toLongLong(), v.at(2).toLongLong(), v.at(3).toLongLong()});
    });
    const bool read = feesRead && t.selectEach(linesSelect(), span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        const QString gb = v.at(0).toString();
        const Fees f = fees.value(gb);
        store.appendRow({gb, v.at(1).toLongLong(), QVariant::fromValue(toCents(v.at(2).toLongLong())),
                         QVariant::fromValue(toCents(f.phone)), QVariant::fromValue(toCents(f.dining)),
                         QVariant::fromValue(toCents(f.sundry))});
    });
    if (!read) {
        store.reset();
        return false;
    }
    store.resetUpdate();
    return true;
}

} // namespace nationality
