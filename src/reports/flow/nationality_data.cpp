#include "reports/flow/nationality_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/exact_amounts.h"
#include "uikit/report_layout_parts.h"

#include <QHash>
#include <QSet>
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
        .column(shown("gb", "国籍", Type::String, 140).display(kGeneral))
        .column(shown("rc", "入住人次", Type::Long, 90).display(kGeneral))
        .column(shown("kff", "客房费", Type::Decimal, 110).display(kGeneral))
        .column(shown("dhf", "电话费", Type::Decimal, 100).display(kGeneral))
        .column(shown("cyf", "餐饮费", Type::Decimal, 100).display(kGeneral))
        .column(shown("zf", "杂费", Type::Decimal, 100).display(kGeneral))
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

// The span's stays in key order, each with its guest's nationality (known: whether the guest
// row exists) and the guest's fee sums, in one read.
QString staysSelect()
{
    return QStringLiteral(
               "SELECT h.客人编号, g.客人编号 AS known, g.gb, %1 AS kff,"
               " COALESCE(f.dhf, 0) AS dhf, COALESCE(f.cyf, 0) AS cyf, COALESCE(f.zf, 0) AS zf"
               " FROM 客房客人入住历史表 h"
               " LEFT JOIN 客人信息表 g ON g.客人编号 = h.客人编号"
               " LEFT JOIN (SELECT 客人编号, CAST(SUM(%2) AS BIGINT) AS dhf, CAST(SUM(%3) AS BIGINT) AS cyf,"
               " CAST(SUM(%4) AS BIGINT) AS zf FROM 附加费用表"
               " WHERE 客人编号 IN (SELECT 客人编号 FROM 客房客人入住历史表 WHERE 结帐时间 BETWEEN ? AND ?)"
               " GROUP BY 客人编号) f ON f.客人编号 = h.客人编号"
               " WHERE h.结帐时间 BETWEEN ? AND ?"
               " ORDER BY h.历史编号")
        .arg(tenThousandths(QStringLiteral("h.应付价格")), tenThousandths(QStringLiteral("电话费")),
             tenThousandths(QStringLiteral("餐饮费")), tenThousandths(QStringLiteral("杂费")));
}

struct Line {
    QString gb;
    qint64 stays = 0;
    qint64 kff = 0;  // ten-thousandths, as the fees
    qint64 dhf = 0;
    qint64 cyf = 0;
    qint64 zf = 0;
};

QString nationalityOf(const QVariant &known, const QVariant &gb)
{
    if (known.isNull() || gb.isNull() || gb.toString().isEmpty())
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
    QVector<Line> lines;
    QHash<QString, int> lineOf;
    QSet<QString> guestsWithFees;
    QVariantList binds = span.binds();
    binds << span.binds();
    const bool read = t.selectEach(staysSelect(), binds, [&](const QStringList &, QVector<QVariant> &v) {
        const QString gb = nationalityOf(v.at(1), v.at(2));
        auto found = lineOf.constFind(gb);
        if (found == lineOf.constEnd()) {
            found = lineOf.insert(gb, int(lines.size()));
            lines.append({gb});
        }
        Line &line = lines[*found];
        line.stays += 1;
        line.kff += v.at(3).toLongLong();
        // A guest's fees are his totals: taken with his first stay only.
        const QVariant guest = v.at(0);
        if (guest.isNull() || guestsWithFees.contains(guest.toString()))
            return;
        guestsWithFees.insert(guest.toString());
        line.dhf += v.at(4).toLongLong();
        line.cyf += v.at(5).toLongLong();
        line.zf += v.at(6).toLongLong();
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
