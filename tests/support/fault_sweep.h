#pragma once

#include "platform/transaction.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// A fault at every statement of one user action: the action is run again and again from the same
// state, first with its commit failing (which also counts its statements), then with its 1st
// statement failing, its 2nd, ... its last. After every run the database must equal what it held
// before, and the test's own check sees what the operator sees. Last the action runs without a
// fault, and must then commit once, after the same statements: one action, one operation (reads
// of a follow-up in an operation of its own after that commit are let be).
//
//     const auto swept = faults::sweep(db::sqlca(), [&] { driver::click(window, "cb_1"); },
//                                      [&](const QString &where) {
//                                          return QTest::qVerify(recorder.last().contains(kFailText), ...);
//                                      });
//     QVERIFY2(swept.ok, qPrintable(swept.problem));   // and the action has now succeeded
namespace faults {

// Every table's rows as sorted text, read outside any operation (a full-text index's tables are
// an index, not rows).
class Snapshot {
public:
    static Snapshot take(Transaction &t);
    // Empty when both hold the same rows; otherwise each differing table with the rows found only
    // before ("-") and only after ("+").
    QString difference(const Snapshot &after) const;
    bool isValid() const { return m_valid; }

private:
    QMap<QString, QStringList> m_tables;
    bool m_valid = false;
};

struct Result {
    bool ok = false;     // every run failed cleanly and passed the check
    int statements = 0;  // the statements the action's operation runs before its commit
    int followUps = 0;   // statements the clean run counted after its one commit (reads, no second commit)
    QString problem;     // why not ok
};

// `action` performs the user action (the same every time: the window keeps what was typed);
// `check(where)` is called after each failed run ("the commit", "statement 3 of 7") and returns
// false when what the operator sees is wrong (it may record a QTest failure itself). A run that
// does not reach the armed fault, a database that differs afterwards, a failed check or a last
// run that commits other than once, counts fewer statements or leaves a transaction open ends the
// sweep with `problem` set. The faults are disarmed on return.
Result sweep(Transaction &t, const std::function<void()> &action, const std::function<bool(const QString &where)> &check);

} // namespace faults
