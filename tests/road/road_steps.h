#pragma once

#include <QString>
#include <QTest>

// The steps of a road test are its test functions, run in order on one day: once a step fails,
// the later ones are skipped with its name.

// At the start of a step: skips it when the day did not start (`started` is false; `what` names
// the day, "the day") or an earlier step failed (`failed` holds its name).
#define ROAD_STEP(started, failed, what)                                                        \
    do {                                                                                        \
        if (!(started))                                                                         \
            QSKIP(what " did not start");                                                       \
        if (!(failed).isEmpty())                                                                \
            QSKIP(qPrintable(QStringLiteral("an earlier step failed: ") + (failed)));           \
    } while (false)

// In initTestCase(): when the day's database (`day`, a unique_ptr holding `database`) is not
// ready, the day is dropped (the steps then skip) and the test is skipped when the server is
// missing, else failed.
#define ROAD_REQUIRE_DAY_DATABASE(day)                                                          \
    do {                                                                                        \
        if (!(day)->database.isReady()) {                                                       \
            const QString problem = (day)->database.problem();                                  \
            const bool missing = (day)->database.serverMissing();                               \
            (day).reset();                                                                      \
            if (missing)                                                                        \
                QSKIP(qPrintable(problem));                                                     \
            QFAIL(qPrintable(problem));                                                         \
        }                                                                                       \
    } while (false)

namespace road {

// In cleanup(): keeps the name of the first step that failed.
inline void noteFailedStep(QString &failed)
{
    if (QTest::currentTestFailed() && failed.isEmpty())
        failed = QString::fromLatin1(QTest::currentTestFunction());
}

} // namespace road
