/*
 * Describes each code table as a definition: the select, the columns as shown, and the table and
 * key used for writing. Nothing is read or written here; a window hands the definition to its
 * list, which works from it. A column name has to be spelled the same in the select, in the column
 * and in the key, since the name ties them together.
 */
#include "settings/code_lists/code_lists_data.h"

#include "settings/code_lists/terminal_list_data.h"

namespace code_lists {
namespace {

// Names are decoded as UTF-8 because some are Chinese, such as 代码数字. The limit counts GBK bytes,
// so 10 lets in five Chinese characters or ten Latin letters.
dw::Column text(const char *name, const QString &heading, int widthPx, int limitBytes)
{
    return dw::Column(QString::fromUtf8(name)).heading(heading).width(widthPx).editable(limitBytes);
}

// A drop-down whose entries show as they are stored.
dw::CodeTable shownAsStored(const QStringList &values)
{
    // The same text serves as data value and as display text, so what the operator picks is
    // exactly what is saved, and code can compare the column with constants such as kRegistered.
    QVector<std::pair<QVariant, QString>> entries;
    for (const QString &value : values)
        entries.append({value, value});
    return dw::CodeTable(entries);
}

} // namespace

// The key is typed by the operator, unlike the lists keyed by u_id.
dw::Definition d_xzdmb()
{
    return dw::Definition(QStringLiteral("d_xzdmb"))
        .select(QStringLiteral("SELECT 代码数字, 代码全名 FROM 行政代码表"))
        .column(text("代码数字", QStringLiteral("代码数字"), 120, kRegionCodeBytes))
        .column(text("代码全名", QStringLiteral("代码全名"), 240, kRegionNameBytes))
        .updateTable(QStringLiteral("行政代码表"), {QStringLiteral("代码数字")});
}

// u_id is hidden but must stay in the select: it is the key that ties a row to its record, so 名称
// can be changed freely. The last argument of updateTable names it as the column the database
// fills on insert.
dw::Definition d_lxs()
{
    return dw::Definition(QStringLiteral("d_lxs"))
        .select(QStringLiteral("SELECT u_id, mc, jc, dz, lxr, dh FROM u_lxs"))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(text("mc", QStringLiteral("名称"), 200, kAgencyNameBytes))
        .column(text("jc", QStringLiteral("简称"), 90, kAgencyShortBytes))
        .column(text("dz", QStringLiteral("地址"), 250, kAgencyAddressBytes))
        .column(text("lxr", QStringLiteral("联系人"), 80, kAgencyContactBytes))
        .column(text("dh", QStringLiteral("电话"), 120, kAgencyPhoneBytes))
        .updateTable(QStringLiteral("u_lxs"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

dw::Definition d_jdmdsz()
{
    return dw::Definition(QStringLiteral("d_jdmdsz"))
        .select(QStringLiteral("SELECT bh, mdmc, ip, zd_flag FROM jd_mdmc"))
        .column(text("bh", QStringLiteral("编号"), 80, kStoreNumberBytes))
        .column(text("mdmc", QStringLiteral("门店名称"), 200, kStoreNameBytes))
        .column(text("ip", QStringLiteral("服务器IP"), 180, kStoreServerBytes))
        .column(dw::Column(QStringLiteral("zd_flag"))
                    .heading(QStringLiteral("是否总店"))
                    .width(90)
                    .codeTable(shownAsStored({kHeadStore, kBranchStore}))
                    .editable())
        .updateTable(QStringLiteral("jd_mdmc"), {QStringLiteral("bh")});
}

// The key is the nationality's own text, and jd_bgb.gb holds the same kind of text for the home
// country.
dw::Definition d_gbb()
{
    return dw::Definition(QStringLiteral("d_gbb"))
        .select(QStringLiteral("SELECT gb, jc FROM jd_gbb"))
        .column(text("gb", QStringLiteral("国籍"), 220, kNationalityBytes))
        .column(text("jc", QStringLiteral("简称"), 140, kNationalityShortBytes))
        .updateTable(QStringLiteral("jd_gbb"), {QStringLiteral("gb")});
}

// zby has no edit limit because it is shown and not typed in. state is never shown, yet it has to
// be a column here: TerminalRules::newRow() sets it on the added row.
dw::Definition d_ztsz()
{
    using namespace terminal_list;
    return dw::Definition(QStringLiteral("d_ztsz"))
        .select(QStringLiteral("SELECT u_id, zdh, zc, zby, state FROM u_zdszb"))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(text("zdh", QStringLiteral("终端名称"), 160, kTerminalNameBytes))
        .column(dw::Column(QStringLiteral("zc"))
                    .heading(QStringLiteral("是否注册"))
                    .width(90)
                    .codeTable(shownAsStored({kRegistered, kNotRegistered}))
                    .editable())
        .column(dw::Column(QStringLiteral("zby")).heading(QStringLiteral("当前操作员")).width(120))
        .column(dw::Column(QStringLiteral("state")).heading(QStringLiteral("状态")).hidden())
        .updateTable(QStringLiteral("u_zdszb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

} // namespace code_lists
