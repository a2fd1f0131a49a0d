/*
 * Builds the grid definitions of the three code lists. Each public function only names its grid,
 * table and text columns; grid() turns them into columns, a SELECT and the save rule, so a change
 * there reaches all three lists.
 */
#include "stock/goods/stock_code_lists_data.h"

#include "platform/units.h"

namespace stock_code_lists {
namespace {

// The name goes through Latin-1 and must stay plain ASCII, while the heading is read as UTF-8. The
// width is in layout units and is converted in grid().
struct TextColumn {
    const char *name;
    const char *heading;
    int widthUnits;
    int limitBytes;
};

dw::Definition grid(const char *name, const char *table, std::initializer_list<TextColumn> columns)
{
    // The key is read although it is hidden, because saving finds a row by it.
    QStringList selected{QStringLiteral("u_id")};
    dw::Definition d(QString::fromLatin1(name));
    d.column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden());
    // One pass fills both the SELECT list and the grid, which keeps their order the same: d_kfckb
    // ends up with "SELECT u_id, bh, ckmc FROM jd_kfckb".
    for (const TextColumn &c : columns) {
        selected << QString::fromLatin1(c.name);
        d.column(dw::Column(QString::fromLatin1(c.name))
                     .heading(QString::fromUtf8(c.heading))
                     .width(units::toPixelsX(c.widthUnits))
                     .editable(c.limitBytes));
    }
    const QString from = QString::fromLatin1(table);
    return d.select(QStringLiteral("SELECT %1 FROM %2").arg(selected.join(QStringLiteral(", ")), from))
        .updateTable(from, {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

} // namespace

dw::Definition d_kfckb()
{
    return grid("d_kfckb", "jd_kfckb",
                {{"bh", "编号", 274, kWarehouseNumberBytes}, {"ckmc", "仓库名称", 763, kWarehouseNameBytes}});
}

dw::Definition d_kfghsb()
{
    return grid("d_kfghsb", "jd_kfghsb",
                {{"mc", "供货商名称", 590, kSupplierNameBytes},
                 {"lxr", "联系人", 187, kContactBytes},
                 {"lxdh", "电话", 471, kPhoneBytes},
                 {"czdh", "传真", 439, kPhoneBytes},
                 {"dz", "地址", 905, kAddressBytes},
                 {"yb", "邮编", 206, kPostCodeBytes},
                 {"bz", "备注", 215, kNoteBytes}});
}

dw::Definition d_kfllbmb()
{
    return grid("d_kfllbmb", "jd_kfllbmb",
                {{"bh", "编号", 247, kDepartmentNumberBytes},
                 {"mc", "领料部门名称", 667, kDepartmentNameBytes},
                 {"fzr", "负责人", 233, kContactBytes}});
}

} // namespace stock_code_lists
