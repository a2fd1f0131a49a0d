/*
 * Defines the editable list of a group's members and the permission check that goes before its
 * save. The definition holds both the query by group number and the table and key that changes are
 * written back to.
 */
#include "reports/guests/group_members_data.h"

#include "hotel/session.h"
#include "platform/operation.h"
#include "reports/guests/guest_detail_data.h"
#include "uikit/report_layout_parts.h"

namespace group_members {

namespace {

using namespace layout_parts;

// Pairs each text with itself, so the stored value is the shown one: 男 is saved as 男, not as a
// number.
dw::CodeTable asShown(std::initializer_list<const char *> values)
{
    QVector<std::pair<QVariant, QString>> entries;
    for (const char *value : values)
        entries.append({QString::fromUtf8(value), QString::fromUtf8(value)});
    return dw::CodeTable(std::move(entries));
}

dw::Definition layout()
{
    using dw::Type;
    // u_id must stay in the select although it is hidden, because the update finds its row by it.
    // krbh and fjh are carried along unseen and are not editable.
    return dw::Definition(QStringLiteral("d_ttcy"))
        .select(QStringLiteral("SELECT u_id, krbh, xm, xb, zjlx, zjhm, fjh FROM u_krxxtt WHERE krbh = :a_bh"),
                {QStringLiteral("a_bh")})
        .column(shown("xm", "姓名", Type::String, 100).editable(30))
        .column(shown("xb", "性别", Type::String, 50).codeTable(asShown({"男", "女"})).editable(4))
        .column(shown("zjlx", "证件类型", Type::String, 90).codeTable(asShown({"身份证", "学生证", "护照", "其他"})).editable(30))
        .column(shown("zjhm", "证件号码", Type::String, 160).editable(50))
        .column(hidden("u_id", Type::Long))
        .column(hidden("krbh"))
        .column(hidden("fjh"))
        .updateTable(QStringLiteral("u_krxxtt"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

} // namespace

const dw::Definition &d_ttcy()
{
    static const dw::Definition d = layout();
    return d;
}

bool mayChange(Operation &op)
{
    // Asked at the time of the save, so a right withdrawn while the list was open stops it.
    if (session::rights(guest_detail::kReceptionRight))
        return true;
    return op.fail(QStringLiteral("保存数据不成功!\n") + kNoRight);
}

} // namespace group_members
