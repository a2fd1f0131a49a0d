/*
 * Loads a card's account and writes an edited form back to it in one operation. change() runs a
 * guarded UPDATE that is relative for points and payments, then reads the resulting points and
 * copies them to the linked VIP rows; save() commits only if all of that succeeded. When the
 * UPDATE does not change exactly one row, refuseUnchanged() reads the account to choose the
 * message. The placeholders in the assembled SQL are positional, so the binds must follow the
 * order of its text.
 */
#include "members/onecard/card_change_data.h"

#include "platform/operation.h"
#include "platform/transaction.h"

namespace card_change {

namespace {

// Written to the table for a birth date that is not valid; load() gives it back as an ordinary
// date.
const QDate kNoBirth(1900, 1, 1);

QString textOf(const Row &row, const QString &column)
{
    return row.isNull(column) ? QString() : row.text(column);
}

// An empty value is stored as the empty text, not as null.
QVariant stored(const QString &text)
{
    // Qt binds a null QString as SQL NULL, so it is swapped for the empty text here.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// The guard that keeps a change of type from stranding what the card still holds: a stored-value
// card's balance or a count card's uses left. Empty when the card keeps the type that holds it.
QString keepsWhatItHolds(const QString &newKind, QVariantList &binds)
{
    // Each condition adds its own bind, in the order of the text. A change to a count card adds
    // only the stored-value condition, so a balance of 50 on a stored-value card blocks the update
    // while a balance of 0 lets it through.
    QString guard;
    if (newKind != card_issue::kStoredValueCard) {
        guard += QStringLiteral(" AND NOT (COALESCE(hyklx, '') = ? AND COALESCE(czje, 0) <> 0)");
        binds << card_issue::kStoredValueCard;
    }
    if (newKind != card_issue::kCountCard) {
        guard += QStringLiteral(" AND NOT (COALESCE(hyklx, '') = ? AND COALESCE(cs, 0) <> 0)");
        binds << card_issue::kCountCard;
    }
    return guard;
}

// Why the guarded update changed no row: the account is gone, or its type holds value still.
void refuseUnchanged(Operation &members, const QString &card, const QString &newKind)
{
    // Read within the same operation as the update, so the message names the figures as they stand
    // now, not as the form loaded them.
    const auto row = members.selectOne(QStringLiteral("SELECT hyklx, czje, cs FROM xy_hygl WHERE hybh = ?"), {card}, kFailText);
    if (members.failed())
        return;
    if (!row) {
        members.fail(goneText(card));
        return;
    }
    if (row->text(QStringLiteral("hyklx")) == card_issue::kCountCard)
        members.fail(strandedUsesText(card, row->integer(QStringLiteral("cs")), newKind));
    else
        members.fail(strandedValueText(card, row->money(QStringLiteral("czje")), newKind));
}

} // namespace

QString strandedValueText(const QString &card, Money value, const QString &newKind)
{
    return QStringLiteral("储值卡%1还有储值金额%2元，不能改为%3，未修改!").arg(card, value.toPlain(), newKind);
}

QString strandedUsesText(const QString &card, qint64 uses, const QString &newKind)
{
    return QStringLiteral("计次卡%1还剩%2次，不能改为%3，未修改!").arg(card, QString::number(uses), newKind);
}

QString goneText(const QString &card)
{
    return QStringLiteral("会员卡%1的帐户已不存在，未修改!").arg(card);
}

std::optional<Loaded> load(Transaction &members, const QString &card)
{
    const auto row = members.selectOne(QStringLiteral("SELECT hyxm, hyklx, hyxb, dqzt, csrq, dqjf, lxdh, czje, hydj, bz, cs, "
                                                      "sbbm, xfcs FROM xy_hygl WHERE hybh = ?"),
                                       {card});
    // A failed read and a missing account look the same to the caller.
    if (members.sqlcode != 0 || !row)
        return std::nullopt;
    Loaded a;
    a.card = card;
    a.name = textOf(*row, QStringLiteral("hyxm"));
    a.kind = textOf(*row, QStringLiteral("hyklx"));
    a.sex = textOf(*row, QStringLiteral("hyxb"));
    a.state = textOf(*row, QStringLiteral("dqzt"));
    a.birth = row->isNull(QStringLiteral("csrq")) ? QDate() : row->dateTime(QStringLiteral("csrq")).date();
    a.points = row->integer(QStringLiteral("dqjf"));
    a.phone = textOf(*row, QStringLiteral("lxdh"));
    a.value = row->money(QStringLiteral("czje"));
    a.level = textOf(*row, QStringLiteral("hydj"));
    a.remark = textOf(*row, QStringLiteral("bz"));
    a.uses = row->integer(QStringLiteral("cs"));
    a.goods = textOf(*row, QStringLiteral("sbbm"));
    a.payments = row->integer(QStringLiteral("xfcs"));
    return a;
}

QString goodsCodeOf(Transaction &store, const QString &storedGoods)
{
    // The code is tried first, so a text that is one item's code and another's name counts as the
    // code.
    const auto byCode = store.selectOne(QStringLiteral("SELECT xmbm FROM xy_splb_spxmsz WHERE xmbm = ?"), {storedGoods});
    if (byCode)
        return storedGoods;
    const auto byName = store.selectOne(QStringLiteral("SELECT xmbm FROM xy_splb_spxmsz WHERE xmmc = ?"), {storedGoods});
    return byName ? textOf(*byName, QStringLiteral("xmbm")) : QString();
}

std::optional<QString> passwordToStore(const QString &password, const QString &confirmation)
{
    // Without a value change() leaves the password column out of the UPDATE altogether.
    if (password.isEmpty() && confirmation.isEmpty())
        return std::nullopt;
    return card_issue::storedPassword(password);
}

std::optional<qint64> change(Operation &members, const Loaded &loaded, const Typed &typed)
{
    if (members.failed())
        return std::nullopt;
    // Points and payments move by what the operator changed, so that what a settlement added
    // since the form was loaded stays; the points never go below nothing.
    const card_issue::CardFacts &f = typed.form;
    // With 100 loaded, 120 typed and 30 added by a settlement meanwhile, the result is 130 + 20 =
    // 150; writing the typed figure would lose the 30.
    const qint64 pointsChange = f.points - loaded.points;
    const qint64 paymentsChange = typed.payments - loaded.payments;
    const std::optional<QString> password = passwordToStore(f.password, typed.confirmation);
    const QDateTime birth(f.birth.isValid() ? f.birth : kNoBirth, QTime(0, 0));
    // The points change is bound twice, once for the test and once for the result of the CASE.
    QVariantList binds{stored(f.name), stored(f.kind), stored(f.sex), stored(f.state), birth, pointsChange, pointsChange,
                       stored(f.phone), stored(f.level), paymentsChange, stored(f.remark), stored(f.goods)};
    if (password)
        binds << stored(*password);
    // The password's bind, when there is one, stands before the card number and the guard's binds
    // after it, as in the statement.
    binds << loaded.card;
    const QString guard = keepsWhatItHolds(f.kind, binds);
    const QString sql =
        QStringLiteral("UPDATE xy_hygl SET hyxm = ?, hyklx = ?, hyxb = ?, dqzt = ?, csrq = ?, "
                       "dqjf = CASE WHEN COALESCE(dqjf, 0) + ? < 0 THEN 0 ELSE COALESCE(dqjf, 0) + ? END, lxdh = ?, hydj = ?, "
                       "xfcs = COALESCE(xfcs, 0) + ?, bz = ?, sbbm = ?%1 WHERE hybh = ?%2")
            .arg(password ? QStringLiteral(", password = ?") : QString(), guard);
    if (!members.execute(sql, binds, kFailText))
        return std::nullopt;
    if (members.transaction().sqlnrows != 1) {
        refuseUnchanged(members, loaded.card, f.kind);
        return std::nullopt;
    }
    // The database worked out the new points, so they have to be read back before they can be
    // copied.
    const auto card = members.selectOne(QStringLiteral("SELECT dqjf FROM xy_hygl WHERE hybh = ?"), {loaded.card}, kFailText);
    if (!card) {
        if (!members.failed())
            members.fail(goneText(loaded.card));
        return std::nullopt;
    }
    const qint64 points = card->integer(QStringLiteral("dqjf"));
    // The row count is not checked here: a card without a linked profile is no failure.
    if (!members.execute(QStringLiteral("UPDATE u_vipkh SET ljjf = ? WHERE hykh = ?"), {points, loaded.card}, kFailText))
        return std::nullopt;
    return points;
}

bool save(const Loaded &loaded, const Typed &typed, FailureReporter *reporter)
{
    Operation members(db::sqlhy(), QStringLiteral("错误"), reporter);
    // The optional counts as true whenever it holds a value, so a card left with 0 points is still
    // committed.
    return change(members, loaded, typed) && members.commit(kFailText);
}

} // namespace card_change
