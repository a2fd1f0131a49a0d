#pragma once

#include "platform/money.h"
#include "platform/transaction.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

class Operation;

// The member database of chain mode: a head office's database file of its own, with the
// schema, serving as the member transaction (sqlhy) while the object lives; sqlca stays the
// store's database.
class HeadOfficeDatabase {
public:
    HeadOfficeDatabase();
    ~HeadOfficeDatabase();
    HeadOfficeDatabase(const HeadOfficeDatabase &) = delete;
    HeadOfficeDatabase &operator=(const HeadOfficeDatabase &) = delete;

    bool isReady() const { return m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    Transaction &sqlhy() { return m_t; }
    // A read on a connection of its own, so the member transaction is left as it is.
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;

private:
    QTemporaryDir m_folder;
    ConnectionSpec m_spec;
    Transaction m_t{QStringLiteral("head_office")};
    QString m_problem;
};

#define REQUIRE_HEAD_OFFICE(office) \
    do {                                                     \
        if (!(office).isReady())                             \
            QFAIL(qPrintable((office).problem()));           \
    } while (false)

namespace fixtures {

// u_vipkh: the columns to set; the VIP number is the one given.
struct VipFacts {
    QString card{};         // hykh; empty: null
    int points = 0;         // ljjf
    QDate birth{};          // csrq at 00:00; invalid: null
    QString idNumber{};     // sfz; empty: null
    QString phone{};        // lxdh; empty: null
    QString sex = QStringLiteral("男");  // xb
    QString level = QStringLiteral("一级");  // khdj
    QString category = QStringLiteral("个人");  // lb
    QByteArray photo{};     // photo (and pic_flag "1"); empty: null
};

// xy_hygl: a member card account. Its stored value and uses are opened through the card
// journal (card_journal::open), as an issue does.
struct MemberCardFacts {
    qint64 points = 0;       // dqjf
    Money spent{};           // xfje
    qint64 timesUsed = 0;    // xfcs
    QString holder{};        // hyxm; empty: null
    QString kind = QStringLiteral("储值卡");  // hyklx
    Money balance{};         // czje (a stored-value card)
    qint64 uses = 0;         // cs (a count card)
    QString password{};      // kept as its digest; empty: none
    QString level{};         // hydj; empty: null
};

// u_djb: a redemption of the journal.
struct RedemptionFacts {
    QString card{};          // hykh
    QString name{};          // khmc
    int before = 0;          // yjf
    int after = 0;           // xjf
    Money cash{};            // dxj
    QDateTime at{};          // rq
    QString clerk = QStringLiteral("系统管理员");  // czy
    QString remark{};        // bz
};

// The member rows tests need, on the member transaction; each fact committed on its own, a
// failed one fails the running test with the database's text.
class Members {
public:
    explicit Members(Transaction &t) : m_t(t) {}

    Members &vip(const QString &number, const QString &name, const VipFacts &facts = {});
    Members &card(const QString &number, const MemberCardFacts &facts = {});
    // A card's stored value raised (充值) or lowered (消费) through the journal, committed: what
    // another PC's top-up or payment does meanwhile.
    Members &topUp(const QString &number, Money amount);
    Members &spend(const QString &number, Money amount);
    Members &redemption(const QString &vipNumber, const RedemptionFacts &facts);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    Members &fact(const QString &what, const QString &sql, const QVariantList &binds);
    Members &journalled(const QString &what, const std::function<bool(Operation &)> &step);

    Transaction &m_t;
    QString m_error;
};

} // namespace fixtures
