/*
 * Reads guest accounts and stay deposits with single SELECTs on the caller's Transaction, and
 * describes the two merge lists as shared definitions. Guest and room keys are trimmed before they
 * are bound, so padded window text still matches. A missing row and a failed read give the same
 * fallback, so a caller that must tell them apart checks the transaction before running another
 * statement on it.
 */
#include "frontdesk/account_changes/account_data.h"

#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

namespace account_data {

std::optional<Account> readAccount(Transaction &t, const QString &guest)
{
    const QString number = text::trimSpaces(guest);
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名, 预付款, 离开 FROM 客人信息表 WHERE 客人编号 = ?"), {number});
    if (!row)
        return std::nullopt;
    // The guest number is the trimmed argument, not a value read back from the row.
    return Account{number, text::trimSpaces(row->text(QStringLiteral("姓名"))), row->money(QStringLiteral("预付款")),
                   int(row->integer(QStringLiteral("离开")))};
}

QString guestAndRoom(Transaction &t, const QString &guest, const QString &room)
{
    const std::optional<Account> account = readAccount(t, guest);
    // The separator stays even without a name: no account and room " 101 " give "_101".
    return (account ? account->name : QString()) + QLatin1Char('_') + text::trimSpaces(room);
}

Money roomDeposit(Transaction &t, const QString &guest, const QString &room)
{
    // A guest has at most one stay row per room, so one row is the whole answer.
    const auto row = t.selectOne(QStringLiteral("SELECT 预付款 FROM 客房客人入住表 WHERE 客人编号 = ? AND 房间名称 = ?"),
                                 {text::trimSpaces(guest), text::trimSpaces(room)});
    return row ? row->money(QStringLiteral("预付款")) : Money();
}

const dw::Definition &d_bzb1()
{
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const dw::Definition list =
        dw::Definition(QStringLiteral("d_bzb1"))
            .select(QStringLiteral("SELECT 客人编号, 姓名, 离开 FROM 客人信息表 WHERE 离开 = 0"))
            .column(dw::Column(QStringLiteral("客人编号")).heading(QStringLiteral("客人编号")).width(units::toPixelsX(460)))
            .column(dw::Column(QStringLiteral("姓名")).heading(QStringLiteral("姓名")).width(units::toPixelsX(400)))
            .column(dw::Column(QStringLiteral("离开"), dw::Type::Long).hidden());
    return list;
}

const dw::Definition &d_bzb()
{
    static const dw::Definition list =
        dw::Definition(QStringLiteral("d_bzb"))
            .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
            .column(dw::Column(QStringLiteral("krbh")).heading(QStringLiteral("客人编号")).width(units::toPixelsX(460)))
            .column(dw::Column(QStringLiteral("zbh")).hidden())
            .column(dw::Column(QStringLiteral("xm")).heading(QStringLiteral("姓名")).width(units::toPixelsX(400)));
    return list;
}

} // namespace account_data
