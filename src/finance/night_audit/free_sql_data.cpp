#include "finance/night_audit/free_sql_data.h"

#include "finance/night_audit/program_objects.h"
#include "finance/night_audit/program_sequences.h"

#include "platform/connection_guard.h"
#include "platform/operation.h"
#include "platform/sql_words.h"
#include "platform/transaction.h"
#include "platform/worker_transaction.h"

#include <QObject>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <memory>

namespace free_sql {

namespace {

const QString kTwoStatements = QStringLiteral("一次只能执行一条SQL语句！");
const QString kOpenQuote = QStringLiteral("SQL语句中有未结束的引号或注释！");
const QString kConnectionStatement = QStringLiteral("不能执行改变数据库连接设置的SQL语句（%1）！");
const QString kProgramStatement = QStringLiteral("不能执行改变程序运行方式的SQL语句（%1），语句已撤销，没有保存任何数据！");
const QString kUnrestored = QStringLiteral(
    "SQL语句结束后，下列表的编号未能恢复到语句执行前的位置，向这些表保存数据可能失败：\n%1\n"
    "请等其他电脑保存完这些表的数据后，在SQL控制台再执行一次任意SQL语句（例如 select 1），程序会再次恢复这些编号。");
const QString kTransactionLost = QStringLiteral(
    "SQL语句结束了SQL控制台的事务，语句所做的修改可能已经保存，请检查数据！SQL控制台没有再执行任何语句。");
// A program table whose largest key leaves it no next key.
const QString kNoNextKey = QStringLiteral("表 %1 的编号已用到上限");
// The most differences a refusal names.
constexpr qsizetype kNamedDifferences = 5;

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

// ALTER ROLE, ALTER USER or ALTER DATABASE that sets or resets a default of later sessions (in
// any of their forms: IN DATABASE, ALL, RESET ALL, FROM CURRENT): its words as refused, else empty.
// ALTER DATABASE … SET TABLESPACE moves the database's files and sets no default.
QString laterSessionDefault(const QString &statement, Dialect::Backend backend)
{
    sql::Scanner scanner(statement, backend);
    if (sql::leadingKeyword(statement, backend) != QLatin1String("alter"))
        return {};
    while (scanner.skipGaps() && !scanner.atEnd() && scanner.at(u'('))
        scanner.advance();
    scanner.takeWord();  // alter
    if (!scanner.skipGaps())
        return {};
    const QString object = scanner.takeWord();
    if (object != QLatin1String("role") && object != QLatin1String("user") && object != QLatin1String("database"))
        return {};
    while (scanner.skipGaps() && !scanner.atEnd()) {
        const QString word = scanner.takeWord();
        if (word == QLatin1String("set") && object == QLatin1String("database") && scanner.skipGaps()
            && scanner.takeWord() == QLatin1String("tablespace"))
            return {};
        if (word == QLatin1String("set") || word == QLatin1String("reset"))
            return QStringLiteral("ALTER %1 … %2").arg(object.toUpper(), word.toUpper());
        if (word.isEmpty() && !scanner.step())
            return {};
    }
    return {};
}

// On PostgreSQL, a statement that begins, ends or prepares a transaction or works with its
// savepoints (COMMIT PREPARED and ROLLBACK PREPARED of another one too): its words as refused, else
// empty. The embedded connection refuses them as they run (ConnectionGuard).
QString transactionWords(const QString &statement, Dialect::Backend backend)
{
    if (backend != Dialect::Backend::Postgres)
        return {};
    static const QStringList words{QStringLiteral("begin"),    QStringLiteral("start"),   QStringLiteral("commit"),
                                   QStringLiteral("end"),      QStringLiteral("rollback"), QStringLiteral("abort"),
                                   QStringLiteral("savepoint"), QStringLiteral("release"), QStringLiteral("prepare")};
    sql::Scanner scanner(statement, backend);
    if (!scanner.skipGaps())
        return {};
    const QString first = scanner.takeWord();
    if (!words.contains(first))
        return {};
    const QString second = scanner.skipGaps() ? scanner.takeWord() : QString();
    if (first == QLatin1String("prepare"))
        return second == QLatin1String("transaction") ? QStringLiteral("PREPARE TRANSACTION") : QString();
    if (second == QLatin1String("prepared"))
        return QStringLiteral("%1 PREPARED").arg(first.toUpper());
    return first.toUpper();
}

// On SQLite, whether a change may delete rows on a conflict, which its count leaves out: REPLACE,
// INSERT OR REPLACE, UPDATE OR REPLACE, or an upsert.
bool mayReplaceRows(const QString &statement, Dialect::Backend backend)
{
    if (backend != Dialect::Backend::Sqlite)
        return false;
    if (sql::statementKeywords(statement, backend).contains(QLatin1String("replace")))
        return true;
    sql::Scanner scanner(statement, backend);
    QString previous;
    while (scanner.skipGaps() && !scanner.atEnd()) {
        const QString word = scanner.takeWord();
        if (word.isEmpty()) {
            if (!scanner.step())
                return false;
            previous.clear();
            continue;
        }
        if ((word == QLatin1String("replace") && previous == QLatin1String("or"))
            || (word == QLatin1String("conflict") && previous == QLatin1String("on")))
            return true;
        previous = word;
    }
    return false;
}

// Whether the database's count of a change covers all it changes: one insert, update or delete,
// the statement's last, not explained, that replaces no rows.
bool countedWhole(const QString &statement, Dialect::Backend backend)
{
    if (sql::explainedStatement(statement, backend) != statement || mayReplaceRows(statement, backend))
        return false;
    const QStringList keywords = sql::statementKeywords(statement, backend);
    qsizetype changing = 0;
    for (const QString &keyword : keywords)
        changing += sql::changesRows({keyword}) ? 1 : 0;
    return changing == 1 && sql::changesRows({keywords.last()});
}

// A statement whose body holds statements of its own, each ended by ";": a trigger's BEGIN … END
// on SQLite, a routine's BEGIN ATOMIC … END on PostgreSQL.
enum class Body { None, Trigger, Routine };

Body bodyOf(const QString &statement, Dialect::Backend backend)
{
    sql::Scanner scanner(statement, backend);
    QStringList words;
    while (words.size() < 5 && scanner.skipGaps() && !scanner.atEnd()) {
        const QString word = scanner.takeWord();
        if (word.isEmpty())
            break;
        words << word;
    }
    if (words.value(0) != QLatin1String("create"))
        return Body::None;
    qsizetype next = 1;
    if (words.value(next) == QLatin1String("or") && words.value(next + 1) == QLatin1String("replace"))
        next += 2;
    if (backend == Dialect::Backend::Sqlite) {
        if (words.value(next) == QLatin1String("temp") || words.value(next) == QLatin1String("temporary"))
            ++next;
        return words.value(next) == QLatin1String("trigger") ? Body::Trigger : Body::None;
    }
    if (backend == Dialect::Backend::Postgres
        && (words.value(next) == QLatin1String("function") || words.value(next) == QLatin1String("procedure")))
        return Body::Routine;
    return Body::None;
}

// Follows the tokens of a statement with a body (bodyOf) to tell whether a ";" lies inside the
// body: a trigger's opens at its BEGIN, a routine's at BEGIN ATOMIC where a body can start (outside
// brackets, past the arguments, where no option waits for its value: "SET search_path = begin,
// atomic" opens none); the body ends at the END that matches it, past those of its CASEs.
class BodyReader {
public:
    explicit BodyReader(Body body) : m_body(body) {}

    bool inBody() const { return m_open > 0; }

    void word(const QString &word)
    {
        if (m_open == 0 && m_depth == 0 && opensBody(word))
            m_open = 1;
        else if (m_open > 0 && word == QLatin1String("case"))
            ++m_open;
        else if (m_open > 0 && word == QLatin1String("end"))
            --m_open;
        took(word);
    }

    // Any other token: a bracket, an operator, a quoted part (by its first character).
    void mark(QChar token)
    {
        if (token == QLatin1Char('(')) {
            ++m_depth;
        } else if (token == QLatin1Char(')') && m_depth > 0) {
            if (--m_depth == 0)
                m_argumentsRead = true;
        }
        took(QString(token));
    }

private:
    bool opensBody(const QString &word) const
    {
        if (m_body == Body::Trigger)
            return word == QLatin1String("begin");
        // Words after which a value of the routine's header follows, not its body.
        static const QStringList takesValue{QStringLiteral("="),        QStringLiteral(","),       QStringLiteral("."),
                                            QStringLiteral("to"),       QStringLiteral("set"),     QStringLiteral("language"),
                                            QStringLiteral("as"),       QStringLiteral("returns"), QStringLiteral("setof"),
                                            QStringLiteral("support"),  QStringLiteral("cost"),    QStringLiteral("rows"),
                                            QStringLiteral("parallel"), QStringLiteral("for"),     QStringLiteral("type"),
                                            QStringLiteral("security")};
        return m_body == Body::Routine && m_argumentsRead && word == QLatin1String("atomic")
               && m_previous == QLatin1String("begin") && !takesValue.contains(m_beforePrevious);
    }

    void took(const QString &token)
    {
        m_beforePrevious = std::exchange(m_previous, token);
    }

    const Body m_body;
    int m_open = 0;   // the BEGIN and CASE of the body not yet ended
    int m_depth = 0;  // brackets open outside the body
    bool m_argumentsRead = false;
    QString m_previous;  // the last two tokens: words in lower case, else their first character
    QString m_beforePrevious;
};

// Where a statement ends, its ";" included (-1 when no ";" ends it), and whether more than blanks
// and comments follow that ";".
struct End {
    qsizetype at = -1;
    bool more = false;
};

// Reads `text` on from where `scanner` stands (past its leading blanks) to the end of its
// statement; none when a quote or comment is left open.
std::optional<End> statementEnd(sql::Scanner &scanner, const QString &text, Dialect::Backend backend)
{
    const Body body = bodyOf(text, backend);
    BodyReader reader(body);
    End end;
    while (!scanner.atEnd()) {
        if (!reader.inBody() && scanner.at(u';')) {
            end.at = scanner.position() + 1;
            scanner.advance();
            if (!scanner.skipGaps())
                return std::nullopt;
            end.more = !scanner.atEnd();
            return end;
        }
        if (body == Body::None) {
            if (!scanner.step())
                return std::nullopt;
            continue;
        }
        if (!scanner.skipGaps())
            return std::nullopt;
        if (scanner.atEnd() || (!reader.inBody() && scanner.at(u';')))
            continue;
        if (const QString word = scanner.takeWord(); !word.isEmpty()) {
            reader.word(word);
            continue;
        }
        reader.mark(text.at(scanner.position()));
        if (!scanner.step())
            return std::nullopt;
    }
    return end;
}

// The server's number of the open transaction (given it here if it had none), read anew: a
// statement that ended the transaction leaves another number. Empty on the embedded database,
// whose connection refuses such statements (ConnectionGuard). None when it could not be read.
std::optional<QString> transactionId(Transaction &t)
{
    if (t.dialect().backend() != Dialect::Backend::Postgres)
        return QString();
    const std::optional<Row> row = t.selectOne(QStringLiteral("SELECT pg_catalog.txid_current()::pg_catalog.text AS id"));
    if (!row)
        return std::nullopt;
    return row->text(QStringLiteral("id"));
}

// Said of the sequences `left` that could not be set back, each by its table with the reason.
QString unrestoredText(const QList<program_objects::Unrestored> &left)
{
    QStringList named;
    for (const program_objects::Unrestored &sequence : left)
        named << sequence.sequence.tableName + QStringLiteral("（%1）").arg(sequence.reason);
    return kUnrestored.arg(named.join(QLatin1Char('\n')));
}

// On a server the boards' change count moves once a transaction that changes what they show
// commits, unless the transaction says it has already moved it (a session setting a statement can
// set too): a kept statement moves it as it commits, so that every board reads again. The
// embedded database counts every changed row itself.
bool movesTheBoardsOn(Operation &op)
{
    if (op.transaction().dialect().backend() != Dialect::Backend::Postgres)
        return true;
    return op.execute(QStringLiteral("UPDATE 系统设置表 SET 房态变更次数 = 房态变更次数 + 1 WHERE 编号 = 1"), {}, QString());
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
    const auto refused = [&](const QString &why) {
        statement.kind = Kind::Refused;
        statement.refusal = why;
        statement.text.clear();
        return statement;
    };
    sql::Scanner scanner(text, backend);
    if (!scanner.skipGaps())
        return refused(kOpenQuote);
    if (scanner.atEnd())
        return statement;  // blank
    const std::optional<End> end = statementEnd(scanner, text, backend);
    if (!end)
        return refused(kOpenQuote);
    if (end->more)
        return refused(kTwoStatements);
    statement.text = end->at >= 0 ? text.left(end->at) : text;
    // An EXPLAIN is what it explains: some statements take effect as they are explained.
    const QString explained = sql::explainedStatement(statement.text, backend);
    const QString word = sql::leadingKeyword(explained, backend);
    QString connection = isConnectionWord(word) ? word.toUpper() : laterSessionDefault(explained, backend);
    if (connection.isEmpty())
        connection = transactionWords(statement.text, backend);
    if (!connection.isEmpty())
        return refused(kConnectionStatement.arg(connection));
    const bool writingWith =
        word == QLatin1String("with") && sql::changesRows(sql::statementKeywords(explained, backend));
    statement.kind = isQueryWord(word) && !writingWith ? Kind::Query : Kind::Change;
    statement.countedWhole = statement.kind == Kind::Change && countedWhole(statement.text, backend);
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

QString programRefusal(const QStringList &what)
{
    QString named = what.mid(0, kNamedDifferences).join(QStringLiteral("、"));
    if (what.size() > kNamedDifferences)
        named += QStringLiteral("等%1项").arg(what.size());
    return kProgramStatement.arg(named);
}

const QString &superuserText()
{
    static const QString text = QStringLiteral(
        "数据库的登录用户是超级用户，SQL控制台不能用它执行语句！\n请让本机用数据库所有者的登录用户（不是超级用户）连接数据库。");
    return text;
}

std::optional<Changed> change(Operation &op, const QString &sql, const std::function<bool()> &stopped,
                              QList<program_objects::Relation> *sequences, bool *transactionLost)
{
    Transaction &t = op.transaction();
    const auto failed = [&]() -> std::optional<Changed> {
        if (stopped && stopped())
            op.fail(stoppedText());
        else
            op.failWithDatabaseText(QString());
        return std::nullopt;
    };
    // The statement runs inside the operation's transaction, whatever its first word.
    if (!t.begin())
        return failed();
    const program_objects::Snapshot before = program_objects::read(t);
    if (!before.read)
        return failed();
    if (sequences)
        *sequences = program_objects::programSequences(before);
    const program_objects::EmbeddedCounters counters = program_objects::readCounters(t);
    if (!counters.read)
        return failed();
    const std::optional<QString> ours = transactionId(t);
    if (!ours)
        return failed();
    // The server runs exactly one command, whatever the console read.
    bool several = false;
    if (!t.isOneCommand(sql, several)) {
        if (!several)
            return failed();
        op.fail(kTwoStatements);
        return std::nullopt;
    }
    bool ran = false;
    QString refused;
    QString refusedWrite;
    {
        const ConnectionGuard guard(t, program_objects::writtenByTriggersOnly(before));
        ran = t.execute(sql);
        refused = guard.refused();
        if (!guard.refusedWrite().isEmpty())
            refusedWrite = QStringLiteral("修改全文索引 %1").arg(guard.refusedWrite());
    }
    if (!ran) {
        if (!refusedWrite.isEmpty()) {
            op.fail(programRefusal({refusedWrite}));
            return std::nullopt;
        }
        if (!refused.isEmpty()) {
            op.fail(connectionRefusal(refused));
            return std::nullopt;
        }
        return failed();
    }
    const Changed changed{qMax<qint64>(0, t.sqlnrows), t.sqlnrowsKnown, t.sqlcode == 100};
    const std::optional<QString> still = transactionId(t);
    if (!still)
        return failed();
    if (*still != *ours) {
        if (transactionLost)
            *transactionLost = true;
        op.fail(kTransactionLost);
        return std::nullopt;
    }
    const program_objects::Snapshot after = program_objects::read(t, &before);
    if (!after.read)
        return failed();
    if (const QStringList differ = program_objects::differences(before, after); !differ.isEmpty()) {
        op.fail(programRefusal(differ));
        return std::nullopt;
    }
    if (!program_objects::restoreCounters(t, counters))
        return failed();
    const std::optional<QStringList> full = program_objects::tablesWithoutNextKey(t, after);
    if (!full)
        return failed();
    if (!full->isEmpty()) {
        QStringList named;
        for (const QString &table : *full)
            named << kNoNextKey.arg(table);
        op.fail(programRefusal(named));
        return std::nullopt;
    }
    return changed;
}

struct Session::Impl {
    explicit Impl(const Transaction &program)
        : target(program.connectionSpec()), backend(program.dialect().backend()),
          worker(QStringLiteral("console"), program)
    {
        // An operation still open ends on its own thread.
        worker.setLastWork([this] { op.reset(); });
    }
    ~Impl() { *alive = false; }

    // Runs `work` on the session's thread while `waiting` waits; `stopped` tells, once it returns,
    // whether the operator stopped it. False at once when the session was destroyed meanwhile
    // (from an event handled while it waited): `gone` then tells so, and nothing of it is touched.
    bool run(const WorkerTransaction::Work &work, const Waiting &waiting, bool &stopped, bool &gone)
    {
        const std::shared_ptr<bool> token = alive;
        stop = false;
        QPointer<QObject> shown;
        const bool result = worker.run(work, [&](const Transaction::Stop &stopper) {
            if (!waiting)
                return;
            shown = waiting([this, stopper] {
                stop = true;
                stopper();
            });
        });
        delete shown.data();
        gone = !*token;
        if (gone)
            return false;
        stopped = stop;
        return result;
    }

    // On the session's thread: the connection, opened when it is not. False with `refusal` set
    // when it is a superuser's; false with the failure as the transaction's status otherwise.
    bool opened(Transaction &t, QString &refusal) const
    {
        if (!t.isConnected() && !t.connect(target))
            return false;
        if (backend != Dialect::Backend::Postgres)
            return true;
        const std::optional<Row> row = t.selectOne(QStringLiteral("SELECT pg_catalog.current_setting('is_superuser') AS su"));
        if (!row)
            return false;
        if (row->text(QStringLiteral("su")) == QLatin1String("off"))
            return true;
        refusal = superuserText();
        t.disconnect();
        return false;
    }

    // On the session's thread, outside a transaction: the program's sequences the last change may
    // have moved (which no rollback undoes) stand where they stood before it again, with those an
    // earlier repair could not set; those that still could not be are kept to be tried again after
    // the next statement, and returned.
    QList<program_objects::Unrestored> restore(Transaction &t)
    {
        keepUnrestored(std::exchange(stood, {}));
        const QList<program_objects::Unrestored> left = program_objects::restoreSequences(t, std::exchange(unrestored, {}));
        for (const program_objects::Unrestored &sequence : left)
            unrestored << sequence.sequence;
        return left;
    }

    // Adds `sequences` to those still to set back; one already there keeps the earlier place.
    void keepUnrestored(const QList<program_objects::Relation> &sequences)
    {
        for (const program_objects::Relation &sequence : sequences) {
            if (std::none_of(unrestored.cbegin(), unrestored.cend(),
                             [&](const program_objects::Relation &kept) { return kept.qualifiedName == sequence.qualifiedName; }))
                unrestored << sequence;
        }
    }

    // On the session's thread, once a statement has ended: the sequences set back (restore()), and
    // what the statement left in the server's session goes with the connection. Its advisory locks
    // are let go first, so that they are free as this returns (the server ends a closed session a
    // moment later).
    void settle(Transaction &t)
    {
        if (backend != Dialect::Backend::Postgres || t.inTransaction() || !t.isConnected())
            return;
        if (const QList<program_objects::Unrestored> left = restore(t); !left.isEmpty())
            worker.reporter().report(QStringLiteral("错误"), unrestoredText(left));
        t.selectOne(QStringLiteral("SELECT pg_catalog.pg_advisory_unlock_all()"));
        t.disconnect();
    }

    const ConnectionSpec target;
    const Dialect::Backend backend;
    // Set here when the operator stops the statement, read on the session's thread.
    std::atomic<bool> stop{false};
    // The operation of a change, on the session's thread, until end().
    std::optional<Operation> op;
    // The program's sequences as they stood before the last change, and those a repair could not
    // set back yet (the session's thread).
    QList<program_objects::Relation> stood;
    QList<program_objects::Relation> unrestored;
    // While a change runs or waits for its answer (this thread).
    std::optional<Transaction::LocalHold> hold;
    const std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Last, so that it ends first: its statement stopped, its operation ended on its thread.
    WorkerTransaction worker;
};

Session::Session(const Transaction &program) : m(std::make_unique<Impl>(program)) {}

Session::~Session() = default;

std::optional<Rows> Session::query(const QString &sql, int keep, const Waiting &waiting, bool &stopped,
                                   QString &failure)
{
    Rows rows;
    QString why;
    bool gone = false;
    const bool ok = m->run([&](Transaction &t) {
        QString refused;
        QString superuser;
        bool several = false;
        const bool read = m->opened(t, superuser) && t.readOnly([&] {
            if (!t.isOneCommand(sql, several))
                return false;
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
            why = !superuser.isEmpty() ? superuser
                  : several           ? kTwoStatements
                  : refused.isEmpty() ? t.sqlerrtext
                                      : connectionRefusal(refused);
        m->settle(t);
        return read;
    }, waiting, stopped, gone);
    stopped = stopped && !ok;
    failure = ok || stopped ? QString() : why;
    if (!ok)
        return std::nullopt;
    return rows;
}

std::optional<Changed> Session::change(const QString &sql, const Waiting &waiting, bool &changedNone)
{
    std::optional<Changed> changed;
    bool none = false;
    bool stopped = false;
    bool gone = false;
    m->run([&](Transaction &t) {
        m->hold.emplace(m->target, QStringLiteral("SQL控制台的语句"), t);
        QString superuser;
        const bool open = m->opened(t, superuser);
        // Sequences a statement before may have moved, not yet set back, keep the place they had then.
        m->keepUnrestored(std::exchange(m->stood, {}));
        m->op.emplace(t, QStringLiteral("错误"), &m->worker.reporter());
        bool lost = false;
        if (open)
            changed = free_sql::change(*m->op, sql, [impl = m.get()] { return impl->stop.load(); }, &m->stood, &lost);
        else if (!superuser.isEmpty())
            m->op->fail(superuser);
        else
            m->op->failWithDatabaseText(QString());
        if (changed) {
            none = changed->none;
        } else {
            m->op.reset();
            // A transaction the statement ended runs nothing more: the sequences wait for the next
            // statement's repair.
            if (lost)
                t.disconnect();
            else
                m->settle(t);
        }
        return changed.has_value();
    }, waiting, stopped, gone);
    if (gone)
        return std::nullopt;
    if (!changed)
        m->hold.reset();
    changedNone = none;
    return changed;
}

bool Session::end(bool keep)
{
    bool committed = false;
    bool stopped = false;
    bool gone = false;
    m->run([&](Transaction &t) {
        if (!m->op)
            return false;
        if (keep)
            committed = movesTheBoardsOn(*m->op) && m->op->commit();
        else
            t.rollback();
        m->op.reset();
        m->settle(t);
        return true;
    }, {}, stopped, gone);
    if (!gone)
        m->hold.reset();
    return committed;
}

void Session::repair(const Waiting &waiting)
{
    if (m->backend != Dialect::Backend::Postgres)
        return;
    bool stopped = false;
    bool gone = false;
    m->run([&](Transaction &t) {
        QString superuser;
        if (!m->opened(t, superuser))
            return false;
        const std::optional<QList<program_objects::Unrestored>> left = program_objects::repairSequences(t);
        if (left && !left->isEmpty()) {
            QList<program_objects::Relation> kept;
            for (const program_objects::Unrestored &sequence : *left)
                kept << sequence.sequence;
            m->keepUnrestored(kept);
            m->worker.reporter().report(QStringLiteral("错误"), unrestoredText(*left));
        }
        t.disconnect();
        return true;
    }, waiting, stopped, gone);
}

} // namespace free_sql
