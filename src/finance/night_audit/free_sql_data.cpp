#include "finance/night_audit/free_sql_data.h"

#include "platform/operation.h"
#include "platform/sql_words.h"
#include "platform/transaction.h"

#include <QObject>
#include <memory>

namespace free_sql {

namespace {

const QString kTwoStatements = QStringLiteral("一次只能执行一条SQL语句！");
const QString kOpenQuote = QStringLiteral("SQL语句中有未结束的引号或注释！");
const QString kConnectionStatement = QStringLiteral("不能执行改变数据库连接设置的SQL语句（%1）！");

bool isQueryWord(const QString &word)
{
    static const QStringList words{QStringLiteral("select"), QStringLiteral("with"),  QStringLiteral("values"),
                                   QStringLiteral("table"),  QStringLiteral("show"),  QStringLiteral("explain")};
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
    const QString word = sql::leadingKeyword(statement.text, backend);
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

namespace {

// Runs `statement` aside while `waiting` waits; true when the operator stopped it.
bool runStoppable(Transaction &t, const std::function<bool()> &statement, const Waiting &waiting, bool &ran)
{
    if (!waiting) {
        ran = statement();
        return false;
    }
    bool stopped = false;
    std::unique_ptr<QObject> shown;
    ran = t.runAside(statement, [&](const Transaction::Stop &stop) {
        shown.reset(waiting([&] {
            stopped = true;
            stop();
        }));
    });
    return stopped && !ran;
}

} // namespace

std::optional<Rows> query(Transaction &t, const QString &sql, int keep, const Waiting &waiting, bool &stopped)
{
    Rows rows;
    stopped = false;
    const bool ok = t.readOnly([&] {
        bool ran = false;
        stopped = runStoppable(t, [&] {
            return t.selectEach(sql, {}, [&](const QStringList &columns, QVector<QVariant> &values) {
                if (rows.columns.isEmpty())
                    rows.columns = columns;
                if (rows.rows.size() < keep)
                    rows.rows.append(values);
                ++rows.count;
            });
        }, waiting, ran);
        return ran;
    });
    if (!ok)
        return std::nullopt;
    return rows;
}

std::optional<qint64> change(Operation &op, const QString &sql, const Waiting &waiting)
{
    Transaction &t = op.transaction();
    // The statement runs inside the operation's transaction, whatever its first word.
    if (!t.begin()) {
        op.failWithDatabaseText(QString());
        return std::nullopt;
    }
    bool ran = false;
    if (runStoppable(t, [&] { return t.execute(sql); }, waiting, ran)) {
        op.fail(stoppedText());
        return std::nullopt;
    }
    if (!ran) {
        op.failWithDatabaseText(QString());
        return std::nullopt;
    }
    return qMax<qint64>(0, t.sqlnrows);
}

} // namespace free_sql
