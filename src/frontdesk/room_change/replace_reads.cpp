#include "frontdesk/room_change/replace_reads.h"

#include "platform/transaction.h"

namespace replace_reads {

GuestShown readGuest(Transaction &t, const QString &guest, bool inHouseOnly)
{
    GuestShown shown;
    const QString condition = inHouseOnly ? QStringLiteral("离开 = 0") : QStringLiteral("(离开 IS NULL OR 离开 <> 1)");
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名, 证件类型, 证件号码, 客人类型, 付费方式, 签单部门, 具体签单人 "
                                                "FROM 客人信息表 WHERE 客人编号 = ? AND ")
                                     + condition,
                                 {guest});
    if (t.sqlcode != 0 || !row)
        return shown;
    shown.name = row->text(QStringLiteral("姓名")).trimmed();
    shown.documentType = row->text(QStringLiteral("证件类型")).trimmed();
    shown.documentNumber = row->text(QStringLiteral("证件号码")).trimmed();
    shown.stayType = row->text(QStringLiteral("客人类型")).trimmed();
    shown.payment = int(row->integer(QStringLiteral("付费方式")));
    shown.signUnit = row->text(QStringLiteral("签单部门")).trimmed();
    shown.signer = row->text(QStringLiteral("具体签单人")).trimmed();
    return shown;
}

} // namespace replace_reads
