#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

class Operation;

// The settings tables that hold one row (jd_zdxsgz, jd_jfgz, jd_bgb).
namespace one_row {

using Values = QList<std::pair<QString, QVariant>>;

// A step: counts the rows of `table`, inserts one row of `values` when there is none and
// otherwise sets `values` in every row. A failure rolls the operation back and reports
// `failText` with the database's text (the database's text alone when `failText` is empty).
bool write(Operation &op, const QString &table, const Values &values, const QString &failText);

} // namespace one_row
