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

// Each guest's fee sums, for the guests of the span's stays.
QString feesSelect()
{
    return QStringLiteral(
               "SELECT 客人编号, CAST(SUM(%1) AS BIGINT) AS dhf, CAST(SUM(%2) AS BIGINT) AS cyf,"
               " CAST(SUM(%3) AS BIGINT) AS zf FROM 附加费用表"
               " WHERE 客人编号 IN (SELECT 客人编号 FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ?)"
               " GROUP BY 客人编号")
        .arg(tenThousandths(QStringLiteral("电话费")), tenThousandths(QStringLiteral("餐饮费")),
             tenThousandths(QStringLiteral("杂费")));
}

// The span's stays in the order they were settled (then by key), each with its guest's
// nationality (null without a guest row).
QString staysSelect()
{
    return QStringLiteral(
               "SELECT h.客人编号, g.gb, %1 AS kff FROM 客房客人入住历史表 h"
               " LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"
               " WHERE h.结帐时间 BETWEEN ? AND ?"
               " ORDER BY h.结帐时间, h.历史编号")
        .arg(tenThousandths(QStringLiteral("h.应付价格")));
}

struct Fees {
    qint64 dhf = 0;  // ten-thousandths
    qint64 cyf = 0;
    qint64 zf = 0;
};

struct Line {
    QString gb;
    qint64 stays = 0;
    qint64 kff = 0;  // ten-thousandths, as the fees
    qint64 dhf = 0;
    qint64 cyf = 0;
    qint64 zf = 0;
};

QString nationalityOf(const QVariant &gb)
{
    if (gb.isNull() || gb.toString().isEmpty())
        return QString::fromUtf8(kOther);
    return gb.toString();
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
    QHash<QString, Fees> feesOf;
    const bool feesRead = t.selectEach(feesSelect(), span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        feesOf.insert(v.at(0).toString(), {v.at(1).toLongLong(), v.at(2).toLongLong(), v.at(3).toLongLong()});
    });
    if (!feesRead)
        return false;
    QVector<Line> lines;
    QHash<QString, int> lineOf;
    const bool read = t.selectEach(staysSelect(), span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        const QString gb = nationalityOf(v.at(1));
        auto found = lineOf.constFind(gb);
        if (found == lineOf.constEnd()) {
            found = lineOf.insert(gb, int(lines.size()));
            lines.append({gb});
        }
        Line &line = lines[*found];
        line.stays += 1;
        line.kff += v.at(2).toLongLong();
        // A guest's fees are his totals: taken with his first stay only.
        if (v.at(0).isNull())
            return;
        const auto fees = feesOf.constFind(v.at(0).toString());
        if (fees == feesOf.constEnd())
            return;
        line.dhf += fees->dhf;
        line.cyf += fees->cyf;
        line.zf += fees->zf;
        feesOf.erase(fees);
    });
    if (!read)
        return false;
    using exact_amounts::toCents;
    for (const Line &line : lines) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("gb"), line.gb);
        store.setItem(row, QStringLiteral("rc"), line.stays);
        store.setItem(row, QStringLiteral("kff"), QVariant::fromValue(toCents(line.kff)));
        store.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(toCents(line.dhf)));
        store.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(toCents(line.cyf)));
        store.setItem(row, QStringLiteral("zf"), QVariant::fromValue(toCents(line.zf)));
    }
    store.resetUpdate();
    return true;
}

} // namespace nationality
