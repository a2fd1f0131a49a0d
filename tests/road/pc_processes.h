#pragma once

#include "frontdesk/settlement/bill_data.h"
#include "frontdesk/settlement/settlement_data.h"
#include "hotel/session.h"
#include "message_recorder.h"
#include "platform/globals.h"
#include "platform/transaction.h"
#include "test_database.h"
#include "test_environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// Front-desk PCs as processes: the test program runs itself again as a child PC (the operations
// work on the process-wide sqlca and session globals). The parent names the child's role, its
// number and the database in the environment; the child connects sqlca, says "ready", waits at
// the gate (a PostgreSQL advisory lock the parent holds) when there is one, runs its one
// operation and says what the operator would have been shown. Every wait is bounded: a PC that
// does not answer in time is killed and the test fails.
namespace pcs {

inline const char *const kRoleVariable = "HOTEL_PC_ROLE";
inline const char *const kNumberVariable = "HOTEL_PC_NUMBER";
inline const char *const kArgumentVariable = "HOTEL_PC_ARGUMENT";
inline const char *const kGateVariable = "HOTEL_PC_GATE";
inline const char *const kDriverVariable = "HOTEL_PC_DRIVER";
inline const char *const kDatabaseVariable = "HOTEL_PC_DATABASE";
inline const char *const kHostVariable = "HOTEL_PC_HOST";
inline const char *const kPortVariable = "HOTEL_PC_PORT";
inline const char *const kUserVariable = "HOTEL_PC_USER";

// What a PC's operator is shown at the end of its operation.
struct Said {
    QString kind;  // as the role names its outcomes ("done", ...)
    QString title;
    QString text;
    QString line() const { return kind + QLatin1Char('|') + title + QLatin1Char('|') + text; }
};

// What a role says of its operation: it went through, or not (the text says why).
inline const QString kDone = QStringLiteral("done");
inline const QString kNotDone = QStringLiteral("not done");

// --- in the child ------------------------------------------------------------------------------

inline bool isChild()
{
    return qEnvironmentVariableIsSet(kRoleVariable);
}
inline int number()
{
    return qEnvironmentVariableIntValue(kNumberVariable);
}
inline QString argument()
{
    return qEnvironmentVariable(kArgumentVariable);
}

// PC n's terminal and the operator on duty there.
inline QString terminalOf(int pc)
{
    return QStringLiteral("总台%1").arg(pc);
}
inline QString clerkOf(int pc)
{
    return QStringLiteral("前台%1").arg(pc);
}

// PC `pc` (this child's number by default) once its operator has logged in at its own terminal,
// on duty there, with the server clock at `now`; message boxes are recorded, never shown.
struct LoggedInPc {
    TemporarySettings settings;  // door cards and police files of this PC
    FakeServerClock clock;
    MessageRecorder messages;
    explicit LoggedInPc(const QDateTime &now, int pc = number()) : clock(now)
    {
        resetGlobals();
        session::logIn(clerkOf(pc), QStringLiteral("前台"), QString(), now);
        session::setTerminal(terminalOf(pc));
        session::setFrontDesk(clerkOf(pc), now);
    }
    ~LoggedInPc() { resetGlobals(); }
};

// 结账 of the settlement window for `request` (the guest, his name and how he pays), every
// question answered yes. The guest's bill is loaded before the start, as the window loads it;
// "not loaded" when it could not be read.
inline Said settleBill(settlement::Request request, const std::function<bool()> &ready)
{
    struct YesPrompts final : settlement::Prompts {
        bool confirmRunAway(const QString &, const QString &) override { return true; }
        bool confirmCard(const QString &, const QString &, bool) override { return true; }
    };
    Transaction &t = db::sqlca();
    const auto stays = bill_data::readUnsettledStays(t, request.guest);
    const auto others = bill_data::readOpenCharges(t, request.guest);
    const auto account = bill_data::readGuest(t, request.guest, request.guestName);
    t.rollback();
    if (!stays.rows || !others.rows || !account.guest)
        return {QStringLiteral("not loaded"), QString(), stays.failure + others.failure + account.failure};
    for (const bill_data::Stay &stay : *stays.rows)
        request.rooms << settlement::RoomLine{stay.historyId, stay.room, stay.due};
    request.others = *others.rows;
    request.roomsAsLoaded = request.rooms;
    request.othersAsLoaded = request.others;
    request.deposit = account.guest->deposit;
    if (!ready())
        return {};
    YesPrompts prompts;
    const settlement::Outcome outcome = settlement::settle(request, prompts);
    return {outcome.kind == settlement::Outcome::Kind::Settled ? kDone : kNotDone, outcome.title, outcome.text};
}

// One line to the parent.
inline void tell(const QByteArray &line)
{
    std::fputs(("pc> " + line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The parent's database. The test server trusts its local users: no password is handed on.
inline ConnectionSpec childTarget()
{
    ConnectionSpec target;
    target.driver = qEnvironmentVariable(kDriverVariable);
    target.database = qEnvironmentVariable(kDatabaseVariable);
    target.host = qEnvironmentVariable(kHostVariable);
    target.port = qEnvironmentVariableIsSet(kPortVariable) ? qEnvironmentVariableIntValue(kPortVariable) : -1;
    target.user = qEnvironmentVariable(kUserVariable);
    return target;
}

// A role: sets up its PC (globals), reads what its window shows, calls `ready` (which waits at
// the gate when there is one), runs the operation and returns what was shown. sqlca is
// connected to the parent's database before the role runs.
using Role = std::function<Said(const std::function<bool()> &ready)>;

// The child's whole life: the role the parent asked for, its outcome told, exit code 0; 2 when
// it could not connect, the role is unknown or the gate failed.
inline int runChild(const std::map<QString, Role> &roles)
{
    const auto found = roles.find(qEnvironmentVariable(kRoleVariable));
    if (found == roles.end()) {
        tell("unknown role");
        return 2;
    }
    if (!db::sqlca().connect(childTarget())) {
        tell("no connection: " + db::sqlca().sqlerrtext.toUtf8());
        return 2;
    }
    bool gateOk = true;
    const auto ready = [&gateOk]() {
        tell("ready");
        if (!qEnvironmentVariableIsSet(kGateVariable))
            return true;
        // Blocks while the parent holds the lock exclusively.
        Transaction gate(QStringLiteral("gate"));
        if (!gate.connect(childTarget()) || !gate.selectOne(QStringLiteral("SELECT pg_advisory_lock_shared(?)"),
                                                            {qEnvironmentVariableIntValue(kGateVariable)})) {
            tell("gate failed: " + gate.sqlerrtext.toUtf8());
            gateOk = false;
            return false;
        }
        gate.disconnect();
        return true;
    };
    const Said said = found->second(ready);
    db::sqlca().disconnect();
    if (!gateOk)
        return 2;
    tell("said " + said.line().toUtf8().toBase64());
    return 0;
}

// --- in the parent -----------------------------------------------------------------------------

// The PCs of one race, started on the test's database.
class Pcs {
public:
    struct Pc {
        QString role;
        QString argument;
    };
    // What one PC did: its outcome, or why there is none (it died, was killed, timed out).
    struct Result {
        Pc pc;
        std::optional<Said> said;
        QString problem;
        QByteArray errors;  // its stderr
    };

    explicit Pcs(ConnectionSpec target) : m_target(std::move(target)) {}
    ~Pcs()
    {
        for (auto &process : m_processes)
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
    }

    // Starts the PCs. With `gate`, each waits at the advisory lock `gate` until openGate().
    void start(const QList<Pc> &pcs, std::optional<int> gate)
    {
        if (gate) {
            m_gateHolder = std::make_unique<Transaction>(QStringLiteral("gate_holder"));
            if (!m_gateHolder->connect(m_target) || !m_gateHolder->selectOne(QStringLiteral("SELECT pg_advisory_lock(?)"), {*gate})) {
                m_problem = QStringLiteral("cannot hold the gate: ") + m_gateHolder->sqlerrtext;
                return;
            }
            m_gate = gate;
        }
        for (qsizetype i = 0; i < pcs.size(); ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kRoleVariable), pcs[i].role);
            env.insert(QString::fromLatin1(kNumberVariable), QString::number(i + 1));
            env.insert(QString::fromLatin1(kArgumentVariable), pcs[i].argument);
            env.insert(QString::fromLatin1(kDriverVariable), m_target.driver);
            env.insert(QString::fromLatin1(kDatabaseVariable), m_target.database);
            env.insert(QString::fromLatin1(kHostVariable), m_target.host);
            env.insert(QString::fromLatin1(kPortVariable), QString::number(m_target.port));
            env.insert(QString::fromLatin1(kUserVariable), m_target.user);
            if (gate)
                env.insert(QString::fromLatin1(kGateVariable), QString::number(*gate));
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(env);
            process->setProgram(QCoreApplication::applicationFilePath());
            process->start();
            m_processes.push_back(std::move(process));
            m_lines.append(QList<QByteArray>());
            m_pending.append(QByteArray());
            m_results.append(Result{pcs[i], std::nullopt, QString(), QByteArray()});
        }
    }

    // Waits until every PC waits at the gate, then opens it: they all start at once.
    bool openGate(int waitMs = 20000)
    {
        if (!m_problem.isEmpty() || !m_gate)
            return false;
        const QDeadlineTimer deadline(waitMs);
        while (!deadline.hasExpired()) {
            const auto row = m_gateHolder->selectOne(QStringLiteral(
                "SELECT COUNT(*) AS n FROM pg_locks WHERE locktype = 'advisory' AND NOT granted AND objid = ? "
                "AND database = (SELECT oid FROM pg_database WHERE datname = current_database())"), {*m_gate});
            if (row && row->integer(QStringLiteral("n")) == qint64(m_processes.size())) {
                m_gateHolder->selectOne(QStringLiteral("SELECT pg_advisory_unlock(?)"), {*m_gate});
                m_gateHolder->disconnect();
                return true;
            }
            for (std::size_t i = 0; i < m_processes.size(); ++i)
                if (m_processes[i]->state() == QProcess::NotRunning) {
                    read(int(i));
                    m_problem = QStringLiteral("PC %1 ended before the start: %2").arg(i + 1).arg(QString::fromUtf8(m_processes[i]->readAllStandardError()));
                    return false;
                }
            QThread::msleep(20);
        }
        m_problem = QStringLiteral("the PCs did not all reach the start in time");
        return false;
    }

    // Waits until PC `i` (from 0) says `line`; false when it ends first or the time is up.
    bool waitFor(int i, const QByteArray &line, int waitMs = 20000)
    {
        const QDeadlineTimer deadline(waitMs);
        while (!deadline.hasExpired()) {
            read(i);
            if (m_lines[i].contains(line))
                return true;
            if (m_processes[i]->state() == QProcess::NotRunning)
                return false;
            m_processes[i]->waitForReadyRead(50);
        }
        return false;
    }

    // What PC `i` (from 0) has said so far, line by line.
    QList<QByteArray> linesSoFar(int i)
    {
        read(i);
        return m_lines[i];
    }

    // Waits until PC `i` (from 0) has ended; false when the time is up.
    bool waitForEnd(int i, int waitMs = 20000)
    {
        const bool ended = m_processes[i]->state() == QProcess::NotRunning || m_processes[i]->waitForFinished(waitMs);
        read(i);
        return ended;
    }

    // kill -9.
    void kill(int i)
    {
        m_processes[i]->kill();
        m_processes[i]->waitForFinished(10000);
        m_results[i].problem = QStringLiteral("killed");
    }

    // Waits for every PC to end (killing those still running after `waitMs`) and reads what each said.
    const QList<Result> &finish(int waitMs = 20000)
    {
        const QDeadlineTimer deadline(waitMs);
        for (std::size_t i = 0; i < m_processes.size(); ++i) {
            QProcess &process = *m_processes[i];
            while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
                process.waitForFinished(50);
                read(int(i));
            }
            Result &result = m_results[qsizetype(i)];
            if (process.state() != QProcess::NotRunning) {
                process.kill();
                process.waitForFinished(5000);
                result.problem = QStringLiteral("timed out");
            }
            read(int(i));
            result.errors = process.readAllStandardError();
            for (const QByteArray &line : m_lines[qsizetype(i)])
                if (line.startsWith("said "))
                    result.said = parse(line.mid(5));
            if (!result.said && result.problem.isEmpty())
                result.problem = QStringLiteral("ended (exit %1) without an outcome: %2")
                                     .arg(process.exitCode())
                                     .arg(QString::fromUtf8(m_lines[qsizetype(i)].join(" / ")));
        }
        return m_results;
    }

    QString problem() const { return m_problem; }

    // The results as text for a failure message.
    static QString describe(const QList<Result> &results)
    {
        QStringList lines;
        for (qsizetype i = 0; i < results.size(); ++i) {
            const Result &r = results[i];
            lines << QStringLiteral("PC %1 %2: %3").arg(i + 1).arg(r.pc.role, r.said ? r.said->line() : r.problem);
            if (!r.said && !r.errors.isEmpty())
                lines << QString::fromUtf8(r.errors.right(2000));
        }
        return lines.join(QLatin1Char('\n'));
    }

private:
    static Said parse(const QByteArray &base64)
    {
        const QString text = QString::fromUtf8(QByteArray::fromBase64(base64));
        Said said;
        said.kind = text.section(QLatin1Char('|'), 0, 0);
        said.title = text.section(QLatin1Char('|'), 1, 1);
        said.text = text.section(QLatin1Char('|'), 2);
        return said;
    }
    void read(int i)
    {
        m_pending[i] += m_processes[i]->readAllStandardOutput();
        qsizetype end;
        while ((end = m_pending[i].indexOf('\n')) >= 0) {
            const QByteArray line = m_pending[i].left(end);
            m_pending[i].remove(0, end + 1);
            if (line.startsWith("pc> "))
                m_lines[i].append(line.mid(4));
        }
    }

    ConnectionSpec m_target;
    std::unique_ptr<Transaction> m_gateHolder;
    std::optional<int> m_gate;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QList<QList<QByteArray>> m_lines;
    QList<QByteArray> m_pending;
    QList<Result> m_results;
    QString m_problem;
};

// Runs the PCs on `target`, started together behind `gate`, and waits up to `waitMs` for them.
// Each must say something: else the test fails and the result is empty. `meanwhile` runs once
// they have started.
inline QList<Pcs::Result> race(const ConnectionSpec &target, const QList<Pcs::Pc> &pcs, int gate, int waitMs,
                               const std::function<void(Pcs &)> &meanwhile = {})
{
    Pcs running(target);
    running.start(pcs, gate);
    if (!running.openGate()) {
        const QString problem = running.problem();
        running.finish(1000);
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return {};
    }
    if (meanwhile)
        meanwhile(running);
    const QList<Pcs::Result> results = running.finish(waitMs);
    for (const Pcs::Result &result : results)
        if (!result.said) {
            QTest::qFail(qPrintable(Pcs::describe(results)), __FILE__, __LINE__);
            return {};
        }
    return results;
}

} // namespace pcs
