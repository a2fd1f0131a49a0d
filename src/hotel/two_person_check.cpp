/*
 * Confirms typed passwords against stored digests and turns the result into an outcome with its
 * message. Both checks keep the same order, reading first and testing afterwards, so an unreadable
 * row is reported before a wrong password. They share the trimming of the stored columns and the
 * password test, and keep no state between calls.
 */
#include "hotel/two_person_check.h"

#include "platform/text.h"
#include "platform/transaction.h"

namespace two_person_check {

namespace {

// Leaves onDuty and other empty, so a refusal carries no digest or level even when the rows were
// read.
Result refused(Outcome outcome, const QString &message)
{
    Result result;
    result.outcome = outcome;
    result.message = message;
    return result;
}

Stored storedOf(const Row &row)
{
    return Stored{text::trimSpaces(row.text(QStringLiteral("密码"))), text::trimSpaces(row.text(QStringLiteral("等级名称")))};
}

} // namespace

std::optional<Stored> readStored(Transaction &t, const QString &name)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 密码, 等级名称 FROM 操作员工表 WHERE 姓名 = ?"), {name});
    if (!row)
        return std::nullopt;
    return storedOf(*row);
}

bool passes(const QString &storedDigest, const QString &typed)
{
    // Trimming comes before counting: "123 " is 3 bytes and refused, while two Chinese characters
    // make 4 and go on to the digest.
    const QString password = text::trimSpaces(typed);
    return text::gbkLength(password) >= kMinimumBytes && text::passwordMatches(storedDigest, password);
}

Result check(Transaction &t, const Person &onDuty, const Person &other, const QString &otherRefused,
             const QString &onDutyRefused)
{
    // Both stored rows in one read, each marked by whose it is.
    const QList<Row> rows = t.select(QStringLiteral("SELECT 0 AS who, 密码, 等级名称 FROM 操作员工表 WHERE 姓名 = ? "
                                                    "UNION ALL SELECT 1, 密码, 等级名称 FROM 操作员工表 WHERE 姓名 = ?"),
                                     {onDuty.name, other.name});
    std::optional<Stored> onDutyRow, otherRow;
    for (const Row &row : rows) {
        // UNION ALL promises no row order, so who tells the rows apart; if a name occurs twice,
        // the first row read counts.
        std::optional<Stored> &whose = row.integer(QStringLiteral("who")) == 0 ? onDutyRow : otherRow;
        if (!whose)
            whose = storedOf(row);
    }
    // The sqlcode is tested as well, so a failed select is refused even if it delivered the
    // on-duty row.
    if (!onDutyRow || t.sqlcode == -1)
        return refused(Outcome::OnDutyUnreadable, kOnDutyUnreadable);
    if (!otherRow)
        return refused(Outcome::OtherUnreadable, kOtherUnreadable);
    if (!passes(onDutyRow->digest, onDuty.typed))
        return refused(Outcome::OnDutyRefused, onDutyRefused);
    if (!passes(otherRow->digest, other.typed))
        return refused(Outcome::OtherRefused, otherRefused);
    Result result;
    result.onDuty = *onDutyRow;
    result.other = *otherRow;
    return result;
}

Result checkOnDuty(Transaction &t, const Person &onDuty, const QString &onDutyRefused)
{
    const auto row = readStored(t, onDuty.name);
    if (!row)
        return refused(Outcome::OnDutyUnreadable, kOnDutyUnreadable);
    if (!passes(row->digest, onDuty.typed))
        return refused(Outcome::OnDutyRefused, onDutyRefused);
    Result result;
    result.onDuty = *row;
    return result;
}

} // namespace two_person_check
