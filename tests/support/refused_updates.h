#pragma once

#include "platform/transaction.h"
#include "test_database.h"

#include <QString>

namespace fixtures {

// From now on the database refuses every update of `table` with the text "refused" (a trigger,
// committed here): the way a test makes a writing statement fail on either server.
inline bool refuseUpdates(Transaction &t, const QString &table)
{
    const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
    const bool made =
        postgres ? t.execute(QStringLiteral("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger AS $$ BEGIN "
                                            "RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"))
                       && t.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 FOR EACH ROW "
                                                   "EXECUTE FUNCTION refuse_update()")
                                        .arg(table))
                 : t.execute(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(table));
    return made && t.commit();
}

} // namespace fixtures
