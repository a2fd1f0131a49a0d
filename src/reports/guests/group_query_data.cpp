/*
 * Reads the group registrations of a span into a list and counts the members of one group. The
 * definition names the query's parameters, and build() supplies their values in the same order
 * after writing the header. Both reads run on the caller's transaction and report failure through
 * their return value.
 */
#include "reports/guests/group_query_data.h"

#include "platform/dw_store.h"
#include "platform/row.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

#include <QFont>

namespace group_query {

namespace {

using namespace layout_parts;

// The aliases fjmc and 客人信息表_客人类别 in the select are the names under which the columns are declared
// below, so each pair must be changed together. Hidden columns are still read and can be taken
// from a row. The code tables turn stored numbers into text, for example 性别 1 into 男 and 离开 3 into
// 登记.
dw::Definition layout()
{
    using dw::Type;
    return dw::Definition(QStringLiteral("dw_search_tt"))
        .select(QStringLiteral("SELECT 客人编号, 姓名, 性别, 出生日期, 民族, 随行人数, 客人类型, 登记时间, 离开时间, 付费方式, "
                               "签单编号, 预付款, 实付款, 离开, 黑名单, 签单部门, 房间名称 AS fjmc, "
                               "客人类别 AS 客人信息表_客人类别, 证件类型, 证件号码, lxs FROM 客人信息表 "
                               "WHERE 客人类别 = :a_kind AND 登记时间 BETWEEN :a_rq1 AND :a_rq2"),
                {QStringLiteral("a_kind"), QStringLiteral("a_rq1"), QStringLiteral("a_rq2")})
        .column(shown("客人编号", "客人编号", Type::String, 100))
        .column(shown("姓名", "姓名", Type::String, 100))
        .column(shown("性别", "性别", Type::Long, 40)
                    .codeTable(dw::CodeTable{{1, QStringLiteral("男")}, {0, QStringLiteral("女")}}))
        .column(shown("证件类型", "证件类型"))
        .column(shown("证件号码", "证件号码", Type::String, 140))
        .column(shown("lxs", "旅行社", Type::String, 100))
        .column(shown("出生日期", "出生日期", Type::DateTime, 80).display(QStringLiteral("yyyy-mm-dd")))
        .column(shown("民族", "民族", Type::String, 50))
        .column(shown("随行人数", "随行人数", Type::Long, 60))
        .column(shown("登记时间", "登记日期", Type::DateTime, 100).display(QStringLiteral("yy-mm-dd hh:mm")))
        .column(shown("离开时间", "离开时间", Type::DateTime, 130))
        .column(hidden("客人类型"))
        .column(hidden("付费方式", Type::Long)
                    .codeTable(dw::CodeTable{{1, QStringLiteral("现金")}, {2, QStringLiteral("签单")},
                                             {3, QStringLiteral("支票")}, {4, QStringLiteral("银行卡")}}))
        .column(hidden("签单编号", Type::Long))
        .column(hidden("预付款", Type::Decimal))
        .column(hidden("实付款", Type::Decimal))
        .column(hidden("离开", Type::Long)
                    .codeTable(dw::CodeTable{{3, QStringLiteral("登记")}, {0, QStringLiteral("在住")}, {1, QStringLiteral("离开")}}))
        .column(hidden("黑名单", Type::Long))
        .column(hidden("签单部门"))
        .column(hidden("fjmc"))
        .column(hidden("客人信息表_客人类别"))
        .text(headerText("t_1", QStringLiteral("团体客人资料"), QFont(QStringLiteral("Arial"), 12, QFont::Bold)))
        .text(headerText("t_2", QStringLiteral("报表时间：")));
}

} // namespace

const dw::Definition &dw_search_tt()
{
    // Built on the first call and shared afterwards.
    static const dw::Definition d = layout();
    return d;
}

// The header is written before the read, so it is there even when no rows follow.
bool build(Transaction &t, const reports::Span &span, const reports::Heading &heading, dw::DataStore &store)
{
    store.reset();
    store.setText(QStringLiteral("t_1"), reports::titleText(heading, QString::fromUtf8(kReportName)));
    store.setText(QStringLiteral("t_2"), reports::periodText(span));
    // The values go in the order a_kind, a_rq1, a_rq2, so the kind must come before the span's two
    // bounds. Only a negative result is a failure: 0 means a span without groups and returns true
    // with an empty list.
    if (store.retrieve(t, QVariantList{QStringLiteral("团体")} + span.binds()) >= 0)
        return true;
    // Drops rows that a read broken off halfway may have left, so a partial list is not taken for
    // the whole.
    store.reset();
    return false;
}

std::optional<int> memberCount(Transaction &t, const QString &group)
{
    // COUNT(*) gives one row even for a group without members, with n = 0. A missing row therefore
    // means that the count failed, and the caller can tell that from zero.
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM u_krxxtt WHERE krbh = ?"), {group});
    if (!row)
        return std::nullopt;
    return int(row->integer(QStringLiteral("n")));
}

} // namespace group_query
