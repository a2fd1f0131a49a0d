#include "member_fixture.h"

#include "platform/transaction.h"
#include "schema/migrations.h"

#include <QTest>

namespace {

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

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
    db::setMemberTransaction(nullptr);
}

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
    m_error = what + QStringLiteral(": ") + m_t.sqlerrtext;
    m_t.rollback();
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

Members &Members::card(const QString &number, const MemberCardFacts &facts)
{
    return fact(QStringLiteral("card ") + number,
                QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, xfcs) VALUES (?, ?, ?, '可供', ?, 0, ?, ?)"),
                {number, textOrNull(facts.holder), facts.kind, facts.points, facts.spent.toSql(), facts.uses});
}

Members &Members::redemption(const QString &vipNumber, const RedemptionFacts &facts)
{
    return fact(QStringLiteral("redemption of ") + vipNumber,
                QStringLiteral("INSERT INTO u_djb (vipbh, hykh, khmc, yjf, xjf, dxj, rq, czy, bz) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {vipNumber, facts.card, facts.name, facts.before, facts.after, facts.cash.toSql(), facts.at, facts.clerk,
                 facts.remark});
}

} // namespace fixtures
