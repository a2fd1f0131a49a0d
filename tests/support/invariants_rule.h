#pragma once

#include "invariants.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

// What the rules of the books checker are made of: a rule in words with a select of the rows
// that break it, and the helpers the rules computed in code share.
namespace invariants::detail {

// A rule: what should hold, and a select of the rows that break it.
struct Rule {
    QString rule;
    QString sql;
    QVariantList binds{};
    // Checked only while no window is open in this program.
    bool onlyWithoutWindows = false;
};

// Runs each rule's select on `t`; a rule whose select fails is reported with the database's reason.
QList<Violation> checkRules(Transaction &t, const QList<Rule> &list);

// SQL: two sums of money differ by at least a cent (the embedded database sums in binary
// floating point); a null sum counts as 0.
QString differs(const QString &a, const QString &b);

// A reported row made in code.
Row makeRow(const QStringList &columns, const QVector<QVariant> &values);

// The rule as broken because its query failed on `t`, with the database's reason.
QList<Violation> couldNotRun(const QString &rule, Transaction &t);

} // namespace invariants::detail
