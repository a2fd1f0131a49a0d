/*
 * Defines three editable lists, each a select on one table with a hidden key, a number and a name,
 * and in two of them one more column. The small builders at the top supply the shared columns, so
 * a width or byte limit changed there reaches all three lists. Each definition is built on the
 * first call and the same object is returned afterwards.
 */
#include "hr/payroll/setup_lists.h"

namespace payroll {

namespace {

dw::Column key()
{
    // Hidden but still selected, because updateTable names u_id as the key of the row to save.
    return dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden();
}

dw::Column number()
{
    return dw::Column(QStringLiteral("bh")).heading(QStringLiteral("编号")).width(90).editable(kNumberBytes);
}

dw::Column name(const char *column, const char *heading)
{
    // The heading goes through fromUtf8 because it is Chinese; fromLatin1 would turn each of its
    // bytes into a separate character.
    return dw::Column(QString::fromLatin1(column)).heading(QString::fromUtf8(heading)).width(170).editable(kNameBytes);
}

} // namespace

const dw::Definition &d_rsbm()
{
    static const dw::Definition d = dw::Definition(QStringLiteral("d_rsbm"))
                                        .select(QStringLiteral("SELECT u_id, bh, bmmc FROM u_rsbm"))
                                        .column(key())
                                        .column(number())
                                        .column(name("bmmc", "部门名称"))
                                        .updateTable(QStringLiteral("u_rsbm"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

const dw::Definition &d_rszw()
{
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_rszw"))
            .select(QStringLiteral("SELECT u_id, bh, zw, zwgz FROM u_rszw"))
            .column(key())
            .column(number())
            .column(name("zw", "职务名称"))
            .column(dw::Column(QStringLiteral("zwgz"), dw::Type::Decimal).heading(QStringLiteral("职务工资")).width(100).editable())
            .updateTable(QStringLiteral("u_rszw"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

const dw::Definition &d_rsgzxm()
{
    // The codes "0" and "1" are what the table stores, 减少 and 增加 what the user sees.
    // ItemColumns::read compares flag with "1", so codes changed here must be changed there too.
    static const dw::Definition d =
        dw::Definition(QStringLiteral("d_rsgzxm"))
            .select(QStringLiteral("SELECT u_id, bh, gzxm, flag FROM u_rsgzxm"))
            .column(key())
            .column(number())
            .column(name("gzxm", "工资项目"))
            .column(dw::Column(QStringLiteral("flag"))
                        .heading(QStringLiteral("合计方向"))
                        .width(90)
                        .codeTable({{QStringLiteral("0"), QStringLiteral("减少")}, {QStringLiteral("1"), QStringLiteral("增加")}})
                        .editable())
            .updateTable(QStringLiteral("u_rsgzxm"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

} // namespace payroll
