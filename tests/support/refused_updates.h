#pragma once

#include "platform/transaction.h"
#include "test_database.h"

#include <QString>

namespace fixtures {

// From now on the database refuses every `event` (UPDATE, INSERT or DELETE) on `table` with the
// text "refused" (a trigger, committed here): the way a test makes a writing statement fail on
// either server. `when`, if given, limits it to the rows the condition holds for (OLD and NEW as
// in a trigger), so that one of several statements on the table fails.
inline bool refuseStatements(Transaction &t, const QString &table, const QString &event, const QString &when = {})
{
    const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
    const QString condition = when.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(when);
    const bool made =
        postgres ? t.execute(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN "
                                            "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"))
                       && t.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE %2 ON %1 FOR EACH ROW %3"
                                                   "EXECUTE FUNCTION refuse_update()")
                                        .arg(table, event, condition))
                 : t.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE %2 ON %1 %3"
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(table, event, condition));
    return made && t.commit();
}

// Takes back refuseStatements on `table`.
inline bool allowStatements(Transaction &t, const QString &table)
{
    const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
    return t.execute(postgres ? QStringLiteral("DROP TRIGGER refuse_update ON %1").arg(table)
                              : QStringLiteral("DROP TRIGGER refuse_update"))
           && t.commit();
}

inline bool refuseUpdates(Transaction &t, const QString &table)
{
    return refuseStatements(t, table, QStringLiteral("UPDATE"));
}

// PostgreSQL only: from now on every commit that ran `event` (INSERT, UPDATE or DELETE) on `table`
// is refused with the text "refused at commit" (a constraint trigger deferred to the commit,
// committed here).
inline bool refuseCommitsAfter(Transaction &t, const QString &table, const QString &event)
{
    return t.execute(QStringLiteral("CREATE FUNCTION refuse_commit() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                                    "'refused at commit'; END $$ LANGUAGE plpgsql"))
        && t.execute(QStringLiteral("CREATE CONSTRAINT TRIGGER refuse_commit AFTER %2 ON %1 DEFERRABLE "
                                    "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_commit()")
                         .arg(table, event))
        && t.commit();
}

inline bool refuseCommitsAfterInsert(Transaction &t, const QString &table)
{
    return refuseCommitsAfter(t, table, QStringLiteral("INSERT"));
}

} // namespace fixtures
