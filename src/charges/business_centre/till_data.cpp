/*
 * Defines the till's charge lines and saves a batch of them inside an operation that the caller
 * commits. save() stamps the batch's guest on the lines, writes them and, for a room account,
 * builds the postings from the same rows. The guest look-up stands apart from this and only reads.
 */
#include "charges/business_centre/till_data.h"

#include "charges/business_centre/service_items_data.h"
#include "hotel/charge_posting.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"

namespace till {

dw::Definition d_swsf(const QStringList &items)
{
    return dw::Definition(QStringLiteral("d_swsf"))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .column(dw::Column(QStringLiteral("krbh")).heading(QStringLiteral("客人编号")).width(96))
        .column(dw::Column(QStringLiteral("krxm")).heading(QStringLiteral("客人姓名")).width(80))
        .column(dw::Column(QStringLiteral("fjmc")).heading(QStringLiteral("房间号")).width(70))
        .column(dw::Column(QStringLiteral("xm"))
                    .heading(QStringLiteral("收费项目"))
                    .width(110)
                    .codeTable(service_items::dddw_swsz(items))
                    .editable())
        .column(dw::Column(QStringLiteral("je"), dw::Type::Decimal)
                    .heading(QStringLiteral("金额"))
                    .display(QStringLiteral("0.0"))
                    .width(70)
                    .editable())
        .column(dw::Column(QStringLiteral("jzfs")).hidden())
        .column(dw::Column(QStringLiteral("syy")).hidden())
        .column(dw::Column(QStringLiteral("rq"), dw::Type::DateTime).hidden())
        .updateTable(QStringLiteral("u_swsf"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

bool save(Operation &op, dw::DataStore &lines, const Batch &batch)
{
    // Rows count from 1. The guest a line took when it was added is overwritten here, so a batch
    // begun under one guest and saved under another goes wholly to the second.
    for (int row = 1; row <= lines.rowCount(); ++row) {
        lines.setItem(row, QStringLiteral("krbh"), batch.guest.number);
        lines.setItem(row, QStringLiteral("krxm"), batch.guest.name);
        lines.setItem(row, QStringLiteral("fjmc"), batch.guest.room);
        // An amount left empty counts as 0, in the line as in its posting.
        if (lines.item(row, QStringLiteral("je")).isNull())
            lines.setItem(row, QStringLiteral("je"), QVariant::fromValue(Money()));
    }
    // Set before the update, so that a failure there carries the title for saving; the posting
    // sets its own below.
    op.reportFailures(kSaveFailTitle, Operation::Order::MessageThenRollback);
    if (!lines.update(op, kSaveFailText))
        return false;
    // batch.roomAccount decides here, not the lines' jzfs. A cash batch ends with its lines
    // written but not yet committed.
    if (!batch.roomAccount)
        return true;
    op.reportFailures(kPostingFailTitle, Operation::Order::MessageThenRollback);
    QList<charge_posting::Charge> charges;
    // Relies on the first pass, which has already turned empty amounts into 0. Lines of 15 and 30
    // give two charges that share batch.postedAt, while each line in u_swsf keeps its own rq.
    for (int row = 1; row <= lines.rowCount(); ++row) {
        charge_posting::Charge charge;
        charge.kind = charge_posting::Kind::Sundry;
        charge.guest = batch.guest.number;
        charge.guestName = batch.guest.name;
        charge.room = batch.guest.room;
        charge.item = lines.itemString(row, QStringLiteral("xm"));
        charge.amount = lines.itemMoney(row, QStringLiteral("je"));
        charge.at = batch.postedAt;
        charge.operatorCode = batch.postingCashier;
        charges << charge;
    }
    return charge_posting::postBill(op, charges, charge_posting::Presence::InHouse);
}

std::optional<QString> readGuestName(Transaction &t, const QString &guest, QString *failure)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名 FROM 客人信息表 WHERE 客人编号 = ?"), {guest});
    // sqlcode 100 means the query ran but matched no guest, which gets its own wording below;
    // otherwise the transaction's reason is reported.
    if (t.sqlcode == 0 && row)
        return row->text(QStringLiteral("姓名"));
    if (failure)
        *failure = kReadFailText
            + (t.sqlcode == 100 ? QStringLiteral("客人编号 %1 没有客人资料").arg(guest) : t.failureReason());
    return std::nullopt;
}

} // namespace till
