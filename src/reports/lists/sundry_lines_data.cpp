/*
 * Reads the sundry-charge lines of a date span and then narrows them to one guest in memory. The
 * definition names the two bounds of the query, build supplies them from the span, and the guest
 * number plays no part in the SQL.
 */
#include "reports/lists/sundry_lines_data.h"

#include "platform/dw_predicate.h"
#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace sundry_lines {

namespace {

using namespace layout_parts;

dw::Definition layout()
{
    using dw::Type;
    dw::Definition d(QStringLiteral("d_cfqdcx"));
    // The placeholders :t_rq1 and :t_rq2 get their values from span.binds() in build, so a renamed
    // placeholder has to match there too.
    d.select(QStringLiteral("SELECT u_id, krbh, krxm, fjh, xmmc, je, syy, rq FROM 杂费详单表"
                            " WHERE rq >= :t_rq1 AND rq <= :t_rq2"),
             {QStringLiteral("t_rq1"), QStringLiteral("t_rq2")})
        .column(hidden("u_id", Type::Long))
        .column(shown("krbh", "客人编号", Type::String, 110))
        .column(shown("krxm", "客人姓名"))
        .column(shown("fjh", "房间号", Type::String, 60))
        .column(shown("xmmc", "消费项目", Type::String, 100))
        .column(shown("je", "金额", Type::Decimal).display(QStringLiteral("[general]")))
        .column(shown("syy", "收银员"))
        .column(shown("rq", "日期", Type::DateTime, 110).display(QStringLiteral("yy-mm-dd hh:mm")))
        .computed(totalLabel(QStringLiteral("xmmc")))
        .computed(sumUnder("compute_1", QStringLiteral("je"), QStringLiteral("[general]")));
    return d;
}

} // namespace

const dw::Definition &d_cfqdcx()
{
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, const reports::Span &span, const QString &guest, dw::DataStore &store)
{
    // A failed read leaves the list empty.
    store.reset();
    if (store.retrieve(t, span.binds()) < 0)
        return false;
    // The guest number is handed on as it was typed; build neither trims it nor tests for an empty
    // one. Changing the guest still reads the whole span again.
    dw::keepEqual(store, QStringLiteral("krbh"), guest);
    return true;
}

} // namespace sundry_lines
