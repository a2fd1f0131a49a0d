#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

class Transaction;

// While it lives, the embedded connection of a transaction refuses, in the statements prepared
// on it meanwhile, what would change the connection rather than the data: a PRAGMA given a value,
// ATTACH and DETACH, transaction statements and savepoints, and temporary tables, views, triggers
// and indexes (which would hide the tables of their names); and a statement's own write of the
// tables `byTriggersOnly` names (a trigger's is let be). Made and ended on the connection's thread while its transaction is open
// (a connection is opened anew only outside one); nothing on a server.
class ConnectionGuard {
public:
    explicit ConnectionGuard(Transaction &t, const QStringList &byTriggersOnly = {});
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard &) = delete;
    ConnectionGuard &operator=(const ConnectionGuard &) = delete;

    // What a refused statement did, in its words ("PRAGMA", "ATTACH", "COMMIT", "CREATE TEMP");
    // empty while nothing was refused.
    const QString &refused() const { return m_refused; }
    // The table of `byTriggersOnly` a refused statement would have written; empty while none.
    const QString &refusedWrite() const { return m_refusedWrite; }

private:
    static int authorize(void *guard, int action, const char *first, const char *second, const char *database,
                         const char *trigger);

    void *m_connection = nullptr;
    QSet<QString> m_byTriggersOnly;  // lower case
    QString m_refused;
    QString m_refusedWrite;
};
