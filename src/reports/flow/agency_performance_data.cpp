#include "reports/flow/agency_performance_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "reports/flow/exact_amounts.h"
#include "uikit/report_layout_parts.h"

#include <QHash>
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
    int n = 1;
    for (const char *column : {"zcs", "zrs", "ff", "dhf", "cyf", "zf"}) {
        const QByteArray name = "compute_" + QByteArray::number(n++);
        d.computed(sumUnder(name.constData(), QString::fromLatin1(column), kGeneral));
    }
    return d;
}

const QString kAccounts = QStringLiteral("离开 = 1 AND lxs <> '' AND 离开时间 BETWEEN ? AND ?");

// Each account's room charges and extra charges, for the span's accounts.
QString chargesSelect()
{
    return QStringLiteral(
               "SELECT 客人编号, CAST(SUM(ff) AS BIGINT) AS ff, CAST(SUM(dhf) AS BIGINT) AS dhf,"
               " CAST(SUM(cyf) AS BIGINT) AS cyf, CAST(SUM(zf) AS BIGINT) AS zf FROM ("
               " SELECT 客人编号, %2 AS ff, 0 AS dhf, 0 AS cyf, 0 AS zf FROM 客房客人入住历史表"
               " WHERE 客人编号 IN (SELECT 客人编号 FROM 客人信息表 WHERE %1)"
               " UNION ALL"
               " SELECT 客人编号, 0, %3, %4, %5 FROM 附加费用表"
               " WHERE 客人编号 IN (SELECT 客人编号 FROM 客人信息表 WHERE %1)"
               ") c GROUP BY 客人编号")
        .arg(kAccounts, tenThousandths(QStringLiteral("应付价格")), tenThousandths(QStringLiteral("电话费")),
             tenThousandths(QStringLiteral("餐饮费")), tenThousandths(QStringLiteral("杂费")));
}

// The span's accounts in the order they were settled (then by guest number).
const QString kAccountsSelect = QStringLiteral("SELECT 客人编号, lxs, COALESCE(随行人数, 0) AS persons FROM 客人信息表"
                                               " WHERE %1 ORDER BY 离开时间, 客人编号").arg(kAccounts);

struct Charges {
    qint64 ff = 0;  // ten-thousandths
    qint64 dhf = 0;
    qint64 cyf = 0;
    qint64 zf = 0;
};

struct Line {
    QString lxs;
    qint64 accounts = 0;
    qint64 persons = 0;
    qint64 ff = 0;  // ten-thousandths, as the charges
    qint64 dhf = 0;
    qint64 cyf = 0;
    qint64 zf = 0;
};

} // namespace

const dw::Definition &d_lxsbb()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, dw::DataStore &store)
{
    store.reset();
    QHash<QString, Charges> chargesOf;
    QVariantList binds = span.binds();
    binds << span.binds();
    const bool chargesRead = t.selectEach(chargesSelect(), binds, [&](const QStringList &, QVector<QVariant> &v) {
        chargesOf.insert(v.at(0).toString(),
                         {v.at(1).toLongLong(), v.at(2).toLongLong(), v.at(3).toLongLong(), v.at(4).toLongLong()});
    });
    if (!chargesRead)
        return false;
    QVector<Line> lines;
    QHash<QString, int> lineOf;
    const bool read = t.selectEach(kAccountsSelect, span.binds(), [&](const QStringList &, QVector<QVariant> &v) {
        const QString lxs = v.at(1).toString();
        auto found = lineOf.constFind(lxs);
        if (found == lineOf.constEnd()) {
            found = lineOf.insert(lxs, int(lines.size()));
            lines.append({lxs});
        }
        Line &line = lines[*found];
        const Charges charges = chargesOf.value(v.at(0).toString());
        line.accounts += 1;
        line.persons += v.at(2).toLongLong();
        line.ff += charges.ff;
        line.dhf += charges.dhf;
        line.cyf += charges.cyf;
        line.zf += charges.zf;
    });
    if (!read)
        return false;
    using exact_amounts::toCents;
    for (const Line &line : lines) {
        const int row = store.insertRow();
        store.setItem(row, QStringLiteral("lxs"), line.lxs);
        store.setItem(row, QStringLiteral("zcs"), line.accounts);
        store.setItem(row, QStringLiteral("zrs"), line.persons);
        store.setItem(row, QStringLiteral("ff"), QVariant::fromValue(toCents(line.ff)));
        store.setItem(row, QStringLiteral("dhf"), QVariant::fromValue(toCents(line.dhf)));
        store.setItem(row, QStringLiteral("cyf"), QVariant::fromValue(toCents(line.cyf)));
        store.setItem(row, QStringLiteral("zf"), QVariant::fromValue(toCents(line.zf)));
    }
    store.resetUpdate();
    return true;
}

} // namespace agency_performance
