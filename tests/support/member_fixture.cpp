/*
 * Builds the member-side rows tests start from and, for chain mode, the separate database that
 * holds them. HeadOfficeDatabase registers its transaction globally while it lives, so code
 * reaching for the member transaction lands there. Members then writes through the transaction it
 * was given: plain rows go through fact(), and changes to a card's value go through journalled()
 * and the card journal. Both keep the first error, after which later calls in a chain do nothing.
 */
#include "member_fixture.h"

#include "hotel/card_journal.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "schema/migrations.h"

#include <QTest>

namespace {

QVariant textOrNull(const QString &text)
{
    // A typed null, so an empty text is stored as NULL rather than as an empty string.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

// Registers the transaction only after both connecting and the schema upgrade succeed; on failure
// m_problem is set and the global member transaction is left alone, so check isReady() first.
HeadOfficeDatabase::HeadOfficeDatabase()
{
    m_spec.database = m_folder.filePath(QStringLiteral("head_office.db"));
    QString error;
    if (!m_t.connect(m_spec) || !schema::upgrade(m_t, &error)) {
        m_problem = QStringLiteral("head office database: ") + (error.isEmpty() ? m_t.sqlerrtext : error);
        return;
    }
    db::setMemberTransaction(&m_t);
}

HeadOfficeDatabase::~HeadOfficeDatabase()
{
    // Runs before the members are destroyed, so the global pointer never outlives m_t.
    db::setMemberTransaction(nullptr);
}

// Gives an invalid QVariant both when the reader cannot connect and when no row matches. It sees
// committed data only.
QVariant HeadOfficeDatabase::scalar(const QString &sql, const QVariantList &binds) const
{
    Transaction reader(QStringLiteral("head_office_reader"));
    if (!reader.connect(m_spec))
        return {};
    const auto row = reader.selectOne(sql, binds);
    return row ? row->value(0) : QVariant();
}

namespace fixtures {

Members &Members::fact(const QString &what, const QString &sql, const QVariantList &binds)
{
    if (!m_error.isEmpty())
        return *this;
    if (m_t.execute(sql, binds) && m_t.commit())
        return *this;
    // The error text is read before the rollback, which is another call on the same transaction.
    m_error = what + QStringLiteral(": ") + m_t.sqlerrtext;
    m_t.rollback();
    // qFail records the failure but does not leave the test function; the sticky m_error is what
    // stops the following facts.
    QTest::qFail(qPrintable(m_error), __FILE__, __LINE__);
    return *this;
}

Members &Members::vip(const QString &number, const QString &name, const VipFacts &facts)
{
    return fact(QStringLiteral("VIP ") + number,
                QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, khdj, lb, csrq, xb, sfz, lxdh, hykh, ljjf, xfcs, photo, pic_flag) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)"),
                {number, name, facts.level, facts.category,
                 facts.birth.isValid() ? QVariant(QDateTime(facts.birth, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>()),
                 facts.sex, textOrNull(facts.idNumber), textOrNull(facts.phone), textOrNull(facts.card), facts.points,
                 facts.photo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(facts.photo),
                 facts.photo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("1"))});
}

// Takes two commits: the row goes in with czje and cs at 0, then the journal opens the balance and
// uses. With a balance of 100, czje is 0 until the second step. If the insert fails, journalled()
// returns at once.
Members &Members::card(const QString &number, const MemberCardFacts &facts)
{
    fact(QStringLiteral("card ") + number,
         QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, xfcs, cs, hydj, password) "
                        "VALUES (?, ?, ?, '可供', ?, 0, ?, ?, 0, ?, ?)"),
         {number, textOrNull(facts.holder), facts.kind, facts.points, facts.spent.toSql(), facts.timesUsed,
          textOrNull(facts.level), facts.password.isEmpty() ? QString("") : text::passwordDigest(facts.password)});
    return journalled(QStringLiteral("opening of card ") + number, [&](Operation &op) {
        return card_journal::open(op, {number, {}, {}, {}, {}}, facts.balance, facts.uses, {}).has_value();
    });
}

Members &Members::topUp(const QString &number, Money amount)
{
    return journalled(QStringLiteral("top-up of card ") + number, [&](Operation &op) {
        return card_journal::credit(op, {number, {}, {}, {}, {}}, amount, {}).has_value();
    });
}

Members &Members::spend(const QString &number, Money amount)
{
    return journalled(QStringLiteral("spend from card ") + number, [&](Operation &op) {
        return card_journal::debit(op, {number, {}, {}, {}, {}}, amount, {}, QStringLiteral("not enough")).has_value();
    });
}

// Runs one journal step and commits it as an operation of its own; a step returning false, such as
// a debit without a result, fails the test just like a failed commit.
Members &Members::journalled(const QString &what, const std::function<bool(Operation &)> &step)
{
    if (!m_error.isEmpty())
        return *this;
    CollectingReporter reporter;
    Operation op(m_t, QStringLiteral("错误"), &reporter);
    if (step(op) && op.commit())
        return *this;
    m_error = what + QStringLiteral(": ") + op.failureText();
    QTest::qFail(qPrintable(m_error), __FILE__, __LINE__);
    return *this;
}

Members &Members::redemption(const QString &vipNumber, const RedemptionFacts &facts)
{
    return fact(QStringLiteral("redemption of ") + vipNumber,
                QStringLiteral("INSERT INTO u_djb (vipbh, hykh, khmc, yjf, xjf, dxj, rq, czy, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {vipNumber, facts.card, facts.name, facts.before, facts.after, facts.cash.toSql(), facts.at, facts.clerk,
                 facts.remark});
}

} // namespace fixtures
