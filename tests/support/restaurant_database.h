#pragma once

#include <QString>
#include <QTemporaryDir>

// The restaurant's cash system keeps its bills, lines, items and operators in a database of its
// own, reached through `sqlcy`. This stands it up for one test: a second SQLite file holding the
// cash system's tables (as the hotel's schema defines them), `sqlcy` connected to it while the
// object lives and unconnected again after.
//
//     RestaurantDatabase restaurant;
//     QVERIFY2(restaurant.isReady(), qPrintable(restaurant.problem()));
class RestaurantDatabase {
public:
    RestaurantDatabase();
    ~RestaurantDatabase();

    bool isReady() const { return m_ready; }
    QString problem() const { return m_problem; }

private:
    bool m_ready = false;
    QString m_problem;
    QTemporaryDir m_folder;
};
