/*
 * Defines the wake-up call list with its update rules, and turns a chosen stay into a Choice by
 * looking up the guest's name. The definition is built once and shared by its callers.
 */
#include "frontdesk/wake_up_calls/wake_up_data.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace wake_up {

const dw::Definition &d_krhx()
{
    using dw::Column;
    using dw::Type;
    // fjh takes a room name whole (20 characters), so that check-out matches it exactly.
    static const dw::Definition d = dw::Definition(QStringLiteral("d_krhx"))
        .select(QStringLiteral("SELECT u_id, krbh, xm, fjh, sj, bz FROM u_krhx ORDER BY u_id"))
        .column(Column(col::id, Type::Long).hidden())
        .column(Column(col::guest).heading(QStringLiteral("客人编号")).width(110).editable(16))
        .column(Column(col::name).heading(QStringLiteral("姓名")).width(110).editable(36))
        .column(Column(col::room).heading(QStringLiteral("房间号")).width(90).editable(20))
        .column(Column(col::time, Type::DateTime).heading(QStringLiteral("晨唤时间")).display(QStringLiteral("hh:mm"))
                    .timeOfDay().width(80).editable())
        .column(Column(col::note).heading(QStringLiteral("备注")).width(260).editable(56))
        .updateTable(QStringLiteral("u_krhx"), {col::id}, col::id)
        .goneRowDeleted();  // check-out deletes a leaving guest's calls
    return d;
}

ChoiceRead choose(Transaction &t, const QString &guest, const QString &room)
{
    const std::optional<Row> account =
        t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    if (t.sqlcode != 0 || !account) {
        // Code 100 means the query found no row, which gets its own message with the guest number
        // in it; other failures show the database's reason. Either way no choice is returned.
        const QString why = t.sqlcode == 100 ? QStringLiteral("客人编号 %1 没有客人资料").arg(guest) : t.failureReason();
        return {std::nullopt, kReadFailedText + why};
    }
    // Guest and room go back untouched, because check-out compares them with the stay row. Only
    // the name, which is for reading, is trimmed.
    return {Choice{guest, text::trimSpaces(account->text(QStringLiteral("姓名"))), room}, {}};
}

} // namespace wake_up
