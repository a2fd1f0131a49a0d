#include "hotel/card_saves.h"

#include "hotel/card_bills.h"
#include "hotel/member_save.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/value_rows.h"

#include <QSet>
#include <QUuid>

namespace card_saves {

namespace {

// A message names up to this many bills one by one, more by the first and the last.
constexpr qsizetype kBillsNamed = 3;

// Text columns get '' rather than NULL for empty text (a null QString binds as NULL).
QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QString billsNamed(const QStringList &bills)
{
    return bills.size() <= kBillsNamed ? bills.join(QStringLiteral("、"))
                                       : QStringLiteral("%1…%2（共%3张）").arg(bills.first(), bills.last()).arg(bills.size());
}

QDateTime timeOf(const Save &save)
{
    return save.at.isValid() ? save.at : f_getdate();
}

// In the store's operation: each bill kept under the key, with its share of the amount.
bool keep(Operation &store, const QString &key, const Save &save, const QString &failText)
{
    if (save.bills.isEmpty())
        return true;
    const Session &session = session::current();
    const QDateTime at = timeOf(save);
    const QList<Money> shares = save.amount.split(int(save.bills.size()));
    QList<QVariantList> rows;
    for (qsizetype i = 0; i < save.bills.size(); ++i)
        rows << QVariantList{key, save.bills[i], shares[i].toSql(), text(save.cards), save.done, text(session.g_mdmc), at,
                             text(session.login_name)};
    return value_rows::insertAll(QStringLiteral("INSERT INTO xy_jz_dqr (bh, dh, je, hybh, xm, mdmc, rq, czy)"), 8, rows,
                                 [&](const QString &sql, const QVariantList &binds) { return store.execute(sql, binds, failText); });
}

// In the member operation: the mark that tells later that the change was saved.
bool mark(Operation &members, const QString &key, const Save &save, const QString &failText)
{
    return members.execute(QStringLiteral("INSERT INTO xy_hygl_bc (bh, dh, mdmc, rq) VALUES (?, ?, ?, ?)"),
                           {key, text(save.bills.value(0)), text(session::current().g_mdmc), timeOf(save)}, failText);
}

// "?, ?, ?": `count` marks of an IN list.
QString inList(qsizetype count)
{
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// The save's bills taken back with its kept rows, in the store's operation: those still there
// (the failure's message asks the operator to remove them by hand). `already`: the rows were
// gone (another PC took the save back meanwhile), and nothing was changed.
bool takeBack(Operation &store, const QString &key, const QStringList &bills, const QString &failText, bool &already)
{
    if (!store.execute(QStringLiteral("DELETE FROM xy_jz_dqr WHERE bh = ?"), {key}, failText))
        return false;
    already = store.transaction().sqlnrows == 0;
    if (already)
        return true;
    QStringList there;
    for (qsizetype first = 0; first < bills.size(); first += value_rows::kRowsPerInsert) {
        const QStringList part = bills.mid(first, value_rows::kRowsPerInsert);
        const QList<Row> rows = store.select(QStringLiteral("SELECT dh FROM xy_jz WHERE dh IN (%1)").arg(inList(part.size())),
                                             QVariantList(part.cbegin(), part.cend()), failText);
        if (store.failed())
            return false;
        for (const Row &row : rows)
            there << row.text(QStringLiteral("dh"));
    }
    return card_bills::remove(store, there, failText);
}

// Whether the change of the save under `key` stands saved at the head office, asked outside any
// operation: its mark read; when there is none, a mark of that key inserted and rolled back. The
// insert waits for a change still being saved (its mark holds the key) and is refused once that
// change is committed; when it goes through, no change of that key can come any more. None when
// the head office cannot be asked, with the reason in `why`.
std::optional<bool> changeSaved(Transaction &members, const QString &key, QString *why)
{
    const auto marked = [&]() -> std::optional<bool> {
        std::optional<bool> found;
        members.readOnly([&] {
            members.selectOne(QStringLiteral("SELECT bh FROM xy_hygl_bc WHERE bh = ?"), {key});
            if (members.sqlcode == -1)
                return false;
            found = members.sqlcode == 0;
            return true;
        });
        if (!found)
            *why = members.failureReason();
        return found;
    };
    const std::optional<bool> found = marked();
    if (!found || *found)
        return found;
    const bool inserted = members.execute(QStringLiteral("INSERT INTO xy_hygl_bc (bh, rq) VALUES (?, ?)"), {key, pcNow()});
    const QString refusal = members.failureReason();
    members.rollback();
    if (inserted)
        return false;
    // Refused: the change's own mark came meanwhile, or the head office does not answer.
    if (marked().value_or(false))
        return true;
    *why = refusal;
    return std::nullopt;
}

// The keys of `keys` whose change the head office holds marked, read together; none when they
// cannot be read, with the reason in `why`.
std::optional<QSet<QString>> markedKeys(Transaction &members, const QStringList &keys, QString *why)
{
    QSet<QString> marked;
    const bool read = members.readOnly([&] {
        for (qsizetype first = 0; first < keys.size(); first += value_rows::kRowsPerInsert) {
            const QStringList part = keys.mid(first, value_rows::kRowsPerInsert);
            const QList<Row> rows = members.select(
                QStringLiteral("SELECT bh FROM xy_hygl_bc WHERE bh IN (%1)").arg(inList(part.size())),
                QVariantList(part.cbegin(), part.cend()));
            if (members.sqlcode == -1)
                return false;
            for (const Row &row : rows)
                marked.insert(row.text(QStringLiteral("bh")));
        }
        return true;
    });
    if (!read) {
        *why = members.failureReason();
        return std::nullopt;
    }
    return marked;
}

// The kept rows of saves found saved let go, in an operation of their own; should that fail,
// the next time lets them go.
void letGo(Transaction &store, const QStringList &keys)
{
    CollectingReporter failures;
    Operation op(store, QStringLiteral("错误"), &failures);
    for (qsizetype first = 0; first < keys.size(); first += value_rows::kRowsPerInsert) {
        const QStringList part = keys.mid(first, value_rows::kRowsPerInsert);
        if (!op.execute(QStringLiteral("DELETE FROM xy_jz_dqr WHERE bh IN (%1)").arg(inList(part.size())),
                        QVariantList(part.cbegin(), part.cend()), {}))
            return;
    }
    op.commit();
}

} // namespace

bool commit(MemberSave &memberSave, const Save &save, const QString &failText)
{
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Transaction &members = memberSave.members().transaction();
    if (!memberSave.oneConnection()) {
        // A failed step has failed its operation; the commit below then rolls both back.
        if (keep(memberSave.store(), key, save, failText))
            mark(memberSave.members(), key, save, failText);
    }
    MemberSave::Undo undo;
    if (!save.bills.isEmpty()) {
        undo = [&key, &save, &failText](Operation &store) {
            bool already = false;
            return takeBack(store, key, save.bills, failText, already);
        };
    }
    return memberSave.commit(failText, undo, undoneText(save), notUndoneText(save),
                             [&members, &key](QString *why) { return changeSaved(members, key, why); }, undecidedText(save));
}

QString undoneText(const Save &save)
{
    if (save.bills.isEmpty())
        return QStringLiteral("会员卡%1未能%2。").arg(save.cards, save.done);
    return QStringLiteral("会员卡%1未能%2，已撤销其收款帐单%3（金额%4）。")
        .arg(save.cards, save.done, billsNamed(save.bills), save.amount.toPlain());
}

QString notUndoneText(const Save &save)
{
    return QStringLiteral("会员卡%1未能%2，但其收款帐单%3（金额%4）未能撤销，请手工删除！")
        .arg(save.cards, save.done, billsNamed(save.bills), save.amount.toPlain());
}

QString undecidedText(const Save &save)
{
    if (save.bills.isEmpty())
        return QStringLiteral("会员卡%1是否已%2尚不能确定。").arg(save.cards, save.done);
    return QStringLiteral("会员卡%1是否已%2尚不能确定，其收款帐单%3（金额%4）暂留待定，能读取会员数据时再处理。")
        .arg(save.cards, save.done, billsNamed(save.bills), save.amount.toPlain());
}

Resolution resolvePending(Transaction &store, Transaction &members, const QString &storeName)
{
    Resolution resolution;
    QStringList keys;
    QHash<QString, Save> kept;
    {
        CollectingReporter failures;
        Operation op(store, QStringLiteral("错误"), &failures);
        const QList<Row> rows = op.select(QStringLiteral("SELECT bh, dh, je, hybh, xm FROM xy_jz_dqr WHERE mdmc = ? ORDER BY id"),
                                          {text(storeName)}, {});
        if (op.failed()) {
            resolution.unresolved << QStringLiteral("读取待定的会员卡收款帐单出错!\n") + op.failureText();
            return resolution;
        }
        op.commit();
        for (const Row &row : rows) {
            const QString key = row.text(QStringLiteral("bh"));
            if (!kept.contains(key)) {
                keys << key;
                kept.insert(key, {row.text(QStringLiteral("hybh")), row.text(QStringLiteral("xm")), {}, Money()});
            }
            Save &save = kept[key];
            save.bills << row.text(QStringLiteral("dh"));
            save.amount += row.money(QStringLiteral("je"));
        }
    }
    if (keys.isEmpty())
        return resolution;
    // Most saves went through: their marks are read together and their rows let go at once.
    QString unread;
    const std::optional<QSet<QString>> marked = markedKeys(members, keys, &unread);
    QStringList saved;
    for (const QString &key : std::as_const(keys)) {
        const Save &save = kept[key];
        if (!marked) {
            resolution.unresolved << undecidedText(save) + QLatin1Char('\n') + unread;
            continue;
        }
        if (marked->contains(key)) {
            saved << key;
            continue;
        }
        QString why;
        const std::optional<bool> stands = changeSaved(members, key, &why);
        if (!stands) {
            resolution.unresolved << undecidedText(save) + QLatin1Char('\n') + why;
            continue;
        }
        if (*stands) {
            saved << key;
            continue;
        }
        CollectingReporter failures;
        Operation op(store, QStringLiteral("错误"), &failures);
        bool already = false;
        if (takeBack(op, key, save.bills, {}, already) && op.commit()) {
            if (!already)
                resolution.undone << undoneText(save);
        } else {
            resolution.unresolved << notUndoneText(save) + QLatin1Char('\n') + op.failureText();
        }
    }
    if (!saved.isEmpty())
        letGo(store, saved);
    return resolution;
}

} // namespace card_saves
