/*
 * Reads and writes the rows of u_krxxtt that belong to one guest number. Every write takes its
 * texts through storedTexts, which pairs them by position with kTextColumns, so inserts,
 * corrections and comparisons share one trimmed, never-null form. save opens the transaction and
 * runs apply, which deletes, then corrects, then hands the new members to insert for numbering.
 * Each step returns false at the first failure, and the commit is reached only when all have
 * succeeded.
 */
#include "frontdesk/registration/group_members_data.h"

#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace group_members {
namespace {

// The texts of a member in the order of kTextColumns.
QStringList textsOf(const Member &m)
{
    // Position is the only link to the column names: a text added or moved here needs the same
    // change in kTextColumns, or values land in the wrong columns.
    return {m.name,      m.sex,          m.documentType,   m.documentNumber, m.ethnicGroup, m.birth,
            m.address,   m.nationality,  m.visaValidUntil, m.familyName,     m.givenName};
}

const QStringList kTextColumns{QStringLiteral("xm"),  QStringLiteral("xb"), QStringLiteral("zjlx"),
                               QStringLiteral("zjhm"), QStringLiteral("mz"), QStringLiteral("birth"),
                               QStringLiteral("dz"),  QStringLiteral("gb"), QStringLiteral("qzyxq"),
                               QStringLiteral("ex"),  QStringLiteral("em")};

// A text as stored: trimmed, an empty one as the empty text (not null).
QString stored(const QString &typed)
{
    // Null and empty become the same value here, so a column read as null and left untouched
    // compares equal in apply and is not written.
    const QString trimmed = text::trimSpaces(typed);
    return trimmed.isNull() ? QStringLiteral("") : trimmed;
}

QVariantList storedTexts(const Member &m)
{
    QVariantList values;
    for (const QString &value : textsOf(m))
        values << stored(value);
    return values;
}

// The whole number a bh spells, 0 for anything else.
int numberValue(const QString &bh)
{
    // " 07" gives 7; "", "A1" and "-3" give 0, which never raises the highest number in insert.
    bool ok = false;
    const int value = text::trimSpaces(bh).toInt(&ok);
    return ok && value > 0 ? value : 0;
}

} // namespace

bool Member::isBlank() const
{
    // The nationality is left out of this list on purpose of the rule that a preset one alone does
    // not make a member.
    for (const QString &value : {name, sex, documentType, documentNumber, ethnicGroup, birth, address, visaValidUntil,
                                 familyName, givenName}) {
        if (!text::trimSpaces(value).isEmpty())
            return false;
    }
    return true;
}

bool Member::sameTexts(const Member &other) const
{
    // Compares the stored form, so "Li " equals "Li" and null equals empty; the nationality counts
    // here, unlike in isBlank.
    return storedTexts(*this) == storedTexts(other);
}

QString numberOf(int n)
{
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

std::optional<QVector<Member>> read(Transaction &t, const QString &guestNumber)
{
    const QList<Row> rows = t.select(QStringLiteral("SELECT u_id, bh, %1 FROM u_krxxtt WHERE krbh = ? ORDER BY bh, u_id")
                                         .arg(kTextColumns.join(QStringLiteral(", "))),
                                     {guestNumber});
    // Only a negative code is a failure; a guest number without members gives an empty vector, not
    // nullopt.
    if (t.sqlcode < 0)
        return std::nullopt;
    QVector<Member> members;
    for (const Row &row : rows) {
        Member m;
        m.id = row.integer(QStringLiteral("u_id"));
        m.number = row.text(QStringLiteral("bh"));
        m.name = row.text(QStringLiteral("xm"));
        m.sex = row.text(QStringLiteral("xb"));
        m.documentType = row.text(QStringLiteral("zjlx"));
        m.documentNumber = row.text(QStringLiteral("zjhm"));
        m.ethnicGroup = row.text(QStringLiteral("mz"));
        m.birth = row.text(QStringLiteral("birth"));
        m.address = row.text(QStringLiteral("dz"));
        m.nationality = row.text(QStringLiteral("gb"));
        m.visaValidUntil = row.text(QStringLiteral("qzyxq"));
        m.familyName = row.text(QStringLiteral("ex"));
        m.givenName = row.text(QStringLiteral("em"));
        members << m;
    }
    return members;
}

QString insertFailedText(const QString &name)
{
    return QStringLiteral("成员【%1】资料加入数据库失败\n请重试或与管理员联系").arg(text::trimSpaces(name));
}

bool insert(Operation &op, const QString &guestNumber, const QVector<Member> &members)
{
    // The pointers refer into `members`, which stays unchanged for the whole call. Blank members
    // drop out before numbering and so leave no gaps.
    QVector<const Member *> toStore;
    for (const Member &m : members) {
        if (!m.isBlank())
            toStore << &m;
    }
    if (toStore.isEmpty())
        return true;

    // The guest's account row is held first, so that two PCs adding members to one group number
    // them one after the other. Numbered by value: "10" comes after "09" whatever the text order says.
    if (!op.execute(QStringLiteral("UPDATE 客人信息表 SET 客人编号 = 客人编号 WHERE 客人编号 = ?"), {guestNumber},
                    QStringLiteral("读取成员编号出错!")))
        return false;
    const QList<Row> numbers = op.select(QStringLiteral("SELECT bh FROM u_krxxtt WHERE krbh = ?"), {guestNumber},
                                         QStringLiteral("读取成员编号出错!"));
    // Checked before the numbers are used: a failed read must not pass for a guest without
    // members, whose numbering starts at 01.
    if (op.failed())
        return false;
    int highest = 0;
    for (const Row &row : numbers)
        highest = qMax(highest, numberValue(row.text(QStringLiteral("bh"))));

    // Thirteen placeholders: guest number and bh, then one for each of the eleven text columns.
    const QString sql = QStringLiteral("INSERT INTO u_krxxtt (krbh, bh, %1) VALUES (?, ?%2)")
                            .arg(kTextColumns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(kTextColumns.size()));
    // With "02" and "09" stored, highest is 9 and the next two members get "10" and "11"; the gap
    // is not filled.
    for (const Member *m : std::as_const(toStore)) {
        if (!op.execute(sql, QVariantList{guestNumber, numberOf(++highest)} + storedTexts(*m), insertFailedText(m->name)))
            return false;
    }
    return true;
}

bool apply(Operation &op, const QString &guestNumber, const Changes &changes)
{
    // Removals come before insert reads the highest number: with 01 to 03 stored, removing 03 lets
    // the first added member take 03 again.
    for (const qint64 id : changes.removed) {
        if (!op.execute(QStringLiteral("DELETE FROM u_krxxtt WHERE u_id = ? AND krbh = ?"), {id, guestNumber}, kSaveFailed))
            return false;
    }
    for (const Correction &c : changes.corrected) {
        // Without a u_id there is no row to address, so the correction is passed over.
        if (!c.stored.id)
            continue;
        // Only what was corrected: a column nobody touched keeps its value, a null too.
        const QVariantList before = storedTexts(c.stored);
        // Both lists follow kTextColumns, so index i means the same column in before, after and
        // the SET list.
        const QVariantList after = storedTexts(c.corrected);
        QStringList sets;
        QVariantList binds;
        for (qsizetype i = 0; i < kTextColumns.size(); ++i) {
            if (before.at(i) != after.at(i)) {
                sets << kTextColumns.at(i) + QStringLiteral(" = ?");
                binds << after.at(i);
            }
        }
        // Differences in outer blanks alone leave no column to set, and an UPDATE with an empty
        // SET list would be invalid SQL.
        if (sets.isEmpty())
            continue;
        // Bound last, since the two WHERE placeholders follow those of the SET list.
        binds << *c.stored.id << guestNumber;
        if (!op.executeChanging(QStringLiteral("UPDATE u_krxxtt SET %1 WHERE u_id = ? AND krbh = ?").arg(sets.join(QStringLiteral(", "))),
                                binds, kSaveFailed, kChangedElsewhere))
            return false;
    }
    return insert(op, guestNumber, changes.added);
}

bool save(const QString &guestNumber, const Changes &changes)
{
    Operation op(db::sqlca(), QStringLiteral("错误："));
    return apply(op, guestNumber, changes) && op.commit(kSaveFailed);
}

} // namespace group_members
