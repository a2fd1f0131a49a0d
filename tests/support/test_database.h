#pragma once

#include "platform/transaction.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A fresh database for one test, built from the real schema and first rows, on the backend
// under test ($HOTEL_TEST_BACKEND: "sqlite", the default, or "postgres" on the throwaway server
// the test run starts). `sqlca` is connected to it while the object lives.
//
//     TestDatabase database;
//     REQUIRE_DATABASE(database);
class TestDatabase {
public:
    explicit TestDatabase(bool withSchema = true);
    ~TestDatabase();

    static QString backend();
    bool isReady() const { return m_ready; }
    // Why the database could not be made (a reason to skip for a missing server).
    QString problem() const { return m_problem; }
    bool serverMissing() const { return m_serverMissing; }

    Transaction &sqlca();
    // Where the database is, to connect a second transaction (another PC).
    ConnectionSpec connectionSpec() const { return m_spec; }
    // The same database with the server's superuser login, for what only a superuser may do (on
    // SQLite the same as connectionSpec()).
    ConnectionSpec superuserTarget() const;

    // The single value of a query run on a connection of its own (what another PC would see).
    QVariant scalar(const QString &sql, const QVariantList &binds = {}) const;

private:
    bool m_ready = false;
    bool m_serverMissing = false;
    QString m_problem;
    ConnectionSpec m_spec;
    QTemporaryDir m_folder;
    QString m_serverDatabase;
};

#define REQUIRE_DATABASE(database)                                                   \
    do {                                                                             \
        if (!(database).isReady()) {                                                 \
            if ((database).serverMissing())                                          \
                QSKIP(qPrintable((database).problem()));                             \
            QFAIL(qPrintable((database).problem()));                                 \
        }                                                                            \
    } while (false)
