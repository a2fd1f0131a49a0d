/*
 * Loads the account of a guest who has not left and writes the corrected registration back. The
 * caller keeps the Loaded from load() and hands it to saveChange() with the form's guest: the
 * number and the contract unit are taken from the former, the rest from the latter. The save runs
 * as one operation on sqlca, first the account, then the name in the stay tables, then the commit,
 * and leaves at the first step that fails.
 */
#include "frontdesk/registration/registration_change_data.h"

#include "frontdesk/registration/registration_form.h"
#include "hotel/session.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace registration_change {

namespace {

// Null and empty text come out alike, so the form does not have to tell them apart; stored() is
// the counterpart on the way back.
QString textOf(const Row &row, const QString &column)
{
    return row.isNull(column) ? QString() : row.text(column);
}

// An empty value is stored as the empty text, not as null.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

std::optional<Loaded> load(Transaction &t, const QString &number)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT 客人编号, 姓名, 协议单位, 性别, 出生日期, 民族, 籍贯, 职业, 从何处, 到何处, 来此事由, "
                       "随行人数, 客人类型, 证件类型, 证件号码, 住址, 付费方式, 签单部门, 具体签单人, 业务员编号, 客人类别 "
                       "FROM 客人信息表 WHERE 客人编号 = ? AND 离开 <> 1"),
        {number});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    Loaded g;
    g.number = row->text(QStringLiteral("客人编号"));
    g.name = textOf(*row, QStringLiteral("姓名"));
    g.contractUnit = textOf(*row, QStringLiteral("协议单位"));
    g.male = !row->isNull(QStringLiteral("性别")) && row->integer(QStringLiteral("性别")) == 1;
    g.birth = row->isNull(QStringLiteral("出生日期")) ? QDate() : row->dateTime(QStringLiteral("出生日期")).date();
    g.ethnicGroup = textOf(*row, QStringLiteral("民族"));
    g.nativePlace = textOf(*row, QStringLiteral("籍贯"));
    g.occupation = textOf(*row, QStringLiteral("职业"));
    g.from = textOf(*row, QStringLiteral("从何处"));
    g.to = textOf(*row, QStringLiteral("到何处"));
    g.purpose = textOf(*row, QStringLiteral("来此事由"));
    g.companions = textOf(*row, QStringLiteral("随行人数"));
    g.guestType = textOf(*row, QStringLiteral("客人类型"));
    g.documentType = textOf(*row, QStringLiteral("证件类型"));
    g.documentNumber = textOf(*row, QStringLiteral("证件号码"));
    g.address = textOf(*row, QStringLiteral("住址"));
    g.payment = row->isNull(QStringLiteral("付费方式")) ? 0 : int(row->integer(QStringLiteral("付费方式")));
    g.signBillUnit = textOf(*row, QStringLiteral("签单部门"));
    g.signer = textOf(*row, QStringLiteral("具体签单人"));
    g.salesperson = textOf(*row, QStringLiteral("业务员编号"));
    g.category = textOf(*row, QStringLiteral("客人类别"));
    return g;
}

// A failed read and an unknown number both give nothing; a salesperson found without a name gives
// an empty text.
std::optional<QString> salespersonName(Transaction &t, const QString &number)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 业务员姓名 FROM 业务员表 WHERE 业务员编号 = ?"), {number});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    return textOf(*row, QStringLiteral("业务员姓名"));
}

// The guest type being saved decides, not the one loaded. A guest loaded with unit A and saved as
// another type loses A, and a later change back to a contract guest finds no unit to keep.
QString contractUnitToStore(const QString &guestType, const QString &loadedUnit)
{
    return registration_form::contractUnitAllowed(guestType) ? loadedUnit : QString();
}

QString saveFailedText(const QString &name)
{
    return registration::insertFailedText(name);
}

bool saveChange(const Loaded &loaded, const registration::Guest &guest)
{
    Operation op(db::sqlca());
    Transaction &t = op.transaction();
    const QString failed = saveFailedText(guest.name);
    // Changing from sign bill to another payment empties the stored 签单部门 and 具体签单人, because the
    // update below writes both columns in either case.
    const bool signBill = guest.payment == registration_form::SignBill;
    // An unread salesperson is not "none": the change fails rather than clear him.
    const QString salesperson = registration::salespersonNumber(t, guest.salesperson);
    // The name is tested as well because salespersonNumber() reads nothing for kNoSalesperson, and
    // sqlcode would then tell of some earlier statement.
    if (guest.salesperson != registration::kNoSalesperson && t.sqlcode == -1)
        return op.failWithDatabaseText(failed);
    // The order is that of the placeholders in the UPDATE: 21 columns, then the number for the
    // WHERE. The remark goes into 从何处 and the telephone into 到何处, as in registration::insertGuest.
    // Columns not named there, such as yktkh, lxs and gb, keep their values.
    const QVariantList values{guest.name,
                              stored(contractUnitToStore(guest.guestType, loaded.contractUnit)),
                              guest.male ? 1 : 0,
                              QDateTime(guest.birth.isValid() ? guest.birth : registration::kUnknownBirth, QTime(0, 0)),
                              guest.ethnicGroup,
                              guest.nativePlace,
                              guest.occupation,
                              guest.remark,
                              guest.telephone,
                              guest.purpose,
                              guest.companions,
                              session::current().login_name,
                              guest.guestType,
                              guest.documentType,
                              guest.documentNumber,
                              guest.address,
                              guest.payment,
                              stored(signBill ? guest.signBillUnit : QString()),
                              stored(signBill ? guest.signer : QString()),
                              stored(salesperson),
                              guest.category,
                              loaded.number};
    // Repeats the condition of load(), so a guest who settled after the window loaded him matches
    // no row, and executeChanging makes that a failure.
    if (!op.executeChanging(
            QStringLiteral("UPDATE 客人信息表 SET 姓名 = ?, 协议单位 = ?, 性别 = ?, 出生日期 = ?, 民族 = ?, 籍贯 = ?, "
                           "职业 = ?, 从何处 = ?, 到何处 = ?, 来此事由 = ?, 随行人数 = ?, 登记处理服务员 = ?, 客人类型 = ?, "
                           "证件类型 = ?, 证件号码 = ?, 住址 = ?, 付费方式 = ?, 签单部门 = ?, 具体签单人 = ?, "
                           "业务员编号 = ?, 客人类别 = ? WHERE 客人编号 = ? AND 离开 <> 1"),
            values, failed, failed))
        return false;
    // The stay tables hold their own copy of the name. They are updated before the commit, so the
    // account and its stays change together or not at all.
    for (const QString &table : {QStringLiteral("客房客人入住表"), QStringLiteral("客房客人入住历史表")}) {
        if (!op.execute(QStringLiteral("UPDATE %1 SET 姓名 = ? WHERE 客人编号 = ?").arg(table),
                        {guest.name, loaded.number}, failed))
            return false;
    }
    return op.commit(failed);
}

} // namespace registration_change
