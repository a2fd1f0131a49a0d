#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class FailureLog;
class Operation;
class Transaction;

// The system initialisation: empties the business tables, resets the price and stay types of
// the settings rows 2 to 7, frees the rooms whose stays go, and makes the first front-desk
// terminal anew as not set up. One transaction; every statement is checked, and any failure
// rolls everything back. This PC's terminal name is cleared only once the work is committed.
namespace initialisation {

struct Statement {
    QString label{};  // the failure's label: the table it writes
    QString sql{};
    QVariantList binds{};
    // An update of a settings row that must be there: changing no row is a failure (with
    // `noRowText`); for every other statement no row is success.
    bool mustChange = false;
    QString noRowText{};
};

// The statements in the order they run; `now` is the server's time written into the settings rows.
QList<Statement> statements(const QDateTime &now);
// Every table the statements write, in order, each once.
QStringList tables();

// The step: runs every statement on the running operation (the collecting form, on a FailureLog,
// so that the log names every statement that failed). False when one failed.
bool initialise(Operation &op);

// "初始化数据库出现如下错误：" with the number of failures, a line break and the log's failures.
QString failureMessage(const FailureLog &log);

enum class Outcome {
    Failed,     // a statement or the commit failed: everything rolled back
    Cancelled,  // `confirm` said no: everything rolled back
    Done,       // committed, and this PC's terminal name cleared
};
struct Result {
    Outcome outcome = Outcome::Failed;
    QString errorText;  // for Failed: failureMessage() of the run
};

// The whole action on `t`: the statements, then `confirm()` asked while the transaction is still
// open (nothing is committed yet), then the commit and, after it, this PC's terminal name (`jdzd`)
// cleared. Shows nothing; the window words the outcome.
Result run(Transaction &t, const std::function<bool()> &confirm);

} // namespace initialisation
