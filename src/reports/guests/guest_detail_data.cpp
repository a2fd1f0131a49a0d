/*
 * Reads one guest's registration into display texts and writes the personal part of it back.
 * read() turns nulls, numbers and times into what the fields show, and fills the signing,
 * departure and blacklist details only when their flag is set. save() checks the right again and
 * updates the guest by number, within the caller's operation.
 */
#include "reports/guests/guest_detail_data.h"

#include "hotel/session.h"
#include "platform/money.h"
#include "platform/operation.h"
#include "platform/row.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace guest_detail {

namespace {

QString trimmed(const Row &row, const char *column)
{
    return text::trimSpaces(row.text(QString::fromUtf8(column)));
}

// A null or invalid time becomes an empty text.
QString moment(const Row &row, const char *column)
{
    const QDateTime at = row.dateTime(QString::fromUtf8(column));
    return at.isValid() ? at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

// Keeps "no amount" apart from zero: null gives an empty text, a stored 0 goes through Money.
QString amount(const Row &row, const char *column)
{
    const QVariant value = row.value(QString::fromUtf8(column));
    return value.isNull() ? QString() : Money::fromVariant(value).toShortText();
}

// Null counts as 0 and falls to the default with 1 and unknown codes, so all of these read as
// cash.
QString paymentText(const QVariant &kind)
{
    switch (kind.isNull() ? 0 : kind.toInt()) {
    case 2: return QStringLiteral("签单支付");
    case 3: return QStringLiteral("支票支付");
    case 4: return QStringLiteral("银行卡支付");
    default: return QStringLiteral("现金支付");
    }
}

// A field stores what it holds, an empty field the empty text.
QString typed(const QString &field)
{
    // In Qt a null QString differs from an empty one; the literal is empty but not null.
    return field.isNull() ? QStringLiteral("") : field;
}

// Null and every number other than 1 count as no.
bool isOne(const Row &row, const char *column)
{
    const QVariant value = row.value(QString::fromUtf8(column));
    return !value.isNull() && value.toInt() == 1;
}

} // namespace

std::optional<Shown> read(Transaction &t, const QString &number)
{
    const auto row = t.selectOne(
        QStringLiteral("SELECT 姓名, 性别, 协议单位, 客人类型, 民族, 登记时间, 付费方式, 登记处理服务员, 证件类型, 籍贯, "
                       "证件号码, 住址, 预付款, 签单部门, 具体签单人, 离开, 离开时间, 离开处理服务员, 黑名单, 理由, 实付款, "
                       "从何处, 到何处 FROM 客人信息表 WHERE 客人编号 = ?"),
        {number});
    if (!row)
        return std::nullopt;
    const Row &r = *row;
    Shown s;
    s.name = trimmed(r, "姓名");
    s.sex = isOne(r, "性别") ? QStringLiteral("男") : QStringLiteral("女");
    s.unit = r.text(QStringLiteral("协议单位"));
    s.guestType = trimmed(r, "客人类型");
    s.nation = trimmed(r, "民族");
    s.registered = moment(r, "登记时间");
    const QVariant kind = r.value(QStringLiteral("付费方式"));
    s.payment = paymentText(kind);
    // Tested on the raw code, where 2 means signing; otherwise signUnit and signer keep their
    // defaults, even if the row holds values for them.
    s.signBill = !kind.isNull() && kind.toInt() == 2;
    if (s.signBill) {
        s.signUnit = trimmed(r, "签单部门");
        s.signer = trimmed(r, "具体签单人");
    }
    s.clerk = trimmed(r, "登记处理服务员");
    s.idType = trimmed(r, "证件类型");
    s.nativePlace = trimmed(r, "籍贯");
    s.idNumber = trimmed(r, "证件号码");
    s.address = trimmed(r, "住址");
    s.deposit = amount(r, "预付款");
    // Only 1 means departed; 0 and 3 leave the departure time, clerk and paid amount unfilled.
    s.left = isOne(r, "离开");
    if (s.left) {
        s.leftAt = moment(r, "离开时间");
        s.leftClerk = trimmed(r, "离开处理服务员");
        s.paid = amount(r, "实付款");
    }
    s.blacklisted = isOne(r, "黑名单");
    if (s.blacklisted)
        s.reason = trimmed(r, "理由");
    // The fields take their values from columns of other names: remark from 从何处 and phone from
    // 到何处, both untrimmed.
    s.remark = r.text(QStringLiteral("从何处"));
    s.phone = r.text(QStringLiteral("到何处"));
    return s;
}

bool save(Operation &op, const QString &number, const Personal &p)
{
    if (!session::rights(kReceptionRight))
        return op.fail(kNoRight);
    // The reverse of read(): 男 is stored as 1 and anything else as 0, so a null sex shown as 女 and
    // saved back becomes 0.
    const int sex = p.sex == QStringLiteral("男") ? 1 : 0;
    // The condition on 离开 is tested by the database in the update itself, so a guest who departed
    // after the details were read is not changed. Values are bound in the order of the
    // placeholders, the number last.
    return op.executeChanging(QStringLiteral("UPDATE 客人信息表 SET 姓名 = ?, 性别 = ?, 民族 = ?, 证件类型 = ?, 籍贯 = ?, "
                                             "证件号码 = ?, 住址 = ? WHERE 客人编号 = ? AND 离开 <> 1"),
                              {typed(p.name), sex, typed(p.nation), typed(p.idType), typed(p.nativePlace), typed(p.idNumber),
                               typed(p.address), number},
                              QString(), kLeftOrGone);
}

} // namespace guest_detail
