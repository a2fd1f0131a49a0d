#pragma once

#include "platform/operation.h"
#include "platform/transaction.h"

#include <QList>
#include <QPair>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

class QEventLoop;
class QSocketNotifier;

// A transaction of its own on a thread of its own: its connection is opened, used and closed on
// that thread alone (a Qt connection never changes threads), and each call runs there while the
// calling thread, the window system's, goes on with its events. Calls run one at a time.
//
//     WorkerTransaction worker(QStringLiteral("console"), db::sqlca());
//     worker.run([&](Transaction &t) { return t.connect(spec) && t.execute(sql); },
//                [&](const Transaction::Stop &stop) { /* show what calls stop() */ });
class WorkerTransaction {
public:
    // Not connected until a call connects it. The faults a test arms on `like` reach its
    // statements too (Transaction::followFaultsOf).
    WorkerTransaction(QString name, const Transaction &like);
    // Stops the statement a call is running, and every statement of it not yet started (the work
    // still connecting, or between two statements: they fail at once), and waits for the call to
    // return, then closes the connection on its thread and ends the thread; a work not yet begun
    // never begins. Made from an event handled while a call waits, it ends that call too, which
    // then returns false at once, showing nothing.
    ~WorkerTransaction();
    WorkerTransaction(const WorkerTransaction &) = delete;
    WorkerTransaction &operator=(const WorkerTransaction &) = delete;

    using Work = std::function<bool(Transaction &t)>;
    using Started = std::function<void(const Transaction::Stop &stop)>;
    // Runs `work` on the worker's thread with its transaction, which nothing else touches; this
    // thread handles its events meanwhile, under the busy cursor. `started`, when given, is
    // called here as the work is queued, with what stops the statement it runs (callable from
    // here at any time). The failures reported to reporter() meanwhile are shown here as the
    // call returns. Returns what `work` returned; false at once, without running it, while
    // another call runs (one made from an event handled meanwhile).
    bool run(const Work &work, const Started &started = {});
    bool running() const { return m_running; }
    // Runs on the worker's thread as the worker ends, before its connection closes: what the
    // calls left open there (an operation) ends on its own thread. Set before the first call.
    void setLastWork(std::function<void()> last);

    // For the operations of the work (made on the worker's thread): their failures are shown as
    // stop-sign message boxes on this thread once the call returns, in the order reported.
    FailureReporter &reporter() { return m_reporter; }

private:
    class LaterReporter final : public FailureReporter {
    public:
        void report(const QString &title, const QString &text) override { m_boxes.append({title, text}); }
        QList<QPair<QString, QString>> take() { return std::exchange(m_boxes, {}); }

    private:
        QList<QPair<QString, QString>> m_boxes;
    };

    void serve();
    bool finished();
    void drainWake();

    Transaction m_transaction;
    const Transaction::Stop m_stop;
    const Transaction::Stop m_halt;
    LaterReporter m_reporter;
    // The queue of one: the work waiting for the thread, and whether the last one has returned.
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_returned;
    std::function<void()> m_job;
    std::function<void()> m_last;
    bool m_done = true;
    bool m_quit = false;
    // Written by the thread as a work returns; the calling thread's loop wakes on it.
    int m_doneSignal = -1;
    std::unique_ptr<QSocketNotifier> m_doneNotifier;
    QEventLoop *m_waiting = nullptr;
    bool m_running = false;
    // Cleared by the destructor: a call still waiting on this thread's stack then touches nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::thread m_thread;
};
