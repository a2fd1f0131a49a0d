#include "finance/night_audit/free_sql_data.h"

#include "platform/connection_guard.h"
#include "platform/operation.h"
#include "platform/sql_words.h"
#include "platform/transaction.h"
#include "platform/worker_transaction.h"

#include <QObject>
#include <atomic>
#include <memory>

namespace free_sql {

namespace {

const QString kTwoStatements = QStringLiteral("一次只能执行一条SQL语句！");
const QString kOpenQuote = QStringLiteral("SQL语句中有未结束的引号或注释！");
const QString kConnectionStatement = QStringLiteral("不能执行改变数据库连接设置的SQL语句（%1）！");

bool isQueryWord(const QString &word)
{
    static const QStringList words{QStringLiteral("select"), QStringLiteral("with"), QStringLiteral("values"),
                                   QStringLiteral("table"), QStringLiteral("show")};
    return words.contains(word);
}

// Statements that change the program's connection rather than the data: what they set stays
// with the connection whatever the answer to the question (or, on PostgreSQL, once kept).
bool isConnectionWord(const QString &word)
{
    static const QStringList words{QStringLiteral("pragma"), QStringLiteral("attach"), QStringLiteral("detach"),
                                   QStringLiteral("vacuum"), QStringLiteral("set"),    QStringLiteral("reset"),
                                   QStringLiteral("copy"),   QStringLiteral("listen")};
    return words.contains(word);
}

} // namespace

const std::array<Preset, 4> &presets()
{
    static const std::array<Preset, 4> list{{
        {QStringLiteral("1  修改接预"), QStringLiteral("update u_zbyb set jyf=***  where zdh='总台一号机';")},
        {QStringLiteral("2  修改接营"), QStringLiteral("update u_zbyb set jyy=***  where zdh='总台一号机';")},
        {QStringLiteral("3  修改期预"), QStringLiteral("update u_zbyb set qyf=***  where zdh='总台一号机';")},
        {QStringLiteral("4  修改期营"), QStringLiteral("update u_zbyb set qyy=***  where zdh='总台一号机';")},
    }};
    return list;
}

Statement read(const QString &typed, Dialect::Backend backend)
{
    // Only the space character is cut; line breaks and tabs stay with the text.
    qsizetype first = 0;
    qsizetype last = typed.size();
    while (first < last && typed.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && typed.at(last - 1) == QLatin1Char(' '))
        --last;
    const QString text = typed.mid(first, last - first);

    Statement statement;
    sql::Scanner scanner(text, backend);
    if (!scanner.skipGaps()) {
        statement.kind = Kind::Refused;
        statement.refusal = kOpenQuote;
        return statement;
    }
    if (scanner.atEnd())
        return statement;  // blank

    qsizetype end = -1;
    while (!scanner.atEnd()) {
        if (scanner.at(u';')) {
            end = scanner.position() + 1;
            break;
        }
        if (!scanner.step()) {
            statement.kind = Kind::Refused;
            statement.refusal = kOpenQuote;
            return statement;
        }
    }
    if (end >= 0) {
        scanner.advance();
        if (!scanner.skipGaps()) {
            statement.kind = Kind::Refused;
            statement.refusal = kOpenQuote;
            return statement;
        }
        if (!scanner.atEnd()) {
            statement.kind = Kind::Refused;
            statement.refusal = kTwoStatements;
            return statement;
        }
    }
    statement.text = end >= 0 ? text.left(end) : text;
    // An EXPLAIN is what it explains: some statements take effect as they are explained.
    const QString word = sql::explainedKeyword(statement.text, backend);
    if (isConnectionWord(word)) {
        statement.kind = Kind::Refused;
        statement.refusal = kConnectionStatement.arg(word.toUpper());
        statement.text.clear();
        return statement;
    }
    statement.kind = isQueryWord(word) ? Kind::Query : Kind::Change;
    return statement;
}

const QString &stoppedText()
{
    static const QString text = QStringLiteral("SQL语句已停止执行，没有保存任何数据！");
    return text;
}

QString connectionRefusal(const QString &what)
{
    return kConnectionStatement.arg(what);
}

std::optional<qint64> change(Operation &op, const QString &sql, const std::function<bool()> &stopped)
{
    Transaction &t = op.transaction();
    // The statement runs inside the operation's transaction, whatever its first word.
    if (!t.begin()) {
        op.failWithDatabaseText(QString());
        return std::nullopt;
    }
    bool ran = false;
    QString refused;
    {
        const ConnectionGuard guard(t);
        ran = t.execute(sql);
        refused = guard.refused();
    }
    if (ran)
        return qMax<qint64>(0, t.sqlnrows);
    if (!refused.isEmpty())
        op.fail(connectionRefusal(refused));
    else if (stopped && stopped())
        op.fail(stoppedText());
    else
        op.failWithDatabaseText(QString());
    return std::nullopt;
}

struct Session::Impl {
    explicit Impl(const Transaction &program)
        : spec(program.connectionSpec()), backend(program.dialect().backend()),
          worker(QStringLiteral("console"), program)
    {
    }

    // Runs `work` on the session's thread while `waiting` waits; `stopped` tells, once it returns,
    // whether the operator stopped it.
    bool run(const WorkerTransaction::Work &work, const Waiting &waiting, bool &stopped)
    {
        stop = false;
        std::unique_ptr<QObject> shown;
        const bool result = worker.run(work, [&](const Transaction::Stop &stopper) {
            if (!waiting)
                return;
            shown.reset(waiting([this, stopper] {
                stop = true;
                stopper();
            }));
        });
        stopped = stop;
        return result;
    }

    // On the session's thread: the connection, opened when it is not.
    bool opened(Transaction &t) const { return t.isConnected() || t.connect(spec); }

    // On the session's thread, once a statement has ended: what it left in the server's session
    // goes with the connection. Its advisory locks are let go first, so that they are free as
    // this returns (the server ends a closed session a moment later).
    void settle(Transaction &t) const
    {
        if (backend != Dialect::Backend::Postgres || t.inTransaction() || !t.isConnected())
            return;
        t.selectOne(QStringLiteral("SELECT pg_catalog.pg_advisory_unlock_all()"));
        t.disconnect();
    }

    const ConnectionSpec spec;
    const Dialect::Backend backend;
    WorkerTransaction worker;
    // Set here when the operator stops the statement, read on the session's thread.
    std::atomic<bool> stop{false};
    // The operation of a change, on the session's thread, until end().
    std::optional<Operation> op;
};

Session::Session(const Transaction &program) : m(std::make_unique<Impl>(program)) {}

Session::~Session()
{
    // An operation still open ends on its own thread.
    if (m->op)
        m->worker.run([this](Transaction &) {
            m->op.reset();
            return true;
        });
}

std::optional<Rows> Session::query(const QString &sql, int keep, const Waiting &waiting, bool &stopped,
                                   QString &failure)
{
    Rows rows;
    QString why;
    const bool ok = m->run([&](Transaction &t) {
        QString refused;
        const bool read = m->opened(t) && t.readOnly([&] {
            const ConnectionGuard guard(t);
            const bool ran = t.selectEach(sql, {}, [&](const QStringList &columns, QVector<QVariant> &values) {
                if (rows.columns.isEmpty())
                    rows.columns = columns;
                if (rows.rows.size() < keep)
                    rows.rows.append(values);
                ++rows.count;
            });
            refused = guard.refused();
            return ran;
        });
        if (!read)
            why = refused.isEmpty() ? t.sqlerrtext : connectionRefusal(refused);
        m->settle(t);
        return read;
    }, waiting, stopped);
    stopped = stopped && !ok;
    failure = ok || stopped ? QString() : why;
    if (!ok)
        return std::nullopt;
    return rows;
}

std::optional<qint64> Session::change(const QString &sql, const Waiting &waiting, bool &changedNone)
{
    std::optional<qint64> changed;
    bool none = false;
    bool stopped = false;
    m->run([&](Transaction &t) {
        m->op.emplace(t, QStringLiteral("错误"), &m->worker.reporter());
        if (!m->opened(t))
            m->op->failWithDatabaseText(QString());
        else
            changed = free_sql::change(*m->op, sql, [this] { return m->stop.load(); });
        if (changed) {
            none = t.sqlcode == 100;
        } else {
            m->op.reset();
            m->settle(t);
        }
        return changed.has_value();
    }, waiting, stopped);
    changedNone = none;
    return changed;
}

bool Session::end(bool keep)
{
    bool committed = false;
    bool stopped = false;
    m->run([&](Transaction &t) {
        if (!m->op)
            return false;
        if (keep)
            committed = m->op->commit();
        else
            t.rollback();
        m->op.reset();
        m->settle(t);
        return true;
    }, {}, stopped);
    return committed;
}

} // namespace free_sql
