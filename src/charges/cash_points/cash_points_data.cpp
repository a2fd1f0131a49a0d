/*
 * Reads cash points and warehouses through the caller's transaction, describes the editable grid
 * over u_syd and words the refusals of the settings window. An optional without a value stands for
 * a failed read, which keeps it apart from a list with no names. Names come back trimmed, except
 * from readStoredCashPointNames.
 */
#include "charges/cash_points/cash_points_data.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace cash_points {

QString salePriceColumn(const QString &jgxh)
{
    // Blanks are dropped before comparing, so " 2 " gives "jg2". A blank or "4" matches nothing
    // and gives an empty text, which a caller must test before building SQL with it.
    const QString code = text::trimSpaces(jgxh);
    if (code == kPriceOne)
        return QStringLiteral("jg");
    if (code == kPriceTwo)
        return QStringLiteral("jg2");
    if (code == kPriceThree)
        return QStringLiteral("jg3");
    return {};
}

std::optional<CashPoint> readCashPoint(Transaction &t, const QString &name)
{
    // Unique among non-empty names (ux_u_syd_syd); an empty name finds nothing.
    const auto row = t.selectOne(QStringLiteral("SELECT bh, syd, jgxh, ckck FROM u_syd "
                                                "WHERE TRIM(syd) = TRIM(?) AND TRIM(syd) <> ''"),
                                 {name});
    // No matching row and a failed read both end here; t.sqlcode keeps the difference for the
    // caller.
    if (!row || t.sqlcode != 0)
        return std::nullopt;
    return CashPoint{text::trimSpaces(row->text(QStringLiteral("bh"))), text::trimSpaces(row->text(QStringLiteral("syd"))),
                     text::trimSpaces(row->text(QStringLiteral("jgxh"))),
                     text::trimSpaces(row->text(QStringLiteral("ckck")))};
}

std::optional<QStringList> readCashPointNames(Transaction &t)
{
    // Points sharing a number are ordered by name.
    return t.selectTexts(QStringLiteral("SELECT TRIM(syd) AS syd FROM u_syd WHERE TRIM(syd) <> '' ORDER BY bh, syd"));
}

std::optional<QStringList> readStoredCashPointNames(Transaction &t)
{
    // Neither trimmed nor filtered, so the text picked in a list built from it equals the stored
    // value.
    return t.selectTexts(QStringLiteral("SELECT syd FROM u_syd"));
}

std::optional<QStringList> readWarehouseNames(Transaction &t)
{
    auto names = t.selectTexts(QStringLiteral("SELECT ckmc FROM jd_kfckb"));
    if (names) {
        // Trimmed in place; a blank name stays in the list as an empty entry.
        for (QString &name : *names)
            name = text::trimSpaces(name);
    }
    return names;
}

dw::Definition d_syd(const QStringList &warehouses)
{
    // Each name is both the stored value and the shown text, because ckck holds the warehouse name
    // and not a key.
    QVector<std::pair<QVariant, QString>> warehouseCodes;
    for (const QString &name : warehouses)
        warehouseCodes.append({name, name});
    return dw::Definition(QStringLiteral("d_syd"))
        .select(QStringLiteral("SELECT bh, syd, jgxh, ckck, u_id FROM u_syd"))
        .column(dw::Column(QStringLiteral("bh")).heading(QStringLiteral("编号")).width(80).editable(kNumberBytes))
        .column(dw::Column(QStringLiteral("syd")).heading(QStringLiteral("收银点名称")).width(200).editable(kNameBytes))
        .column(dw::Column(QStringLiteral("jgxh"))
                    .heading(QStringLiteral("采用销售价"))
                    .width(110)
                    .codeTable({{kPriceOne, QStringLiteral("销售价一")},
                                {kPriceTwo, QStringLiteral("销售价二")},
                                {kPriceThree, QStringLiteral("销售价三")}})
                    .editable())
        .column(dw::Column(QStringLiteral("ckck"))
                    .heading(QStringLiteral("出库仓库"))
                    .width(180)
                    .codeTable(dw::CodeTable(warehouseCodes))
                    .editable())
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .updateTable(QStringLiteral("u_syd"), {QStringLiteral("u_id")}, QStringLiteral("u_id"))
        .sortedBy({QStringLiteral("bh")});
}

QString deleteRefusal(const QString &number)
{
    // " 000 " is refused, while "00" is not: the comparison is by text, not by numeric value.
    return text::trimSpaces(number) == kSystemNumber ? kSystemRowRefusal : QString();
}

QString duplicateNameRefusal(const QStringList &names)
{
    if (const auto repeat = text::firstRepeated(names))
        return QStringLiteral("收银点名称【%1】重复！").arg(repeat->name);
    return {};
}

} // namespace cash_points
