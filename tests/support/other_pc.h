#pragma once

#include "platform/operation.h"
#include "platform/transaction.h"
#include "test_database.h"

#include <QDeadlineTimer>
#include <QThread>
#include <functional>
#include <future>
#include <thread>

// Another PC on the PostgreSQL test server: on a connection and thread of its own it runs
// `work` in an open operation, holds the rows it wrote until this PC's connection waits for
// one of them, and then commits. The test calls hold(), then the action under test (which
// blocks until the other PC commits), then finish().
class OtherPc {
public:
    OtherPc(ConnectionSpec server, std::function<bool(Operation &)> work) : m_server(std::move(server)), m_work(std::move(work)) {}
    ~OtherPc()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // True once the work is done and held; false when it failed.
    bool hold()
    {
        std::future<bool> holding = m_holding.get_future();
        m_thread = std::thread([this] { run(); });
        return holding.get();
    }
    // True when the other PC saw this PC wait for it and then committed.
    bool finish()
    {
        m_thread.join();
        return m_sawWaiter && m_committed;
    }
    QString failure() const { return m_failure; }

private:
    void run()
    {
        Transaction pc(QStringLiteral("other_pc"));
        Transaction watcher(QStringLiteral("other_pc_watcher"));
        CollectingReporter reporter;
        bool held = false;
        {
            Operation op(pc, QStringLiteral("出错"), &reporter);
            held = pc.connect(m_server) && watcher.connect(m_server) && m_work(op);
            m_failure = reporter.texts().join(QLatin1Char('\n'));
            m_holding.set_value(held);
            if (held) {
                // Wait until a statement of this PC's connection waits for a lock.
                const QDeadlineTimer deadline(10000);
                while (!m_sawWaiter && !deadline.hasExpired()) {
                    const auto row = watcher.selectOne(QStringLiteral(
                        "SELECT COUNT(*) AS n FROM pg_stat_activity WHERE wait_event_type = 'Lock' AND datname = current_database()"));
                    m_sawWaiter = row && row->integer(QStringLiteral("n")) > 0;
                    if (!m_sawWaiter)
                        QThread::msleep(20);
                }
                m_committed = op.commit();
            }
        }
        watcher.disconnect();
        pc.disconnect();
    }

    ConnectionSpec m_server;
    std::function<bool(Operation &)> m_work;
    std::promise<bool> m_holding;
    std::thread m_thread;
    bool m_sawWaiter = false;
    bool m_committed = false;
    QString m_failure;
};

// Another PC's `work` and this PC's `mine` at the same moment, as far as the test's database
// lets them: on the server the other PC holds its work open until `mine` waits for it, then
// commits; the embedded database lets one PC write at a time, so there the other PC commits
// first. Empty when it went so; otherwise why not.
inline QString raceWithOtherPc(const ConnectionSpec &server, const std::function<bool(Operation &)> &work,
                               const std::function<void()> &mine)
{
    if (TestDatabase::backend() == QLatin1String("postgres")) {
        OtherPc other(server, work);
        if (!other.hold())
            return QStringLiteral("the other PC failed: ") + other.failure();
        mine();
        return other.finish() ? QString() : QStringLiteral("this PC did not wait for the other PC");
    }
    Transaction otherPc(QStringLiteral("other_pc"));
    CollectingReporter reporter;
    if (!otherPc.connect(server))
        return QStringLiteral("the other PC could not connect");
    {
        Operation op(otherPc, QStringLiteral("出错"), &reporter);
        if (!work(op) || !op.commit())
            return QStringLiteral("the other PC failed: ") + reporter.texts().join(QLatin1Char('\n'));
    }
    mine();
    return QString();
}
