#include "platform/worker_transaction.h"

#include "platform/busy_cursor.h"
#include "platform/messagebox.h"

#include <QEventLoop>
#include <QSocketNotifier>

#include <chrono>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

WorkerTransaction::WorkerTransaction(QString name, const Transaction &like)
    : m_transaction(std::move(name)), m_stop(m_transaction.stopper()), m_halt(m_transaction.halter())
{
    m_transaction.followFaultsOf(like);
    m_doneSignal = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_doneSignal >= 0) {
        m_doneNotifier = std::make_unique<QSocketNotifier>(m_doneSignal, QSocketNotifier::Read);
        QObject::connect(m_doneNotifier.get(), &QSocketNotifier::activated, m_doneNotifier.get(), [this] {
            drainWake();
            if (m_waiting && finished())
                m_waiting->quit();
        });
    }
    m_thread = std::thread([this] { serve(); });
}

WorkerTransaction::~WorkerTransaction()
{
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_quit = true;
        // A work the thread has not taken yet is dropped.
        if (m_job) {
            m_job = {};
            m_done = true;
        }
    }
    m_wake.notify_one();
    // The statement a work is running is stopped and no later one starts. One that was just
    // starting as the stop came is stopped again, until the work has returned.
    {
        std::unique_lock<std::mutex> hold(m_mutex);
        while (!m_done) {
            hold.unlock();
            m_halt();
            hold.lock();
            m_returned.wait_for(hold, std::chrono::milliseconds(50), [this] { return m_done; });
        }
    }
    m_thread.join();
    *m_alive = false;
    if (m_waiting)
        m_waiting->quit();
    m_doneNotifier.reset();
    if (m_doneSignal >= 0)
        ::close(m_doneSignal);
}

void WorkerTransaction::serve()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> hold(m_mutex);
            m_wake.wait(hold, [this] { return m_job || m_quit; });
            if (!m_job)
                break;
            job = std::exchange(m_job, {});
        }
        job();
        {
            const std::lock_guard<std::mutex> hold(m_mutex);
            m_done = true;
        }
        m_returned.notify_all();
        // The waiting loop reads m_done itself: the signal only wakes it.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_doneSignal, &one, sizeof one);
    }
    std::function<void()> last;
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        last = std::exchange(m_last, {});
    }
    if (last)
        last();
    // The connection closes on the thread that opened it.
    m_transaction.disconnect();
}

void WorkerTransaction::setLastWork(std::function<void()> last)
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    m_last = std::move(last);
}

bool WorkerTransaction::finished()
{
    const std::lock_guard<std::mutex> hold(m_mutex);
    return m_done;
}

void WorkerTransaction::drainWake()
{
    std::uint64_t count = 0;
    while (::read(m_doneSignal, &count, sizeof count) > 0) {
    }
}

bool WorkerTransaction::run(const Work &work, const Started &started)
{
    if (m_running || !m_doneNotifier)
        return false;
    m_running = true;
    bool result = false;
    {
        const std::lock_guard<std::mutex> hold(m_mutex);
        m_done = false;
        m_job = [&] { result = work(m_transaction); };
    }
    m_wake.notify_one();
    const std::shared_ptr<bool> alive = m_alive;
    {
        const busy_cursor::Scope busy;
        if (started)
            started(m_stop);
        QEventLoop waiting;
        m_waiting = &waiting;
        while (*alive && !finished())
            waiting.exec();
        if (!*alive)
            return false;  // destroyed meanwhile: its members are gone
        m_waiting = nullptr;
    }
    m_running = false;
    for (const auto &[title, text] : m_reporter.take())
        msg::messageBox(title, text, msg::Icon::StopSign);
    return result;
}
