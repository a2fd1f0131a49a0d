/*
 * Defines the wake-up list and loads it: layout() ties the SELECT to its columns, d_krhx() shares
 * the one definition, and build() refills a store.
 */
#include "reports/lists/wake_up_list_data.h"

#include "platform/dw_store.h"
#include "platform/transaction.h"
#include "uikit/report_layout_parts.h"

namespace wake_up_list {

namespace {

using namespace layout_parts;

dw::Definition layout()
{
    using dw::Type;
    dw::Definition d(QStringLiteral("d_krhx"));
    d.select(QStringLiteral("SELECT u_id, krbh, xm, fjh, sj, bz FROM u_krhx"))
        .column(hidden("u_id", Type::Long))
        .column(shown("krbh", "客人编号", Type::String, 110))
        .column(shown("xm", "姓名"))
        .column(shown("fjh", "房间号", Type::String, 60))
        .column(shown("sj", "晨唤时间", Type::DateTime, 70).display(QStringLiteral("hh:mm")))
        .column(shown("bz", "备注", Type::String, 260));
    return d;
}

} // namespace

const dw::Definition &d_krhx()
{
    // Built at the first call and kept until the program ends, so callers may hold the reference.
    static const dw::Definition d = layout();
    return d;
}

bool build(Transaction &t, dw::DataStore &store)
{
    // A failed read leaves the list empty.
    store.reset();
    // Zero rows is a success; only a negative result reports failure.
    return store.retrieve(t) >= 0;
}

} // namespace wake_up_list
