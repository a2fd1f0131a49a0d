#pragma once

#include "fault_sweep.h"
#include "member_desk.h"
#include "platform/clock.h"
#include "platform/money.h"
#include "platform/row.h"
#include "platform/transaction.h"

#include <QStringList>

// What an issue left in the two databases, as text a test compares: the accounts and the
// card journal on the member connection, the bills on the store's. Read outside any operation.
namespace issued {

// The head office's first commit failing as one whose connection was lost during its COMMIT,
// after going through first when `wentThrough`; unless `answers`, the head office cannot be asked
// anything after it either.
inline Transaction::FaultPlan lostCommit(Transaction &members, bool wentThrough, bool answers)
{
    Transaction::FaultPlan plan{.failStatement = 0, .failCommit = true, .atStatement = {}, .firstCommitOnly = true,
                                .committedFirst = wentThrough};
    if (!answers)
        plan.afterCommit = [&members] {
            members.armFaults({.failStatement = 1, .failCommit = false, .atStatement = {}, .countReads = true});
        };
    return plan;
}

inline QString cell(const Row &row, const QString &column)
{
    const QVariant value = row.value(column);
    if (value.isNull())
        return QStringLiteral("<null>");
    return value.toString();
}

inline QString timeOf(const Row &row, const QString &column)
{
    return row.dateTime(column).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

inline QString money(const Row &row, const QString &column)
{
    return row.money(column).toPlain();
}

// hybh|hyxm|hyklx|hyxb|dqzt|csrq|dqjf|lxdh|czje|hydj|bz|xfje|cs|sbbm|xfcs, by card number.
inline QStringList accounts(Transaction &members)
{
    QStringList out;
    for (const Row &r : members.select(QStringLiteral("SELECT * FROM xy_hygl ORDER BY hybh")))
        out.append(QStringList{cell(r, "hybh"), cell(r, "hyxm"), cell(r, "hyklx"), cell(r, "hyxb"), cell(r, "dqzt"),
                               timeOf(r, "csrq"), cell(r, "dqjf"), cell(r, "lxdh"), money(r, "czje"), cell(r, "hydj"),
                               cell(r, "bz"), money(r, "xfje"), cell(r, "cs"), cell(r, "sbbm"), cell(r, "xfcs")}
                       .join(QLatin1Char('|')));
    return out;
}

inline QString password(Transaction &members, const QString &card)
{
    const auto row = members.selectOne(QStringLiteral("SELECT password FROM xy_hygl WHERE hybh = ?"), {card});
    return row ? cell(*row, "password") : QStringLiteral("<no card>");
}

// The bills, header and line joined: dh|zj|zk|zkhje|ss|czy|sj|bz|jjfs|jdsj|jbjh and
// sph|xfxm|dj|sl|xmzj|xfrq|czy|rzrq|syy|jjfs|jbjh, by bill number.
inline QStringList bills(Transaction &store)
{
    QStringList out;
    for (const Row &r : store.select(QStringLiteral(
             "SELECT h.dh, h.zj, h.zk, h.zkhje, h.ss, h.czy, h.sj, h.bz, h.jjfs, h.jdsj, h.jbjh, l.sph, l.xfxm, l.dj, "
             "l.sl, l.xmzj, l.xfrq, l.czy AS lczy, l.rzrq, l.syy, l.jjfs AS ljjfs, l.jbjh AS ljbjh "
             "FROM xy_jz h LEFT JOIN xy_jzzd l ON l.dh = h.dh ORDER BY h.dh")))
        out.append(QStringList{cell(r, "dh"), money(r, "zj"), r.money("zk").toShortText(), money(r, "zkhje"), money(r, "ss"),
                               cell(r, "czy"), timeOf(r, "sj"), cell(r, "bz"), cell(r, "jjfs"), timeOf(r, "jdsj"),
                               cell(r, "jbjh"), cell(r, "sph"), cell(r, "xfxm"), money(r, "dj"),
                               r.money("sl").toShortText(), money(r, "xmzj"), timeOf(r, "xfrq"), cell(r, "lczy"),
                               timeOf(r, "rzrq"), cell(r, "syy"), cell(r, "ljjfs"), cell(r, "ljbjh")}
                       .join(QLatin1Char('|')));
    return out;
}

inline qint64 count(Transaction &t, const QString &table)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table);
    return row ? row->integer(QStringLiteral("n")) : -1;
}

// hybh|lx|je|cs|ye|sycs|dh|rq|czy|mdmc, in the order written.
inline QStringList journal(Transaction &members)
{
    QStringList out;
    for (const Row &r : members.select(QStringLiteral("SELECT * FROM xy_hygl_mx ORDER BY id")))
        out.append(QStringList{cell(r, "hybh"), cell(r, "lx"), money(r, "je"), cell(r, "cs"), money(r, "ye"),
                               cell(r, "sycs"), cell(r, "dh"), timeOf(r, "rq"), cell(r, "czy"), cell(r, "mdmc")}
                       .join(QLatin1Char('|')));
    return out;
}

// From now on each reading of the server clock is a second after the one before, the first at
// the desk's time: a save that stamps its rows with more than one reading shows it.
inline void tickServerClock(member_desk::Desk &desk)
{
    clocks::setServerClock([&desk, readings = 0]() mutable { return desk.server.now().addSecs(readings++); });
}

// The rows of card money: bills and their lines on the store's connection, journal rows on the
// member connection ("xy_jz=0 xy_jzzd=0 xy_hygl_mx=0" when none).
inline QString moneyRows(member_desk::Desk &desk)
{
    return QStringLiteral("xy_jz=%1 xy_jzzd=%2 xy_hygl_mx=%3")
        .arg(count(desk.database.sqlca(), QStringLiteral("xy_jz")))
        .arg(count(desk.database.sqlca(), QStringLiteral("xy_jzzd")))
        .arg(count(desk.sqlhy(), QStringLiteral("xy_hygl_mx")));
}
inline const QString kNoMoneyRows = QStringLiteral("xy_jz=0 xy_jzzd=0 xy_hygl_mx=0");

// A fault at each statement and commit of an issue on each connection it writes (`storeToo`:
// the store's, where its bills go, beside the member database): the swept connection as
// `faults::sweep` checks it, the other left as it was, and one "错误" box naming the fault.
// `issue(n)` issues under the card numbers of run n (each connection's clean run issues them,
// so the next sweep takes others) and returns whether it saved.
inline QString sweepBoth(member_desk::Desk &desk, bool storeToo, const std::function<bool(int run)> &issue)
{
    Transaction &store = desk.database.sqlca();
    Transaction &members = desk.sqlhy();
    QList<Transaction *> swept;
    if (storeToo || &store == &members)
        swept.append(&store);
    if (&store != &members)
        swept.append(&members);
    for (int run = 0; run < swept.size(); ++run) {
        Transaction &t = *swept[run];
        Transaction &other = &t == &store ? members : store;
        const faults::Snapshot otherBefore = faults::Snapshot::take(other);
        bool savedUnderFault = false;
        const faults::Result result = faults::sweep(
            t,
            [&] {
                desk.messages.clear();
                savedUnderFault = issue(run) && t.faultHit();
            },
            [&](const QString &where) {
                const QString difference = &other == &t ? QString() : otherBefore.difference(faults::Snapshot::take(other));
                const bool told = desk.messages.count() == 1 && desk.messages.last().title == QStringLiteral("错误")
                                  && desk.messages.last().text.contains(Transaction::kInjectedFault);
                if (!told || !difference.isEmpty() || savedUnderFault)
                    qWarning("%s: %s\n%s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))),
                             qPrintable(difference));
                return told && difference.isEmpty() && !savedUnderFault;
            });
        if (!result.ok)
            return t.name() + QStringLiteral(": ") + result.problem;
    }
    return {};
}

} // namespace issued
