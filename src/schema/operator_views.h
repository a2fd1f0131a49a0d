#pragma once

#include "platform/transaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The operator's own views and materialized views over the program's tables (made in the SQL
// console) stand in the way of a version that changes the type of a column they read. On
// PostgreSQL each version takes them out before its statements and puts them back after, in its
// own transaction; one that no longer fits the new columns is kept aside in db_views_aside with
// the statements that make it again. The other servers' versions only add columns, which no view
// stands in the way of: there nothing is taken out.
namespace schema {

// The table the views that could not be put back are kept in, made on first need, and its statement.
inline const QString kViewsAsideTable = QStringLiteral("db_views_aside");
QString viewsAsideTableStatement();

// One of the operator's views as the statements that make it again: its definition with its
// options (and a materialized view's data or none), owner, rights, comments and indexes.
struct OperatorView {
    QString name;  // with its schema, quoted where the server needs it
    QString kind;  // VIEW or MATERIALIZED VIEW
    QStringList statements;
};

// The operator's views that read a program table (schema::programTables in the program's
// schema), directly or through another such view, read and then dropped, each before those it
// reads. Nullopt with the failure's status, and `failed` naming what failed.
std::optional<QList<OperatorView>> takeOutOperatorViews(Transaction &t, QString *failed);

// Puts the views back in the reverse order, each under a savepoint. One whose statements fail is
// kept in db_views_aside for `version` with the server's reason instead, and its name added to
// `setAside`. False, with the failure's status, when that table could not be written.
bool putBackOperatorViews(Transaction &t, const QList<OperatorView> &views, int version, QStringList *setAside);

} // namespace schema
