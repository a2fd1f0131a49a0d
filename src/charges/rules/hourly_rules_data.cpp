#include "charges/rules/hourly_rules_data.h"

#include "platform/one_row_table.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace hourly_rules {
namespace {

const QString kPartHourColumns = QStringLiteral("fz1, xs1, fz2, xs2, jbfxs");

int wholeNumber(const QString &stored)
{
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    return ok ? value : 0;
}

PartHourTexts textsOf(const Row &row)
{
    return {row.text(QStringLiteral("fz1")), row.text(QStringLiteral("xs1")), row.text(QStringLiteral("fz2")),
            row.text(QStringLiteral("xs2")), row.text(QStringLiteral("jbfxs"))};
}

} // namespace

QStringList partHourChoices()
{
    return {kNoHour, kHalfHour, kOneHour};
}

std::optional<PartHourTexts> readPartHourTexts(Transaction &t)
{
    // The table is meant to hold one row; two PCs saving an empty table at once may leave two.
    const QList<Row> rows = t.select(QStringLiteral("SELECT %1 FROM jd_zdxsgz").arg(kPartHourColumns));
    if (rows.isEmpty())
        return std::nullopt;
    return textsOf(rows.first());
}

std::optional<PartHourRule> readPartHourRule(Transaction &t)
{
    const std::optional<PartHourTexts> texts = readPartHourTexts(t);
    if (t.sqlcode == -1)
        return std::nullopt;
    if (!texts)
        return PartHourRule{};
    return PartHourRule{wholeNumber(texts->fz1), texts->xs1.trimmed(), wholeNumber(texts->fz2), texts->xs2.trimmed(),
                        wholeNumber(texts->jbfxs)};
}

std::optional<HourlyFee> readHourlyFee(Transaction &t, const QString &roomType)
{
    const auto row = t.selectOne(QStringLiteral("SELECT jbf, bj FROM jd_zdjbfgz WHERE TRIM(gg) = TRIM(?)"), {roomType});
    if (!row)
        return std::nullopt;
    return HourlyFee{row->money(QStringLiteral("jbf")), row->money(QStringLiteral("bj"))};
}

bool writePartHour(Operation &op, const PartHourTexts &texts)
{
    return one_row::write(op, QStringLiteral("jd_zdxsgz"),
                          {{QStringLiteral("fz1"), texts.fz1},
                           {QStringLiteral("xs1"), texts.xs1},
                           {QStringLiteral("fz2"), texts.fz2},
                           {QStringLiteral("xs2"), texts.xs2},
                           {QStringLiteral("jbfxs"), texts.jbfxs}},
                          QString());
}

bool savePartHour(const PartHourTexts &texts)
{
    Operation op(db::sqlca(), QStringLiteral("error"));
    return writePartHour(op, texts) && op.commit(QString());
}

dw::Definition d_zdfjbf(const QStringList &roomTypes)
{
    QVector<std::pair<QVariant, QString>> types;
    for (const QString &type : roomTypes)
        types.append({type, type});
    return dw::Definition(QStringLiteral("d_zdfjbf"))
        .select(QStringLiteral("SELECT u_id, gg, jbf, bj FROM jd_zdjbfgz ORDER BY u_id"))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(dw::Column(QStringLiteral("gg"))
                    .heading(QStringLiteral("规格"))
                    .width(170)
                    .codeTable(dw::CodeTable(types))
                    .editable(kTypeNameBytes))
        .column(dw::Column(QStringLiteral("jbf"), dw::Type::Long).heading(QStringLiteral("基本费")).width(110).editable(kFeeDigits))
        .column(dw::Column(QStringLiteral("bj"), dw::Type::Long)
                    .heading(QStringLiteral("超出每小时补价"))
                    .width(140)
                    .editable(kFeeDigits))
        .updateTable(QStringLiteral("jd_zdjbfgz"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

QString duplicateTypeMessage(const QStringList &roomTypes)
{
    if (const auto repeat = text::firstRepeated(roomTypes, [](const QString &type) { return type.trimmed(); }))
        return QStringLiteral("规格【%1】的钟点房费已存在！").arg(repeat->name);
    return {};
}

} // namespace hourly_rules
